#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::AccessibilityTree;
using platform::Button;
using platform::ViewObject;
using Kind = AccessibilityTree::Item::Kind;

namespace {

// A screen of 1080x1920: objects placed by their centres, y up from the middle.
struct TreeScreen {
    platform::HeadlessPlatform hp;
    ViewObject* root = nullptr;

    TreeScreen() {
        auto r = ViewObject::Create("Game Canvas");
        r->Rect().Stretch();
        root = &hp.GetScene().AddRoot(std::move(r));
    }
    static ViewObject& Node(ViewObject& parent, const std::string& name, float x, float y, float w = 200,
                            float h = 100) {
        ViewObject& o = parent.AddChild(name);
        o.Rect().anchoredPosition = {x, y};
        o.Rect().sizeDelta = {w, h};
        return o;
    }
    static platform::Label& Text(ViewObject& o, const std::string& text) {
        auto& l = o.AddComponent<platform::Label>();
        l.text = text;
        return l;
    }
    Button& Pressable(const std::string& name, float x, float y, const std::string& caption = "") {
        ViewObject& o = Node(*root, name, x, y);
        if (!caption.empty()) Text(o.AddChild("text"), caption);
        return o.AddComponent<Button>();
    }
    // "b:name" for a button (with "!" when disabled), "t:text" for a text, in order.
    std::vector<std::string> Items() {
        std::vector<std::string> out;
        for (const auto& i : AccessibilityTree::Collect(hp.GetScene(), hp.GetEngine().Input()))
            out.push_back((i.kind == Kind::Button ? "b:" : "t:") + i.name + (i.disabled ? "!" : ""));
        return out;
    }
};

} // namespace

TEST(AccessibilityTree, ButtonsAreNamedByTheirOwnNameOrElseTheirLabels) {
    TreeScreen s;
    s.Pressable("oButton", -200, 0).accessibleName = "True";
    s.Pressable("retry", 0, -300, "Retry").accessibleName = "Retry for one heart"; // the name wins
    Button& tile = s.Pressable("tile", 0, -600, "STAGE");
    TreeScreen::Text(tile.Owner().AddChild("number"), "2");
    TreeScreen::Text(tile.Owner().AddChild("hidden"), "Locked").Owner().SetActive(false);
    s.Pressable("unnamed", 0, -800); // still reachable: called by its object's name
    // The labels in reading order, not in tree order: the letter left of the choice comes first.
    Button& choice = s.Pressable("choice", 0, 600, "");
    choice.Owner().Rect().sizeDelta = {800, 160};
    TreeScreen::Text(TreeScreen::Node(choice.Owner(), "buttonText", 60, 0, 600, 120), "8");
    TreeScreen::Text(TreeScreen::Node(choice.Owner(), "letter", -320, 0, 100, 100), "B");
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"b:B 8", "b:True", "b:Retry for one heart", "b:STAGE 2",
                                                   "b:unnamed"}));
}

TEST(AccessibilityTree, ReadingOrderIsRowsFromTheTopThenLeftToRight) {
    TreeScreen s;
    TreeScreen::Text(TreeScreen::Node(*s.root, "question", 0, 400, 800, 200), "Is the Sun a star?\nThink.");
    s.Pressable("x", 250, -100).accessibleName = "False";
    s.Pressable("o", -250, -90).accessibleName = "True"; // a little higher, same row
    s.Pressable("next", 0, -500, "Next");
    TreeScreen::Text(TreeScreen::Node(*s.root, "badge", -400, 800, 100, 80), "Quiz 1");
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"t:Quiz 1", "t:Is the Sun a star? Think.", "b:True",
                                                   "b:False", "b:Next"}));
}

TEST(AccessibilityTree, WhatIsCoveredOrCannotBeSeenIsLeftOutAndADisabledButtonIsMarked) {
    TreeScreen s;
    Button& play = s.Pressable("play", 0, 0, "Play");
    TreeScreen::Text(TreeScreen::Node(*s.root, "title", 0, 600), "Quiz Stage");
    Button& faded = s.Pressable("faded", 0, -400, "Levels");
    faded.Owner().AddComponent<platform::FadeGroup>().alpha = 0;
    // A button covered by another one: neither it nor its words are there.
    s.Pressable("beneath", 0, -700, "Quit");
    s.Pressable("above", 0, -700).accessibleName = "Retry";
    play.interactable = false;
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"t:Quiz Stage", "b:Play!", "b:Retry"}));

    // A full-screen cover that takes touches, with a popup on it: only the popup is left.
    ViewObject& cover = TreeScreen::Node(*s.root, "dimPanel", 0, 0, 1080, 1920);
    cover.AddComponent<platform::Image>().raycastTarget = true;
    TreeScreen::Text(TreeScreen::Node(cover, "message", 0, 200, 600, 100), "Retry?");
    s.Pressable("confirm", 0, -200, "OK").Owner().SetParent(cover);
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"t:Retry?", "b:OK"}));
}

TEST(AccessibilityTree, ASpokenFormWordsABareNumberAndATextOverItsShadowIsReadOnce) {
    TreeScreen s;
    TreeScreen::Text(TreeScreen::Node(*s.root, "heartText", 0, 0), "3").spokenAs = "Hearts: {0}";
    TreeScreen::Text(TreeScreen::Node(*s.root, "shadow", 0, 600, 400, 100), "QUIZ");
    TreeScreen::Text(TreeScreen::Node(*s.root, "face", 0, 606, 400, 100), "QUIZ");
    TreeScreen::Text(TreeScreen::Node(*s.root, "elsewhere", 0, -600, 400, 100), "QUIZ");
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"t:QUIZ", "t:Hearts: 3", "t:QUIZ"}));
}
