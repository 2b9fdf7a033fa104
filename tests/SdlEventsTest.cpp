#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// Events into a real window on SDL's dummy video driver (no display needed).
class SdlEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::string error;
        window_ = SdlWindow::Create("test", 540, 960, resources_, "", &error);
        ASSERT_TRUE(window_) << error;
        SDL_GetWindowSize(window_->Handle(), &w_, &h_);
        events_ = std::make_unique<SdlEvents>(hp_.GetEngine(), *window_);

        // A button in the top left quarter of the layout.
        auto b = ViewObject::Create("button");
        b->Rect().anchorMin = {0, 0.5f};
        b->Rect().anchorMax = {0.5f, 1};
        b->Rect().sizeDelta = {0, 0};
        b->AddComponent<Image>().raycastTarget = true;
        b->AddComponent<Button>().AddOnClick("Test.Click()", [this] { ++clicks_; });
        hp_.GetScene().AddRoot(b);
    }
    void TearDown() override {
        events_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Mouse(Uint32 type, float fx, float fy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(fx * w_);
        e.button.y = static_cast<int>(fy * h_);
        return events_->Handle(e);
    }
    bool Finger(Uint32 type, float fx, float fy, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        return events_->Handle(e);
    }

    HeadlessPlatform hp_;
    FileResources resources_{"/nonexistent"};
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlEvents> events_;
    int w_ = 0, h_ = 0;
    int clicks_ = 0;
};

TEST_F(SdlEventsTest, WindowPointsMapThroughTheLetterboxWithYUp) {
    const Vec2 topLeft = window_->WindowToLayout(0, 0);
    EXPECT_NEAR(topLeft.x, 0, 3);
    EXPECT_NEAR(topLeft.y, 1920, 3);
    const Vec2 centre = window_->NormalizedToLayout(0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 540, 3);
    EXPECT_NEAR(centre.y, 960, 3);
}

TEST_F(SdlEventsTest, PressAndReleaseClickWhatLiesUnderThePointer) {
    struct Case {
        const char* what;
        std::vector<std::pair<Uint32, float>> steps; // event type, x (y is a quarter down)
        bool finger;
        int clicks;
    };
    const Case cases[] = {
        {"mouse over the button", {{SDL_MOUSEBUTTONDOWN, 0.25f}, {SDL_MOUSEBUTTONUP, 0.25f}}, false, 1},
        {"mouse released off the button",
         {{SDL_MOUSEBUTTONDOWN, 0.25f}, {SDL_MOUSEBUTTONUP, 0.75f}},
         false,
         0},
        {"mouse pressed beside it", {{SDL_MOUSEBUTTONDOWN, 0.75f}, {SDL_MOUSEBUTTONUP, 0.25f}}, false, 0},
        {"finger over the button", {{SDL_FINGERDOWN, 0.25f}, {SDL_FINGERUP, 0.25f}}, true, 1},
    };
    for (const auto& c : cases) {
        clicks_ = 0;
        for (const auto& [type, x] : c.steps)
            EXPECT_TRUE(c.finger ? Finger(type, x, 0.25f) : Mouse(type, x, 0.25f));
        EXPECT_EQ(clicks_, c.clicks) << c.what;
    }
    // SDL's mouse copies of touches are not a second pointer.
    clicks_ = 0;
    Mouse(SDL_MOUSEBUTTONDOWN, 0.25f, 0.25f, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONUP, 0.25f, 0.25f, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(SdlEventsTest, BackKeysAppStateAndClosing) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    events_->Handle(key);
    hp_.RunFrames(1);
    EXPECT_TRUE(hp_.GetEngine().BackKeyDown());
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    key.key.repeat = 1; // a held key is pressed once
    events_->Handle(key);
    hp_.RunFrames(1);
    EXPECT_FALSE(hp_.GetEngine().BackKeyDown());

    std::vector<AppStateNotifier::State> seen;
    hp_.GetEngine().AppState().Subscribe([&](AppStateNotifier::State s) { seen.push_back(s); });
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    for (Uint8 ev : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_RESTORED}) {
        win.window.event = ev;
        events_->Handle(win);
    }
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    events_->Handle(app);
    app.type = SDL_APP_DIDENTERFOREGROUND;
    events_->Handle(app);
    using S = AppStateNotifier::State;
    EXPECT_EQ(seen, (std::vector<S>{S::Background, S::Foreground, S::Background, S::Foreground}));

    win.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(events_->Handle(win));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(events_->Handle(quit));
}

// A minimised window holds the game's time while the desktop loop steps it at 20 Hz.
TEST_F(SdlEventsTest, AMinimisedWindowHoldsTheGameTime) {
    int calls = 0;
    Tweens::DelayedCall(*hp_.GetScene().Find("/button"), 1.0, [&] { ++calls; });
    hp_.RunFor(0.5);
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_MINIMIZED;
    events_->Handle(win);
    EXPECT_TRUE(hp_.GetEngine().GameTimeHeld());
    for (int i = 0; i < 20 * 11; ++i)
        hp_.Step(1.0 / 20);
    EXPECT_EQ(calls, 0);
    win.window.event = SDL_WINDOWEVENT_RESTORED;
    events_->Handle(win);
    EXPECT_FALSE(hp_.GetEngine().GameTimeHeld());
    hp_.RunFor(0.48);
    EXPECT_EQ(calls, 0);
    hp_.RunFor(0.04);
    EXPECT_EQ(calls, 1);
}

// The wheel (or a touchpad's two-finger scroll) moves the scroll view under the mouse.
TEST_F(SdlEventsTest, TheWheelScrollsTheListUnderTheMouse) {
    auto view = ViewObject::Create("list");
    view->Rect().anchorMin = {0, 0};
    view->Rect().anchorMax = {1, 0.5f};
    view->Rect().sizeDelta = {0, 0};
    auto& scroll = view->AddComponent<ScrollView>();
    ViewObject& content = view->AddChild("content");
    content.Rect().anchorMin = {0, 1};
    content.Rect().anchorMax = {1, 1};
    content.Rect().pivot = {0.5f, 1};
    content.Rect().sizeDelta = {0, 3000};
    scroll.content = &content;
    hp_.GetScene().AddRoot(std::move(view));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    wheel.wheel.preciseY = -2;
#endif
    Mouse(SDL_MOUSEMOTION, 0.5f, 0.25f); // over the button: nothing to scroll
    events_->Handle(wheel);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0);
    Mouse(SDL_MOUSEMOTION, 0.5f, 0.75f);
    events_->Handle(wheel);
    EXPECT_FLOAT_EQ(scroll.Offset(), 2 * InputRouter::kWheelStep);
    wheel.wheel.y = 1;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    wheel.wheel.preciseY = 0.5f; // a touchpad's part of a notch
#endif
    events_->Handle(wheel);
    EXPECT_GT(scroll.Offset(), 0);
    EXPECT_LT(scroll.Offset(), 2 * InputRouter::kWheelStep);
}

// A key held when the window opens, and a key's auto-repeat, press nothing; a fresh press does.
TEST_F(SdlEventsTest, HeldAndRepeatedKeysPressNothing) {
    Uint8 state[SDL_NUM_SCANCODES] = {};
    state[SDL_SCANCODE_ESCAPE] = 1;
    events_->IgnoreHeldKeys(state, SDL_NUM_SCANCODES);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    events_->Handle(key);
    hp_.RunFrames(1);
    EXPECT_FALSE(hp_.GetEngine().BackKeyDown());
    EXPECT_FALSE(events_->IsFreshKeyDown(key));
    key.key.repeat = 1;
    events_->Handle(key);
    hp_.RunFrames(1);
    EXPECT_FALSE(hp_.GetEngine().BackKeyDown());

    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    events_->Handle(up);
    key.key.repeat = 0;
    EXPECT_TRUE(events_->IsFreshKeyDown(key));
    events_->Handle(key);
    hp_.RunFrames(1);
    EXPECT_TRUE(hp_.GetEngine().BackKeyDown());
}

} // namespace
