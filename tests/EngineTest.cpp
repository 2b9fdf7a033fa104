/*
 * Checks the engine's own services on a headless platform: back key, quitting, clocks, random
 * numbers, links, the current engine, shutdown and held game time. Small components record or take
 * what the engine shows them during a tick, and the tests compare that with the frames they ran.
 * Each test builds its own platform, whose engine becomes the current one for as long as it runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// Adds one entry per tick, so the index in the vector is the frame in which the key state was
// read.
class BackKeyWatcher : public Component {
  public:
    std::vector<bool> seen;

  protected:
    void Update(float) override { seen.push_back(Engine::Current().BackKeyDown()); }
};

TEST(Engine, BackKeyIsDownForTheTicksOfTheNextFrameOnly) {
    HeadlessPlatform hp;
    auto& w = hp.GetScene().AddRoot(ViewObject::Create("w")).AddComponent<BackKeyWatcher>();
    hp.RunFrames(1);
    // Pressed between two frames, so the first frame run after it sees the key and the one after
    // that finds it cleared.
    hp.GetEngine().PressBackKey();
    hp.RunFrames(2);
    EXPECT_EQ(w.seen, (std::vector<bool>{false, true, false}));
}

// Takes the key on each tick without asking whether it is down, so it also runs in frames with no
// press.
class BackKeyTaker : public Component {
  protected:
    void Update(float) override { Engine::Current().TakeBackKey(); }
};

TEST(Engine, ABackKeyNoComponentTookIsLeftToTheBackend) {
    HeadlessPlatform hp;
    auto& o = hp.GetScene().AddRoot(ViewObject::Create("taker"));
    o.AddComponent<BackKeyTaker>();
    hp.RunFrames(1);
    EXPECT_FALSE(hp.GetEngine().BackKeyUnhandled());
    hp.GetEngine().PressBackKey();
    hp.RunFrames(1);
    EXPECT_FALSE(hp.GetEngine().BackKeyUnhandled()); // taken
    // A hidden object does not tick, so the next press finds nobody to take it.
    o.SetActive(false);
    hp.GetEngine().PressBackKey();
    hp.RunFrames(1);
    EXPECT_TRUE(hp.GetEngine().BackKeyUnhandled()); // nothing shown took it
    // The unhandled mark lasts for one frame; a backend has to read it before the next frame runs.
    hp.RunFrames(1);
    EXPECT_FALSE(hp.GetEngine().BackKeyUnhandled());
}

TEST(Engine, QuitStopsTheHeadlessFrames) {
    HeadlessPlatform hp;
    hp.RunFrames(3);
    hp.GetEngine().Quit();
    // Asks for ten more frames after the quit; the frame count stays at 3 because none of them
    // runs.
    hp.RunFrames(10);
    EXPECT_EQ(hp.GetEngine().Frame(), 3u);
    EXPECT_TRUE(hp.GetEngine().QuitRequested());
}

TEST(Engine, TimeAndWallClockMoveWithTheFrames) {
    HeadlessPlatform hp;
    const LocalTime start = hp.GetEngine().Now();
    hp.RunFor(2.7);
    // 2.7 s at 60 frames a second is 162 frames.
    EXPECT_EQ(hp.GetEngine().Frame(), 162u);
    EXPECT_NEAR(hp.GetEngine().Time(), 2.7, 1e-9);
    EXPECT_FLOAT_EQ(hp.GetEngine().FrameDuration(), 1.f / 60);
    EXPECT_EQ(hp.GetEngine().Now() - start, std::chrono::microseconds(2'700'000));
    hp.MoveWallClock(300); // the wall clock jumps; game time does not
    // 2.7 s of frames plus the 300 s jump gives 302.7 s.
    EXPECT_EQ(hp.GetEngine().Now() - start, std::chrono::microseconds(302'700'000));
    EXPECT_NEAR(hp.GetEngine().Time(), 2.7, 1e-9);
}

TEST(Engine, RandomRangeStaysInItsHalfOpenRange) {
    HeadlessPlatform hp;
    std::set<int> seen;
    // 500 draws from four values make a missed value practically impossible, so the set shows both
    // that 2 to 5 all occur and that the upper bound 6 does not.
    for (int i = 0; i < 500; ++i)
        seen.insert(hp.GetEngine().RandomRange(2, 6));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // An empty or reversed range gives its lower argument instead of failing.
    EXPECT_EQ(hp.GetEngine().RandomRange(7, 7), 7);
    EXPECT_EQ(hp.GetEngine().RandomRange(7, 3), 7);
}

TEST(Engine, OpenLinkRecordsTheLinkAndLogsAnEmptyOne) {
    HeadlessPlatform hp;
    hp.GetEngine().OpenLink("https://example.org/app");
    // The empty link is left out of the opened list and leaves a log entry in its place.
    hp.GetEngine().OpenLink("");
    EXPECT_EQ(hp.Links().opened, (std::vector<std::string>{"https://example.org/app"}));
    EXPECT_TRUE(hp.Logs().Contains("OpenLink"));
}

TEST(Engine, CurrentIsTheLatestRunningEngine) {
    HeadlessPlatform outer;
    {
        HeadlessPlatform inner;
        // The inner engine takes over while its platform lives; when the block ends, the outer one
        // is current again.
        EXPECT_EQ(&Engine::Current(), &inner.GetEngine());
    }
    EXPECT_EQ(&Engine::Current(), &outer.GetEngine());
}

// Destroy steps at the end of a run may still use the engine and its scene.
TEST(Engine, ShutdownRunsDestroyStepsWithTheEngineStillThere) {
    class Leaver : public Component {
      public:
        explicit Leaver(int& calls) : calls_(calls) {}

      protected:
        void OnDestroy() override {
            ++calls_;
            // The object is already out of the tree when its OnDestroy runs, yet the scene can
            // still be searched.
            EXPECT_EQ(Engine::Current().GetScene().Find("/leaver"), nullptr);
            Log::Info("leaving");
        }

      private:
        int& calls_;
    };
    // Declared outside the block because the component writes to it while the platform is being
    // torn down.
    int calls = 0;
    {
        HeadlessPlatform hp;
        hp.GetScene().AddRoot(ViewObject::Create("leaver")).AddComponent<Leaver>(calls);
        hp.RunFrames(1);
    }
    EXPECT_EQ(calls, 1);
}

// Sums the tick durations, so a tick that is given no time leaves the total unchanged.
class TimeWatcher : public Component {
  public:
    float seen = 0;

  protected:
    void Update(float dt) override { seen += dt; }
};

// Held game time: ticks see no time, tweens and delayed calls wait, sound is paused; objects that
// run while paused keep their time; the wall clock runs on; holders add up.
TEST(Engine, HeldGameTimeStandsStillExceptForWhatRunsWhilePaused) {
    HeadlessPlatform hp;
    Engine& engine = hp.GetEngine();
    ViewObject& game = hp.GetScene().AddRoot(ViewObject::Create("game"));
    ViewObject& ad = hp.GetScene().AddRoot(ViewObject::Create("ad"));
    // Set on the parent only; the ticking component sits on a child, so the flag has to reach down
    // the tree.
    ad.SetRunsWhilePaused(true);
    auto& gameTicks = game.AddComponent<TimeWatcher>();
    auto& adTicks = ad.AddChild("inner").AddComponent<TimeWatcher>();
    int gameCalls = 0, adCalls = 0;
    Tweens::DelayedCall(game, 1.0, [&] { ++gameCalls; });
    Tweens::DelayedCall(ad, 1.0, [&] { ++adCalls; });
    hp.RunFor(0.5);

    int holderA = 0, holderB = 0;
    engine.AppState().Raise(AppStateNotifier::State::Background);
    // A holder is known by its address, and the integers' values are never read. Holding twice
    // with the same address counts once, so a single release is enough for holderA below.
    engine.HoldGameTime(&holderA);
    engine.HoldGameTime(&holderA);
    engine.HoldGameTime(&holderB);
    EXPECT_TRUE(hp.Sounds().paused);
    const LocalTime wall = engine.Now();
    const float gameBefore = gameTicks.seen;
    hp.RunFor(3.0);
    EXPECT_FLOAT_EQ(gameTicks.seen, gameBefore);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(adCalls, 1);
    // 0.5 s before the hold plus 3.0 s during it.
    EXPECT_NEAR(adTicks.seen, 3.5f, 0.02f);
    EXPECT_EQ(engine.Now() - wall, std::chrono::seconds(3));
    EXPECT_NEAR(engine.GameTime(), 0.5, 1e-9);

    engine.AppState().Raise(AppStateNotifier::State::Foreground);
    engine.ReleaseGameTime(&holderA);
    hp.RunFor(1.0);
    EXPECT_EQ(gameCalls, 0); // one holder is left
    engine.ReleaseGameTime(&holderB);
    EXPECT_FALSE(hp.Sounds().paused);
    // 0.5 s before the hold and 0.48 s now make 0.98 s of game time, just short of the 1 s delay;
    // the next 0.04 s crosses it.
    hp.RunFor(0.48);
    EXPECT_EQ(gameCalls, 0);
    hp.RunFor(0.04);
    EXPECT_EQ(gameCalls, 1);
}

} // namespace
