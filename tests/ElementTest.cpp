#include <gtest/gtest.h>

#include "menu/Element.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace platform;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

struct ElementFixture : ::testing::Test {
    HeadlessPlatform hp;
    ViewObject* screen = nullptr;
    Element* element = nullptr;
    int calls = 0;

    void SetUp() override {
        auto root = ViewObject::Create("Main Canvas");
        root->Rect().Stretch();
        element = &root->AddChild("subTitle").AddComponent<Element>();
        screen = &hp.GetScene().AddRoot(std::move(root));
    }
    ViewObject& View() { return element->Owner(); }
    float Alpha() { return View().GetComponent<FadeGroup>()->alpha; }
    Element::DidFinishedAction Count() {
        return [this] { ++calls; };
    }
};

} // namespace

TEST_F(ElementFixture, StartsHiddenAtOpacityZero) {
    EXPECT_FALSE(View().ActiveSelf());
    EXPECT_FALSE(element->IsShownElement());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ElementFixture, ShowFadesInAndCallsBackWhenOpaque) {
    element->Show(0.5f, Ease::Linear, Count());
    EXPECT_TRUE(View().IsShown());
    hp.RunFor(0.5 - kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(Alpha(), 29.f / 30.f, 1e-4);
    hp.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(ElementFixture, InstantShowAndHideCallBackBeforeReturning) {
    element->Show(0, Ease::Linear, Count());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(View().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    element->Hide(0, Count());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(View().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ElementFixture, HideFadesOutThenHidesThenCallsBack) {
    element->Show(0);
    bool hiddenAtCallback = false;
    element->Hide(1.0f, [&] {
        hiddenAtCallback = !View().ActiveSelf();
        ++calls;
    });
    hp.RunFor(1.0 - kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(View().ActiveSelf());
    EXPECT_GT(Alpha(), 0);
    hp.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenAtCallback);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ElementFixture, ShowOnAShownElementDoesNothingAndNeverCallsBack) {
    element->Show(0);
    element->Show(0, Ease::Linear, Count());
    element->Show(0.5f, Ease::Linear, Count());
    hp.RunFor(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ElementFixture, ShowDuringFadeOutIsIgnoredAndTheFadeOutEndsHidden) {
    element->Show(0);
    element->Hide(0.4f);
    hp.RunFor(0.2);
    element->Show(0.4f, Ease::Linear, Count());
    hp.RunFor(0.2 - kFrame);
    EXPECT_TRUE(View().ActiveSelf());
    hp.RunFrames(1);
    EXPECT_FALSE(View().ActiveSelf());
    hp.RunFor(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ElementFixture, HideOnAHiddenElementDoesNothingAndNeverCallsBack) {
    element->Hide(0, Count());
    element->Hide(0.5f, Count());
    hp.RunFor(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ElementFixture, KeepsItsStateAcrossTheScreenBeingHiddenAndShown) {
    element->Show(0);
    screen->SetActive(false);
    EXPECT_TRUE(element->IsShownElement());
    element->Show(0, Ease::Linear, Count()); // still shown in its own right
    EXPECT_EQ(calls, 0);
    screen->SetActive(true);
    EXPECT_TRUE(View().IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

// An element on a screen that starts hidden is created only when that screen is first shown;
// a Show that came earlier must survive that creation step.
TEST(Element, ShowBeforeCreationIsNotUndoneByIt) {
    HeadlessPlatform hp;
    auto root = ViewObject::Create("Game Canvas");
    root->SetActive(false);
    auto& element = root->AddChild("waitPopupPanel").AddComponent<Element>();
    ViewObject& screen = hp.GetScene().AddRoot(std::move(root));
    EXPECT_FALSE(element.IsAwake());
    EXPECT_FALSE(element.IsShownElement()); // counts as hidden until then
    int calls = 0;
    element.Show(0, Ease::Linear, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    screen.SetActive(true);
    EXPECT_TRUE(element.IsAwake());
    EXPECT_TRUE(element.Owner().IsShown());
    EXPECT_FLOAT_EQ(element.Owner().GetComponent<FadeGroup>()->alpha, 1);
}
