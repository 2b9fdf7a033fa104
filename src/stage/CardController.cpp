#include "stage/CardController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "data/Informations.h"
#include "menu/ConfirmPopupController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "stage/GameCanvasController.h"

using platform::Ease;
using platform::Tweens;
using platform::Vec2;

namespace {
constexpr Vec2 kFrontMin = CardController::FrontMin;
constexpr Vec2 kFrontMax = CardController::FrontMax;
constexpr Vec2 kWaitingMin{0.1f, 0.19f};
constexpr Vec2 kWaitingMax{0.9f, 0.99f};
constexpr Vec2 kRecededMin{0.1f, 0.28f};
constexpr Vec2 kRecededMax{0.9f, 1.08f};
constexpr float kWaitingScale = 0.85f;
constexpr float kRecededScale = 0.7f;
constexpr float kWaitingAlpha = 0.5f;
constexpr float kDropDistance = 500;

using PositionType = CardController::PositionType;

// Where one carousel step from `from` leads: forward NONE -> SECOND -> FIRST -> NONE, back the
// same cycle the other way round.
PositionType Step(PositionType from, bool forward) {
    constexpr std::array kForward{PositionType::NONE, PositionType::SECOND, PositionType::FIRST};
    const auto at =
        static_cast<std::size_t>(std::find(kForward.begin(), kForward.end(), from) - kForward.begin());
    return kForward[(at + (forward ? 1 : kForward.size() - 1)) % kForward.size()];
}
} // namespace

void CardController::Awake() {
    auto& o = Owner();
    auto& r = o.Rect();
    r.anchorMin = kFrontMin;
    r.anchorMax = kFrontMax;
    Fade().alpha = 0;
    o.SetAsFirstSibling();
    if (auto* canvas = platform::Engine::Current().GetScene().Find("/Game Canvas"))
        gameCanvasController = canvas->GetComponent<GameCanvasController>();
    if (!gameCanvasController)
        platform::Log::Error("CardController: no GameCanvasController on /Game Canvas");
    soundSource = o.GetComponent<platform::SoundSource>();
}

void CardController::SetNextPosition(PositionType type, FinishedMove callback) {
    auto& o = Owner();
    auto& fade = Fade();
    platform::Ref<CardController> self(this);
    currentPositionType = type;
    switch (type) {
    case PositionType::FIRST:
        o.SetAsLastSibling();
        Tweens::Scale(o, 1.f, 0.2);
        Tweens::AnchorMin(o, kFrontMin, 0.2);
        Tweens::AnchorMax(o, kFrontMax, 0.2);
        Tweens::Fade(fade, 1, 0.2).OnComplete([self, callback = std::move(callback)] {
            if (!self) return;
            self->ShowSubPanel(SubPanelType::QUIZ);
            if (callback) callback();
        });
        break;
    case PositionType::SECOND: {
        auto& r = o.Rect();
        r.anchoredPosition = {0, 0};
        ShowSubPanel(SubPanelType::NONE);
        o.SetActive(true);
        fade.alpha = 0;
        r.anchorMin = kWaitingMin;
        r.anchorMax = kWaitingMax;
        r.scale = {kWaitingScale, kWaitingScale};
        Tweens::Fade(fade, kWaitingAlpha, 0.2).OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
        break;
    }
    case PositionType::NONE:
        Tweens::LocalMoveY(o, -kDropDistance, 0.4).SetEase(Ease::InBack);
        Tweens::Fade(fade, 0, 0.4).SetEase(Ease::InBack).OnComplete([self, callback = std::move(callback)] {
            if (!self) return;
            self->ShowSubPanel(SubPanelType::NONE);
            self->Owner().SetActive(false);
            if (callback) callback();
        });
        break;
    }
}

void CardController::SetPreviousPosition(PositionType type, FinishedMove callback) {
    auto& o = Owner();
    auto& fade = Fade();
    platform::Ref<CardController> self(this);
    currentPositionType = type;
    switch (type) {
    case PositionType::FIRST:
        o.SetActive(true);
        o.SetAsLastSibling();
        ShowSubPanel(SubPanelType::QUIZ);
        Tweens::Fade(fade, 1, 0.2);
        Tweens::LocalMoveY(o, 0, 0.4).SetEase(Ease::OutBack).OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
        break;
    case PositionType::SECOND:
        ShowSubPanel(SubPanelType::NONE);
        Tweens::AnchorMin(o, kWaitingMin, 0.2);
        Tweens::AnchorMax(o, kWaitingMax, 0.2);
        Tweens::Scale(o, kWaitingScale, 0.2);
        Tweens::Fade(fade, kWaitingAlpha, 0.2).OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
        break;
    case PositionType::NONE:
        // Vanishes as if receding behind the waiting card, then waits below, ready to rise.
        Tweens::AnchorMin(o, kRecededMin, 0);
        Tweens::AnchorMax(o, kRecededMax, 0);
        Tweens::Scale(o, kRecededScale, 0);
        Tweens::Fade(fade, 0, 0).OnComplete([self, callback = std::move(callback)] {
            if (!self) return;
            auto& obj = self->Owner();
            obj.SetActive(false);
            auto& r = obj.Rect();
            r.anchoredPosition = {0, -kDropDistance};
            r.anchorMin = kFrontMin;
            r.anchorMax = kFrontMax;
            r.scale = {1, 1};
            if (callback) callback();
        });
        break;
    }
}

CardController& CardController::MoveToNext(FinishedMove callback) {
    Move(true, std::move(callback));
    return *this;
}

CardController& CardController::MoveToPrevious(FinishedMove callback) {
    Move(false, std::move(callback));
    return *this;
}

void CardController::Move(bool forward, FinishedMove callback) {
    const PositionType to = Step(currentPositionType, forward);
    const bool leavesFront = currentPositionType == PositionType::FIRST;
    if (forward)
        SetNextPosition(to, std::move(callback));
    else
        SetPreviousPosition(to, std::move(callback));
    if (leavesFront) PlayEffect(forward ? moveToNextSFX : moveToPreviousSFX);
}

void CardController::ConfirmQuit(std::function<void()> onCancel) {
    platform::ViewObject* parent = Owner().Parent();
    auto* popup = confirmPopupTemplate && parent
                      ? confirmPopupTemplate.InstantiateWith<ConfirmPopupController>(*parent)
                      : nullptr;
    if (!popup) {
        platform::Log::Error(TypeName() + ": the confirm popup template carries no ConfirmPopupController");
        if (onCancel) onCancel();
        return;
    }
    platform::Ref<GameCanvasController> game = gameCanvasController;
    popup->Show(
        quitMessage, ConfirmPopupController::ConfirmType::NORMAL, true,
        [game] {
            if (game) game->FinishGame();
        },
        std::move(onCancel));
}

platform::FadeGroup& CardController::Fade() {
    if (!fadeGroup) fadeGroup = &platform::FadeGroup::Of(Owner());
    return *fadeGroup;
}

void CardController::PlayEffect(const std::string& clip) {
    if (Informations::IsPlaySFX() && soundSource) soundSource->PlayOneShot(clip);
}
