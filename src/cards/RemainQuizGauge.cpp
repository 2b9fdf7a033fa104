#include "cards/RemainQuizGauge.h"

#include <string>

#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"

void RemainQuizGauge::SetRemainQuizAmount(int currentQuizIndex, int maxQuizAmount) {
    if (levelUpMessageText)
        levelUpMessageText->text =
            "You have to solve " + std::to_string(currentQuizIndex) + " quizzes\nto level up.";
    if (auto* bar = guageImage.Get()) {
        const float extent = maxQuizAmount > 0
                                 ? static_cast<float>(currentQuizIndex) / static_cast<float>(maxQuizAmount)
                                 : 0.f;
        platform::Tweens::AnchorMax(bar->Owner(), {extent, 1}, 1.0);
    }
}
