#pragma once
#include "platform/scene/Template.h"

// One tile of the level list (270 x 300): `normalButton` (white with a pink rim), `clearButton`
// (pink, with a check badge; opens the review) and `lockButton` (dark, with a padlock), each
// showing the stage number in one of the `levelIndexTexts`.
class LevelButtonTemplate {
  public:
    static platform::Template Make();

    static constexpr float Width = 270;
    static constexpr float Height = 300;

    LevelButtonTemplate() = delete;
};
