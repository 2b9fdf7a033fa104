#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/LiveAnnouncer.h"

namespace platform {

class Engine;
class Scene;
class ViewObject;

// The page's DOM layer over the canvas (js/a11y.js), kept in line with the scene: a <button> over
// every button a finger could press now, named as a player would name it and aria-disabled while
// it cannot be pressed, the readable texts in reading order, and a polite live region for what
// changes on its own. Built from AccessibilityTree for any screen, every kEveryFrames frames (what
// it follows moves no faster than a reader reads, and the walk costs a hit test an item); sent
// only when it changed.
// Activating a DOM button presses the game's button through the engine's input path, as a tap
// at its centre.
class AccessibilityLayer {
  public:
    // The canvas's mapping, CSS px from its top left -> layout units; the layer is placed by its inverse.
    using CssToLayout = std::function<Vec2(float x, float y)>;
    explicit AccessibilityLayer(CssToLayout cssToLayout);

    static constexpr unsigned kEveryFrames = 4;

    // Called each frame.
    void Update(Engine& engine);
    // Empties the layer (the game has gone).
    void Clear();
    // The DOM button `id` was activated; true when the tap clicked the game's button.
    bool Press(Engine& engine, int id);

  private:
    int IdOf(const ViewObject& o);

    CssToLayout cssToLayout_;
    std::vector<std::pair<Ref<ViewObject>, int>> ids_;
    int nextId_ = 1;
    unsigned frame_ = 0;
    std::string sent_;
    std::string description_;
    LiveAnnouncer announcer_;
};

} // namespace platform
