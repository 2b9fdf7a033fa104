/*
 * Runs a ten-second ring timer on a headless platform and checks its clock, ring, caps, label,
 * sound and finish event. The fixture composes one object, hands it to the scene and keeps
 * pointers to its parts; a test then starts, pauses or stops the timer, advances frames and reads
 * those parts back. Step plays one frame of a given length, while RunFor and RunFrames play
 * ordinary frames. Drawing happens in the tick, so changed settings show after the next frame,
 * whereas stopping resets the ring at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/CircularTimer.h"
#include "cards/EditMode.h"
#include "data/Informations.h"
#include "platform/audio/SoundSource.h"
#include "platform/headless/HeadlessPlatform.h"

using platform::HeadlessPlatform;
using platform::Image;
using platform::ViewObject;
using Timer = CircularTimer;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

// A 10 s timer with ring, caps, background and label, composed the way the quiz face composes it.
class CircularTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One test below ends with effects off, so each set-up turns them on instead of relying on
        // what ran before.
        Informations::SetIsPlaySFX(true);
        auto root = ViewObject::Create("timer");
        auto& sound = root->AddComponent<platform::SoundSource>();
        sound.clip = "timer_tick";
        auto image = [&](const std::string& name) -> Image& {
            return root->AddChild(name).AddComponent<Image>();
        };
        ring = &image("fillImage");
        ring->fillAmount = 0.37f; // whatever it was composed with
        head = &image("headCapImage");
        tail = &image("tailCapImage");
        background = &image("backgroundImage");
        label = &root->AddChild("text").AddComponent<platform::Label>();
        label->text = "composed";

        timer = &root->AddComponent<Timer>();
        timer->duration = 10;
        // The settings are filled by position. Ring, background and label get red, blue and green,
        // so the colour test can tell which setting reached which part.
        timer->fillSettings = {
            {1, 0, 0, 1}, Timer::FillType::smooth, ring, Timer::FillDirection::fillUp, true, head, tail};
        timer->backgroundSettings = {true, {0, 0, 1, 1}, background};
        timer->textSettings = {true, false, label, {0, 1, 0, 1}, Timer::CountDirection::countDown};
        // Runs inside the tick. The time is read before StopTimer puts the clock back to 0, and
        // stopOnFinish is looked up at that moment, so a test may still set it after set-up.
        timer->didFinishedTimerTime.AddListener("count", [this] {
            ++finished;
            seenAtFinish = timer->CurrentTime();
            if (stopOnFinish) timer->StopTimer();
        });
        // The scene takes ownership here. The raw pointers stay usable because the move hands over
        // the object without relocating it.
        hp.GetScene().AddRoot(std::move(root));
    }
    int Events(const std::string& kind) {
        int n = 0;
        for (const auto& e : hp.Sounds().events)
            if (e.kind == kind && e.source == "/timer") ++n;
        return n;
    }

    HeadlessPlatform hp;
    Timer* timer = nullptr;
    Image* ring = nullptr;
    Image* head = nullptr;
    Image* tail = nullptr;
    Image* background = nullptr;
    platform::Label* label = nullptr;
    int finished = 0;
    float seenAtFinish = -1;
    bool stopOnFinish = false;
};

// The odd 0.37 and the word composed act as markers: both survive two seconds of frames, so an
// unstarted timer has drawn neither ring nor label.
TEST_F(CircularTimerTest, ANewTimerDoesNothingUntilStarted) {
    hp.RunFor(2);
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.37f);
    EXPECT_EQ(label->text, "composed");
    EXPECT_EQ(Events("start"), 0);
}

// Fill amounts after a single frame of exactly `at` seconds; tick rounds halves to the even tenth.
TEST_F(CircularTimerTest, FillFollowsTypeAndDirection) {
    // fillUp runs the ring from 1 down to 0 and fillDown from 0 up to 1. At 1.6 s of 10, fillUp
    // gives 1 - 0.16 = 0.84, which tick rounds to 0.8; at 9.4 s, fillDown gives 0.94 and so 0.9.
    const struct {
        Timer::FillType type;
        Timer::FillDirection direction;
        double at;
        float fill;
    } cases[] = {
        {Timer::FillType::smooth, Timer::FillDirection::fillUp, 2.5, 0.75f},
        {Timer::FillType::smooth, Timer::FillDirection::fillDown, 2.5, 0.25f},
        {Timer::FillType::tick, Timer::FillDirection::fillUp, 0.4, 1.0f},
        {Timer::FillType::tick, Timer::FillDirection::fillUp, 0.6, 0.9f},
        {Timer::FillType::tick, Timer::FillDirection::fillUp, 1.6, 0.8f},
        {Timer::FillType::tick, Timer::FillDirection::fillUp, 2.5, 0.8f}, // 0.75 -> 0.8
        {Timer::FillType::tick, Timer::FillDirection::fillUp, 7.5, 0.2f}, // 0.25 -> 0.2
        {Timer::FillType::tick, Timer::FillDirection::fillDown, 0.6, 0.1f},
        {Timer::FillType::tick, Timer::FillDirection::fillDown, 2.5, 0.2f}, // 0.25 -> 0.2
        {Timer::FillType::tick, Timer::FillDirection::fillDown, 9.4, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " direction "
                                        << static_cast<int>(c.direction) << " at " << c.at);
        // Stopping returns the clock to 0, so the single step below lands on c.at and does not add
        // to the last case's time.
        timer->StopTimer();
        timer->fillSettings.fillType = c.type;
        timer->fillSettings.fillDirection = c.direction;
        timer->StartTimer();
        hp.Step(c.at);
        EXPECT_FLOAT_EQ(ring->fillAmount, c.fill);
    }
}

TEST_F(CircularTimerTest, StopPutsTheRingBackAtItsStartButLeavesTheLabel) {
    for (auto direction : {Timer::FillDirection::fillUp, Timer::FillDirection::fillDown}) {
        timer->fillSettings.fillDirection = direction;
        timer->StartTimer();
        hp.Step(3.25);
        // 10 - 3.25 leaves 6.75, shown as 7.
        EXPECT_EQ(label->text, "7");
        timer->StopTimer();
        EXPECT_FLOAT_EQ(ring->fillAmount, direction == Timer::FillDirection::fillUp ? 1.f : 0.f);
        EXPECT_EQ(timer->CurrentTime(), 0);
        EXPECT_TRUE(timer->IsPaused());
        EXPECT_EQ(label->text, "7");
        hp.RunFrames(1);
        EXPECT_EQ(label->text, "7"); // paused: nothing redrawn
    }
}

TEST_F(CircularTimerTest, LabelRoundsToTheNearestWholeSecondOrShowsTwoDecimals) {
    // The times are quarters and halves, which binary floats hold exactly, so no representation
    // error disturbs the rounding. Counting down, 0.75 leaves 9.25 and shows 9, while 0.5 leaves
    // 9.5 and shows 10; counting up, 2.75 shows 3.
    const struct {
        Timer::CountDirection count;
        bool millisecond;
        double at;
        const char* text;
    } cases[] = {
        {Timer::CountDirection::countDown, false, 0.25, "10"},
        {Timer::CountDirection::countDown, false, 0.5, "10"},
        {Timer::CountDirection::countDown, false, 0.75, "9"},
        {Timer::CountDirection::countDown, false, 9.25, "1"},
        {Timer::CountDirection::countDown, false, 9.75, "0"},
        {Timer::CountDirection::countUp, false, 2.75, "3"},
        {Timer::CountDirection::countDown, true, 2.25, "7.75"},
        {Timer::CountDirection::countUp, true, 2.25, "2.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        timer->StopTimer();
        timer->textSettings.countType = c.count;
        timer->textSettings.millisecond = c.millisecond;
        timer->StartTimer();
        hp.Step(c.at);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(CircularTimerTest, FinishesOnceInTheTickThatReachesTheDuration) {
    timer->fillSettings.fillType = Timer::FillType::smooth;
    timer->StartTimer();
    hp.RunFor(10 - kFrame);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(timer->IsPaused());
    hp.RunFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seenAtFinish, 10.f); // clamped to exactly the duration
    // No listener stopped it: the run ends empty, caps hidden, on 0.
    EXPECT_TRUE(timer->IsPaused());
    // The clock stays at 10 instead of returning to 0, which is why the restart at the end of this
    // test finishes within one frame.
    EXPECT_EQ(timer->CurrentTime(), 10.f);
    EXPECT_EQ(ring->fillAmount, 0.f);
    EXPECT_FALSE(head->enabled);
    EXPECT_FALSE(tail->enabled);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(Events("stop"), 0); // reaching the end does not stop the sound
    hp.RunFor(1);
    EXPECT_EQ(finished, 1);
    // Started again without a stop, it finishes again at the next tick.
    timer->StartTimer();
    hp.RunFrames(1);
    EXPECT_EQ(finished, 2);
}

TEST_F(CircularTimerTest, AListenerThatStopsTheTimerEndsTheTickWithTheRingFull) {
    stopOnFinish = true;
    // Two decimals show which clock the label was drawn from: the listener's StopTimer sets the
    // time to 0 and the ring to 1, then the rest of the same tick writes 10 - 0 as 10.00.
    timer->textSettings.millisecond = true;
    timer->StartTimer();
    hp.RunFor(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seenAtFinish, 10.f);
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    EXPECT_EQ(label->text, "10.00");
    EXPECT_EQ(Events("stop"), 1);
}

TEST_F(CircularTimerTest, PauseKeepsTimeAndStartResumesOrKeepsRunning) {
    timer->StartTimer();
    hp.Step(2);
    timer->PauseTimer();
    hp.RunFor(3);
    EXPECT_EQ(timer->CurrentTime(), 2.f);
    EXPECT_EQ(label->text, "8");
    timer->StartTimer();
    hp.Step(1);
    EXPECT_EQ(timer->CurrentTime(), 3.f);
    timer->StartTimer(); // while running: time kept, sound from the start
    hp.Step(1);
    EXPECT_EQ(timer->CurrentTime(), 4.f);
    // One start for the first run, one for the resume and one for the call made while it was
    // already running.
    EXPECT_EQ(Events("start"), 3);
}

TEST_F(CircularTimerTest, SoundPlaysOnlyWithEffectsOnButAlwaysStops) {
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx);
        hp.Sounds().events.clear();
        Informations::SetIsPlaySFX(sfx);
        timer->StartTimer();
        EXPECT_EQ(Events("start"), sfx ? 1 : 0);
        // Pause and stop each end a playing sound, so start, pause, start, stop gives two of each
        // event with effects on. With them off, the same calls log neither.
        timer->PauseTimer();
        timer->StartTimer();
        timer->StopTimer();
        EXPECT_EQ(Events("start"), sfx ? 2 : 0);
        EXPECT_EQ(Events("stop"), sfx ? 2 : 0); // nothing to stop when nothing played
    }
}

TEST_F(CircularTimerTest, CapsFollowTheArcAndColoursComeFromTheSettings) {
    timer->StartTimer();
    hp.Step(2.5);
    EXPECT_TRUE(head->enabled);
    EXPECT_TRUE(tail->enabled);
    EXPECT_FLOAT_EQ(tail->Owner().Rect().rotation, 90); // (1 - 0.75) of a turn
    EXPECT_EQ(head->Owner().Rect().rotation, 0);
    for (const Image* i : {ring, head, tail})
        EXPECT_EQ(i->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(background->color, (platform::Color{0, 0, 1, 1}));
    EXPECT_EQ(label->color, (platform::Color{0, 1, 0, 1}));

    // The switches are read in the tick of a running timer. The caps just have their Image
    // disabled, whereas the background and the label have their whole object deactivated.
    timer->fillSettings.capEnabled = false;
    timer->backgroundSettings.enabled = false;
    timer->textSettings.enabled = false;
    hp.Step(1);
    EXPECT_FALSE(head->enabled);
    EXPECT_FALSE(tail->enabled);
    EXPECT_FALSE(background->Owner().ActiveSelf());
    EXPECT_FALSE(label->Owner().ActiveSelf());
}

TEST_F(CircularTimerTest, EditModeRedrawsEveryFrameEvenWhilePaused) {
    // The component alone is enough to get redraws: the timer is never started, its clock rests at
    // 0 and the label changes from composed to 10.
    timer->Owner().AddComponent<EditMode>();
    hp.RunFrames(1);
    EXPECT_EQ(label->text, "10");
    timer->fillSettings.color = {0, 0, 0, 1};
    ring->fillAmount = 0;
    hp.RunFrames(1);
    EXPECT_EQ(ring->color, (platform::Color{0, 0, 0, 1}));
    EXPECT_FALSE(tail->enabled); // an empty ring hides its caps
    EXPECT_TRUE(timer->IsPaused());
}

} // namespace
