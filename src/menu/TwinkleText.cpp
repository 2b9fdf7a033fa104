#include "menu/TwinkleText.h"

#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"

using platform::Tweens;

void TwinkleText::Start() {
    text_ = Owner().GetComponent<platform::Label>();
    if (!text_) return;
    Tweens::LabelColor(*text_, text_->color.WithAlpha(kDimAlpha), kHalfCycle)
        .SetEase(platform::Ease::InOutBack)
        .SetLoops(-1, platform::LoopType::Yoyo);
}
