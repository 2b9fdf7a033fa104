#pragma once
#include "platform/geometry/Color.h"

// The game's palette and type sizes: every screen takes its colours from here.
class Theme {
  public:
    static constexpr platform::Color DarkBlue = platform::Color::Rgba8(44, 55, 89);     // #2C3759
    static constexpr platform::Color Pink = platform::Color::Rgba8(242, 68, 149);       // #F24495
    static constexpr platform::Color LightGrey = platform::Color::Rgba8(242, 242, 242); // #F2F2F2
    static constexpr platform::Color White = platform::Color::Rgba8(255, 255, 255);
    static constexpr platform::Color Navy = platform::Color::Rgba8(27, 34, 56);     // deeper backdrop
    static constexpr platform::Color Sky = platform::Color::Rgba8(94, 200, 229);    // accents, timer ring
    static constexpr platform::Color Sun = platform::Color::Rgba8(255, 201, 71);    // stars, highlights
    static constexpr platform::Color Mint = platform::Color::Rgba8(76, 209, 160);   // success tint
    static constexpr platform::Color Muted = platform::Color::Rgba8(138, 146, 171); // secondary text on dark
    // Secondary text on the light cards and popups: 5.5:1 on white, 4.9:1 on LightGrey (small
    // text needs 4.5:1; Muted there is 3.1:1 and 2.8:1).
    static constexpr platform::Color SoftInk = platform::Color::Rgba8(96, 104, 130);
    // Muted on DarkBlue is 3.8:1; this is 5.1:1.
    static constexpr platform::Color MutedOnDarkBlue = platform::Color::Rgba8(160, 168, 192);
    static constexpr platform::Color Shadow = platform::Color::Rgba8(0, 0, 0, 90);
    static constexpr platform::Color Dim = platform::Color::Rgba8(20, 24, 40, 255); // dim cover
    static constexpr platform::Color Backdrop = platform::Color::Rgba8(10, 12, 24, 170);
    // The keyboard's focus ring over the focused button, and how far it stands out of it.
    static constexpr platform::Color FocusRing = platform::Color::Rgba8(255, 213, 74);
    static constexpr float FocusRingMargin = 14;

    static constexpr float TitleSize = 120;
    static constexpr float HeadingSize = 72;
    static constexpr float BodySize = 54;
    static constexpr float SmallSize = 40;
    // The turn-upright hint, read on a phone on its side (the layout 1920 high: about 22 px).
    static constexpr float SidewaysSize = 110;
    // Texts from the quiz file: the largest size, and the smallest they shrink to before they are
    // cut (about 12 points on a phone held upright), so a 300-character question, a 120-character
    // choice and a 600-character explanation are read whole.
    static constexpr float QuestionSize = 62, QuestionMinSize = 36;
    static constexpr float ChoiceSize = 46, ChoiceMinSize = 30;
    static constexpr float ExplanationSize = 46, ExplanationMinSize = 32;
    static constexpr float ReviewSize = 54, ReviewMinSize = 32;
    // Fixed texts shrink this far before they are cut (a longer translation, a large number).
    static constexpr float FixedTextShrink = 0.75f;

    Theme() = delete;
};
