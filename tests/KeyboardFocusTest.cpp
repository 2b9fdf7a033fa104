/*
 * Drives keyboard focus over buttons in a headless scene: Move walks through them, Press clicks
 * the focused one, and Update drops a focus that no longer holds. The focus object gets the engine
 * with every call and keeps only its own position between calls, so two of them can walk one scene
 * independently. Clicks are recorded by name, which shows what was really pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyboardFocus.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using platform::Button;
using platform::ViewObject;

namespace {

// One canvas with a focus object and a click record. The click handlers keep this object's
// address, so it must stay where it was built.
struct FocusScreen {
    platform::HeadlessPlatform hp;
    ViewObject* root = nullptr;
    KeyboardFocus focus;
    std::vector<std::string> clicks;

    FocusScreen() {
        auto r = ViewObject::Create("Main Canvas");
        r->Rect().Stretch();
        root = &hp.GetScene().AddRoot(std::move(r));
    }
    // Places a 200 by 100 button at an offset from its anchor; larger y is higher up.
    Button& Add(const std::string& name, float x, float y) {
        ViewObject& o = root->AddChild(name);
        o.Rect().anchoredPosition = {x, y};
        o.Rect().sizeDelta = {200, 100};
        auto& b = o.AddComponent<Button>();
        b.AddOnClick("press", [this, name] { clicks.push_back(name); });
        return b;
    }
    std::string Focused() const { return focus.Focused() ? focus.Focused()->Name() : "-"; }
    // Null until the first successful Move has made the ring.
    ViewObject* Ring() { return hp.GetScene().Find(std::string("/") + KeyboardFocus::kRingName); }
};

} // namespace

TEST(KeyboardFocus, TabAndShiftTabGoRoundTheButtonsInReadingOrder) {
    FocusScreen s;
    // Added out of order on purpose: "play" is highest and comes first, then the lower row from
    // left to right, with "levels" at -300 before "settings" at 300.
    s.Add("settings", 300, -700);
    s.Add("play", 0, 0);
    s.Add("levels", -300, -700);
    const struct {
        bool back;
        const char* focused;
    } keys[] = {{false, "play"}, {false, "levels"},  {false, "settings"},
                {false, "play"}, {true, "settings"}, {true, "levels"}};
    for (const auto& k : keys) {
        s.focus.Move(s.hp.GetEngine(), k.back);
        EXPECT_EQ(s.Focused(), k.focused);
    }
    KeyboardFocus fresh;
    fresh.Move(s.hp.GetEngine(), true); // Shift+Tab first: the last one
    EXPECT_EQ(fresh.Focused()->Name(), "settings");
}

TEST(KeyboardFocus, EnterPressesTheFocusedButtonAndTheRingFollowsIt) {
    FocusScreen s;
    Button& play = s.Add("play", 0, 0);
    s.Add("levels", -300, -700);
    EXPECT_FALSE(s.focus.Press(s.hp.GetEngine())); // nothing focused: the key is the screen's
    EXPECT_EQ(s.Ring(), nullptr);                  // no ring before the first Tab

    s.focus.Move(s.hp.GetEngine(), false);
    ASSERT_NE(s.Ring(), nullptr);
    const auto ring = s.Ring()->Resolve();
    const auto button = play.Owner().Resolve();
    // The ring stands out of the button by its margin on every side.
    EXPECT_LT(ring.toScreen.Apply(ring.min).x, button.toScreen.Apply(button.min).x);
    EXPECT_GT(ring.toScreen.Apply(ring.min + ring.size).y, button.toScreen.Apply(button.min + button.size).y);
    // The width grows by 28 in total, which is 14 on each side.
    EXPECT_NEAR(ring.size.x - button.size.x, 28, 0.01f);
    EXPECT_TRUE(s.focus.Press(s.hp.GetEngine()));
    EXPECT_EQ(s.clicks, std::vector<std::string>{"play"});

    // A disabled button keeps the focus but is not clicked; a hidden one loses it and the ring.
    play.interactable = false;
    // True although nothing was clicked: the focused button uses up the key, so it does not fall
    // through to the screen.
    EXPECT_TRUE(s.focus.Press(s.hp.GetEngine()));
    EXPECT_EQ(s.clicks, std::vector<std::string>{"play"});
    play.Owner().SetActive(false);
    // Hiding a button does not notify the focus; it notices on Update. The ring object is then
    // deactivated, not removed.
    s.focus.Update(s.hp.GetEngine());
    EXPECT_EQ(s.Focused(), "-");
    EXPECT_FALSE(s.Ring()->ActiveSelf());
    EXPECT_FALSE(s.focus.Press(s.hp.GetEngine()));
}

TEST(KeyboardFocus, AButtonUnderACoverCannotTakeTheFocus) {
    FocusScreen s;
    s.Add("play", 0, 0);
    // Added after the button, so it lies in front and takes the raycast over the whole canvas.
    ViewObject& cover = s.root->AddChild("dimPanel");
    cover.Rect().Stretch();
    cover.AddComponent<platform::Image>().raycastTarget = true;
    s.focus.Move(s.hp.GetEngine(), false);
    EXPECT_EQ(s.Focused(), "-");
}
