#include "slide/QuizBox.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "stage/GameCanvasController.h"

using platform::Ease;
using platform::Tweens;
using platform::Vec2;

namespace {

struct Place {
    Vec2 anchorMin;
    Vec2 anchorMax;
    float scale;
    float alpha;
};
constexpr Place kPrevious{{0.92f, 0.03f}, {1.72f, 0.97f}, 0.9f, 0.6f};
constexpr Place kCurrent{{0.07f, 0.03f}, {0.93f, 0.97f}, 1.f, 1.f};
constexpr Place kNext{{-0.72f, 0.03f}, {0.08f, 0.97f}, 0.9f, 0.6f};

constexpr double kMoveSeconds = 0.3;
constexpr double kAppearDelay = 0.3;
constexpr double kAppearSeconds = 0.2;
constexpr double kMarkSeconds = 3.0;
constexpr double kFlipHalf = 0.2;
constexpr double kAfterFlip = 3.0;

void TweenTo(platform::ViewObject& o, const Place& place, double seconds) {
    Tweens::AnchorMin(o, place.anchorMin, seconds);
    Tweens::AnchorMax(o, place.anchorMax, seconds);
    Tweens::Scale(o, place.scale, seconds);
}

} // namespace

void QuizBox::Awake() {
    Fade();
}

platform::FadeGroup& QuizBox::Fade() {
    if (!fadeGroup) fadeGroup = &platform::FadeGroup::Of(Owner());
    return *fadeGroup;
}

void QuizBox::Start() {
    if (hasMoved) return; // already sent on by an early NextQuiz: its move stands
    auto& r = Owner().Rect();
    r.anchorMin = kPrevious.anchorMin;
    r.anchorMax = kPrevious.anchorMax;
    r.scale = {kPrevious.scale, kPrevious.scale};
    Fade().alpha = 0;
    if (quizPanel) quizPanel->SetActive(false);
    FadeInAtTheRight();
    currentPositionType = PositionType::PREVIOUS;
}

void QuizBox::FadeInAtTheRight() {
    platform::Ref<QuizBox> self(this);
    Tweens::DelayedCall(Owner(), kAppearDelay, [self] {
        if (self && self->currentPositionType == PositionType::PREVIOUS)
            Tweens::Fade(self->Fade(), kPrevious.alpha, kAppearSeconds);
    });
}

QuizBox& QuizBox::MoveToNext(FinishedMoveToNext callback) {
    hasMoved = true;
    auto& o = Owner();
    auto& fade = Fade();
    switch (currentPositionType) {
    case PositionType::PREVIOUS: {
        TweenTo(o, kCurrent, kMoveSeconds);
        platform::Ref<QuizBox> self(this);
        Tweens::Fade(fade, kCurrent.alpha, kMoveSeconds).OnComplete([self] {
            // Moved on again before it arrived: the content stays hidden.
            if (!self || self->currentPositionType != PositionType::CURRENT) return;
            self->isAnswered = false;
            if (self->quizPanel) self->quizPanel->SetActive(true);
        });
        currentPositionType = PositionType::CURRENT;
        break;
    }
    case PositionType::CURRENT:
        if (quizPanel) quizPanel->SetActive(false);
        TweenTo(o, kNext, kMoveSeconds);
        Tweens::Fade(fade, kNext.alpha, kMoveSeconds);
        currentPositionType = PositionType::NEXT;
        break;
    case PositionType::NEXT:
        // Out of sight at once, back at the right; it shows itself there a moment later.
        fade.alpha = 0;
        TweenTo(o, kPrevious, 0);
        FadeInAtTheRight();
        currentPositionType = PositionType::PREVIOUS;
        break;
    }
    Tweens::DelayedCall(o, kMoveSeconds, [callback = std::move(callback)] {
        if (callback) callback();
    });
    return *this;
}

void QuizBox::OnClickExampleButton(int /*buttonIndex*/) {
    // One answer per visit to the centre: a second press would hand on a second time.
    if (isAnswered) return;
    isAnswered = true;

    platform::Ref<GameCanvasController> game;
    if (auto* canvas = platform::Engine::Current().GetScene().Find("/Game Canvas"))
        game = canvas->GetComponent<GameCanvasController>();
    if (!game) platform::Log::Error("QuizBox: no GameCanvasController on /Game Canvas to hand the answer to");

    if (correctMark) correctMark->SetTrigger("show");

    platform::Ref<QuizBox> self(this);
    Tweens::DelayedCall(Owner(), kMarkSeconds, [self, game] {
        if (!self) return;
        Tweens::ScaleX(self->Owner(), 0, kFlipHalf).SetEase(Ease::InBack).OnComplete([self, game] {
            if (!self) return;
            if (self->quizPanel) self->quizPanel->SetActive(false);
            Tweens::ScaleX(self->Owner(), 1, kFlipHalf).SetEase(Ease::OutBack);
            Tweens::DelayedCall(self->Owner(), kAfterFlip, [game] {
                if (game) game->NextQuiz();
            });
        });
    });
}
