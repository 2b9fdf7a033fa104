/*
 * Checks how rectangles resolve to screen positions, and how sibling order and fade groups work
 * down the object tree. The placement cases each put one root object on a 1080 x 1920 screen and
 * compare its bounding box, through ExpectBox, with a box worked out by hand. The remaining tests
 * build small trees and change them step by step, so each expectation rests on the changes made
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

struct Box {
    Vec2 min, max;
};

// The screen-space bounding box of an object's rectangle (reference units, origin bottom left).
Box ScreenBox(const ViewObject& o) {
    const auto r = o.Resolve();
    // Starts inside out, so the first corner replaces both limits.
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    // All four corners are mapped because a rotation can make any of them the outermost; mapping
    // just min and max would give a wrong box for a turned rectangle.
    for (const Vec2 corner : {r.min, r.min + Vec2{r.size.x, 0}, r.min + Vec2{0, r.size.y}, r.min + r.size}) {
        const Vec2 p = r.toScreen.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// The small tolerance absorbs float rounding, as in 0.1f of the screen height; the path names the
// object when a side is off.
void ExpectBox(const ViewObject& o, Box want) {
    const Box got = ScreenBox(o);
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << o.Path();
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << o.Path();
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3) << o.Path();
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3) << o.Path();
}

// One row of the table below. The values are filled in by position, so the order of the fields
// must match the rows.
struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, scale;
    // In degrees, counterclockwise: a 200 x 100 box turned by 90 about its corner at (100, 100)
    // covers x 0 to 100 and y 100 to 300.
    float rotation;
    Box expected;
};

class LayoutTest : public ::testing::TestWithParam<Placement> {
  protected:
    HeadlessPlatform hp;
};

// A 1080 x 1920 screen; each case places one root object.
TEST_P(LayoutTest, RectangleResolvesAgainstTheScreen) {
    const Placement c = GetParam();
    ViewObject& o = hp.GetScene().AddRoot(ViewObject::Create("o"));
    auto& r = o.Rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    r.pivot = c.pivot;
    r.scale = c.scale;
    r.rotation = c.rotation;
    ExpectBox(o, c.expected);
}

// The size is the anchor box plus sizeDelta, and the pivot sits at its share of the anchor box
// plus anchoredPosition. "Centred" has its pivot at (540 + 10, 960 + 20) = (550, 980) and reaches
// 100 and 50 to each side. "Stretched" is 1080 - 100 = 980 wide, from 50 to 1030.
// "BottomBandOffset" is 192 high, a tenth of 1920, and starts at 50. "PivotWeightsTheAnchorBox"
// has pivot x 0, so it starts at the left anchor, 0.2 x 1080 = 216.
INSTANTIATE_TEST_SUITE_P(
    Placements, LayoutTest,
    ::testing::Values(
        Placement{"Centred",
                  {.5f, .5f},
                  {.5f, .5f},
                  {10, 20},
                  {200, 100},
                  {.5f, .5f},
                  {1, 1},
                  0,
                  {{450, 930}, {650, 1030}}},
        Placement{"Stretched",
                  {0, 0},
                  {1, 1},
                  {0, 0},
                  {-100, -200},
                  {.5f, .5f},
                  {1, 1},
                  0,
                  {{50, 100}, {1030, 1820}}},
        Placement{
            "TopLeftPivot", {0, 1}, {0, 1}, {0, 0}, {300, 100}, {0, 1}, {1, 1}, 0, {{0, 1820}, {300, 1920}}},
        Placement{"BottomBandOffset",
                  {0, 0},
                  {1, 0.1f},
                  {0, 50},
                  {0, 0},
                  {.5f, 0},
                  {1, 1},
                  0,
                  {{0, 50}, {1080, 242}}},
        Placement{"PivotWeightsTheAnchorBox",
                  {0.2f, 0.5f},
                  {0.8f, 0.5f},
                  {0, 0},
                  {0, 100},
                  {0, 0.5f},
                  {1, 1},
                  0,
                  {{216, 910}, {864, 1010}}},
        Placement{"ScaledAboutPivot",
                  {.5f, .5f},
                  {.5f, .5f},
                  {0, 0},
                  {200, 100},
                  {.5f, .5f},
                  {2, 0.5f},
                  0,
                  {{340, 935}, {740, 985}}},
        Placement{"ScaledAboutCornerPivot",
                  {0, 0},
                  {0, 0},
                  {0, 0},
                  {200, 100},
                  {0, 0},
                  {1.5f, 1.5f},
                  0,
                  {{0, 0}, {300, 150}}},
        Placement{"RotatedQuarterTurn",
                  {.5f, .5f},
                  {.5f, .5f},
                  {0, 0},
                  {200, 100},
                  {.5f, .5f},
                  {1, 1},
                  90,
                  {{490, 860}, {590, 1060}}},
        Placement{"RotatedAboutCornerPivot",
                  {0, 0},
                  {0, 0},
                  {100, 100},
                  {200, 100},
                  {0, 0},
                  {1, 1},
                  90,
                  {{0, 100}, {100, 300}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EngineLayout, ChildResolvesInsideItsParent) {
    HeadlessPlatform hp;
    ViewObject& panel = hp.GetScene().AddRoot(ViewObject::Create("panel"));
    panel.Rect().anchorMin = {0, 0};
    panel.Rect().anchorMax = {1, 0.5f}; // bottom half, 1080 x 960
    panel.Rect().sizeDelta = {0, 0};
    ViewObject& corner = panel.AddChild("corner");
    corner.Rect().anchorMin = corner.Rect().anchorMax = {1, 1};
    corner.Rect().pivot = {1, 1};
    corner.Rect().sizeDelta = {100, 50};
    // The corner's pivot is its own top right, so that point lies at (1080 - 10, 960 - 10) =
    // (1070, 950) and the box extends 100 left and 50 down from it.
    corner.Rect().anchoredPosition = {-10, -10};
    ExpectBox(corner, {{970, 900}, {1070, 950}});

    panel.Rect().scale = {0.5f, 0.5f}; // about the panel's centre (540, 480)
    // Distances from the panel's centre halve: the left side goes from 970 to 540 + 430 / 2 = 755,
    // and the top from 950 to 480 + 470 / 2 = 715.
    ExpectBox(corner, {{755, 690}, {805, 715}});
    // The scale is undone first so that the half turn is checked alone; it mirrors the box through
    // the centre, taking x 1070 to 1080 - 1070 = 10.
    panel.Rect().scale = {1, 1};
    panel.Rect().rotation = 180;
    ExpectBox(corner, {{10, 10}, {110, 60}});
}

TEST(EngineLayout, LocalPositionIsThePivotRelativeToTheParentsPivot) {
    HeadlessPlatform hp;
    ViewObject& parent = hp.GetScene().AddRoot(ViewObject::Create("parent"));
    parent.Rect().sizeDelta = {400, 400};
    ViewObject& child = parent.AddChild("child");
    child.Rect().anchorMin = child.Rect().anchorMax = {1, 1};
    child.Rect().anchoredPosition = {-50, -50};
    // The parent's top right corner is (200, 200) from its central pivot; adding (-50, -50) gives
    // (150, 150).
    EXPECT_EQ(child.LocalPosition(), (Vec2{150, 150}));

    child.SetLocalPosition({0, -500});
    // Setting the local position solves back for the anchored one by taking away the anchor's
    // (200, 200): 0 - 200 and -500 - 200.
    EXPECT_EQ(child.Rect().anchoredPosition, (Vec2{-200, -700}));
    EXPECT_EQ(child.LocalPosition(), (Vec2{0, -500}));

    child.Rect().anchorMin = {0, 0}; // a stretched child's reference point moves with the pivot
    // With the anchors spanning the parent, pivot (0, 0) picks its bottom left corner as the
    // reference, which is (-200, -200) from the parent's centre.
    child.Rect().pivot = {0, 0};
    child.Rect().anchoredPosition = {0, 0};
    EXPECT_EQ(child.LocalPosition(), (Vec2{-200, -200}));
}

TEST(EngineLayout, SiblingOrderIsDrawOrder) {
    HeadlessPlatform hp;
    ViewObject& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    for (const char* n : {"a", "b", "c", "d"})
        root.AddChild(n);
    auto names = [&] {
        std::string s;
        for (const auto& ch : root.Children())
            s += ch->Name();
        return s;
    };
    root.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(names(), "cabd");
    root.Find("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "cbda");
    // The index counts places after the object has been taken out: "a" leaves "cbd" and goes in at
    // 1, before "b".
    root.Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "cabd");
    // An index past the end puts the object last.
    root.Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "cadb");
    EXPECT_EQ(root.Find("d")->SiblingIndex(), 2);

    std::vector<std::string> drawn;
    hp.GetScene().VisitShown([&](ViewObject& o) {
        drawn.push_back(o.Name());
        return true;
    });
    // A parent comes before its children, and siblings follow in list order, so later ones are
    // drawn over earlier ones.
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "c", "a", "d", "b"}));
}

// An object's effective alpha is the product of the groups on itself and its ancestors; objects
// without a group, such as "mid", pass on what they inherit.
TEST(EngineLayout, FadeGroupsMultiplyDownTheTree) {
    HeadlessPlatform hp;
    ViewObject& root = hp.GetScene().AddRoot(ViewObject::Create("root"));
    root.AddComponent<FadeGroup>().alpha = 0.5f;
    ViewObject& mid = root.AddChild("mid");
    ViewObject& popup = mid.AddChild("popup");
    auto& popupGroup = popup.AddComponent<FadeGroup>();
    popupGroup.alpha = 0.4f;
    ViewObject& text = popup.AddChild("text");
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(mid), 0.5f);
    // The root's 0.5 times the popup's 0.4.
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(text), 0.2f);
    popupGroup.alpha = 0;
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(text), 0);
    // A group acts downwards, so the popup's zero leaves the root as it was.
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(root), 0.5f);
}

} // namespace
