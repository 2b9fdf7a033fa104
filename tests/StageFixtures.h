#pragma once
// Fixtures shared by the stage tests: a quiz folder on disk, cards that fulfil the card contract, a
// main screen that records the hand-overs, and a small game world built around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/CSVReader.h"
#include "data/Informations.h"
#include "menu/ConfirmPopupController.h"
#include "menu/MainCanvasController.h"
#include "platform/audio/SoundSource.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/tween/Tweens.h"
#include "scene/ConfirmPopupTemplate.h"
#include "scene/LevelBoxTemplate.h"
#include "scene/StageClearTemplate.h"
#include "scene/Texts.h"
#include "stage/CanvasManager.h"
#include "stage/CardController.h"
#include "stage/GameCanvasController.h"
#include "stage/LevelBox.h"
#include "stage/StageClear.h"

namespace stagetest {

namespace fs = std::filesystem;

// A resource folder of its own for each test, holding Data/quizzes.csv when one is written.
class QuizFolder {
  public:
    QuizFolder() {
        static int next = 0;
        dir = fs::path(QUIZ_BINARY_DIR) / "test-tmp" /
              ("stage-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        fs::create_directories(dir / "Data");
    }
    ~QuizFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& text) const {
        std::ofstream(dir / "Data" / "quizzes.csv", std::ios::binary) << text;
    }
    // One stage per entry with that many quizzes ("S<stage>Q<quiz>"), blank lines filling the rest.
    void WriteStages(const std::vector<int>& sizes, bool finalLineBreak = false) const {
        std::string text = "question,description,type,answer,e01,e02,e03";
        for (size_t s = 0; s < sizes.size(); ++s)
            for (int k = 0; k < 5; ++k) {
                text += "\n";
                if (k < sizes[s]) text += Question(static_cast<int>(s), k) + ",why,2,1,a,b,c";
            }
        if (finalLineBreak) text += "\n";
        Write(text);
    }
    static std::string Question(int stage, int quiz) {
        // (Built by appending: GCC 12 warns falsely about "literal" + std::string at -O2.)
        std::string q = "S";
        q += std::to_string(stage);
        q += 'Q';
        q += std::to_string(quiz);
        return q;
    }

    fs::path dir;
};

// A card that records what the carousel asks of it.
class FixtureCard : public CardController {
  public:
    bool review = false;
    SubPanelType panel = SubPanelType::NONE;
    Quiz quiz;
    int sequence = -1;
    int amount = 0;
    std::vector<SubPanelType> panels;

    void ShowSubPanel(SubPanelType type) override {
        panel = type;
        panels.push_back(type);
    }
    void SetQuiz(const Quiz& q, int currentQuizSequence, int maxQuizAmount) override {
        ShowSubPanel(SubPanelType::NONE);
        quiz = q;
        sequence = currentQuizSequence;
        amount = maxQuizAmount;
    }
    GameCanvasController* Controller() const { return gameCanvasController.Get(); }
    float Alpha() const { return fadeGroup ? fadeGroup->alpha : -1; }
};

inline platform::Template FixtureCardTemplate(bool review) {
    return platform::Template([review] {
        auto root = platform::ViewObject::Create(review ? "Review Card" : "Quiz Card");
        root->AddComponent<platform::FadeGroup>();
        root->AddComponent<platform::SoundSource>();
        auto& card = root->AddComponent<FixtureCard>();
        card.review = review;
        card.moveToNextSFX = "card_next";
        card.moveToPreviousSFX = "card_previous";
        return root;
    });
}

// A main screen that records the hand-overs and closes in 0.4 s, as the real one does.
class RecordingMainCanvas : public MainCanvasController {
  public:
    int starts = 0;
    std::vector<bool> stops; // the `immediately` of each StopCanvas

    void StartMainCanvas() override { ++starts; }
    void StopCanvas(bool immediately, DidFinishedStopCanvas callback) override {
        stops.push_back(immediately);
        platform::Tweens::DelayedCall(Owner(), 0.4, [callback] {
            if (callback) callback();
        });
    }
};

// "/Canvas Manager", "/Main Canvas" and "/Game Canvas" with fixture cards and the composed banners
// and confirm popup, on a headless engine reading quizzes from `folder`.
class StageWorld {
  public:
    explicit StageWorld(const QuizFolder& folder) : hp(nullptr, folder.dir.string()) {
        hp.GetScene().SetLanguage("ko"); // the game's own words: "시간초과"
        CSVReader::ResetInstance();
        auto manager = platform::ViewObject::Create("Canvas Manager");
        auto mainCanvas = platform::ViewObject::Create("Main Canvas");
        mainCanvas->Rect().Stretch();
        auto gameCanvas = platform::ViewObject::Create("Game Canvas");
        gameCanvas->Rect().Stretch();
        gameCanvas->SetActive(false);

        main = &mainCanvas->AddComponent<RecordingMainCanvas>();

        auto& panel = gameCanvas->AddChild("gamePanel");
        panel.Rect().Stretch();
        auto& image = panel.AddComponent<platform::Image>();
        image.color = {0.5f, 0.5f, 0.5f, 1};
        gameCanvas->AddComponent<platform::SoundSource>();
        game = &gameCanvas->AddComponent<GameCanvasController>();
        game->allClearMessage = Texts::English().allClearMessage;
        game->gamePanel = &panel;
        game->levelBoxTemplate = LevelBoxTemplate::Make();
        game->quizCardTemplate = FixtureCardTemplate(false);
        game->descriptionCardTemplate = FixtureCardTemplate(true);
        game->stageClearTemplate = StageClearTemplate::Make();
        game->finishGameSFX = "finish_game";
        game->confirmPopupTemplate = ConfirmPopupTemplate::Make();
        game->loadFailedMessage = "This stage could not be loaded.";

        auto& music = manager->AddComponent<platform::SoundSource>();
        music.clip = "bgm_loop";
        music.loop = true;
        canvas = &manager->AddComponent<CanvasManager>();
        canvas->mainCanvas = mainCanvas.get();
        canvas->gameCanvas = gameCanvas.get();

        hp.GetScene().AddRoot(std::move(mainCanvas));
        hp.GetScene().AddRoot(std::move(gameCanvas));
        hp.GetScene().AddRoot(std::move(manager));
    }
    ~StageWorld() { CSVReader::ResetInstance(); }

    // Starts the world (its first frame) and opens stage `level` from the main screen; returns when
    // the front card has arrived (0.4 s hand-over, 2.7 s level box, 0.2 s deal).
    void OpenStage(int level) {
        hp.RunFrames(1);
        canvas->ShowGame(level);
        hp.RunFor(0.4 + 2.7 + 0.2);
    }

    FixtureCard* First() const { return Card(game->firstQuizCard); }
    FixtureCard* Second() const { return Card(game->secondQuizCard); }
    FixtureCard* Temp() const { return Card(game->tempQuizCard); }
    platform::ViewObject* Popup() { return hp.GetScene().Find("/Game Canvas/Confirm Popup"); }
    platform::ViewObject* Find(const std::string& path) { return hp.GetScene().Find(path); }

    // The carousel's invariants between transitions.
    void ExpectSlots(int sequence) const {
        const int count = static_cast<int>(game->quizList.size());
        SCOPED_TRACE("at quiz " + std::to_string(sequence) + " of " + std::to_string(count));
        ASSERT_EQ(game->currentQuizSequence, sequence);
        ASSERT_NE(First(), nullptr);
        EXPECT_EQ(First()->currentPositionType, CardController::PositionType::FIRST);
        EXPECT_EQ(First()->sequence, sequence);
        EXPECT_EQ(First()->quiz.question, game->quizList[static_cast<size_t>(sequence)].question);
        EXPECT_EQ(First()->panel, CardController::SubPanelType::QUIZ);
        EXPECT_FLOAT_EQ(First()->Alpha(), 1);
        const bool waits = sequence + 1 < count;
        EXPECT_EQ(Second() != nullptr, waits);
        if (Second()) {
            EXPECT_EQ(Second()->currentPositionType, CardController::PositionType::SECOND);
            EXPECT_FLOAT_EQ(Second()->Alpha(), 0.5f);
            EXPECT_EQ(Second()->panel, CardController::SubPanelType::NONE);
        }
        const bool parked = sequence == count - 1 && count >= 2;
        EXPECT_EQ(Temp() != nullptr, parked);
        if (Temp()) {
            EXPECT_FALSE(Temp()->Owner().ActiveSelf());
        }
        // The controller never holds more than two cards.
        EXPECT_LE(game->gamePanel->ChildCount(), 2);
    }

    static FixtureCard* Card(const platform::Ref<CardController>& slot) {
        return dynamic_cast<FixtureCard*>(slot.Get());
    }

    platform::HeadlessPlatform hp;
    RecordingMainCanvas* main = nullptr;
    GameCanvasController* game = nullptr;
    CanvasManager* canvas = nullptr;
};

} // namespace stagetest
