/*
 * Drives taps, presses and drags through a headless platform and checks which button, if any,
 * counts a click. InputTest builds a stretched root object and helpers that hang buttons and
 * covers on it; each button's handler adds to a shared map of clicks by name, which the tests
 * compare afterwards. ScrollTest adds a scrolling list of ten rows. Tests tap in one call, or send
 * PointerDown, PointerMove and PointerUp in that order, with times that do not go back, when the
 * state between the steps matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() : screen(hp.GetScene().AddRoot(ViewObject::Create("screen"))) { screen.Rect().Stretch(); }

    // A child of `parent` centred at `centre` (screen units when the parent is the screen).
    ViewObject& Node(ViewObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        ViewObject& o = parent.AddChild(name);
        // Both anchors sit on the parent's bottom left corner, so the position counts from there;
        // the pivot stays at its default, the middle, which makes that position the centre.
        o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
        o.Rect().anchoredPosition = centre;
        o.Rect().sizeDelta = size;
        return o;
    }
    Button& MakeButton(ViewObject& parent, const std::string& name, Vec2 centre, Vec2 size = {200, 100}) {
        ViewObject& o = Node(parent, name, centre, size);
        o.AddComponent<Image>().raycastTarget = true;
        Button& b = o.AddComponent<Button>();
        // The name is captured by value because the handler outlives this call and its reference
        // parameter. The first click creates the map entry, so a button that was not clicked has
        // none.
        b.AddOnClick("Test.Click(" + name + ")", [this, name] { ++clicks[name]; });
        return b;
    }
    // Fills the whole parent and, being added last, lies above the siblings that exist so far.
    ViewObject& Cover(ViewObject& parent, const std::string& name, bool raycast) {
        ViewObject& o = parent.AddChild(name);
        o.Rect().Stretch();
        o.AddComponent<Image>().raycastTarget = raycast;
        return o;
    }
    InputRouter& In() { return hp.GetEngine().Input(); }

    // Must stay declared before screen, whose initializer adds the root to this platform's scene.
    HeadlessPlatform hp;
    ViewObject& screen;
    std::map<std::string, int> clicks;
};

// The buttons overlap: "under" spans x 440 to 640 and "over" 500 to 700, so 560 hits both and 690
// just one.
TEST_F(InputTest, TopmostButtonTakesThePress) {
    MakeButton(screen, "under", {540, 960});
    Button& over = MakeButton(screen, "over", {600, 960});
    EXPECT_TRUE(hp.Tap({560, 960}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"over", 1}}));
    // Later siblings lie on top, so moving "over" to the front of the list puts it beneath
    // "under".
    over.Owner().SetAsFirstSibling();
    EXPECT_TRUE(hp.Tap({560, 960}));
    EXPECT_EQ(clicks["under"], 1);
    EXPECT_TRUE(hp.Tap({690, 960})) << "only 'over' reaches this far";
    EXPECT_EQ(clicks["over"], 2);
    EXPECT_FALSE(hp.Tap({100, 100}));
}

TEST_F(InputTest, CoverThatTakesTouchesBlocksTheButtonBeneath) {
    MakeButton(screen, "play", {540, 960});
    ViewObject& dim = Cover(screen, "dimPanel", true);
    // A click by path is still subject to what covers the button, so it fails here.
    EXPECT_FALSE(hp.Click("/screen/play"));
    EXPECT_EQ(In().HitTest({540, 960}), &dim);

    dim.SetActive(false); // hidden covers take no touches
    EXPECT_TRUE(hp.Click("/screen/play"));

    dim.SetActive(true);
    dim.GetComponent<Image>()->raycastTarget = false; // a picture only
    EXPECT_TRUE(hp.Click("/screen/play"));

    dim.GetComponent<Image>()->raycastTarget = true;
    dim.GetComponent<Image>()->enabled = false; // a disabled image neither shows nor takes touches
    EXPECT_TRUE(hp.Click("/screen/play"));
    EXPECT_EQ(clicks["play"], 3);
}

// The disabled button still catches the touch, so neither it nor the enabled one beneath gets a
// click.
TEST_F(InputTest, DisabledButtonSwallowsThePressWithoutClicking) {
    MakeButton(screen, "beneath", {540, 960});
    Button& top = MakeButton(screen, "top", {540, 960});
    top.interactable = false;
    EXPECT_FALSE(hp.Tap({540, 960}));
    EXPECT_TRUE(clicks.empty());
    top.interactable = true;
    EXPECT_TRUE(hp.Tap({540, 960}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"top", 1}}));
}

TEST_F(InputTest, ButtonDisabledWhilePressedDoesNotClick) {
    Button& b = MakeButton(screen, "b", {540, 960});
    In().PointerDown({540, 960}, 0);
    EXPECT_TRUE(b.pressed);
    // The press has already begun, so the release has to check the flag again; it also clears the
    // pressed state without a click.
    b.interactable = false;
    EXPECT_FALSE(In().PointerUp({540, 960}, 0.1));
    EXPECT_FALSE(b.pressed);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, PressOnOneButtonAndReleaseOnAnotherIsNoClick) {
    MakeButton(screen, "a", {300, 960});
    MakeButton(screen, "b", {800, 960});
    In().PointerDown({300, 960}, 0);
    EXPECT_FALSE(In().PointerUp({800, 960}, 0.1));
    In().PointerDown({300, 960}, 0.2);
    EXPECT_FALSE(In().PointerUp({300, 1500}, 0.3)) << "released off any button";
    In().PointerDown({300, 960}, 0.4);
    In().PointerMove({320, 970}, 0.45); // a small wobble stays a press
    EXPECT_TRUE(In().PointerUp({310, 960}, 0.5));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"a", 1}}));
}

TEST_F(InputTest, HiddenButtonsAndButtonsUnderHiddenParentsTakeNoTouches) {
    Button& b = MakeButton(screen, "b", {540, 960});
    ViewObject& group = Node(screen, "group", {540, 960}, {400, 400});
    // The group's bottom left corner is at (340, 760), so (200, 200) inside it lands on (540,
    // 960), the same spot as "b".
    MakeButton(group, "inner", {200, 200});
    group.SetActive(false);
    b.Owner().SetActive(false);
    EXPECT_FALSE(hp.Tap({540, 960}));
    // The inner button was not switched off itself; its parent's state alone hid it. "b" stays
    // hidden, so the tap reaches the inner one.
    group.SetActive(true);
    EXPECT_TRUE(hp.Tap({540, 960}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"inner", 1}}));
}

TEST_F(InputTest, PressOnAChildGraphicClicksTheButtonAbove) {
    Button& b = MakeButton(screen, "button", {540, 960}, {400, 200});
    ViewObject& icon = Node(b.Owner(), "icon", {200, 100}, {50, 50});
    icon.AddComponent<Image>().raycastTarget = true;
    // The hit is the icon itself, at the middle of the button; the press then goes up to the
    // nearest button above it, which gets the click.
    EXPECT_EQ(In().HitTest({540, 960}), &icon);
    EXPECT_TRUE(hp.Tap({540, 960}));
    EXPECT_EQ(clicks["button"], 1);
}

class ScrollTest : public InputTest {
  protected:
    ScrollTest() {
        // A 600-unit viewport at the bottom of the screen over a 2000-unit list.
        view = &Node(screen, "view", {540, 300}, {1080, 600});
        scroll = &view->AddComponent<ScrollView>();
        ViewObject& content = view->AddChild("content");
        // Anchored along the viewport's top edge with the pivot at its own top, the content hangs
        // down from there: full width, 2000 high, and 2000 - 600 = 1400 units to scroll.
        content.Rect().anchorMin = {0, 1};
        content.Rect().anchorMax = {1, 1};
        content.Rect().pivot = {0.5f, 1};
        content.Rect().sizeDelta = {0, 2000};
        scroll->content = Ref<ViewObject>(&content);
        // Rows 200 tall from the top of the content; row i is centred 100 + 200 i below its top.
        for (int i = 0; i < 10; ++i) {
            // MakeButton anchors at the bottom left, so the next two lines anchor the row to the
            // content's top left and place it again. A height of 180 in steps of 200 leaves gaps
            // of 20.
            Button& row = MakeButton(content, "row" + std::to_string(i), {540, 0}, {1000, 180});
            row.Owner().Rect().anchorMin = row.Owner().Rect().anchorMax = {0, 1};
            row.Owner().Rect().anchoredPosition = {540, -100.f - 200.f * static_cast<float>(i)};
        }
    }
    ViewObject* view = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, TapOnARowClicksIt) {
    EXPECT_TRUE(hp.Tap({540, 500})); // row 0: 100 below the top of the viewport (600)
    EXPECT_TRUE(hp.Tap({540, 300})); // row 1
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"row0", 1}, {"row1", 1}}));
}

TEST_F(ScrollTest, DragMovesTheContentAndCancelsThePress) {
    In().PointerDown({540, 500}, 0);
    EXPECT_TRUE(scroll->Owner().Find("content/row0")->GetComponent<Button>()->pressed);
    double t = 0;
    // Forty moves of 10 units cover 400 in all. The lower bound below allows for the drag
    // threshold plus one such step, as the threshold is crossed somewhere within a step.
    for (float y = 510; y <= 900; y += 10)
        In().PointerMove({540, y}, t += 0.01);
    EXPECT_FALSE(In().PointerUp({540, 900}, t));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(scroll->Owner().Find("content/row0")->GetComponent<Button>()->pressed);
    // The first 24 units only decide that this is a drag; the rest moves the list.
    EXPECT_GT(scroll->Offset(), 400 - InputRouter::kDragThreshold - 10);
    EXPECT_LE(scroll->Offset(), 400);

    const float after = scroll->Offset();
    hp.RunFor(1); // inertia carries it a little further up, never past the end
    EXPECT_GT(scroll->Offset(), after);
    EXPECT_LE(scroll->Offset(), scroll->MaxOffset());
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 1400);

    scroll->SetVerticalNormalizedPosition(0); // the bottom of the list
    EXPECT_FLOAT_EQ(scroll->Offset(), 1400);
    // At offset 1400 row 9 is centred at 600 - 100 - 1800 + 1400 = 100.
    EXPECT_TRUE(hp.Tap({540, 100})); // the last row
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"row9", 1}}));
}

// Pulling down at the top would ask for a negative offset; it is held at 0, which is normalized
// position 1, while the bottom is 0.
TEST_F(ScrollTest, DragPastTheEndsStopsThere) {
    In().PointerDown({540, 300}, 0);
    In().PointerMove({540, 200}, 0.1);
    In().PointerMove({540, 0}, 0.2);
    In().PointerUp({540, 0}, 0.3);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0) << "the top stays put";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ScrollViewClipsTheTouchesOfItsContent) {
    MakeButton(screen, "behind", {540, 1200}, {1080, 400});
    view->SetAsLastSibling(); // the list is drawn over 'behind'
    // Scrolled by 1000, row i is centred at 1500 - 200 i: rows 0 to 4 lie above the viewport
    // (y 0 to 600), where 'behind' must still get the touch; row 5 is inside it.
    scroll->SetOffset(1000);
    // Row 2 is centred exactly here, at 1500 - 400 = 1100, and is drawn later, so without clipping
    // it would take the touch.
    EXPECT_EQ(In().HitTest({540, 1100}), screen.Find("behind"));
    EXPECT_TRUE(hp.Tap({540, 1100}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"behind", 1}}));
    EXPECT_EQ(In().HitTest({540, 500}), scroll->Owner().Find("content/row5"));
}

// With row 0 hidden no button or image lies under the finger, yet the drag must reach the scroll
// view. It travels 200 units, so an offset above 100 leaves ample room for the threshold.
TEST_F(ScrollTest, EmptyPartOfTheViewportStillScrolls) {
    scroll->Owner().Find("content/row0")->SetActive(false);
    In().PointerDown({540, 500}, 0);
    In().PointerMove({540, 600}, 0.1);
    In().PointerMove({540, 700}, 0.2);
    In().PointerUp({540, 700}, 0.3);
    EXPECT_GT(scroll->Offset(), 100);
}

TEST_F(InputTest, HandlerThatDestroysItsButtonIsSafe) {
    Button& b = MakeButton(screen, "once", {540, 960});
    b.AddOnClick("Test.Destroy()", [&b] { b.Owner().Destroy(); });
    EXPECT_TRUE(hp.Tap({540, 960}));
    // The second tap comes before a frame has run, so a destroyed button must stop taking touches
    // at once; the third repeats this after a frame. From the first tap on, the test no longer
    // uses b.
    EXPECT_FALSE(hp.Tap({540, 960}));
    hp.RunFrames(1);
    EXPECT_FALSE(hp.Tap({540, 960}));
    EXPECT_EQ(clicks["once"], 1);
}

} // namespace
