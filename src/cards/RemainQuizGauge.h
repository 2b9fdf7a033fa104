#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// A stand-alone progress gauge with a message of how many quizzes remain before the next level.
class RemainQuizGauge : public platform::Component {
  public:
    // Set when the screen is composed.
    platform::Ref<platform::Image> guageImage; // the bar's extent is its maximum anchor x, 0..1
    platform::Ref<platform::Label> levelUpMessageText;

    void SetRemainQuizAmount(int currentQuizIndex, int maxQuizAmount);
};
