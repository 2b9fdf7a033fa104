#pragma once
// The composed game (GameScene) on a headless engine, reading quizzes from a folder of its own, for
// the main menu tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageFixtures.h"
#include "data/CSVReader.h"
#include "data/Informations.h"
#include "menu/MainCanvasController.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "scene/GameScene.h"
#include "stage/CanvasManager.h"
#include "stage/GameCanvasController.h"

namespace menutest {

constexpr double kFrame = platform::HeadlessPlatform::kFrame;

struct MenuWorld {
    // `stages` full stages in the quiz file; a negative count writes no file at all. `quizzes`, when
    // given, is the reader the scene is built with.
    explicit MenuWorld(int stages = 4, int stageIndex = 0, int hearts = 3, bool sfx = true, bool bgm = true,
                       std::unique_ptr<CSVReader> quizzes = nullptr)
        : hp(nullptr, folder.dir.string()) {
        if (stages >= 0) folder.WriteStages(std::vector<int>(static_cast<size_t>(stages), 5));
        CSVReader::ResetInstance();
        CSVReader::Adopt(std::move(quizzes));
        Informations::SetStageIndex(stageIndex);
        Informations::SetHeartAmount(hearts);
        Informations::SetIsPlaySFX(sfx);
        Informations::SetIsPlayBGM(bgm);
        hp.GetScene().SetLanguage("ko"); // the game's own words: "난이도 N"
        GameScene::Build(hp.GetScene());
        main = Find("/Main Canvas")->GetComponent<MainCanvasController>();
        canvas = Find("/Canvas Manager")->GetComponent<CanvasManager>();
        game = Find("/Game Canvas")->GetComponent<GameCanvasController>();
    }
    ~MenuWorld() { CSVReader::ResetInstance(); }

    platform::ViewObject* Find(const std::string& path) { return hp.GetScene().Find(path); }
    platform::ViewObject& At(const std::string& name) {
        auto* o = Find("/Main Canvas/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Shown(const std::string& name) { return At(name).IsShown(); }
    bool Pressable(const std::string& name) {
        return At(name).GetComponent<platform::Button>()->interactable;
    }
    float Alpha(const std::string& name) { return platform::FadeGroup::EffectiveAlpha(At(name)); }
    bool Click(const std::string& name) { return hp.Click(At(name)); }

    // The first frame (the screen switcher starts the main screen in it), then the whole opening.
    void Open() {
        hp.RunFrames(1);
        hp.RunFor(3.0);
    }

    stagetest::QuizFolder folder;
    platform::HeadlessPlatform hp;
    MainCanvasController* main = nullptr;
    CanvasManager* canvas = nullptr;
    GameCanvasController* game = nullptr;
};

} // namespace menutest
