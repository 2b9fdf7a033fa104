// Less motion for players who ask for it: endless pulses and twinkles stand still, shakes and
// moves are left out, and every moment the rules depend on (the countdown, the delays before a
// card turns, the heart's spending and recharge) comes in the very same frame as with motion.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "EndToEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::ViewObject;

namespace {

// What the rules show in one frame: which objects are shown, the labels' texts and which buttons
// can be pressed; where things are and how opaque they are is left out.
std::string RuleState(const ViewObject& o, const std::string& path) {
    if (!o.ActiveSelf()) return {};
    std::string out = path + "/" + o.Name();
    if (const auto* l = o.GetComponent<platform::Label>()) out += "=" + l->text;
    if (const auto* b = o.GetComponent<platform::Button>()) out += b->interactable ? "+" : "-";
    out += "\n";
    for (const auto& ch : o.Children())
        out += RuleState(*ch, path + "/" + o.Name());
    return out;
}

struct Road {
    std::vector<std::string> frames; // the rule state after every frame
    float largestShake = 0;          // of the card's rotation while it shakes
    float playRingScales = 0;        // how far the Play pulse's ring grew and shrank
};

// Opening, Play (a heart spent), the level box, a wrong answer and its shake, the turn, a retry,
// a time-out after the whole countdown, a retry, a right answer and Next: frame by frame.
Road Play(bool reducedMotion) {
    e2e::InProcess::Options options;
    options.reducedMotion = reducedMotion;
    e2e::InProcess game(std::move(options));
    Road road;
    auto& scene = game.Session().Platform().GetScene();
    float ringMin = 1e9f, ringMax = -1e9f;
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            game.Ask({{"cmd", "step"}, {"frames", 1}});
            road.frames.push_back(RuleState(scene.Root(), ""));
            if (auto* panel = scene.Find(e2e::kPanel))
                for (const auto& card : panel->Children()) // both cards of the carousel
                    road.largestShake = std::max(road.largestShake, std::abs(card->Rect().rotation));
            if (auto* ring = scene.Find("/Main Canvas/playButtonObject/playButtonCircleEffect/circleEffect");
                ring && ring->IsShown()) {
                ringMin = std::min(ringMin, ring->Rect().scale.x);
                ringMax = std::max(ringMax, ring->Rect().scale.x);
            }
        }
    };
    const std::vector<Quiz> quizzes = CSVReader::Instance().Read(0);
    frames(3.5);
    EXPECT_TRUE(game.Click(e2e::kMain + "/playButtonObject"));
    frames(5.5);
    EXPECT_TRUE(game.Click(e2e::AnswerButton(quizzes[0], false)));
    frames(3.5);
    EXPECT_TRUE(game.Click(e2e::kIncorrect + "/continueButton"));
    frames(16); // the card comes back, its countdown runs out and it turns
    EXPECT_TRUE(game.Click(e2e::kIncorrect + "/continueButton"));
    frames(2.5);
    EXPECT_TRUE(game.Click(e2e::AnswerButton(quizzes[0], true)));
    frames(3.5);
    EXPECT_TRUE(game.Click(e2e::kCorrect + "/nextButton"));
    frames(1.5);
    road.playRingScales = ringMax - ringMin;
    return road;
}

TEST(ReducedMotion, EveryMomentOfTheRulesComesInTheSameFrameWithoutTheMotion) {
    const Road moving = Play(false);
    const Road still = Play(true);
    ASSERT_EQ(moving.frames.size(), still.frames.size());
    for (size_t i = 0; i < moving.frames.size(); ++i)
        ASSERT_EQ(moving.frames[i], still.frames[i]) << "frame " << i + 1;
    // The motion itself is gone: the wrong answer's shake and the Play pulse.
    EXPECT_GT(moving.largestShake, 1.f);
    EXPECT_EQ(still.largestShake, 0.f);
    EXPECT_GT(moving.playRingScales, 0.1f);
    EXPECT_EQ(still.playRingScales, 0.f);
}

} // namespace
