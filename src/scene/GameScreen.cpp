#include "scene/GameScreen.h"

#include "platform/audio/SoundSource.h"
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
    return controller;
}
