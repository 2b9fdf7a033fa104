#pragma once
#include <compare>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ResourceStore.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Text textures for one renderer, drawn white (a label's colour is applied when drawing) and
// kept while they are drawn: a texture is made again only when its text, size, weight, wrap
// width or alignment change.
class SdlTextCache {
  public:
    enum class Align { Left, Center, Right };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, const ResourceStore& resources);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // wrapWidth <= 0: lines break only at '\n'.
    Text Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    void EndFrame();

    // Breaks UTF-8 text into lines: at '\n', and where a line would pass maxWidth at spaces, or
    // inside a word that is wider than maxWidth on its own (between code points).
    static std::vector<std::string> BreakLines(const std::string& text, int maxWidth,
                                               const std::function<int(const std::string&)>& width);

    static constexpr int kMaxPixelSize = 400;

  private:
    struct Key {
        std::string text;
        int size;
        bool bold;
        int wrap;
        Align align;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        unsigned long lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    Entry Render(const Key& key);

    SDL_Renderer* renderer_;
    const ResourceStore& resources_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;
    std::map<std::pair<bool, int>, SdlPtr<TTF_Font>> fonts_;
    std::map<Key, Entry> entries_;
    unsigned long frame_ = 1;
};

} // namespace platform
