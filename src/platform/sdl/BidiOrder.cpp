#include "platform/sdl/BidiOrder.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

#include <fribidi.h>

namespace platform {

static_assert(std::is_same_v<FriBidiChar, uint32_t> && std::is_same_v<FriBidiCharType, uint32_t> &&
              std::is_same_v<FriBidiBracketType, uint32_t> && std::is_same_v<FriBidiLevel, int8_t> &&
              std::is_same_v<FriBidiStrIndex, int32_t>);

void BidiOrder::Resolve(std::u32string_view text, Direction paragraph) {
    const auto n = static_cast<FriBidiStrIndex>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    const auto size = static_cast<std::size_t>(n);
    chars_.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    types_.resize(size);
    brackets_.resize(size);
    levels_.assign(size, 0);
    visual_.resize(size);
    std::iota(visual_.begin(), visual_.end(), 0);
    fribidi_get_bidi_types(chars_.data(), n, types_.data());
    fribidi_get_bracket_types(chars_.data(), n, types_.data(), brackets_.data());
    FriBidiParType base = paragraph == Direction::Rtl   ? FRIBIDI_PAR_RTL
                          : paragraph == Direction::Ltr ? FRIBIDI_PAR_LTR
                                                        : FRIBIDI_PAR_ON;
    // Paragraph rules and levels, then the line's: L1's trailing whitespace and the reordering. No
    // mark is moved after its letter (FRIBIDI_FLAG_REORDER_NSM): the shaper takes a run in reading
    // order and places its marks itself.
    const bool ok =
        n == 0 ||
        (fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), n, &base, levels_.data()) !=
             0 &&
         fribidi_reorder_line(0, types_.data(), n, 0, base, levels_.data(), nullptr, visual_.data()) != 0);
    paragraphLevel_ = FRIBIDI_DIR_TO_LEVEL(base);
    if (!ok) { // out of memory: the text as it is, in the paragraph's direction
        levels_.assign(size, static_cast<int8_t>(paragraphLevel_));
        std::iota(visual_.begin(), visual_.end(), 0);
        if (paragraphLevel_ % 2) std::reverse(visual_.begin(), visual_.end());
    }
}

bool BidiOrder::Removed(std::size_t i) const {
    return i < types_.size() && FRIBIDI_IS_EXPLICIT_OR_BN(types_[i]);
}

} // namespace platform
