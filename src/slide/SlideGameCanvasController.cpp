#include "slide/SlideGameCanvasController.h"

#include "data/Informations.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "slide/QuizBox.h"
#include "stage/LevelBox.h"

using platform::Ref;

namespace {
constexpr float kLevelBoxEntrance = 0.5f;
} // namespace

void SlideGameCanvasController::Awake() {
    if (gamePanel) gamePanelImage = gamePanel->GetComponent<platform::Image>();
}

void SlideGameCanvasController::StartCanvas() {
    if (!gamePanel) {
        platform::Log::Error("SlideGameCanvasController: the screen has no gamePanel");
        return;
    }
    auto* box = levelBoxTemplate ? levelBoxTemplate.InstantiateWith<LevelBox>(*gamePanel) : nullptr;
    previousQuizBox = CreateQuizBox();
    if (!box) {
        platform::Log::Error("SlideGameCanvasController: the level box template carries no LevelBox");
        NextQuiz();
        return;
    }
    levelBox = box;
    Ref<SlideGameCanvasController> self(this);
    box->ShowAndHide(Informations::StageIndex(), kLevelBoxEntrance, [self] {
        if (!self) return;
        if (self->levelBox) self->levelBox->Owner().Destroy();
        self->levelBox.Reset();
        self->NextQuiz();
    });
}

void SlideGameCanvasController::StopCanvas(DidFinishedStopCanvas callback) {
    if (callback) callback();
}

void SlideGameCanvasController::NextQuiz() {
    // The box that went out at the left comes round to wait at the right; until there is one, a
    // new box is made, so at most three ever exist.
    Ref<QuizBox> spare;
    if (nextQuizBox) {
        spare = &nextQuizBox->MoveToNext();
        nextQuizBox.Reset();
    } else {
        spare = CreateQuizBox();
    }
    if (currentQuizBox) {
        nextQuizBox = &currentQuizBox->MoveToNext();
        currentQuizBox.Reset();
    }
    if (previousQuizBox) currentQuizBox = &previousQuizBox->MoveToNext();
    previousQuizBox = spare;
}

void SlideGameCanvasController::ChangeBackcolor(platform::Color32 endColor, float duration) {
    if (gamePanelImage) platform::Tweens::BlendableColor(*gamePanelImage, endColor.ToColor(), duration);
}

QuizBox* SlideGameCanvasController::CreateQuizBox() {
    if (!quizBoxTemplate || !gamePanel) return nullptr;
    platform::ViewObject& object = quizBoxTemplate.Instantiate(*gamePanel);
    auto* box = object.GetComponent<QuizBox>();
    if (!box) {
        platform::Log::Error("SlideGameCanvasController: the quiz box template carries no QuizBox");
        object.Destroy();
    }
    return box;
}
