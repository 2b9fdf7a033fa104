#pragma once
#include <compare>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ResourceStore.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Text textures for one renderer, drawn white (a label's colour is applied when drawing) and
// kept while they are drawn: a texture is made again only when its text, size, weight, wrap
// width or alignment change. One font face per weight serves every size. The faces are opened
// on a thread of their own from the start (a compressed font takes a while to unpack), and the
// first text waits for them; without a bold font file the regular face is emboldened.
class SdlTextCache {
  public:
    enum class Align { Left, Center, Right };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Compressed fonts are unpacked into `fontCache` (see FontFileCache; empty: none).
    SdlTextCache(SDL_Renderer* renderer, const ResourceStore& resources, std::string fontCache = {});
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
    };
    // Looked up without copying the text.
    struct KeyView {
        std::string_view text;
        int size;
        bool bold;
        int wrap;
        Align align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.bold, a.wrap, a.align) < std::tie(b.size, b.bold, b.wrap, b.align) ||
                   (std::tie(a.size, a.bold, a.wrap, a.align) == std::tie(b.size, b.bold, b.wrap, b.align) &&
                    std::string_view(a.text) < std::string_view(b.text));
        }
    };
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        unsigned long lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    void OpenFonts(); // on the opener thread
    std::string FontPath(const char* name) const;
    Entry Render(const Key& key);

    SDL_Renderer* renderer_;
    const ResourceStore& resources_;
    std::string fontCache_;
    std::vector<std::string> fontNotes_; // for the log, from the thread that opens the fonts
    bool software_ = false;              // textures in ReadableTexture form
    bool ttfReady_ = false;
    // Written by the opener thread, read once it is joined.
    SdlPtr<TTF_Font> fonts_[2]; // regular, bold
    std::string fontError_;
    std::thread opener_;
    int sizes_[2] = {0, 0}; // the size each face is set to
    std::map<Key, Entry, KeyLess> entries_;
    unsigned long frame_ = 1;
};

} // namespace platform
