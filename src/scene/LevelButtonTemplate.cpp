#include "scene/LevelButtonTemplate.h"

#include <string>

#include "menu/LevelButton.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Label;
using platform::Ref;
using platform::ViewObject;

namespace {

constexpr float kCorner = 56;

// A rounded tile with its drop shadow.
ViewObject& Face(ViewObject& root, const char* name, Color fill) {
    ViewObject& face = Ui::Stretch(root, name);
    ViewObject& shadow = Ui::Stretch(face, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kCorner;
    ViewObject& tile = Ui::Stretch(face, "tile");
    Ui::AddImage(tile, Art::Panel, fill).sliceBorder = kCorner;
    return face;
}

Label& Caption(ViewObject& face, const char* text, float y, Color ink) {
    ViewObject& o = Ui::Node(face, "caption", {0.5f, 0.5f}, {0, y}, {240, 50});
    auto& label = Ui::AddLabel(o, text, Theme::SmallSize - 6, ink, true);
    label.wrap = false;
    return label;
}

Label& Number(ViewObject& face, float y, float size, Color ink) {
    ViewObject& o = Ui::Node(face, "levelIndexText", {0.5f, 0.5f}, {0, y}, {250, 150});
    auto& label = Ui::AddLabel(o, "1", size, ink, true);
    label.wrap = false;
    label.minFontSize = size / 2; // a list of tens of thousands of stages has numbers of five digits
    return label;
}

} // namespace

platform::Template LevelButtonTemplate::Make() {
    return platform::Template([] {
        auto root = ViewObject::Create("Level Button");
        root->Rect().sizeDelta = {Width, Height};
        auto& button = root->AddComponent<LevelButton>();
        Ref<LevelButton> self(button);

        // Normal: the next stage to play, white with a pink rim.
        ViewObject& normal = Face(*root, "normalButton", Theme::White);
        ViewObject& rim = Ui::Stretch(normal, "rim");
        Ui::AddImage(rim, Art::PanelOutline, Theme::Pink).sliceBorder = kCorner;
        Caption(normal, Texts::Current().stageWord, 80, Theme::Pink);
        Label& normalNumber = Number(normal, -20, 130, Theme::Pink);
        Ui::AddButton(normal, "LevelButton.OnClickNormalButton()", [self] {
            if (self) self->OnClickNormalButton();
        });

        // Cleared: pink, a check badge, and a hint that it opens the review.
        ViewObject& clear = Face(*root, "clearButton", Theme::Pink);
        Caption(clear, Texts::Current().stageWord, 95, Theme::White.WithAlpha(0.8f));
        Label& clearNumber = Number(clear, 5, 130, Theme::White);
        ViewObject& review = Ui::Node(clear, "review", {0.5f, 0}, {0, 52}, {210, 54});
        Ui::AddImage(review, Art::Panel, Theme::White.WithAlpha(0.22f)).sliceBorder = 27;
        ViewObject& reviewText = Ui::Stretch(review, "text");
        Ui::AddLabel(reviewText, Texts::Current().review, Theme::SmallSize - 10, Theme::White, true).wrap =
            false;
        ViewObject& badge = Ui::Node(clear, "badge", {1, 1}, {-44, -44}, {64, 64});
        Ui::AddImage(badge, Art::Circle, Theme::Mint);
        ViewObject& check = Ui::Node(badge, "icon", {0.5f, 0.5f}, {0, 0}, {38, 38});
        Ui::AddImage(check, Art::IconCheck, Theme::White);
        Ui::AddButton(clear, "LevelButton.OnClickClearButton()", [self] {
            if (self) self->OnClickClearButton();
        });

        // Locked: dark, a padlock and the number in muted ink. It takes touches but has no action.
        ViewObject& lock = Face(*root, "lockButton", Theme::DarkBlue);
        if (auto* tile = lock.Find("tile")->GetComponent<platform::Image>()) tile->raycastTarget = true;
        ViewObject& padlock = Ui::Node(lock, "icon", {0.5f, 0.5f}, {0, 40}, {96, 96});
        Ui::AddImage(padlock, Art::IconLock, Theme::Muted).preserveAspect = true;
        Label& lockNumber = Number(lock, -80, 64, Theme::Muted);
        lockNumber.Owner().Rect().sizeDelta = {250, 80};

        button.normalButton = &normal;
        button.clearButton = &clear;
        button.lockButton = &lock;
        button.levelIndexTexts = {&normalNumber, &clearNumber, &lockNumber};
        button.SetType(LevelButton::LevelButtonType::LOCK);
        return root;
    });
}
