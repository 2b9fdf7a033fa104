#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "data/CSVReader.h"
#include "data/Constants.h"
#include "data/Informations.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "scene/GameScene.h"
#include "stage/CardController.h"
#include "stage/GameCanvasController.h"
#include "stage/LevelBox.h"
#include "stage/StageClear.h"

// Random play on the whole composed game: taps anywhere, presses of whatever button is offered,
// trips to the background and jumps of the wall clock (never the back key, which quits). After
// every frame the stage flow and the hearts must still be sound.
//
// MONKEY_SECONDS sets the virtual length of each run (300 by default: five minutes);
// MONKEY_SEED=N reruns the seed a failure printed.

using platform::ViewObject;
using Position = CardController::PositionType;

namespace {

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

struct Start {
    const char* name;
    unsigned seed;
    int stageIndex; // the saved progress, or -1 for a fresh install
    int hearts;
};

class Monkey {
  public:
    Monkey(const Start& start, unsigned seedOfRun) : seed(seedOfRun), random(seedOfRun) {
        auto prefs = std::make_unique<platform::MemoryPreferences>();
        if (start.stageIndex >= 0) {
            prefs->SetInt(Constants::CurrentStageIndexKey, start.stageIndex);
            prefs->SetInt(Constants::CurrentHeartAmountKey, start.hearts);
        }
        Launch(std::move(prefs), {});
        totalStage = CSVReader::Instance().TotalStage();
    }
    ~Monkey() { CSVReader::ResetInstance(); }

    // Runs `frames` frames; returns the first broken rule, or nothing.
    std::string Run(long frames) {
        for (frame = 0; frame < frames; ++frame) {
            if (Chance(0.0002)) {
                Note("killed and launched again");
                if (std::string broken = Restart(); !broken.empty()) return broken;
            }
            Act();
            try {
                hp->Step(platform::HeadlessPlatform::kFrame);
            } catch (const std::exception& e) {
                return std::string("a frame threw: ") + e.what();
            }
            if (std::string broken = Check(); !broken.empty()) return broken;
        }
        return {};
    }

    // The last actions before the failure, newest last.
    std::string Trail() const {
        std::ostringstream s;
        for (const auto& line : trail)
            s << "  " << line << "\n";
        return s.str();
    }

    // How far the run got, to tell a monkey that explored from one stuck on a screen.
    struct Stats {
        int stagesCleared = 0;
        int heartsSpent = 0;
        long framesWithCard = 0;
        long framesAtRest = 0;
        int presses = 0;
        int restarts = 0;
    };

    std::string Summary() const {
        return "cleared " + std::to_string(stats.stagesCleared) + " stages, spent " +
               std::to_string(stats.heartsSpent) + " hearts, " + std::to_string(stats.presses) +
               " button presses, a card on screen " + std::to_string(stats.framesWithCard) + " frames (" +
               std::to_string(stats.framesAtRest) + " at rest), " + std::to_string(stats.restarts) +
               " restarts";
    }

    long frame = 0;
    Stats stats;

  private:
    // Starts the game on `prefs`, its wall clock at `now` (the platform's start when unset).
    void Launch(std::unique_ptr<platform::PreferencesStore> prefs, std::optional<platform::LocalTime> now) {
        game.Reset();
        hp.reset();
        hp = std::make_unique<platform::HeadlessPlatform>(std::move(prefs), QUIZ_SOURCE_DIR "/assets",
                                                          seed + static_cast<unsigned>(stats.restarts));
        if (now) hp->Clock().Set(*now);
        CSVReader::ResetInstance();
        GameScene::Build(hp->GetScene());
        game = hp->GetScene().Find("/Game Canvas")->GetComponent<GameCanvasController>();
        lastStage = Informations::StageIndex();
        lastHearts = Informations::HeartAmount();
        background = false;
    }

    // The platform ends the process at any moment; the next launch must find the progress it left.
    std::string Restart() {
        auto prefs = std::make_unique<platform::MemoryPreferences>();
        for (const auto& [key, value] : hp->Prefs().All()) {
            if (const int* i = std::get_if<int>(&value))
                prefs->SetInt(key, *i);
            else
                prefs->SetString(key, std::get<std::string>(value));
        }
        const int stage = lastStage;
        const int hearts = lastHearts;
        ++stats.restarts;
        Launch(std::move(prefs), hp->GetEngine().Now());
        if (lastStage != stage) return "a restart lost StageIndex " + std::to_string(stage);
        if (lastHearts < hearts) return "a restart lost hearts: " + std::to_string(hearts) + " before";
        return {};
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    void Note(const std::string& what) {
        trail.push_back("frame " + std::to_string(frame) + ": " + what);
        if (trail.size() > 24) trail.pop_front();
    }

    void Act() {
        if (Chance(0.02)) {
            const float x = std::uniform_real_distribution<float>(0, 1080)(random);
            const float y = std::uniform_real_distribution<float>(0, 1920)(random);
            Note("tap " + std::to_string(int(x)) + "," + std::to_string(int(y)));
            hp->Tap({x, y});
        }
        if (Chance(0.03)) {
            std::vector<ViewObject*> buttons;
            hp->GetScene().VisitShown([&](ViewObject& o) {
                if (auto* b = o.GetComponent<platform::Button>(); b && b->interactable) buttons.push_back(&o);
                return true;
            });
            if (!buttons.empty()) {
                ViewObject& b = *buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
                Note("press " + b.Path());
                ++stats.presses;
                hp->Click(b);
            }
        }
        if (Chance(background ? 0.01 : 0.0005)) {
            background = !background;
            Note(background ? "to the background" : "to the foreground");
            hp->GetEngine().AppState().Raise(background ? platform::AppStateNotifier::State::Background
                                                        : platform::AppStateNotifier::State::Foreground);
        }
        if (Chance(0.0005)) {
            // A few minutes, days away, the clock set back, or about one recharge.
            const double jumps[] = {Pick(600) + 1.0, Pick(3 * 86400) + 1.0, -(Pick(3600) + 1.0),
                                    299.0 + Pick(3)};
            const double jump = jumps[Pick(4)];
            Note("wall clock " + std::to_string(jump) + " s");
            hp->MoveWallClock(jump);
        }
    }

    static void Collect(ViewObject& o, std::vector<ViewObject*>& cards, int& banners) {
        if (o.GetComponent<CardController>()) cards.push_back(&o);
        if (o.GetComponent<LevelBox>() || o.GetComponent<StageClear>()) ++banners;
        for (const auto& child : o.Children())
            Collect(*child, cards, banners);
    }

    bool Moving(const CardController& card) {
        auto& tweens = hp->GetEngine().Tweens();
        return tweens.CountTarget(&card.Owner()) > 0 || tweens.CountTarget(card.GetFadeGroup()) > 0;
    }

    std::string Check() {
        if (hp->GetEngine().QuitRequested()) return "the app quit";
        const int hearts = Informations::HeartAmount();
        if (hearts < 0) return "hearts went negative: " + std::to_string(hearts);
        const int stage = Informations::StageIndex();
        if (stage < lastStage) return "StageIndex went back from " + std::to_string(lastStage);
        if (stage > totalStage) return "StageIndex " + std::to_string(stage) + " passed the last stage";
        stats.stagesCleared += stage - lastStage;
        stats.heartsSpent += hearts < lastHearts ? lastHearts - hearts : 0;
        lastStage = stage;
        lastHearts = hearts;

        std::vector<ViewObject*> cards;
        int banners = 0;
        Collect(hp->GetScene().Root(), cards, banners);
        if (cards.size() > 2) return std::to_string(cards.size()) + " cards exist";
        if (banners > 1) return std::to_string(banners) + " level boxes and stage banners exist";
        if (!game) return "the stage flow is gone";
        const ViewObject* panel = game->gamePanel.Get();
        for (ViewObject* card : cards)
            if (!panel || !panel->IsAncestorOf(*card)) return "a card outside gamePanel: " + card->Path();

        CardController* first = game->firstQuizCard.Get();
        CardController* second = game->secondQuizCard.Get();
        CardController* temp = game->tempQuizCard.Get();
        const std::set<CardController*> held = {first, second, temp};
        for (CardController* c : held)
            if (c && !panel->IsAncestorOf(c->Owner())) return "a card slot holds a card outside gamePanel";
        const int count = static_cast<int>(game->quizList.size());
        const int current = game->currentQuizSequence;
        if (count > 0 && (current < 0 || current >= count))
            return "currentQuizSequence " + std::to_string(current) + " of " + std::to_string(count);

        // Between moves (no card tweening, on the game screen) the carousel is in its resting shape.
        if (!first || !game->Owner().IsShown()) return {};
        ++stats.framesWithCard;
        for (CardController* c : held)
            if (c && Moving(*c)) return {};
        ++stats.framesAtRest;
        if (first->currentPositionType != Position::FIRST) return "the front card is not at FIRST";
        if (first == second || (temp && (temp == first || temp == second)))
            return "one card in two slots at rest";
        const bool waiting = current + 1 < count;
        if (static_cast<bool>(second) != waiting)
            return std::string("at rest on quiz ") + std::to_string(current) + " of " +
                   std::to_string(count) + (second ? " a card waits" : " no card waits");
        if (second && second->currentPositionType != Position::SECOND)
            return "the waiting card is not at SECOND";
        if (temp && (waiting || count < 2 || temp->Owner().IsShown()))
            return "tempQuizCard holds a card while it should be empty";
        return {};
    }

    unsigned seed;
    std::unique_ptr<platform::HeadlessPlatform> hp;
    std::mt19937 random;
    platform::Ref<GameCanvasController> game;
    int totalStage = 0;
    int lastStage = 0;
    int lastHearts = 0;
    bool background = false;
    std::deque<std::string> trail;
};

class MonkeyTest : public ::testing::TestWithParam<Start> {};

} // namespace

TEST_P(MonkeyTest, RandomPlayKeepsTheGameSound) {
    const Start& start = GetParam();
    const unsigned seed = static_cast<unsigned>(EnvNumber("MONKEY_SEED", start.seed));
    const long frames = std::lround(EnvNumber("MONKEY_SECONDS", 300) * 60);
    Monkey monkey(start, seed);
    const std::string broken = monkey.Run(frames);
    std::cout << "[ monkey   ] " << start.name << ", seed " << seed << ": " << monkey.Summary() << "\n";
    EXPECT_EQ(broken, "") << start.name << " start, seed " << seed << " (rerun with MONKEY_SEED=" << seed
                          << "), frame " << monkey.frame << "; last actions:\n"
                          << monkey.Trail();
}

INSTANTIATE_TEST_SUITE_P(Starts, MonkeyTest,
                         ::testing::Values(Start{"FreshInstall", 1, -1, 0},
                                           // five stages cleared and every heart spent
                                           Start{"Played", 2, 5, 0},
                                           // the last stage ahead, so the all-clear popup comes up
                                           Start{"LastStage", 3, 15, 5}),
                         [](const auto& test) { return std::string(test.param.name); });
