#pragma once
#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"

class GameCanvasController;
class MainCanvasController;

// The screen switcher, on "/Canvas Manager": shows exactly one of the main screen and the game
// screen, hands over from one to the other once the closing screen is done, and plays or stops the
// background music on its own sound source.
class CanvasManager : public platform::Component {
  public:
    // Set when the scene is composed.
    platform::Ref<platform::ViewObject> mainCanvas;
    platform::Ref<platform::ViewObject> gameCanvas;

    platform::Ref<MainCanvasController> mainCanvasController;
    platform::Ref<GameCanvasController> gameCanvasController;

    void ShowMain();
    // Starts stage `levelIndex` (0-based) on the game screen: the next stage to clear when it
    // equals StageIndex (the main screen closes animated), a cleared one for review otherwise.
    void ShowGame(int levelIndex);
    void CheckBGM();
    void SetBGM(bool isOn);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlayMusic(bool on);

    platform::Ref<platform::SoundSource> soundSource;
    bool gameRequested = false; // the main screen is closing for the game screen
};
