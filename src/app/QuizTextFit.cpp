#include "app/QuizTextFit.h"

#if QUIZ_HAS_SDL

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontChain.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

namespace {

// Letters, digits and punctuation drawn one by one without shaping (Latin with its accents, general
// punctuation): a run of them is no wider than its characters side by side, give or take kerning.
constexpr char32_t kLatinEnd = 0x0250;
constexpr char32_t kPunctuationBegin = 0x2000, kPunctuationEnd = 0x2070;

// A character the packaged face lacks sends the whole run of its script to another face, whose
// widths are not those measured one by one: such a text is laid out.
constexpr float kUnmeasured = -1, kOtherFace = -2;

bool Unshaped(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < kLatinEnd) ||
           (c >= kPunctuationBegin && c < kPunctuationEnd && c != 0x2028 && c != 0x2029); // not line breaks
}

bool Alnum(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

QuizTextFit::QuizTextFit(const platform::ResourceStore& resources, std::string fontCache)
    : chain_(std::make_unique<platform::FontChain>(resources, std::move(fontCache))),
      metrics_(std::make_unique<platform::SdlFontMetrics>(*chain_)),
      label_(std::make_unique<platform::Label>()) {}

QuizTextFit::~QuizTextFit() = default;

bool QuizTextFit::Ready() {
    if (!chain_->Ready()) return false;
    if (fits_.empty()) {
        for (int bold = 0; bold < 2; ++bold) {
            advance_[bold].assign(kPunctuationEnd, kUnmeasured);
            for (char32_t c = 0x20; c < 0x7F; ++c)
                widest_[bold] = std::max(widest_[bold], Advance(bold != 0, c));
        }
        for (const QuizTextBoxes::Box& box : QuizTextBoxes::Measure())
            fits_.push_back({box, static_cast<int>(std::floor(
                                      box.size.y / metrics_->LineHeight(box.minFontSize, box.bold)))});
    }
    return !fits_.empty();
}

// Widths grow in proportion to the size: measured once, at a size large enough to be exact.
constexpr float kUnit = 100;

float QuizTextFit::Advance(bool bold, char32_t c) {
    float& w = advance_[bold ? 1 : 0][c];
    if (w == kUnmeasured) {
        std::string one;
        platform::Utf8::Append(one, c);
        std::vector<platform::FontChain::Run> runs;
        chain_->Runs(one, bold, runs);
        w = runs.size() == 1 && runs[0].face == 0 ? metrics_->Width(one, kUnit, bold) / kUnit : kOtherFace;
    }
    return w;
}

// Spaces count as breaks only before a letter or digit (a closing mark keeps to the word before it).
QuizTextFit::Scan QuizTextFit::Measure(std::string_view text, bool bold) {
    Scan scan;
    const float* advance = advance_[bold ? 1 : 0].data();
    float word = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i++])
                                                                      : platform::Utf8::Decode(text, i);
        if (c == '\n') {
            ++scan.paragraphs;
            word = 0;
            continue;
        }
        if (!Unshaped(c)) return scan;
        float w = advance[c];
        if (w == kUnmeasured) w = Advance(bold, c);
        if (w < 0) return scan;
        scan.total += w;
        if (c == ' ' && i < text.size() && Alnum(static_cast<unsigned char>(text[i]))) {
            word = 0;
        } else {
            word += w;
            scan.widestWord = std::max(scan.widestWord, word);
        }
    }
    scan.measured = true;
    return scan;
}

// Greedy breaking ends a line only before a word that does not fit, so every line but a
// paragraph's last holds more than the box's width less the widest word. Widths are the
// characters' own, with a margin for kerning.
bool QuizTextFit::SurelyFits(const Fit& fit, const Scan& scan) const {
    if (!scan.measured) return false;
    constexpr float kMargin = 1.05f;
    const float size = fit.box.minFontSize * kMargin;
    const float total = scan.total * size;
    if (!fit.box.wrap) return scan.paragraphs <= fit.lines && total <= fit.box.size.x;
    const float usable = fit.box.size.x - scan.widestWord * size - 2 * widest_[fit.box.bold ? 1 : 0] * size;
    if (usable <= 0) return false;
    return static_cast<float>(scan.paragraphs) + total / usable <= static_cast<float>(fit.lines);
}

std::string QuizTextFit::CutIn(std::size_t field, std::string_view text) {
    if (text.empty() || !Ready()) return {};
    const QuizTextBoxes::Field want = field == 0   ? QuizTextBoxes::Field::Question
                                      : field == 1 ? QuizTextBoxes::Field::Description
                                                   : QuizTextBoxes::Field::Choice;
    Scan scans[2];
    bool scanned[2] = {false, false};
    std::string where;
    for (const Fit& fit : fits_) {
        if (fit.box.field != want) continue;
        const int bold = fit.box.bold ? 1 : 0;
        if (!scanned[bold]) scans[bold] = Measure(text, fit.box.bold), scanned[bold] = true;
        if (SurelyFits(fit, scans[bold])) continue;
        platform::Label& label = *label_;
        label.text.assign(text);
        label.fontSize = fit.box.fontSize;
        label.minFontSize = fit.box.minFontSize;
        label.bold = fit.box.bold;
        label.wrap = fit.box.wrap;
        if (platform::TextLayout::Lay(label, fit.box.size, *metrics_).cut)
            where += (where.empty() ? "" : " and ") + fit.box.where;
    }
    return where;
}

#endif
