/*
 * Text is cut into runs and runs are rendered into white textures, both kept in maps stamped with
 * the current frame number. Line yields the runs of a line, Get the texture of one run at one
 * pixel size, and EndFrame advances the frame number and drops what has gone unused. The reference
 * from Line and the texture from Get stay owned by the cache, so they hold until an EndFrame drops
 * their entry.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>

#include "platform/sdl/ReadableTexture.h"

namespace platform {

namespace {
constexpr unsigned long kKeepFrames = 120;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const ResourceStore& resources, std::string fontCache)
    : renderer_(renderer), chain_(resources, std::move(fontCache)), metrics_(chain_) {
    SDL_RendererInfo info{};
    software_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlTextCache::~SdlTextCache() {
    entries_.clear(); // textures before the fonts and the renderer
}

const std::vector<SdlTextCache::PlacedRun>& SdlTextCache::Line(std::string_view text, bool bold, bool rtl,
                                                               int fonts) {
    // Bold with right-to-left and fonts 3 gives 1 + 2 + 12 = 15.
    const int flags = (bold ? 1 : 0) + (rtl ? 2 : 0) + 4 * fonts;
    auto it = lines_.find(LineKeyView{text, flags});
    if (it == lines_.end()) {
        LineEntry e;
        chain_.Runs(text, bold, scratch_, nullptr,
                    rtl ? FontChain::Direction::Rtl : FontChain::Direction::Ltr, fonts);
        for (auto& run : scratch_) {
            // Measured before the run is moved out of scratch_ on the next line.
            const float advance = chain_.Width(run, bold, 1);
            e.runs.push_back({std::move(run), advance});
        }
        it = lines_.emplace(LineKey{std::string(text), flags}, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.runs;
}

SdlTextCache::Entry SdlTextCache::Render(const FontChain::Run& run, bool bold, int pixelSize) {
    Entry e;
    float scale = 1;
    bool colour = false;
    TTF_Font* font = chain_.Render(run, bold, pixelSize, &scale, &colour);
    // A failed entry has a null texture and is cached like the others, so rendering is not tried
    // again while the run stays in use.
    if (!font || run.text.empty()) return e;
    SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255}));
    if (!surface) return e;
    e.texture = software_ ? ReadableTexture::Create(renderer_, *surface) : nullptr;
    if (!e.texture) e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) return e;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.text = {e.texture.get(), surface->w, surface->h, static_cast<float>(TTF_FontAscent(font)),
              scale,           colour};
    return e;
}

SdlTextCache::Text SdlTextCache::Get(const FontChain::Run& run, bool bold, int pixelSize) {
    if (run.text.empty() || pixelSize <= 0) return {};
    // Sizes above the limit share one entry: 600 and 500 both find the texture made at 400.
    const KeyView view{run.text, run.face, bold, run.rtl, run.script, std::min(pixelSize, kMaxPixelSize)};
    auto it = entries_.find(view);
    if (it == entries_.end()) {
        Key key{run.text, view.face, bold, view.rtl, view.script, view.size};
        Entry e = Render(run, bold, view.size);
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    // Sweeping on multiples of 30, an entry last used in frame 1 survives frame 120 and goes at
    // 150.
    if (frame_ % 30 != 0) return;
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
    std::erase_if(lines_, [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

} // namespace platform
