#include "platform/sdl/SdlFontMetrics.h"

namespace platform {

float SdlFontMetrics::WidthIn(int fonts, std::string_view utf8, float size, bool bold) {
    chain_->Runs(utf8, bold, runs_, nullptr, FontChain::Direction::Auto, fonts);
    float w = 0;
    for (const auto& run : runs_)
        w += chain_->Width(run, bold, size);
    return w;
}

int SdlFontMetrics::MissingGlyphs(std::string_view utf8) {
    int missing = 0;
    chain_->Runs(utf8, false, runs_, &missing);
    return missing;
}

} // namespace platform
