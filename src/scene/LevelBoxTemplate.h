#pragma once
#include "platform/scene/Template.h"

// The level box that announces a stage: a navy card with "STAGE", the stage number (`levelText`)
// and a short cheer (`levelSubText`), framed by twinkles.
class LevelBoxTemplate {
  public:
    static platform::Template Make();
    LevelBoxTemplate() = delete;
};
