// The layout on screens of every shape: it takes the screen's own shape (no band), edge content
// keeps inside the safe area, cards and popups keep their proportions, and a phone on its side
// holds the game under a turn-upright hint.
#include <gtest/gtest.h>

#include <cmath>

#include "EndToEnd.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/ScreenArea.h"

using platform::Letterbox;
using platform::RectTransform;
using platform::ScreenArea;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr Vec2 kReference{1080, 1920};

// A screen in CSS px (or window pixels) with its safe-area insets.
struct Device {
    const char* name;
    float width, height;
    ScreenArea::Insets insets;
    Vec2 layout; // what the layout becomes
};
const Device kDevices[] = {
    {"390x844", 390, 844, {47, 0, 34, 0}, {1080, 1080 * 844 / 390.f}},
    {"360x780", 360, 780, {24, 0, 0, 0}, {1080, 2340}},
    {"375x667", 375, 667, {}, {1080, 1080 * 667 / 375.f}},
    {"412x915", 412, 915, {24, 0, 0, 0}, {1080, 1080 * 915 / 412.f}},
    {"768x1024", 768, 1024, {}, {1440, 1920}},
    {"844x390", 844, 390, {0, 47, 21, 47}, {1920 * 844 / 390.f, 1920}},
    {"1080x1920", 1080, 1920, {}, {1080, 1920}},
    {"window 900x500", 900, 500, {}, {3456, 1920}},
};

TEST(ScreenArea, TheLayoutTakesTheScreensShapeAndFillsItWithNoBand) {
    for (const auto& d : kDevices) {
        const ScreenArea s = ScreenArea::Fit(d.width, d.height, kReference, d.insets, false);
        EXPECT_NEAR(s.size.x, d.layout.x, 0.01f) << d.name;
        EXPECT_NEAR(s.size.y, d.layout.y, 0.01f) << d.name;
        EXPECT_NEAR(s.safe.top, d.insets.top * s.size.x / d.width, 1e-3f) << d.name;
        // Drawn at 3 device px a CSS px: the layout covers every pixel row and column, from 0.
        const int pw = static_cast<int>(d.width * 3), ph = static_cast<int>(d.height * 3);
        const Letterbox l = Letterbox::Fit(pw, ph, Letterbox::Fill(pw, ph, kReference).size);
        EXPECT_EQ(l.offsetX, 0) << d.name;
        EXPECT_EQ(l.offsetY, 0) << d.name;
        EXPECT_NEAR(l.width, pw, 0.01f) << d.name;
        EXPECT_NEAR(l.height, ph, 0.01f) << d.name;
    }
    // Nothing to show on: the reference stays.
    EXPECT_EQ(ScreenArea::FillSize(0, 0, kReference), kReference);
    EXPECT_EQ(ScreenArea::FillSize(NAN, 100, kReference), kReference);
    // Insets that would leave no room are a bad report, not a screen of nothing.
    const ScreenArea bad = ScreenArea::Fit(390, 844, kReference, {900, 0, 900, 0}, false);
    EXPECT_EQ(bad.safe.top, 0);
    EXPECT_EQ(bad.safe.bottom, 0);
}

TEST(ScreenArea, AreasAreTheSafeRectangleAndTheReferenceShapeInsideIt) {
    ScreenArea s;
    s.size = {1080, 2340};
    s.safe = {130, 0, 90, 0};
    struct Case {
        RectTransform::Area area;
        Vec2 min, size;
    };
    const Case cases[] = {
        {RectTransform::Area::Parent, {0, 0}, {1080, 2340}},
        {RectTransform::Area::Safe, {0, 90}, {1080, 2120}},
        {RectTransform::Area::Middle, {0, 90 + 100}, {1080, 1920}},
        {RectTransform::Area::Sheet, {0, 0}, {1080, 1920}},
    };
    for (const auto& c : cases) {
        Vec2 min{0, 0}, size = s.size;
        s.Place(c.area, kReference, min, size);
        EXPECT_EQ(min, c.min) << static_cast<int>(c.area);
        EXPECT_EQ(size, c.size) << static_cast<int>(c.area);
    }
    // A wide screen: the reference shape in the middle of the width.
    s.size = {3456, 1920};
    s.safe = {0, 100, 0, 100};
    Vec2 min{0, 0}, size = s.size;
    s.Place(RectTransform::Area::Middle, kReference, min, size);
    EXPECT_EQ(min, Vec2(1188, 0));
    EXPECT_EQ(size, kReference);
}

// The composed game on a tall phone with a notch and a home bar.
class ComposedScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Session().Platform().GetScene().SetScreen(
            ScreenArea::Fit(390, 844, kReference, {47, 0, 34, 0}, false));
        screen = game.Session().Platform().GetScene().Screen();
    }
    ViewObject& Find(const std::string& path) {
        ViewObject* o = game.Session().Platform().GetScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Lower-left and upper-right corners on the screen (no rotation on these objects).
    std::pair<Vec2, Vec2> Box(const std::string& path) {
        const auto r = Find(path).Resolve();
        return {r.toScreen.Apply(r.min), r.toScreen.Apply(r.min + r.size)};
    }
    e2e::InProcess game;
    ScreenArea screen;
};

TEST_F(ComposedScreen, BackgroundsFillTheScreenEdgeContentKeepsInsideTheSafeArea) {
    game.PassOpening();
    const auto [bgLo, bgHi] = Box("/Main Canvas/background");
    EXPECT_EQ(bgLo, Vec2(0, 0));
    EXPECT_NEAR(bgHi.x, screen.size.x, 1e-3f);
    EXPECT_NEAR(bgHi.y, screen.size.y, 1e-3f);
    // The hearts sit just below the notch, the menu buttons just above the home bar, as they sit
    // at the edges of a 16:9 screen.
    const auto [heartLo, heartHi] = Box("/Main Canvas/heart");
    EXPECT_LE(heartHi.y, screen.size.y - screen.safe.top);
    EXPECT_GT(heartHi.y, screen.size.y - screen.safe.top - 200);
    const auto [menuLo, menuHi] = Box("/Main Canvas/levelsButton");
    EXPECT_GE(menuLo.y, screen.safe.bottom);
    EXPECT_LT(menuLo.y, screen.safe.bottom + 200);
}

TEST_F(ComposedScreen, CardsAndPopupsKeepTheirProportions) {
    game.PassOpening();
    ASSERT_TRUE(game.Click("/Main Canvas/settingsButton"));
    game.Step(1);
    const auto [lo, hi] = Box("/Main Canvas/settingsPopupController");
    EXPECT_NEAR(hi.x - lo.x, 1080, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 1920 * 0.95f, 1e-2f); // as on the reference screen
    EXPECT_NEAR(lo.y, 0, 1e-3f);
    ASSERT_TRUE(game.Click("/Main Canvas/settingsPopupController/card/closeButton"));
    game.Step(1);

    ASSERT_TRUE(game.Click("/Main Canvas/playButtonObject"));
    game.Step(2.3 + 2.7 + 0.5);
    const auto [cardLo, cardHi] = Box(e2e::kCard);
    const Vec2 size = cardHi - cardLo;
    // The front card's box of the reference layout, in the middle of the taller screen.
    ViewObject& card = Find(e2e::kCard);
    const Vec2 fraction = card.Rect().anchorMax - card.Rect().anchorMin;
    EXPECT_NEAR(size.x, fraction.x * 1080 * card.Rect().scale.x, 0.5f);
    EXPECT_NEAR(size.y, fraction.y * 1920 * card.Rect().scale.y, 0.5f);
    EXPECT_NEAR((cardLo.y + cardHi.y) / 2 - screen.safe.bottom,
                ((card.Rect().anchorMin.y + card.Rect().anchorMax.y) / 2 * 1920 +
                 (screen.size.y - screen.safe.top - screen.safe.bottom - 1920) / 2),
                1);
}

TEST_F(ComposedScreen, APhoneOnItsSideHoldsTheGameUnderTheHintAndGoesOnWhenUpright) {
    game.PassOpening();
    ASSERT_TRUE(game.Click("/Main Canvas/playButtonObject"));
    game.Step(2.3 + 2.7 + 1.0); // the quiz is on, its countdown running
    auto& engine = game.Session().Platform().GetEngine();
    const double before = engine.GameTime();

    auto& scene = game.Session().Platform().GetScene();
    scene.SetScreen(ScreenArea::Fit(844, 390, kReference, {0, 47, 21, 47}, true));
    game.Step(1.0 / 60);
    EXPECT_TRUE(game.IsShown("/Sideways Notice/notice"));
    EXPECT_TRUE(engine.GameTimeHeld());
    const double held = engine.GameTime();
    game.Step(30);
    EXPECT_DOUBLE_EQ(engine.GameTime(), held);
    EXPECT_TRUE(game.IsShown(e2e::kCard)); // the quiz waits beneath, untouched

    scene.SetScreen(ScreenArea::Fit(390, 844, kReference, {47, 0, 34, 0}, false));
    game.Step(1.0 / 60);
    EXPECT_FALSE(game.IsShown("/Sideways Notice/notice"));
    EXPECT_FALSE(engine.GameTimeHeld());
    game.Step(1);
    // Only the upright frames counted (the frame in which the phone turns runs, as a frame does
    // that starts before a hold).
    EXPECT_NEAR(engine.GameTime() - before, 1 + 1.0 / 60, 1e-6);
}

} // namespace
