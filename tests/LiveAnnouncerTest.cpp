#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Label.h"
#include "platform/ui/LiveAnnouncer.h"

using platform::AccessibilityTree;
using platform::Label;
using platform::ViewObject;

namespace {

struct AnnouncedScreen {
    platform::HeadlessPlatform hp;
    ViewObject* root = nullptr;
    platform::LiveAnnouncer announcer;

    AnnouncedScreen() {
        auto r = ViewObject::Create("Game Canvas");
        r->Rect().Stretch();
        root = &hp.GetScene().AddRoot(std::move(r));
    }
    Label& Text(const std::string& name, float y, const std::string& text) {
        ViewObject& o = root->AddChild(name);
        o.Rect().anchoredPosition = {0, y};
        o.Rect().sizeDelta = {600, 100};
        auto& l = o.AddComponent<Label>();
        l.text = text;
        return l;
    }
    double time = 0;
    // What is said by the end of the frame after `seconds` more.
    std::string Said(double seconds = platform::LiveAnnouncer::kSettleSeconds) {
        time += seconds;
        return announcer.Changes(AccessibilityTree::Collect(hp.GetScene(), hp.GetEngine().Input()), time);
    }
};

} // namespace

TEST(LiveAnnouncer, SaysWhatAppearsOrChangesOnceItHoldsStillButNotWhatWasThereAtFirst) {
    AnnouncedScreen s;
    Label& question = s.Text("quizText", 400, "The Sun is a star.");
    EXPECT_EQ(s.Said(0), ""); // the first frame: the page is read, not announced
    EXPECT_EQ(s.Said(), "");
    // A message typed in letter by letter is said whole, once it has held still for a moment.
    Label& result = s.Text("resultText", 0, "W");
    EXPECT_EQ(s.Said(0.1), "");
    result.text = "WO";
    EXPECT_EQ(s.Said(0.1), "");
    result.text = "WOW";
    EXPECT_EQ(s.Said(0.1), "");
    EXPECT_EQ(s.Said(platform::LiveAnnouncer::kSettleSeconds - 0.01), "");
    EXPECT_EQ(s.Said(0.02), "WOW");
    EXPECT_EQ(s.Said(), "");
    result.text = "시간초과";
    question.text = "Penguins can fly.";
    EXPECT_EQ(s.Said(0), "");
    EXPECT_EQ(s.Said(), "Penguins can fly. 시간초과");
    result.Owner().SetActive(false);
    EXPECT_EQ(s.Said(), "");
    result.Owner().SetActive(true); // shown again: said again
    EXPECT_EQ(s.Said(0), "");
    EXPECT_EQ(s.Said(), "시간초과");
}

TEST(LiveAnnouncer, ANumberIsSaidOnlyWhenItHasWordsAndGrowsAndAClockNever) {
    AnnouncedScreen s;
    Label& hearts = s.Text("heartText", 800, "3");
    hearts.spokenAs = "Hearts: {0}";
    Label& countdown = s.Text("timerText", 400, "10");
    Label& clock = s.Text("chargeTime", 600, "(04:59)");
    EXPECT_EQ(s.Said(0), "");
    const struct {
        const char* hearts;
        const char* countdown;
        const char* clock;
        const char* said;
    } steps[] = {
        {"2", "9", "(04:58)", ""}, // a heart spent, the time running: nothing
        {"2", "8", "(04:57)", ""},
        {"5", "7", "(05:00)", "Hearts: 5"}, // hearts added
        {"5", "10", "(04:59)", ""},         // a new countdown: a number without words
    };
    for (const auto& step : steps) {
        hearts.text = step.hearts, countdown.text = step.countdown, clock.text = step.clock;
        EXPECT_EQ(s.Said(0), "");
        EXPECT_EQ(s.Said(), step.said) << step.hearts << " " << step.countdown << " " << step.clock;
    }
}
