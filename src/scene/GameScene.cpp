#include "scene/GameScene.h"

#include "scene/Art.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

void GameScene::Build(platform::Scene& scene) {
    // Screens are built detached and attached last, so creation steps run with everything wired.
    auto manager = ViewObject::Create("Canvas Manager");
    auto main = ViewObject::Create("Main Canvas");
    main->Rect().Stretch();
    auto game = ViewObject::Create("Game Canvas");
    game->Rect().Stretch();
    game->SetActive(false);

    // Placeholder title until the main menu is composed.
    Ui::AddImage(*main, Art::MenuBackground, Theme::White);
    ViewObject& title = Ui::Node(*main, "title", {0.5f, 0.6f}, {0, 0}, {900, 300});
    Ui::AddLabel(title, "Quiz Stage", Theme::TitleSize, Theme::LightGrey, true);

    scene.AddRoot(std::move(main));
    scene.AddRoot(std::move(game));
    scene.AddRoot(std::move(manager));
}
