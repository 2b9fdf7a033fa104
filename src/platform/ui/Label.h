#pragma once
#include <string>

#include "platform/geometry/Color.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"

namespace platform {

// A text drawn inside the object's rectangle. '\n' breaks lines; wrap breaks long lines where the
// script allows (between words, between CJK characters). With a smallest size set, a text too long
// for the box at fontSize is drawn smaller, down to minFontSize; past the smallest size it is cut at
// the box with an ellipsis, so it is never drawn over its neighbours. How it is laid out is kept until the
// text, the sizes or the box change (TextLayout decides; backends only draw the lines).
class Label : public Component {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text; // UTF-8
    float fontSize = 48;
    float minFontSize = 0; // 0: always fontSize
    Color color{0.17f, 0.22f, 0.35f, 1};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool raycastTarget = false;
    // How a screen reader words the text, "{0}" standing for it ("Hearts: {0}"); empty: the text.
    std::string spokenAs;

    bool IsEngineComponent() const override { return true; }

    // The laid-out text for a box of this size, measured by `metrics` (made again when anything it
    // depends on changed).
    const TextBlock& Layout(Vec2 box, FontMetrics& metrics) const {
        if (!laid_ || laidText_ != text || laidBox_ != box || laidMetrics_ != &metrics ||
            laidSize_ != fontSize || laidMin_ != minFontSize || laidWrap_ != wrap || laidBold_ != bold ||
            laidH_ != hAlign || laidV_ != vAlign) {
            block_ = TextLayout::Lay(*this, box, metrics);
            laidText_ = text, laidBox_ = box, laidMetrics_ = &metrics, laidSize_ = fontSize,
            laidMin_ = minFontSize;
            laidWrap_ = wrap, laidBold_ = bold, laidH_ = hAlign, laidV_ = vAlign, laid_ = true;
        }
        return block_;
    }

  private:
    mutable TextBlock block_;
    mutable std::string laidText_;
    mutable Vec2 laidBox_;
    mutable const FontMetrics* laidMetrics_ = nullptr;
    mutable float laidSize_ = 0, laidMin_ = 0;
    mutable bool laidWrap_ = false, laidBold_ = false, laid_ = false;
    mutable HAlign laidH_ = HAlign::Center;
    mutable VAlign laidV_ = VAlign::Middle;
};

} // namespace platform
