/*
 * Checks the heart count and its recharge, which pays one heart per five minutes up to five,
 * worked out from a stored time. A Launch is one run of the game over a preferences store, and a
 * second Launch over the same store stands for a restart after time away. The display settles
 * hearts that are due while it is built and then on its ticks while shown, moving the stored time
 * on by the time it paid for. Tests move the clock or run frames, then compare the count, the
 * label, the countdown and the stored time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/Informations.h"
#include "hearts/ChargeTimeText.h"
#include "hearts/Heart.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Label.h"
#include "scene/HeartDisplay.h"

using namespace std::chrono;
using platform::HeadlessPlatform;
using platform::LocalTime;
using platform::MemoryPreferences;
using platform::PreferencesStore;
using platform::ViewObject;

namespace {

// One preferences store that outlives the platforms using it, as the disk does between launches.
class SharedPrefs : public PreferencesStore {
  public:
    // The platform owns the store it is given, so it gets this thin wrapper, while the shared
    // pointer keeps the data alive for the test and the next Launch.
    explicit SharedPrefs(std::shared_ptr<MemoryPreferences> store) : store_(std::move(store)) {}
    // Calls go straight through and nothing is cached here, so a test can read or seed the
    // MemoryPreferences directly and see the same values as the game.
    int GetInt(std::string_view k, int d) const override { return store_->GetInt(k, d); }
    std::string GetString(std::string_view k, const std::string& d) const override {
        return store_->GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { store_->SetInt(k, v); }
    void SetString(const std::string& k, const std::string& v) override { store_->SetString(k, v); }
    bool HasKey(std::string_view k) const override { return store_->HasKey(k); }
    void Flush() override { store_->Flush(); }
    std::map<std::string, Value> All() const override { return store_->All(); }

  private:
    std::shared_ptr<MemoryPreferences> store_;
};

// A launch of the game: a platform over the shared store and one heart display in a canvas.
class Launch {
  public:
    // sinceStart places the launch relative to the platform's starting moment and is negative for
    // a clock set back. Platforms here start at the same moment, so At(seconds(900)) means the
    // same time in two launches.
    explicit Launch(std::shared_ptr<MemoryPreferences> store, seconds sinceStart = seconds(0))
        : hp(std::make_unique<SharedPrefs>(store)), start(hp.GetEngine().Now()) {
        // Has to come before Build, which compares the stored time with the clock while it sets
        // the display up.
        hp.Clock().Set(start + sinceStart);
        auto canvas = ViewObject::Create("Canvas");
        canvas->Rect().Stretch();
        ViewObject& c = hp.GetScene().AddRoot(std::move(canvas));
        heart = &HeartDisplay::Build(c, "heart", {0.5f, 0.9f}, {0, 0});
    }

    // Runs whole frames until `t` seconds have passed since the launch's first frame.
    void RunTo(double t) {
        // Works towards a total number of frames: 1.88 s is frame 113 and 1.90 s is frame 114.
        // Frames run directly through hp are not counted in frames, so they come on top of t.
        const long target = std::lround(t / HeadlessPlatform::kFrame);
        while (frames < target) {
            hp.RunFrames(1);
            ++frames;
        }
    }
    std::string Count() const { return heart->heartText->text; }
    std::string Countdown() const { return heart->ChargingTime_Text_text->text; }
    bool CountdownShown() const { return heart->ChargingTime_Text->ActiveSelf(); }
    std::string Stored() { return hp.Prefs().GetString(Heart::LastChargeTimeKey, ""); }
    // The stored form of a moment after the start (the test clock's zone is UTC).
    std::string At(seconds s) const { return ChargeTimeText::Format(start + s); }

    // Must stay declared before start, which is initialised from it: members are initialised in
    // the order of their declaration. It also owns the scene that heart points into.
    HeadlessPlatform hp;
    LocalTime start;
    Heart* heart = nullptr;
    long frames = 0;
};

std::shared_ptr<MemoryPreferences> NewStore() {
    return std::make_shared<MemoryPreferences>();
}

} // namespace

TEST(Heart, FreshInstallHoldsThreeAndChargesTheFourthAfterFiveMinutes) {
    auto store = NewStore();
    Launch app(store);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    // Building the display on an empty store already writes the start of the wait and flushes it,
    // before Show or any frame.
    EXPECT_EQ(app.Stored(), app.At(seconds(0)));
    EXPECT_GE(store->flushes, 1);
    app.heart->Show(0);
    app.RunTo(1.0 / 60);
    EXPECT_EQ(app.Count(), "3");
    EXPECT_TRUE(app.CountdownShown());
    // After one frame about 299.98 s are left, and the countdown drops the fraction.
    EXPECT_EQ(app.Countdown(), "(04:59)");

    // Time passes (both clocks move); each frame adds 1/60 s on top.
    app.hp.Clock().AdvanceTo(app.start + milliseconds(299900));
    // This frame brings the elapsed time to about 299.917 s. That is short of 300, and the
    // remaining 0.083 s read as 00:00.
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(app.Countdown(), "(00:00)");
    app.hp.Clock().AdvanceTo(app.start + seconds(300));
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 4);
    EXPECT_EQ(app.Count(), "4");
    EXPECT_EQ(app.Countdown(), "(04:59)");
    // The stored time moves on by exactly five minutes, not to the tick at about 300.017 s, so the
    // extra fraction counts towards the next heart.
    EXPECT_EQ(app.Stored(), app.At(seconds(300)));
}

TEST(Heart, RelaunchChargesWhatThePassedTimeEarned) {
    // hearts is the count left at the start, away the time until the relaunch, and storedAfter the
    // stored time expected then, as an offset from the start.
    struct Case {
        int hearts;
        seconds away;
        int expected;
        seconds storedAfter;
        bool countdown;
        const char* countdownText;
    };
    // One heart is due per full 300 s. In the first case 1020 s pay 3 hearts, the stored time
    // moves by 900, and the 120 s left over leave a wait of 180 s. In the second, an hour would
    // pay 12 but only 3 fit below five, so the time moves by 900 and not by 3600.
    const Case cases[] = {
        {1, minutes(17), 4, seconds(900), true, "(03:00)"}, {2, hours(1), 5, seconds(900), false, ""},
        {3, -hours(2), 3, -hours(2), true, "(05:00)"}, // clock set back: the wait starts from now
        {4, seconds(299), 4, seconds(0), true, "(00:01)"},  {0, hours(30), 5, seconds(1500), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hearts);
        auto store = NewStore();
        {
            // Writes the starting time. The block ends before the next Launch is built, so the two
            // platforms are not alive together.
            Launch first(store);
            Informations::SetHeartAmount(c.hearts);
        }
        Launch again(store, c.away);
        // There has been no Show and no frame: the time away is settled while the display is
        // built.
        EXPECT_EQ(Informations::HeartAmount(), c.expected);
        EXPECT_EQ(again.Stored(), again.At(c.storedAfter));
        EXPECT_EQ(ChargeTimeText::Format(again.heart->LastChargeTime()), again.At(c.storedAfter));
        EXPECT_EQ(again.CountdownShown(), c.countdown);
        if (c.countdown) {
            EXPECT_EQ(again.Countdown(), c.countdownText);
        }
    }
}

// A stored time ahead of the clock (set back, or the file edited) counts as now, said once.
TEST(Heart, AStoredTimeAheadOfTheClockCountsFromNow) {
    auto store = NewStore();
    { Launch first(store); }
    // The first launch left a time that is a year ahead of this clock. Without a restart from now,
    // the next heart would be a year and five minutes away.
    Launch again(store, -hours(24 * 365));
    const auto now = again.start - hours(24 * 365);
    again.heart->Show(0);
    again.hp.Clock().AdvanceTo(now + milliseconds(299900));
    again.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(again.Countdown(), "(00:00)");
    again.hp.Clock().AdvanceTo(now + seconds(300));
    again.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 4);
    EXPECT_EQ(again.Stored(), ChargeTimeText::Format(now + seconds(300)));
    int said = 0;
    // Adds 1 for each matching line, over the build and the ticks after it, so a message repeated
    // on each frame would be caught.
    for (const auto& line : again.hp.Logs().lines)
        said += line.text.find("lies ahead of the clock") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// The recharge runs on universal time: a daylight-saving change or a trip moves nothing; a time
// stored as local wall-clock time by an older version is read in the zone the device is in.
TEST(Heart, ZoneChangesDoNotMoveTheNextHeart) {
    auto store = NewStore();
    Launch app(store);
    app.heart->Show(0);
    app.hp.RunFrames(1);
    // This puts local time an hour ahead, which would be worth 12 hearts if the wait ran on local
    // time.
    app.hp.Clock().SetZoneOffset(hours(1));
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(app.Countdown(), "(04:59)");
    app.hp.Clock().SetZoneOffset(-hours(9));
    // With the frames run so far and the one below, 298.05 s have passed, just under 300, although
    // local time has fallen back by ten hours. The 2 s added afterwards complete the wait.
    app.hp.Clock().AdvanceTo(app.hp.Clock().Now() + seconds(298));
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    app.hp.Clock().AdvanceTo(app.hp.Clock().Now() + seconds(2));
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 4);
}

// Within a run "now" is the monotonic clock's: setting the device's clock back and forth changes
// neither the count nor the wait, and the next heart comes on the frame it is due.
TEST(Heart, SettingTheClockBackAndForthWithinARunPaysNothingAndKeepsTheWait) {
    auto store = NewStore();
    // The count has to be in the store before the Launch, since building the display already
    // settles hearts against it.
    store->SetInt("CURRENT_HEART_AMOUNT", 1);
    Launch app(store);
    app.heart->Show(0);
    app.RunTo(100);
    // Of the 300 s, 100 are gone, and the 200 left read as 3:20.
    EXPECT_EQ(app.Countdown(), "(03:20)");
    // Moves the wall clock alone, 20 minutes back. The countdown still loses just the ten seconds
    // of frames that follow.
    app.hp.MoveWallClock(-20 * 60);
    app.RunTo(110);
    EXPECT_EQ(app.Count(), "1");
    EXPECT_EQ(app.Countdown(), "(03:10)");
    EXPECT_EQ(app.Stored(), app.At(seconds(0))) << "the wait is kept";
    app.hp.MoveWallClock(20 * 60);
    app.RunTo(120);
    EXPECT_EQ(app.Count(), "1");
    EXPECT_EQ(app.Countdown(), "(03:00)");

    // First one frame short of 300 s, then exactly on it. Because the clock then stands on 300
    // itself, the new wait reads 05:00 and not 04:59.
    app.RunTo(300 - HeadlessPlatform::kFrame);
    EXPECT_EQ(Informations::HeartAmount(), 1);
    app.RunTo(300);
    EXPECT_EQ(Informations::HeartAmount(), 2);
    EXPECT_EQ(app.Stored(), app.At(seconds(300)));
    EXPECT_EQ(app.Countdown(), "(05:00)");
}

// A phone's monotonic clock may stand still while it sleeps: a return from the background reads
// the wall clock again, as a new run would, and only ever moves "now" forward.
TEST(Heart, AReturnFromTheBackgroundCountsWhatTheWallClockSays) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 1);
    Launch app(store);
    app.heart->Show(0);
    // The frame at the end gives the shown display a tick after the return, so the checks read an
    // updated count and countdown.
    auto backAndForth = [&] {
        app.hp.GetEngine().AppState().Raise(platform::AppStateNotifier::State::Background);
        app.hp.GetEngine().AppState().Raise(platform::AppStateNotifier::State::Foreground);
        app.hp.RunFrames(1);
    };
    app.hp.MoveWallClock(600); // asleep ten minutes, the monotonic clock stood still
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 1) << "within the run the wall clock is not trusted";
    // The return makes the 600 s count, and 600 / 300 pays two hearts: from 1 to 3.
    backAndForth();
    EXPECT_EQ(Informations::HeartAmount(), 3);
    const std::string wait = app.Countdown();
    // At the first return the wall clock is behind, so "now" stays where it is. At the second it
    // is level again, and the 20 minutes it moved, worth four hearts if taken as new time, pay
    // nothing.
    app.hp.MoveWallClock(-20 * 60);
    backAndForth();
    app.hp.MoveWallClock(20 * 60);
    backAndForth();
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(app.Countdown(), wait);
}

TEST(Heart, ATimeStoredAsLocalTimeIsReadInTheDevicesZone) {
    auto store = std::make_unique<MemoryPreferences>();
    store->SetInt("CURRENT_HEART_AMOUNT", 1);
    HeadlessPlatform hp(std::move(store));
    hp.Clock().SetZoneOffset(hours(9));
    // Read before the display is built. No frame runs in this test, so it is also the time the
    // display sees.
    const auto utcNow = hp.GetEngine().UtcNow();
    // Ten minutes ago on the local clock, in the older form (no zone, a space between).
    std::string local = ChargeTimeText::Format(hp.GetEngine().Now() - minutes(10));
    // Index 10 is the separator after the ten characters of the date; the last character, removed
    // next, is the zone mark.
    local[10] = ' ';
    local.pop_back();
    hp.Prefs().SetString(Heart::LastChargeTimeKey, local);
    auto canvas = ViewObject::Create("Canvas");
    HeartDisplay::Build(hp.GetScene().AddRoot(std::move(canvas)), "heart", {0.5f, 0.9f}, {0, 0});
    // Read in the zone nine hours ahead, the text lies 600 s back and pays two hearts. Read as
    // universal time it would lie 8 h 50 min ahead and pay none.
    EXPECT_EQ(Informations::HeartAmount(), 3);
    // Two hearts use up the ten minutes exactly, so the new stored time equals now, written in the
    // universal form.
    EXPECT_EQ(hp.Prefs().GetString(Heart::LastChargeTimeKey, ""), ChargeTimeText::Format(utcNow));
}

TEST(Heart, UnreadableStoredTimeRestartsFromNow) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 1);
    store->SetString(Heart::LastChargeTimeKey, "3/14/2026 9:00:00 AM");
    // Ten hours would fill the hearts if the stored time could be read. As it cannot, the count
    // stays at 1 and a full wait begins at this launch.
    Launch app(store, hours(10));
    EXPECT_EQ(Informations::HeartAmount(), 1);
    EXPECT_EQ(app.Stored(), app.At(hours(10)));
    EXPECT_TRUE(app.hp.Logs().Contains("\"3/14/2026 9:00:00 AM\""));
    // The error has to be the last line, so building the display must log nothing after it.
    EXPECT_EQ(app.hp.Logs().lines.back().level, platform::LogSink::Level::Error);
    EXPECT_EQ(app.Countdown(), "(05:00)");
}

TEST(Heart, OnlyAShownDisplayRecharges) {
    Launch app(NewStore());
    // Time for two hearts passes while the display is hidden, and the frames run then pay nothing.
    app.hp.Clock().Advance(600);
    app.hp.RunFrames(5);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    app.heart->Show(0);
    // The first tick after Show pays both hearts at once, and at five the countdown disappears.
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 5);
    EXPECT_FALSE(app.CountdownShown());
}

TEST(Heart, SubtractHeartLowersTheCountAtPointSevenAndCallsBackAtOnePointNine) {
    Launch app(NewStore());
    app.heart->Show(0);
    int called = 0;
    app.heart->SubtractHeart([&] { ++called; });
    // Frame 41 still shows 3; on frame 42 the count and the label drop together.
    app.RunTo(0.68);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(app.Count(), "3");
    app.RunTo(0.70);
    EXPECT_EQ(Informations::HeartAmount(), 2);
    EXPECT_EQ(app.Count(), "2");
    // Frame 113 is the last one before the callback, which comes 1.2 s after the count drops.
    // Running on to 3.0 s shows that it is called only once.
    app.RunTo(1.88);
    EXPECT_EQ(called, 0);
    app.RunTo(1.90);
    EXPECT_EQ(called, 1);
    app.RunTo(3.0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Informations::HeartAmount(), 2);
}

TEST(Heart, SpendingFromFullRestartsTheRechargeTimeOnlyFromExactlyFive) {
    struct Case {
        int hearts;
        bool restarts;
    };
    // Spending from 5 opens a new wait, so the stored time moves to that moment. From 6 or 7 the
    // count is still at least five afterwards, so there is nothing to wait for and the time stays.
    for (const Case c : {Case{5, true}, Case{6, false}, Case{7, false}}) {
        SCOPED_TRACE(c.hearts);
        auto store = NewStore();
        store->SetInt("CURRENT_HEART_AMOUNT", c.hearts);
        Launch app(store);
        app.heart->Show(0);
        app.hp.Clock().Advance(100);
        app.heart->SubtractHeart();
        // Checked before any frame runs: the time is saved inside the call, although the count
        // drops only at 0.7 s.
        EXPECT_EQ(app.hp.Logs().Count("time_save"), c.restarts ? 1 : 0);
        EXPECT_EQ(app.Stored(), app.At(seconds(c.restarts ? 100 : 0)));
        app.RunTo(0.7);
        EXPECT_EQ(Informations::HeartAmount(), c.hearts - 1);
        EXPECT_EQ(app.CountdownShown(), c.restarts);
        if (c.restarts) {
            // The wait began at 100 s and 0.7 s of it have passed, so 299.3 s are left and the
            // fraction is dropped.
            EXPECT_EQ(app.Countdown(), "(04:59)");
        }
    }
}

TEST(Heart, NotEnoughChangesNothingAndCallsBackAfterOneSecond) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 0);
    Launch app(store);
    app.heart->Show(0);
    // Kept for comparison, because a refusal must leave the running wait as it was.
    const std::string stored = app.Stored();
    int called = 0;
    app.heart->NotEnough([&] { ++called; });
    app.RunTo(0.98);
    EXPECT_EQ(called, 0);
    app.RunTo(1.0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Informations::HeartAmount(), 0);
    EXPECT_EQ(app.Stored(), stored);
}

TEST(Heart, AddHeartRaisesTheCountAtOnceAndCountsTheLabelUp) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 0);
    Launch app(store);
    app.heart->Show(0);
    app.hp.RunFrames(1);
    // RunTo counts from here, so RunTo(f / 60.0) below stands f frames after AddHeart.
    app.frames = 0;
    int called = 0;
    app.heart->AddHeart(3, [&] { ++called; });
    // The count is final as soon as the call returns, while the label needs another 1.5 s to reach
    // it.
    EXPECT_EQ(Informations::HeartAmount(), 3);
    std::vector<std::string> labels;
    for (int f = 1; f <= 90; ++f) {
        app.RunTo(f / 60.0);
        // Index f - 1 holds the label after f frames, so index 29 is the end of the first half
        // second.
        labels.push_back(app.Count());
        if (f < 90) {
            EXPECT_EQ(called, 0) << f;
        }
    }
    EXPECT_EQ(called, 1);
    // Each half second ends on the next whole count, and the label never runs ahead of it.
    EXPECT_EQ(labels[29], "1");
    EXPECT_EQ(labels[59], "2");
    EXPECT_EQ(labels[89], "3");
    for (int f = 0; f < 90; ++f) {
        // For indices 30 to 59 the label may read 1 or 2: no lower than the last whole count
        // reached and no higher than the next.
        const int shown = std::stoi(labels[f]);
        EXPECT_GE(shown, f / 30) << f;
        EXPECT_LE(shown, f / 30 + 1) << f;
    }
}

TEST(Heart, AddHeartHasNoCapAndLeavesTheTimeAlone) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 4);
    Launch app(store);
    app.heart->Show(0);
    app.heart->AddHeart(3);
    // Five limits the recharge only, so an addition takes 4 to 7. The count passes five on the
    // way, yet the stored time stays at the start.
    EXPECT_EQ(Informations::HeartAmount(), 7);
    app.RunTo(2.0);
    EXPECT_EQ(app.Count(), "7");
    EXPECT_FALSE(app.CountdownShown());
    EXPECT_EQ(app.Stored(), app.At(seconds(0)));
}

TEST(Heart, SetHeartToZeroLetsHeartsAlreadyDueComeBackAtTheNextTick) {
    auto store = NewStore();
    store->SetInt("CURRENT_HEART_AMOUNT", 5);
    Launch app(store);
    app.heart->Show(0);
    app.hp.Clock().Advance(3600);
    // With five hearts this tick pays nothing and leaves the stored time where it was, so the
    // whole hour is still due later.
    app.hp.RunFrames(1);
    int called = 0;
    // The callback runs inside the call, with no frame between, and the wait is not restarted.
    app.heart->SetHeartToZero([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Informations::HeartAmount(), 0);
    EXPECT_EQ(app.Count(), "0");
    // The 3600 s would pay 12 hearts, but the tick stops at five.
    app.hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 5);
}

TEST(Heart, WorksWithoutAnyDisplayParts) {
    HeadlessPlatform hp;
    auto bare = ViewObject::Create("bare");
    // The reference stays valid after the move below, which hands the object to the scene without
    // relocating it.
    Heart& heart = bare->AddComponent<Heart>();
    hp.GetScene().AddRoot(std::move(bare));
    heart.Show(0);
    int called = 0;
    heart.SubtractHeart([&] { ++called; });
    // Without a label or effect the steps keep their times: the count still stands at 3 on frame
    // 41 and drops on frame 42, and the callback comes on frame 42 + 71 + 1 = 114, at 1.9 s.
    hp.RunFrames(41);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    hp.RunFrames(1);
    EXPECT_EQ(Informations::HeartAmount(), 2);
    hp.RunFrames(71);
    EXPECT_EQ(called, 0);
    hp.RunFrames(1);
    EXPECT_EQ(called, 1);
}
