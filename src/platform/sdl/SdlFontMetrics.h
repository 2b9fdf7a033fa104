#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/sdl/FontChain.h"
#include "platform/text/FontMetrics.h"

namespace platform {

// The desktop's fonts measured for laying out text: a run's width is what SDL_ttf's shaping gives
// at a large size, scaled (so lines do not depend on the window's size); ascent and line height
// are the packaged face's. The faces of a text's pieces are those FontChain chooses for the whole
// text. Uses a FontChain it is given, or one of its own.
class SdlFontMetrics : public FontMetrics {
  public:
    explicit SdlFontMetrics(FontChain& chain) : chain_(&chain) {}
    SdlFontMetrics(const ResourceStore& resources, std::string fontCache)
        : own_(std::make_unique<FontChain>(resources, std::move(fontCache))), chain_(own_.get()) {}

    float Width(std::string_view utf8, float size, bool bold) override {
        return WidthIn(0, utf8, size, bold);
    }
    int Fonts(std::string_view text, bool bold) override { return chain_->Choose(text, bold); }
    float WidthIn(int fonts, std::string_view utf8, float size, bool bold) override;
    float LineHeight(float size, bool bold) override { return chain_->LineHeight(bold, size); }
    float Ascent(float size, bool bold) override { return chain_->Ascent(bold, size); }
    int MissingGlyphs(std::string_view utf8) override;

  private:
    std::unique_ptr<FontChain> own_;
    FontChain* chain_;
    std::vector<FontChain::Run> runs_;
};

} // namespace platform
