#pragma once
#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/sdl/FontChain.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlFontMetrics.h"

namespace platform {

// What one renderer needs to draw laid-out text: the fonts (a FontChain and its metrics, which
// labels are laid out with), each line's runs, and a texture per run and pixel size, drawn white
// (a label's colour is applied when drawing; colour emoji keep theirs). Lines and textures are
// kept while they are drawn and dropped a while after, so what is kept is bounded by what the
// screen shows.
class SdlTextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        float ascent = 0; // pixels from the texture's top to the baseline
        float scale = 1;  // draw the texture this much larger (a bitmap face at its own size)
        bool colour = false;
    };
    struct PlacedRun {
        FontChain::Run run;
        float unitAdvance = 0; // layout units per unit of font size
    };

    // Compressed fonts are unpacked into `fontCache` (see FontFileCache; empty: none).
    SdlTextCache(SDL_Renderer* renderer, const ResourceStore& resources, std::string fontCache = {});
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    FontMetrics& Metrics() { return metrics_; }
    // One laid-out line as runs in drawing order, left to right; `rtl`: its paragraph's direction,
    // `fonts`: those chosen for its whole text (TextBlock::fonts).
    const std::vector<PlacedRun>& Line(std::string_view text, bool bold, bool rtl, int fonts = 0);
    Text Get(const FontChain::Run& run, bool bold, int pixelSize);
    void EndFrame();

    static constexpr int kMaxPixelSize = 400;

  private:
    template <class S> struct BasicKey {
        S text;
        int face;
        bool bold;
        bool rtl;
        uint32_t script;
        int size;
        auto Tie() const { return std::tie(face, bold, rtl, script, size); }
    };
    using Key = BasicKey<std::string>;
    using KeyView = BasicKey<std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            if (a.Tie() != b.Tie()) return a.Tie() < b.Tie();
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        Text text;
        unsigned long lastUsed = 0;
    };
    struct LineEntry {
        std::vector<PlacedRun> runs;
        unsigned long lastUsed = 0;
    };
    using LineKey = std::pair<std::string, int>; // bold + 2 * rtl + 4 * fonts
    using LineKeyView = std::pair<std::string_view, int>;
    struct LineKeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            if (a.second != b.second) return a.second < b.second;
            return std::string_view(a.first) < std::string_view(b.first);
        }
    };

    Entry Render(const FontChain::Run& run, bool bold, int pixelSize);

    SDL_Renderer* renderer_;
    bool software_ = false; // textures in ReadableTexture form
    FontChain chain_;
    SdlFontMetrics metrics_;
    std::map<Key, Entry, KeyLess> entries_;
    std::map<LineKey, LineEntry, LineKeyLess> lines_;
    std::vector<FontChain::Run> scratch_;
    unsigned long frame_ = 1;
};

} // namespace platform
