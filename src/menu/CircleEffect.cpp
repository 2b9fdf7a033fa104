#include "menu/CircleEffect.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using platform::Image;
using platform::LoopType;
using platform::Tweens;

void CircleEffect::Play() {
    if (isPlay) return;
    if (circleEffect) {
        platform::ViewObject& circle = *circleEffect;
        circle.SetActive(true);
        circle.Rect().scale = {1, 1};
        Tweens::Scale(circle, kGrowTo, kPulse).SetLoops(-1, LoopType::Restart);
        if (auto* image = circle.GetComponent<Image>()) {
            image->color = {1, 1, 1, 1};
            Tweens::ImageColor(*image, {1, 1, 1, 0}, kPulse).SetLoops(-1, LoopType::Restart);
        }
    }
    isPlay = true;
}

void CircleEffect::Stop() {
    if (!isPlay) return;
    if (circleEffect) {
        platform::ViewObject& circle = *circleEffect;
        Tweens::Kill(&circle);
        if (auto* image = circle.GetComponent<Image>()) Tweens::Kill(image);
        circle.SetActive(false);
    }
    isPlay = false;
}
