// The text layout over any text (random bytes, or random code points), in any box, at any range of
// sizes, measured by the fallback metrics every build has: it never crashes or loops, and gives
// few lines, each well-formed UTF-8, at a size in the label's range.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/text/ApproxFontMetrics.h"
#include "platform/text/TextBreaks.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

namespace {

// A size or box length: mostly ordinary, sometimes the edges a damaged caller could pass.
float Length(FuzzedDataProvider& in, float typical) {
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return std::numeric_limits<float>::infinity();
    case 2:
        return -in.ConsumeFloatingPointInRange<float>(0, typical);
    case 3:
        return in.ConsumeFloatingPointInRange<float>(0, 1e9f);
    case 4:
        return in.ConsumeFloatingPointInRange<float>(0, 1);
    default:
        return in.ConsumeFloatingPointInRange<float>(0, typical);
    }
}

// Code points from every plane, weighted to the ones that segment in odd ways.
char32_t CodePoint(FuzzedDataProvider& in) {
    static constexpr char32_t kOdd[] = {' ',    '\n',   '\r',   '\t',    0x0301,  0x200D,   0x200B,  0x00A0,
                                        0x2028, 0x2029, 0x0085, 0x1F1EF, 0x1F1F5, 0x1F3FB,  0xFE0F,  0x0E40,
                                        0x0E2D, 0x0E48, 0x05D0, 0x0627,  0x202E,  0x2067,   0x3002,  0x300D,
                                        ')',    '!',    '(',    0xD800,  0xFFFD,  0x110000, 0xE0067, 0x1100};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kOdd[in.ConsumeIntegralInRange<size_t>(0, std::size(kOdd) - 1)];
    case 1:
        return in.ConsumeIntegralInRange<char32_t>(0x20, 0x7E);
    case 2:
        return in.ConsumeIntegralInRange<char32_t>(0x80, 0x3FFF);
    default:
        return in.ConsumeIntegral<char32_t>() % 0x110000;
    }
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "text layout: %s\n", why);
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    platform::Label label;
    label.fontSize = Length(in, 200);
    label.minFontSize = in.ConsumeBool() ? 0 : Length(in, 200);
    label.wrap = in.ConsumeBool();
    label.bold = in.ConsumeBool();
    label.hAlign = static_cast<platform::Label::HAlign>(in.ConsumeIntegralInRange(0, 2));
    label.vAlign = static_cast<platform::Label::VAlign>(in.ConsumeIntegralInRange(0, 2));
    const platform::Vec2 box{Length(in, 1200), Length(in, 2000)};
    const float breakWidth = Length(in, 1200);
    if (in.ConsumeBool()) {
        // Repeated pieces make the long words and long runs of one kind that random bytes rarely do.
        const int repeat = in.ConsumeIntegralInRange(1, 20000);
        std::string piece;
        for (int n = in.ConsumeIntegralInRange(1, 8); n > 0 && in.remaining_bytes() > 0; --n)
            platform::Utf8::Append(piece, CodePoint(in));
        for (int r = 0; r < repeat; ++r)
            label.text += piece;
        while (in.remaining_bytes() > 0)
            platform::Utf8::Append(label.text, CodePoint(in));
    } else {
        label.text = in.ConsumeRemainingBytesAsString();
    }

    platform::ApproxFontMetrics metrics;
    const platform::TextBlock block = platform::TextLayout::Lay(label, box, metrics);
    if (block.lines.size() > platform::TextLayout::kMaxLines) Fail("too many lines");
    // A line holds kMaxLineBytes and one cluster more, each ill-formed byte of it three bytes of U+FFFD.
    constexpr size_t kLongest = 3 * (platform::TextLayout::kMaxLineBytes + platform::TextBreaks::kReach) + 3;
    for (const auto& line : block.lines) {
        if (!platform::Utf8::IsWellFormed(line.text)) Fail("a line that is not well-formed");
        if (line.text.size() > kLongest) {
            std::fprintf(stderr, "%zu bytes\n", line.text.size());
            Fail("a line too long");
        }
    }
    if (!block.lines.empty()) {
        // Sizes past the largest the layout takes count as that one.
        const float top = platform::TextLayout::kLargestSize;
        const float largest = std::min(label.fontSize, top);
        const float smallest =
            label.minFontSize > 0 ? std::min(std::min(label.minFontSize, top), largest) : largest;
        if (!(block.fontSize <= largest && block.fontSize >= smallest)) {
            std::fprintf(stderr, "%g in [%g, %g]\n", double(block.fontSize), double(smallest),
                         double(largest));
            Fail("a size out of the label's range");
        }
    }
    const auto lines = platform::TextLayout::BreakLines(label.text, breakWidth, 20, label.bold, metrics);
    for (const auto& line : lines)
        if (!platform::Utf8::IsWellFormed(line)) Fail("a broken line that is not well-formed");
    return 0;
}
