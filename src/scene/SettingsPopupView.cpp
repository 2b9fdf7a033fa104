/*
 * Builds the popup from the top down in a detached frame: two switch rows, a column of link
 * buttons, then a footer. The helpers only lay out parts; Build joins them to the controller,
 * storing the switches and URLs in its fields and leading each link button to one of its methods.
 * The frame joins the parent at the very end, when all of this is in place.
 */
#include "scene/SettingsPopupView.h"

#include <string>
#include <utility>

#include "menu/SettingsPopupController.h"
#include "scene/Art.h"
#include "scene/Links.h"
#include "scene/PopupView.h"
#include "scene/SwitchView.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Ref;
using platform::ViewObject;

namespace {

constexpr float kRowHeight = 150;
constexpr float kLinkHeight = 132;
// Distance from one link button to the next; with a height of 132 it leaves a gap of 28.
constexpr float kLinkStep = 160;

// The pivot at the left middle makes x = 24 the heading's left edge. `y` is measured from the top
// of the body, hence the negative values passed in.
ViewObject& Heading(ViewObject& body, const char* name, const char* text, float y) {
    ViewObject& o = Ui::Node(body, name, {0, 1}, {24, y}, {700, 60});
    o.Rect().pivot = {0, 0.5f};
    auto& label = Ui::AddLabel(o, text, Theme::SmallSize, Theme::SoftInk, true);
    label.hAlign = platform::Label::HAlign::Left;
    return o;
}

// A white row with an icon and a caption on the left; the switch goes on its right.
ViewObject& SwitchRow(ViewObject& body, const char* name, const char* icon, const char* caption, float y) {
    ViewObject& row = Ui::Node(body, name, {0.5f, 1}, {0, y}, {0, kRowHeight});
    // Ui::Node pins the row to one point; spreading the anchors from 0 to 1 turns its width of 0
    // into the full width of the body, while the height stays 150.
    row.Rect().anchorMin = {0, 1};
    row.Rect().anchorMax = {1, 1};
    Ui::AddImage(row, Art::Panel, Theme::White).sliceBorder = 48;
    ViewObject& badge = Ui::Node(row, "badge", {0, 0.5f}, {84, 0}, {92, 92});
    Ui::AddImage(badge, Art::Circle, Theme::DarkBlue);
    ViewObject& mark = Ui::Node(badge, "icon", {0.5f, 0.5f}, {0, 0}, {52, 52});
    Ui::AddImage(mark, icon, Theme::White).preserveAspect = true;
    ViewObject& text = Ui::Node(row, "caption", {0, 0.5f}, {160, 0}, {500, 80});
    text.Rect().pivot = {0, 0.5f};
    auto& label = Ui::AddLabel(text, caption, Theme::BodySize - 6, Theme::DarkBlue, true);
    label.hAlign = platform::Label::HAlign::Left;
    return row;
}

// `handler` is the call in words and `run` the call itself; both must be given for the same
// method, since nothing here ties them together.
ViewObject& LinkButton(ViewObject& body, const char* name, const char* icon, const std::string& caption,
                       float y, const std::string& handler, std::function<void()> run) {
    ViewObject& button = Ui::Node(body, name, {0.5f, 1}, {0, y}, {0, kLinkHeight});
    button.Rect().anchorMin = {0, 1};
    button.Rect().anchorMax = {1, 1};
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -8};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kLinkHeight / 2;
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Panel, Theme::DarkBlue).sliceBorder = kLinkHeight / 2;
    ViewObject& mark = Ui::Node(button, "icon", {0, 0.5f}, {80, 0}, {56, 56});
    Ui::AddImage(mark, icon, Theme::Pink).preserveAspect = true;
    ViewObject& text = Ui::Stretch(button, "text");
    Ui::AddLabel(text, caption, Theme::SmallSize + 2, Theme::White, true);
    ViewObject& arrow = Ui::Node(button, "arrow", {1, 0.5f}, {-70, 0}, {44, 44});
    Ui::AddImage(arrow, Art::IconArrowRight, Theme::Muted).preserveAspect = true;
    Ui::AddButton(button, handler, std::move(run));
    return button;
}

} // namespace

SettingsPopupController& SettingsPopupView::Build(ViewObject& parent, std::function<void()> onClose) {
    const Texts& t = Texts::Current();
    auto frame = PopupView::Create("settingsPopupController", t.settingsTitle,
                                   "MainCanvasController.HideModalPanel()", std::move(onClose));
    auto& popup = frame.root->AddComponent<SettingsPopupController>();
    PopupView::SetSounds(popup);
    Ref<SettingsPopupController> self(popup);
    ViewObject& body = *frame.body;

    Heading(body, "soundHeading", t.sound, -30);
    ViewObject& fxRow = SwitchRow(body, "fxRow", Art::IconSound, t.effects, -140);
    popup.fxSwitch = &SwitchView::Build(fxRow, "fxSwitch", {1, 0.5f}, {-120, 0});
    // Relies on SwitchView::Build putting a Button on the switch's own object, as the pointer is
    // used straight away. The name is needed because the switch itself carries no text.
    popup.fxSwitch->Owner().GetComponent<platform::Button>()->accessibleName = Texts::Current().spokenEffects;
    // One row height and a gap of 24 below the effects row: -140 - 150 - 24 = -314.
    ViewObject& bgmRow = SwitchRow(body, "bgmRow", Art::IconMusic, t.music, -140 - kRowHeight - 24);
    popup.bgmSwitch = &SwitchView::Build(bgmRow, "bgmSwitch", {1, 0.5f}, {-120, 0});
    popup.bgmSwitch->Owner().GetComponent<platform::Button>()->accessibleName = Texts::Current().spokenMusic;

    ViewObject& linkHeading = Heading(body, "linkHeading", t.joinUs, -480);
    // One entry of the table below. `run` and `field` are pointers to members, so a single loop
    // can fill each URL field and bind each method.
    struct Link {
        const char* name;
        const char* icon;
        const char* caption;
        const char* handler;
        void (SettingsPopupController::*run)();
        const char* url;
        std::string SettingsPopupController::*field;
    };
    const Link links[] = {
        {"rateGameButton", Art::IconStar, t.rateGame, "SettingsPopupController.OnClickRateGame()",
         &SettingsPopupController::OnClickRateGame, Links::RateGame, &SettingsPopupController::rateGameURL},
        {"cafeButton", Art::IconLink, t.visitCafe, "SettingsPopupController.OnClickVisitCafe()",
         &SettingsPopupController::OnClickVisitCafe, Links::Cafe, &SettingsPopupController::cafeURL},
        {"instagramButton", Art::IconLink, t.instagram, "SettingsPopupController.OnClickVisitInstagram()",
         &SettingsPopupController::OnClickVisitInstagram, Links::Instagram,
         &SettingsPopupController::instagramURL},
        {"facebookButton", Art::IconLink, t.facebook, "SettingsPopupController.OnClickVisitFacebook()",
         &SettingsPopupController::OnClickVisitFacebook, Links::Facebook,
         &SettingsPopupController::facebookURL},
        {"homepageButton", Art::IconLink, t.homepage, "SettingsPopupController.OnClickVisitHomepage()",
         &SettingsPopupController::OnClickVisitHomepage, Links::Homepage,
         &SettingsPopupController::homepageURL},
    };
    // A link without an address has no button; the others close up.
    float y = -590;
    bool any = false;
    for (const Link& link : links) {
        // The field is set before the test, so the controller holds an empty URL for a skipped
        // link, and the test is made on the very string it keeps.
        popup.*link.field = link.url;
        if ((popup.*link.field).empty()) continue;
        any = true;
        // Copies `run`, as the table ends with this function, and holds the popup by Ref, as a
        // press may come when it is gone.
        LinkButton(body, link.name, link.icon, link.caption, y, link.handler, [self, run = link.run] {
            if (auto* p = self.Get()) (p->*run)();
        });
        // Moves down only after a button was made: if just the second link is skipped, the third
        // takes its place at -750.
        y -= kLinkStep;
    }
    linkHeading.SetActive(any);

    ViewObject& footer = Ui::Node(body, "footer", {0.5f, 0}, {0, 10}, {800, 50});
    Ui::AddLabel(footer, "QUIZ STAGE", Theme::SmallSize - 8, Theme::SoftInk, true);

    // Ownership moves to the parent; `popup` lives inside the moved tree, so the reference
    // returned stays valid as long as that tree does.
    parent.Adopt(std::move(frame.root));
    return popup;
}
