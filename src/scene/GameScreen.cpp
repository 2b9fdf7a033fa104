#include "scene/GameScreen.h"

#include "platform/audio/SoundSource.h"
#include "platform/tween/Tweens.h"
#include "scene/Art.h"
#include "scene/ConfirmPopupTemplate.h"
#include "scene/DescriptionCardTemplate.h"
#include "scene/LevelBoxTemplate.h"
#include "scene/QuizCardTemplate.h"
#include "scene/StageClearTemplate.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "stage/GameCanvasController.h"

using platform::ViewObject;

GameCanvasController& GameScreen::Build(ViewObject& gameCanvas) {
    const Texts& t = Texts::Current();
    ViewObject& gamePanel = Ui::Stretch(gameCanvas, "gamePanel");
    Ui::AddImage(gamePanel, Art::GameBackground, Theme::White).coverAspect = true;

    gameCanvas.AddComponent<platform::SoundSource>();
    auto& controller = gameCanvas.AddComponent<GameCanvasController>();
    controller.gamePanel = &gamePanel;
    controller.levelBoxTemplate = LevelBoxTemplate::Make();
    controller.quizCardTemplate = QuizCardTemplate::Make();
    controller.descriptionCardTemplate = DescriptionCardTemplate::Make();
    controller.stageClearTemplate = StageClearTemplate::Make();
    controller.finishGameSFX = Art::FinishGame;
    controller.confirmPopupTemplate = ConfirmPopupTemplate::Make();
    controller.allClearMessage = t.allClearMessage;
    controller.loadFailedMessage = t.stageFailed;

    // While a stage's quizzes are still on their way: a quarter of a ring turning once a second
    // in the middle of the backdrop, shown only when the wait is long enough to be seen.
    ViewObject& spinner = Ui::Node(gameCanvas, "stageSpinner", {0.5f, 0.5f}, {0, 0}, {200, 200});
    platform::Image& ring = Ui::AddImage(spinner, Art::Ring, Theme::Pink);
    ring.fillMethod = platform::Image::FillMethod::Radial360;
    ring.fillAmount = 0.3f;
    platform::Tweens::Float(
        spinner, [&spinner] { return spinner.Rect().rotation; },
        [&spinner](float degrees) { spinner.Rect().rotation = degrees; }, -360, 1.0)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
    spinner.SetActive(false);
    controller.stageSpinner = &spinner;
    controller.spinnerDelay = 0.3;
    return controller;
}
