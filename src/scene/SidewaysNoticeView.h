#pragma once
#include "platform/scene/Scene.h"

// The hint of a phone held sideways: the root "Sideways Notice", drawn over everything, whose
// `notice` (the game's background with a turn-upright message) is shown, holding the game's
// time, while the screen is on its side.
class SidewaysNoticeView {
  public:
    static void Build(platform::Scene& scene);

    SidewaysNoticeView() = delete;
};
