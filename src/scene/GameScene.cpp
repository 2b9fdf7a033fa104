#include "scene/GameScene.h"

#include "platform/audio/SoundSource.h"
#include "scene/AdUnits.h"
#include "scene/Art.h"
#include "scene/GameScreen.h"
#include "scene/MainScreen.h"
#include "scene/SidewaysNoticeView.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "services/AD_Control.h"
#include "services/AppOpenAdManager.h"
#include "stage/CanvasManager.h"

using platform::ViewObject;

void GameScene::Build(platform::Scene& scene) {
    // Screens are built detached and attached last, so creation steps run with everything wired.
    auto manager = ViewObject::Create("Canvas Manager");
    auto main = ViewObject::Create("Main Canvas");
    main->Rect().Stretch();
    auto game = ViewObject::Create("Game Canvas");
    game->Rect().Stretch();
    game->SetActive(false);

    MainScreen::Build(*main);

    GameScreen::Build(*game);

    // The screen switcher plays the background music for both screens.
    auto& music = manager->AddComponent<platform::SoundSource>();
    music.clip = Art::Music;
    music.loop = true;
    music.volume = 0.6f;
    auto& canvasManager = manager->AddComponent<CanvasManager>();
    canvasManager.mainCanvas = main.get();
    canvasManager.gameCanvas = game.get();

    scene.AddRoot(std::move(main));
    scene.AddRoot(std::move(game));
    scene.AddRoot(std::move(manager));

    // The ad controllers, kept for the whole run.
    auto ads = ViewObject::Create("AD_Control");
    ads->AddComponent<AD_Control>().aos_reward_id = AdUnits::Rewarded;
    scene.AddRoot(std::move(ads));
    auto appOpen = ViewObject::Create("AppOpenAdManager");
    appOpen->AddComponent<AppOpenAdManager>()._adUnitId = AdUnits::AppOpen;
    scene.AddRoot(std::move(appOpen));

    SidewaysNoticeView::Build(scene);
}
