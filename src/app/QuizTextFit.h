#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "scene/QuizTextBoxes.h"

namespace platform {
class FontChain;
class SdlFontMetrics;
class Label;
} // namespace platform

// Tells whether a text of a quiz file will be cut on the cards: laid out as the game lays it out,
// with the desktop's fonts, in every box that shows it. A text in Latin letters short enough to fit
// by a bound on its width is never laid out, so a file of many quizzes is checked quickly.
class QuizTextFit {
  public:
    // Compressed fonts are unpacked into `fontCache` (empty: none).
    QuizTextFit(const platform::ResourceStore& resources, std::string fontCache);
    ~QuizTextFit();
    QuizTextFit(const QuizTextFit&) = delete;
    QuizTextFit& operator=(const QuizTextFit&) = delete;

    // False when no font could be opened: nothing can be measured.
    bool Ready();
    // Empty when the text fits every box of its field (a column from 0: 0 the question,
    // 1 the description, 4 to 6 a three-choice quiz's choices), else every box it is cut in
    // ("the explanation after a right answer and the review card").
    std::string CutIn(std::size_t field, std::string_view text);

  private:
    struct Fit {
        QuizTextBoxes::Box box;
        int lines = 0; // lines the box holds at the smallest size
    };
    // A text's widths at size 1, when all its characters are measured one by one.
    struct Scan {
        bool measured = false;
        int paragraphs = 1;
        float total = 0, widestWord = 0;
    };
    float Advance(bool bold, char32_t c);
    Scan Measure(std::string_view text, bool bold);
    bool SurelyFits(const Fit& fit, const Scan& scan) const;

    std::unique_ptr<platform::FontChain> chain_;
    std::unique_ptr<platform::SdlFontMetrics> metrics_;
    std::unique_ptr<platform::Label> label_;
    std::vector<Fit> fits_;
    std::vector<float> advance_[2]; // of each character measured so far, regular and bold (< 0: not yet)
    float widest_[2] = {0, 0};      // of the printable ASCII characters
};
