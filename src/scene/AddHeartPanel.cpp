#include "scene/AddHeartPanel.h"

#include "hearts/AddHeartPanelController.h"
#include "hearts/Heart.h"
#include "scene/Art.h"
#include "scene/HeartDisplay.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

AddHeartPanelController& AddHeartPanel::Build(ViewObject& parent, const std::string& name) {
    auto root = ViewObject::Create(name);
    root->Rect().Stretch();
    auto& backdrop = Ui::AddImage(*root, "", Theme::Backdrop);
    backdrop.raycastTarget = true; // nothing beneath can be pressed while it shows
    Ui::AddFade(*root);

    ViewObject& glow = Ui::Node(*root, "glow", {0.5f, 0.5f}, {0, 40}, {1000, 1000});
    Ui::AddImage(glow, Art::Glow, Theme::Pink.WithAlpha(0.35f));

    ViewObject& card = Ui::Node(*root, "card", {0.5f, 0.5f}, {0, 0}, {760, 600});
    auto& cardImage = Ui::AddImage(card, Art::Panel, Theme::DarkBlue);
    cardImage.sliceBorder = 48;

    ViewObject& badge = Ui::Node(card, "heartBadge", {0.5f, 1}, {0, -130}, {150, 138});
    auto& badgeImage = Ui::AddImage(badge, Art::Heart, Theme::Pink);
    badgeImage.preserveAspect = true;

    ViewObject& title = Ui::Node(card, "titleText", {0.5f, 1}, {0, -250}, {680, 90});
    Ui::AddLabel(title, Texts::Current().heartsRefilled, Theme::HeadingSize, Theme::White, true);

    ViewObject& message = Ui::Node(card, "messageText", {0.5f, 1}, {0, -320}, {680, 60});
    Ui::AddLabel(message, Texts::Current().heartsEarned, Theme::SmallSize, Theme::MutedOnDarkBlue);

    // A darker slot sets the counter off against the card.
    ViewObject& slot = Ui::Node(card, "heartSlot", {0.5f, 0}, {0, 100}, {420, 140});
    auto& slotImage = Ui::AddImage(slot, Art::Panel, Theme::Navy);
    slotImage.sliceBorder = 40;

    Heart& heart = HeartDisplay::Build(card, "heart", {0.5f, 0}, {0, 120});

    auto& controller = root->AddComponent<AddHeartPanelController>();
    controller.heart = &heart;

    parent.Adopt(std::move(root));
    return controller;
}
