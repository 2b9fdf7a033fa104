#pragma once
#include "platform/scene/Template.h"

// The stage-clear banner: a pink "STAGE" ribbon (`stageObject`) that comes in from the left and a
// navy "CLEAR!" ribbon (`clearObject`) from the right, over a warm glow and scattered stars.
class StageClearTemplate {
  public:
    static platform::Template Make();
    StageClearTemplate() = delete;
};
