#include "stage/LevelBox.h"

#include <string>
#include <utility>

#include "data/Informations.h"
#include "platform/tween/Tweens.h"

using platform::Ease;
using platform::Tweens;

namespace {
constexpr float kLargeScale = 1.5f;
constexpr double kHoldSeconds = 2.0;
constexpr double kLeaveSeconds = 0.4;
} // namespace

void LevelBox::Awake() {
    auto& o = Owner();
    fadeGroup = o.GetComponent<platform::FadeGroup>();
    if (!fadeGroup) fadeGroup = &o.AddComponent<platform::FadeGroup>();
    fadeGroup->alpha = 0;
    o.SetActive(false);
    soundSource = o.GetComponent<platform::SoundSource>();
}

void LevelBox::ShowAndHide(int stageIndex, float duration, DidFinishedShow didFinishedShow) {
    auto& o = Owner();
    o.SetActive(true);
    o.Rect().scale = {kLargeScale, kLargeScale};
    Tweens::Scale(o, 1.f, duration).SetEase(Ease::OutBack);
    if (levelText) levelText->text = std::to_string(stageIndex + 1);
    PlayEffect(showSFX);

    platform::Ref<LevelBox> self(this);
    Tweens::Fade(*fadeGroup, 1, duration)
        .SetEase(Ease::OutBack)
        .OnComplete([self, didFinishedShow = std::move(didFinishedShow)]() mutable {
            if (!self) return;
            Tweens::DelayedCall(self->Owner(), kHoldSeconds,
                                [self, didFinishedShow = std::move(didFinishedShow)]() mutable {
                                    if (!self) return;
                                    self->PlayEffect(self->hideSFX);
                                    auto& box = self->Owner();
                                    Tweens::Scale(box, kLargeScale, kLeaveSeconds).SetEase(Ease::InBack);
                                    Tweens::Fade(*self->fadeGroup, 0, kLeaveSeconds)
                                        .SetEase(Ease::InBack)
                                        .OnComplete([didFinishedShow = std::move(didFinishedShow)] {
                                            if (didFinishedShow) didFinishedShow();
                                        });
                                });
        });
}

void LevelBox::PlayEffect(const std::string& clip) {
    if (Informations::IsPlaySFX() && soundSource) soundSource->PlayOneShot(clip);
}
