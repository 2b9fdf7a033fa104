#include "stage/CanvasManager.h"

#include <string>

#include "data/Informations.h"
#include "menu/MainCanvasController.h"
#include "platform/log/Log.h"
#include "stage/GameCanvasController.h"

using platform::Ref;

void CanvasManager::Awake() {
    if (mainCanvas) mainCanvasController = mainCanvas->GetComponent<MainCanvasController>();
    if (gameCanvas) gameCanvasController = gameCanvas->GetComponent<GameCanvasController>();
    if (!mainCanvasController) platform::Log::Error("CanvasManager: no MainCanvasController on mainCanvas");
    if (!gameCanvasController) platform::Log::Error("CanvasManager: no GameCanvasController on gameCanvas");
    soundSource = Owner().GetComponent<platform::SoundSource>();
}

void CanvasManager::Start() {
    ShowMain();
    CheckBGM();
}

void CanvasManager::ShowMain() {
    gameRequested = false;
    Ref<CanvasManager> self(this);
    auto showMain = [self] {
        if (!self) return;
        if (self->gameCanvas) self->gameCanvas->SetActive(false);
        if (self->mainCanvas) self->mainCanvas->SetActive(true);
        if (self->mainCanvasController) self->mainCanvasController->StartMainCanvas();
    };
    if (gameCanvasController)
        gameCanvasController->StopCanvas(showMain);
    else
        showMain();
}

void CanvasManager::ShowGame(int levelIndex) {
    // Play starts the next stage to clear (a heart was spent on it); anything else is a review.
    // One hand-over at a time: a second request while the main screen closes would start the
    // stage twice.
    if (gameRequested) {
        platform::Log::Info("CanvasManager: ShowGame(" + std::to_string(levelIndex) +
                            ") ignored, a switch is under way");
        return;
    }
    gameRequested = true;
    const bool inPlay = levelIndex == Informations::StageIndex();
    Ref<CanvasManager> self(this);
    auto showGame = [self, levelIndex, inPlay] {
        if (!self) return;
        self->gameRequested = false;
        if (self->mainCanvas) self->mainCanvas->SetActive(false);
        if (self->gameCanvas) self->gameCanvas->SetActive(true);
        if (self->gameCanvasController) self->gameCanvasController->StartGameCanvas(levelIndex, inPlay);
    };
    if (mainCanvasController)
        mainCanvasController->StopCanvas(!inPlay, showGame);
    else
        showGame();
}

void CanvasManager::CheckBGM() {
    PlayMusic(Informations::IsPlayBGM());
}

void CanvasManager::SetBGM(bool isOn) {
    PlayMusic(isOn && Informations::IsPlayBGM());
}

void CanvasManager::PlayMusic(bool on) {
    if (!soundSource) return;
    if (!on)
        soundSource->Stop();
    else if (!soundSource->IsPlaying())
        soundSource->Play();
}
