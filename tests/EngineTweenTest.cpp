/*
 * Checks the timing, lifetime and values of tweens, delayed calls and sequences, and then the
 * easing curves on their own. The fixture puts one object into a headless scene; a test starts
 * tweens on it, runs an exact number of 1/60 s frames and compares the values and the frame
 * numbers that callbacks stored. Tweens advance only while frames run, so nothing moves between
 * making a tween and the next frame. Callbacks write into local variables by reference, which
 * therefore have to outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : obj(hp.GetScene().AddRoot(ViewObject::Create("obj"))) {}
    unsigned long Frame() { return hp.GetEngine().Frame(); }
    // Records the frame of a callback.
    Tween::Callback At(unsigned long& frame) {
        // The callback keeps a reference to the given variable, which must still exist and stay in
        // place when the tween ends.
        return [this, &frame] { frame = Frame(); };
    }

    // Must stay declared before obj: members are initialised in this order, and obj is bound to an
    // object made in this platform's scene.
    HeadlessPlatform hp;
    ViewObject& obj;
};

TEST_F(TweenTest, DelayedCallFiresInTheFrameThatCrossesItsDelay) {
    int fired = 0;
    Tweens::DelayedCall(obj, 2.0, [&] { ++fired; });
    hp.RunFrames(119);
    EXPECT_EQ(fired, 0);
    hp.RunFrames(1);
    EXPECT_EQ(fired, 1);
    hp.RunFrames(200);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    unsigned long fired = 0;
    // The outer call fires in frame 10. The inner one gets its first step in frame 11 and needs
    // 120 steps, so it fires in frame 130; had it moved in the frame of its making, it would be
    // 129.
    Tweens::DelayedCall(obj, 10.0 / 60, [&] { Tweens::DelayedCall(obj, 2.0, At(fired)); });
    hp.RunFrames(129);
    EXPECT_EQ(fired, 0u);
    hp.RunFrames(1);
    EXPECT_EQ(fired, 130u);
}

TEST_F(TweenTest, ChainOfCompletionsKeepsExactTimings) {
    unsigned long first = 0, wait = 0, last = 0;
    Tweens::AnchorPosY(obj, 100, 0.3).OnComplete([&] {
        first = Frame();
        Tweens::DelayedCall(obj, 2.0, [&] {
            wait = Frame();
            Tweens::AnchorPosY(obj, 0, 0.4).OnComplete(At(last));
        });
    });
    // 2.68 s comes to 161 frames, one short of the end. The chain is 18 frames for 0.3 s, 120 for
    // 2.0 s and 24 for 0.4 s, which adds up to 162 with no frame lost at the hand-overs.
    hp.RunFor(2.68);
    EXPECT_EQ(last, 0u);
    hp.RunFrames(1);
    EXPECT_EQ(first, 18u);
    EXPECT_EQ(wait, 138u);
    EXPECT_EQ(last, 162u); // 2.7 s
    EXPECT_FLOAT_EQ(obj.Rect().anchoredPosition.y, 0);
}

TEST_F(TweenTest, ZeroDurationTweenLandsAndCompletesOnTheNextFrame) {
    auto& group = obj.AddComponent<FadeGroup>();
    unsigned long done = 0;
    Tweens::Fade(group, 0.f, 0).OnComplete(At(done));
    // Even with no duration the value is not touched by the call itself; the next frame sets it
    // and completes the tween.
    EXPECT_FLOAT_EQ(group.alpha, 1);
    hp.RunFrames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(done, 1u);
}

// One of each kind of tween is bound to the object, which goes before any of them has moved. They
// must be dropped from the active count as well as stay silent.
TEST_F(TweenTest, TweensOfADestroyedOwnerNeverCallBack) {
    ViewObject& doomed = obj.AddChild("doomed");
    auto& group = doomed.AddComponent<FadeGroup>();
    int calls = 0;
    Tweens::Fade(group, 0.f, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tweens::DelayedCall(doomed, 0.5, [&] { ++calls; });
    Tweens::Int(doomed, 0, 5, 0.5, [&](int) { ++calls; });
    auto& seq = Tweens::NewSequence(doomed);
    seq.AppendInterval(0.2).AppendCallback([&] { ++calls; });
    doomed.Destroy();
    hp.RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hp.GetEngine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, OwnerDestroyedMidwayStopsItsTweensSilently) {
    ViewObject& doomed = obj.AddChild("doomed");
    int updates = 0, completions = 0;
    Tweens::Scale(doomed, 2.f, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    // Fires in frame 30. It was made after the scale tween and runs after it in the pass, so the
    // scale still gets its 30th update before its owner goes.
    Tweens::DelayedCall(obj, 0.5, [&] { doomed.Destroy(); });
    hp.RunFor(2);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillOfATargetIsSilentAndCompleteJumpsToTheEnd) {
    auto& group = obj.AddComponent<FadeGroup>();
    int completions = 0;
    Tweens::Fade(group, 0.f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Targets the object and not the fade group, so killing by the group's address leaves it
    // running to its completion.
    Tweens::Scale(obj, 3.f, 1).OnComplete([&] { ++completions; }); // another target: untouched
    hp.RunFor(0.5);
    // Returns how many tweens were killed. The value stays where the tween left it, 0.5 after half
    // of a linear fade from 1 to 0.
    EXPECT_EQ(Tweens::Kill(&group), 1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    hp.RunFor(1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    EXPECT_EQ(completions, 1);

    Tweens::Fade(group, 0.25f, 1).OnComplete([&] { ++completions; });
    hp.RunFrames(1);
    // With true, the tween is first put at its end value and its completion runs, which brings the
    // count to 2.
    EXPECT_EQ(Tweens::Kill(&group, true), 1);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens::Kill(&group), 0);
}

TEST_F(TweenTest, KillOfATargetReachesIntoSequences) {
    auto& group = obj.AddComponent<FadeGroup>();
    int completions = 0;
    auto& outer = Tweens::NewSequence(obj);
    auto& inner = Tweens::NewSequence(obj);
    // The scale starts at 0.5 s inside the nested sequence, so it is just at its beginning when it
    // is killed below.
    inner.AppendInterval(0.5).Append(Tweens::Scale(obj, 2.f, 1).SetEase(Ease::Linear));
    outer.Append(Tweens::Fade(group, 0.f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; }))
        .Join(inner);
    hp.RunFor(0.5);
    EXPECT_EQ(hp.GetEngine().Tweens().CountTarget(&group), 1);
    EXPECT_EQ(Tweens::Kill(&group), 1);
    // The count is 1 although the object also owns both sequences: killing by target matches what
    // a tween changes, not who owns it.
    EXPECT_EQ(Tweens::Kill(&obj, true), 1); // the nested sequence's scale jumps to its end
    EXPECT_FLOAT_EQ(obj.Rect().scale.x, 2.f);
    hp.RunFor(2);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(hp.GetEngine().Tweens().CountTarget(&group), 0);
}

TEST_F(TweenTest, KillDuringAPassStopsATweenThatWouldEndThatFrame) {
    ViewObject& other = obj.AddChild("other");
    int completions = 0;
    // Made first, so it runs first in the pass of frame 30, the very frame in which the scale
    // would end. The killed tween must then be skipped in that same pass, without its last step.
    Tweens::DelayedCall(obj, 0.5, [&] { Tweens::Kill(&other); });
    Tweens::Scale(other, 2.f, 0.5).OnComplete([&] { ++completions; });
    hp.RunFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(other.Rect().scale.x, 2.f);
}

TEST_F(TweenTest, NewerTweenOnTheSameValueHasTheLastWord) {
    // The newer tween is made by a callback that runs before the older tween in the same pass;
    // from then on the newer one is still applied after the older one.
    Tweens::DelayedCall(obj, 0.25, [&] { Tweens::AnchorPosY(obj, -100, 0.5).SetEase(Ease::Linear); });
    Tweens::AnchorPosY(obj, 100, 1).SetEase(Ease::Linear);
    // The newer tween begins after 0.25 s and lasts 0.5 s, so it ends here on -100. The older one
    // alone would give 75 at this point.
    hp.RunFor(0.75);
    EXPECT_NEAR(obj.Rect().anchoredPosition.y, -100, 1e-3);
}

// Each tween adds only its own change from the start colour. The red tween's target has no blue,
// so an ordinary tween running for the longer time would wipe out the blue that the shorter one
// brought in.
TEST_F(TweenTest, BlendableColourTweensAddTheirChangesOnTopOfEachOther) {
    auto& image = obj.AddComponent<Image>();
    image.color = {0, 0, 0, 1};
    Tweens::BlendableColor(image, {1, 0, 0, 1}, 1);
    Tweens::BlendableColor(image, {0, 0, 1, 1}, 0.5);
    hp.RunFor(0.5);
    EXPECT_NEAR(image.color.b, 1, 1e-5);
    hp.RunFor(0.5);
    EXPECT_NEAR(image.color.r, 1, 1e-5);
    EXPECT_NEAR(image.color.g, 0, 1e-5);
    EXPECT_NEAR(image.color.b, 1, 1e-5);
    EXPECT_NEAR(image.color.a, 1, 1e-5);
}

// One punch setup. The rotation flag picks between turning the object and pushing it along x, and
// the name becomes part of the test's name.
struct PunchCase {
    const char* name;
    bool rotation;
    float strength;
    double duration;
    int vibrato;
    float elasticity;
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsAwayAndEndsExactlyWhereItStarted) {
    const PunchCase c = GetParam();
    obj.Rect().anchoredPosition = {5, 7};
    obj.Rect().rotation = 3;
    // Measures the distance from the starting value, 3 for the rotation and 5 for x. Starting away
    // from zero exposes a punch that returns to zero and not to where it began.
    auto value = [&] { return c.rotation ? obj.Rect().rotation - 3 : obj.Rect().anchoredPosition.x - 5; };
    float lo = 0, hi = 0;
    unsigned long done = 0;
    Tween& t = c.rotation ? Tweens::PunchRotation(obj, c.strength, c.duration, c.vibrato, c.elasticity)
                          : Tweens::PunchAnchorPos(obj, {c.strength, 0}, c.duration, c.vibrato, c.elasticity);
    t.OnUpdate([&] {
         lo = std::min(lo, value());
         hi = std::max(hi, value());
     }).OnComplete(At(done));
    // Adding 0.5 rounds to the nearest frame, so a product such as 0.6 * 60 cannot be cut to 35 by
    // a floating-point error.
    const int frames = static_cast<int>(c.duration * 60 + 0.5);
    hp.RunFrames(frames - 1);
    EXPECT_EQ(done, 0u);
    hp.RunFrames(1);
    EXPECT_EQ(done, static_cast<unsigned long>(frames));
    // Compared exactly, without a tolerance: repeated punches would otherwise let the object
    // drift.
    EXPECT_EQ(obj.Rect().anchoredPosition, (Vec2{5, 7}));
    EXPECT_EQ(obj.Rect().rotation, 3.f);
    EXPECT_GT(hi, 0.9f * c.strength);
    EXPECT_LE(hi, c.strength + 1e-4f);
    // A swing to the other side needs some elasticity and at least three swings. CardWobble has 10
    // * 0.5 = 5 and swings back; FewSwings has 10 * 0.1 = 1 and does not.
    const bool swingsBack = c.elasticity > 0 && static_cast<int>(c.vibrato * c.duration) >= 3;
    if (swingsBack)
        EXPECT_LT(lo, -0.5f * c.strength * c.elasticity);
    else
        EXPECT_GE(lo, 0.f) << "no swing to the other side";
}

// The last argument builds the name suffix of each case. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{"HeartShake", false, 20, 1.0, 7, 1},
                                           PunchCase{"CardWobble", true, 10, 0.5, 10, 1},
                                           PunchCase{"HalfElastic", false, 30, 0.8, 10, 0.5f},
                                           PunchCase{"NoElasticity", true, 15, 0.6, 5, 0},
                                           PunchCase{"FewSwings", false, 12, 0.1, 10, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TweenTest, EndlessRestartLoopStartsOverEachCycle) {
    int completions = 0;
    Tweens::Scale(obj, 1.5f, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnComplete([&] {
        ++completions;
    });
    hp.RunFor(1);
    EXPECT_NEAR(obj.Rect().scale.x, 1.25f, 1e-4);
    hp.RunFor(1.5);
    // 2.5 s is 0.5 s into the second 2 s cycle, a quarter of the way from 1 to 1.5, hence 1.125.
    EXPECT_NEAR(obj.Rect().scale.x, 1.125f, 1e-4);
    EXPECT_NEAR(obj.Rect().scale.y, 1.125f, 1e-4);
    hp.RunFor(60);
    EXPECT_EQ(completions, 0);
    // An endless loop never completes, so it is still counted after a minute.
    EXPECT_EQ(hp.GetEngine().Tweens().CountTarget(&obj), 1);
}

TEST_F(TweenTest, EndlessYoyoLoopGoesBackAndForth) {
    auto& label = obj.AddComponent<Label>();
    label.color = {1, 1, 1, 1};
    Tweens::LabelColor(label, label.color.WithAlpha(0.5f), 1)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // Alpha falls from 1 to 0.5 in the first second, climbs back in the next and falls again in
    // the third.
    const std::vector<std::pair<double, float>> expected = {{0.5, 0.75f}, {1.0, 0.5f},  {1.5, 0.75f},
                                                            {2.0, 1.0f},  {2.5, 0.75f}, {3.0, 0.5f}};
    double now = 0;
    for (const auto& [at, alpha] : expected) {
        // The table holds absolute times but RunFor takes a duration, so only the difference from
        // the previous entry is run.
        hp.RunFor(at - now);
        now = at;
        EXPECT_NEAR(label.color.a, alpha, 1e-4) << "at " << at << " s";
    }
}

TEST_F(TweenTest, FiniteYoyoEndsBackAtTheStart) {
    unsigned long done = 0;
    // The loop count is the total number of passes: one out and one back, 0.5 s each, ending in
    // frame 60 at the starting value.
    Tweens::AnchorPosY(obj, 50, 0.5).SetLoops(2, LoopType::Yoyo).OnComplete(At(done));
    hp.RunFor(0.5);
    EXPECT_NEAR(obj.Rect().anchoredPosition.y, 50, 1e-4);
    hp.RunFor(0.5);
    EXPECT_EQ(done, 60u);
    EXPECT_FLOAT_EQ(obj.Rect().anchoredPosition.y, 0);
}

// Append puts a part at the end of the timeline, Join starts it together with the part before, and
// Insert sets it at a fixed time. So a and b run from 0 to 0.5 s, the interval reaches 0.75 s
// (frame 45), c runs until 1.25 s (frame 75), and d runs from 0.1 to 0.3 s (frame 18).
TEST_F(TweenTest, SequencePlacesItsPartsOnOneTimeline) {
    ViewObject& a = obj.AddChild("a");
    ViewObject& b = obj.AddChild("b");
    ViewObject& c = obj.AddChild("c");
    ViewObject& d = obj.AddChild("d");
    unsigned long aEnd = 0, bEnd = 0, cEnd = 0, dEnd = 0, cb = 0, inserted = 0, end = 0;
    float cAtStart = -1;
    auto& seq = Tweens::NewSequence(obj);
    seq.Append(Tweens::AnchorPosY(a, 10, 0.5).OnComplete(At(aEnd)))
        .Join(Tweens::AnchorPosY(b, 10, 0.5).OnComplete(At(bEnd)))
        .AppendInterval(0.25)
        .AppendCallback([&] {
            cb = Frame();
            // Read at the moment c's tween is about to begin, so it shows the value that tween
            // starts from.
            cAtStart = c.Rect().anchoredPosition.y;
        })
        .Append(Tweens::AnchorPosY(c, 10, 0.5).OnComplete(At(cEnd)))
        .Insert(0.1, Tweens::AnchorPosY(d, 10, 0.2).OnComplete(At(dEnd)))
        .InsertCallback(1.0, At(inserted));
    seq.OnComplete([&] {
        end = Frame();
        EXPECT_EQ(cEnd, end) << "the last part completes before the sequence";
    });
    c.Rect().anchoredPosition.y = 4; // read when its part begins, not when it was made
    hp.RunFor(1.25);
    EXPECT_EQ(dEnd, 18u);
    EXPECT_EQ(aEnd, 30u);
    EXPECT_EQ(bEnd, 30u);
    EXPECT_EQ(cb, 45u);
    EXPECT_EQ(inserted, 60u);
    EXPECT_EQ(cEnd, 75u);
    EXPECT_EQ(end, 75u);
    EXPECT_FLOAT_EQ(cAtStart, 4);
    EXPECT_FLOAT_EQ(c.Rect().anchoredPosition.y, 10);
}

TEST_F(TweenTest, SequencePartsEndInTheFrameThatCrossesTheirEnd) {
    // Part ends at whole frames of a long timeline: 0.3, 2.3, 2.7, 3.9, 7.1 and 9.0 s.
    const std::vector<double> parts = {0.3, 2.0, 0.4, 1.2, 3.2, 1.9};
    // Sized in advance because each callback keeps a reference to its element; a vector that grew
    // later would leave those references dangling.
    std::vector<unsigned long> ends(parts.size(), 0);
    auto& seq = Tweens::NewSequence(obj);
    for (size_t i = 0; i < parts.size(); ++i)
        seq.Append(Tweens::DelayedCall(obj, parts[i], At(ends[i])));
    hp.RunFor(10);
    EXPECT_EQ(ends, (std::vector<unsigned long>{18, 138, 162, 234, 426, 540}));
}

TEST_F(TweenTest, SequenceOfIntegerStepsCountsUpAndCompletesAtTheEnd) {
    std::vector<int> shown;
    // Starts at the first tween's start value, so that value is not recorded. The callback notes
    // only changes, since a tween may report the same whole number in many frames.
    int value = 3;
    auto& seq = Tweens::NewSequence(obj);
    for (int k = 1; k <= 3; ++k)
        seq.Append(Tweens::Int(obj, 3 + k - 1, 3 + k, 0.5, [&](int v) {
            if (v != value) shown.push_back(v);
            value = v;
        }));
    unsigned long end = 0;
    seq.OnComplete(At(end));
    // Three steps of 30 frames each end in frame 90, so nothing may complete by frame 89.
    hp.RunFrames(89);
    EXPECT_EQ(end, 0u);
    hp.RunFrames(1);
    EXPECT_EQ(end, 90u);
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6}));
}

TEST_F(TweenTest, SequenceRunsOnceAndDiesWithItsOwner) {
    int calls = 0;
    auto& seq = Tweens::NewSequence(obj);
    seq.AppendInterval(0.1).AppendCallback([&] { ++calls; });
    // An endless loop count has no effect on a sequence: its callback still runs once in a full
    // second.
    seq.SetLoops(-1);
    hp.RunFor(1);
    EXPECT_EQ(calls, 1);

    ViewObject& doomed = obj.AddChild("doomed");
    auto& second = Tweens::NewSequence(doomed);
    // The scale changes obj, which lives on, but the sequence belongs to the doomed object. The
    // owner decides, so both callbacks are lost when it is destroyed at 0.25 s.
    second.Append(Tweens::Scale(obj, 2.f, 0.5).OnComplete([&] { ++calls; })).AppendCallback([&] { ++calls; });
    hp.RunFor(0.25);
    doomed.Destroy();
    hp.RunFor(1);
    EXPECT_EQ(calls, 1);
}

// Within a frame the setter comes before OnUpdate, so an update callback already sees the new
// value. The vector therefore alternates between a value and the marker -1.
TEST_F(TweenTest, UpdateCallbackRunsOnEveryFrameOfTheTween) {
    std::vector<float> seen;
    Tweens::Float(
        obj, [] { return 0.f; }, [&](float v) { seen.push_back(v); }, 1.f, 0.5)
        .OnUpdate([&] { seen.push_back(-1); });
    hp.RunFor(1);
    ASSERT_EQ(seen.size(), 60u); // a value then an update, 30 frames
    for (size_t i = 0; i + 2 < seen.size(); i += 2) {
        EXPECT_LT(seen[i], seen[i + 2]);
        EXPECT_EQ(seen[i + 1], -1);
    }
    // Index 58 holds the value of the 30th and last frame, and index 59 the marker after it.
    EXPECT_FLOAT_EQ(seen[58], 1);
}

TEST_F(TweenTest, TextIsTypedInByCodePoints) {
    auto& label = obj.AddComponent<Label>();
    label.text = "old";
    // Four characters over 60 frames give one per 15 frames, counted from frame 30 when the delay
    // ends. Each of them takes three bytes in UTF-8, so counting bytes would cut characters apart.
    Tweens::Text(label, "시간초과", 1).SetEase(Ease::Linear).SetDelay(0.5);
    hp.RunFor(0.25);
    EXPECT_EQ(label.text, "old") << "not before it begins";
    const std::vector<std::pair<int, std::string>> expected = {{30 + 14, ""},       {30 + 15, "시"},
                                                               {30 + 30, "시간"},   {30 + 45, "시간초"},
                                                               {30 + 59, "시간초"}, {30 + 60, "시간초과"}};
    for (const auto& [frame, text] : expected) {
        // The table holds absolute frames, and 15 have already passed, so the first entry runs 44
        // - 15 = 29 frames.
        hp.RunFrames(frame - static_cast<int>(hp.GetEngine().Frame()));
        EXPECT_EQ(label.text, text) << "frame " << frame;
    }
}

TEST_F(TweenTest, IntegerTweenSetsWholeNumbersWithTheDefaultEase) {
    int value = -1;
    Tweens::Int(obj, 0, 10, 1, [&](int v) { value = v; });
    hp.RunFor(0.25);
    // 1 - 0.75 * 0.75 = 0.4375, which makes 4.375 and is set as 4.
    EXPECT_EQ(value, 4); // out-quad: 0.4375 of the way (linear would give 3)
    hp.RunFor(0.75);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(Tweens::AnchorPosY(obj, 100, 1).GetEase(), Ease::OutQuad);
    hp.RunFor(0.5);
    // Half the time with out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way to 100.
    EXPECT_NEAR(obj.Rect().anchoredPosition.y, 75, 1e-3);
}

TEST_F(TweenTest, LocalMoveYMovesThePivotRelativeToTheParent) {
    ViewObject& child = obj.AddChild("child");
    // Anchored to the middle of the parent's bottom edge, so the anchored and the local position
    // differ. That edge lies 50 below the parent's pivot here, so a local y of -500 is an anchored
    // y of -450.
    child.Rect().anchorMin = child.Rect().anchorMax = {0.5f, 0};
    Tweens::LocalMoveY(child, -500, 0.4).SetEase(Ease::InBack);
    hp.RunFor(0.4);
    EXPECT_NEAR(child.LocalPosition().y, -500, 1e-3);
    EXPECT_NEAR(child.Rect().anchoredPosition.y, -450, 1e-3);
}

TEST(EaseTest, NamesGiveTheStandardCurves) {
    // The direction may stand before or after the curve name, with or without the "Ease." prefix.
    // A curve that needs a direction gives no result without one, as "back" shows, while "linear"
    // needs none.
    const std::vector<std::pair<const char*, std::optional<Ease>>> cases = {
        {"back-out", Ease::OutBack},
        {"back-in", Ease::InBack},
        {"bounce-out", Ease::OutBounce},
        {"quintic in-out", Ease::InOutQuint},
        {"back in-out", Ease::InOutBack},
        {"OutBack", Ease::OutBack},
        {"InOutQuint", Ease::InOutQuint},
        {"linear", Ease::Linear},
        {"out-quad", Ease::OutQuad},
        {"Ease.InSine", Ease::InSine},
        {"wobbly", std::nullopt},
        {"", std::nullopt},
        {"back", std::nullopt}};
    for (const auto& [name, ease] : cases)
        EXPECT_EQ(Eases::FromName(name), ease) << name;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enumeration by number, so it relies on Linear being the first curve and
    // InOutBounce the last; one declared outside that span would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Eases::Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(Eases::Evaluate(static_cast<Ease>(e), 1), 1) << e;
        // The points just inside both ends catch a curve whose exact end values are special cases
        // but which jumps right beside them.
        EXPECT_NEAR(Eases::Evaluate(static_cast<Ease>(e), 1e-4f), 0, 0.02f) << e;
        EXPECT_NEAR(Eases::Evaluate(static_cast<Ease>(e), 1 - 1e-4f), 1, 0.02f) << e;
    }
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InOutQuint, 0.5f), 0.5f);
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.8f), 1.f) << "back-out overshoots";
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f), 0.f) << "back-in pulls back first";
    EXPECT_NEAR(Eases::Evaluate(Ease::OutBounce, 1 / 2.75f), 1.f, 1e-5) << "first bounce touches the end";
}

} // namespace
