#pragma once
#include <string>

namespace platform {

// What the draw list builder asks a backend about a sprite: whether its picture is there yet and
// its natural size (for keeping its aspect). A missing sprite is drawn as a plain rectangle, one
// still loading not at all.
class SpriteCatalog {
  public:
    enum class State { Loading, Ready, Missing };
    struct Info {
        State state = State::Missing;
        float width = 0;
        float height = 0;
    };
    virtual ~SpriteCatalog() = default;
    virtual Info Sprite(const std::string& name) = 0;
};

} // namespace platform
