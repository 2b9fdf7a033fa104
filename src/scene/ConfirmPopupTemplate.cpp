#include "scene/ConfirmPopupTemplate.h"

#include <string>

#include "menu/ConfirmPopupController.h"
#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/ButtonPairLayout.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr Vec2 kButtonSize{340, 136};
constexpr float kButtonY = 110;
constexpr float kButtonGap = 200; // from the panel's middle to each button's middle

ViewObject& PopupButton(ViewObject& panel, const std::string& name, float x, Color fill,
                        const std::string& icon, const std::string& caption, Color ink) {
    ViewObject& button = Ui::Node(panel, name, {0.5f, 0}, {x, kButtonY}, kButtonSize);
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 60;
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Panel, fill).sliceBorder = 60;
    ViewObject& mark = Ui::Node(button, "icon", {0, 0.5f}, {72, 0}, {56, 56});
    Ui::AddImage(mark, icon, ink);
    ViewObject& text = Ui::Stretch(button, "text");
    text.Rect().anchoredPosition = {28, 0};
    text.Rect().sizeDelta = {-56, 0};
    Ui::AddLabel(text, caption, Theme::SmallSize + 4, ink, true);
    return button;
}

} // namespace

platform::Template ConfirmPopupTemplate::Make() {
    return platform::Template([] {
        const Texts& t = Texts::Current();
        auto root = ViewObject::Create("Confirm Popup");
        root->Rect().Stretch();
        Ui::AddFade(*root, 0);
        root->AddComponent<platform::SoundSource>();
        auto& popup = root->AddComponent<ConfirmPopupController>();
        popup.popupSFX = Art::ConfirmShow;
        popup.buttonSFX = Art::Click;
        platform::Ref<ConfirmPopupController> controller(popup);

        ViewObject& backdrop = Ui::Stretch(*root, "backdrop");
        Ui::AddImage(backdrop, "", Theme::Backdrop).raycastTarget = true;

        ViewObject& panelShadow = Ui::Node(*root, "panelShadow", {0.5f, 0.5f}, {0, -20}, {920, 640});
        Ui::AddImage(panelShadow, Art::Panel, Theme::Shadow).sliceBorder = 72;
        ViewObject& panel = Ui::Node(*root, "panel", {0.5f, 0.5f}, {0, 0}, {920, 640});
        Ui::AddImage(panel, Art::Panel, Theme::White).sliceBorder = 72;
        ViewObject& accent = Ui::Node(panel, "accent", {0.5f, 1}, {0, -44}, {120, 12});
        Ui::AddImage(accent, Art::Panel, Theme::Pink).sliceBorder = 6;

        ViewObject& message = Ui::Stretch(panel, "messageText", {0, 0}, {1, 1});
        message.Rect().anchoredPosition = {0, 70};
        message.Rect().sizeDelta = {-120, -300};
        auto& messageLabel = Ui::AddLabel(message, "", Theme::SmallSize + 4, Theme::DarkBlue, true);
        messageLabel.wrap = true;
        popup.messageText = &messageLabel;

        ViewObject& confirm =
            PopupButton(panel, "confirmButton", kButtonGap, Theme::Pink, Art::IconCheck, t.ok, Theme::White);
        Ui::AddButton(confirm, "ConfirmPopupController.OnClickConfirm()", [controller] {
            if (controller) controller->OnClickConfirm();
        }).role = platform::Button::Role::MainAction;

        ViewObject& cancel = PopupButton(panel, "cancelButton", -kButtonGap, Theme::LightGrey, Art::IconClose,
                                         t.cancel, Theme::DarkBlue);
        popup.cancelButton = &Ui::AddButton(cancel, "ConfirmPopupController.OnClickCancel()", [controller] {
            if (controller) controller->OnClickCancel();
        });
        auto& pair = cancel.AddComponent<ButtonPairLayout>();
        pair.partner = &confirm;
        pair.partnerPaired = {kButtonGap, kButtonY};
        pair.partnerAlone = {0, kButtonY};
        return root;
    });
}
