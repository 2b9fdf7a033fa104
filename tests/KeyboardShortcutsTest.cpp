/*
 * Checks that shortcut keys find a button by its role and press it as a touch would. Press returns
 * whether a button took the key, and each button logs its name, so results and clicks can be
 * compared. Inactive, disabled or covered buttons must make the key come back unused.
 */
#include <gtest/gtest.h>

#include "app/KeyboardShortcuts.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using platform::Button;
using platform::ViewObject;
using Role = Button::Role;

namespace {

struct Screen {
    platform::HeadlessPlatform hp;
    std::vector<std::string> clicks;

    // Returns the object instead of the button, so that a test can also hide it. The label is the
    // same for every button, which leaves the role as the thing a key can match.
    ViewObject& AddButton(ViewObject& parent, const std::string& name, Role role, float y) {
        ViewObject& o = parent.AddChild(name);
        o.Rect().anchoredPosition = {0, y};
        o.Rect().sizeDelta = {200, 100};
        auto& b = o.AddComponent<Button>();
        b.role = role;
        b.AddOnClick("any label", [this, name] { clicks.push_back(name); });
        return o;
    }
};

} // namespace

TEST(KeyboardShortcuts, KeysPressTheirButtonsThroughTheInputPath) {
    Screen s;
    auto root = ViewObject::Create("Game Canvas");
    root->Rect().Stretch();
    ViewObject& three = root->AddChild("exampleButtonArea");
    three.Rect().Stretch();
    s.AddButton(three, "b0", Role::Answer1, -600);
    s.AddButton(three, "b1", Role::Answer2, -400);
    s.AddButton(three, "b2", Role::Answer3, -200);
    ViewObject& ox = root->AddChild("oxButtonArea");
    ox.Rect().Stretch();
    s.AddButton(ox, "o", Role::AnswerO, 200);
    s.AddButton(ox, "x", Role::AnswerX, 400);
    s.AddButton(*root, "plain", Role::None, 0);
    ViewObject& next = s.AddButton(*root, "nextButton", Role::MainAction, 600);
    s.hp.GetScene().AddRoot(root);

    // Both answer areas are in the scene, and which one is active decides what an answer key
    // means.
    ox.SetActive(false); // a three-choice quiz: O and X find nothing
    // Three matches Answer3 and presses "b2"; the areas count from zero, the keys from one.
    EXPECT_TRUE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::Three));
    EXPECT_FALSE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::O));
    ox.SetActive(true);
    three.SetActive(false);
    EXPECT_TRUE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::X));
    EXPECT_TRUE(
        KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::One)); // 1 answers O as well
    EXPECT_TRUE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::Enter));
    next.GetComponent<Button>()->interactable = false; // a disabled button is never pressed
    EXPECT_FALSE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::Enter));
    // Six presses, four clicks, in order: the two that returned false left no trace. "plain" has
    // no role, so no key reached it.
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"b2", "x", "o", "nextButton"}));
}

TEST(KeyboardShortcuts, ACoverTakesTheKeyLikeAFinger) {
    Screen s;
    auto root = ViewObject::Create("Main Canvas");
    root->Rect().Stretch();
    s.AddButton(*root, "playButtonObject", Role::MainAction, 0);
    // A later sibling is drawn in front, so the cover hides the button from the raycast.
    ViewObject& cover = root->AddChild("dimPanel");
    cover.Rect().Stretch();
    cover.AddComponent<platform::Image>().raycastTarget = true;
    s.hp.GetScene().AddRoot(root);

    EXPECT_FALSE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::Enter));
    // With the cover hidden, the same key works again, so it was the cover that blocked it and not
    // the button's state.
    cover.SetActive(false);
    EXPECT_TRUE(KeyboardShortcuts::Press(s.hp.GetEngine(), KeyboardShortcuts::Key::Enter));
    EXPECT_EQ(s.clicks.size(), 1u);
}
