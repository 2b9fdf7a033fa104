/*
 * Assembles the detached frame of a menu popup, from the touch-blocking root to the empty body,
 * and hands back the parts a caller fills or wires. The shared pointer in the returned Frame keeps
 * the tree alive; its other pointers do not own what they point to.
 */
#include "scene/PopupView.h"

#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

PopupView::Frame PopupView::Create(const std::string& name, const std::string& title,
                                   const std::string& closeHandler, std::function<void()> onClose) {
    Frame f;
    f.root = ViewObject::Create(name);
    auto& r = f.root->Rect();
    // The popup starts at the controller's hidden anchors, so it is off the screen until they are
    // moved.
    r.anchorMin = PopupController::kHiddenMin;
    r.anchorMax = PopupController::kHiddenMax;
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
    // A sheet of the reference shape on the screen's bottom edge: it keeps its proportions on a
    // taller or wider screen, and slides in from below the screen.
    r.area = platform::RectTransform::Area::Sheet;
    Ui::AddFade(*f.root);
    f.root->AddComponent<platform::SoundSource>();
    // Takes every touch over the popup, so nothing beneath an open popup can be pressed.
    Ui::AddImage(*f.root, "", Theme::White.WithAlpha(0)).raycastTarget = true;

    ViewObject& card = Ui::Stretch(*f.root, "card", {0, 0}, {1, 1}, 36);
    ViewObject& shadow = Ui::Stretch(card, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 64;
    ViewObject& face = Ui::Stretch(card, "face");
    Ui::AddImage(face, Art::Panel, Theme::LightGrey).sliceBorder = 64;
    f.card = &card;

    ViewObject& heading = Ui::Node(card, "title", {0.5f, 1}, {0, -120}, {760, 120});
    Ui::AddLabel(heading, title, Theme::HeadingSize, Theme::DarkBlue, true);
    ViewObject& bar = Ui::Node(card, "titleBar", {0.5f, 1}, {0, -196}, {120, 10});
    Ui::AddImage(bar, Art::Panel, Theme::Pink).sliceBorder = 5;

    ViewObject& close = Ui::Node(card, "closeButton", {1, 1}, {-100, -100}, {112, 112});
    Ui::AddImage(close, Art::Circle, Theme::DarkBlue);
    // The button shows a picture without text, so it needs a name to be read out.
    Ui::AddButton(close, closeHandler, std::move(onClose)).accessibleName = Texts::Current().spokenClose;
    ViewObject& icon = Ui::Node(close, "icon", {0.5f, 0.5f}, {0, 0}, {56, 56});
    Ui::AddImage(icon, Art::IconClose, Theme::White);
    f.closeButton = &close;

    ViewObject& body = Ui::Stretch(card, "body");
    // The body is 80 narrower and 280 shorter than the card, then moved down 100: that leaves 140
    // + 100 = 240 free at the top for the title and its bar, and 40 at the bottom.
    body.Rect().sizeDelta = {-80, -280};
    body.Rect().anchoredPosition = {0, -100};
    f.body = &body;
    return f;
}

void PopupView::SetSounds(PopupController& popup) {
    popup.openFX = Art::PopupOpen;
    popup.closeFX = Art::PopupClose;
}
