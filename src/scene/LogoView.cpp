#include "scene/LogoView.h"

#include "scene/Art.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

namespace {

// A part placed by its anchor alone, so that anchored position (0, 0) is where it rests.
ViewObject& Part(ViewObject& logo, const char* name, float anchorY, platform::Vec2 size) {
    return Ui::Node(logo, name, {0.5f, anchorY}, {0, 0}, size);
}

} // namespace

QuizLogo& LogoView::Build(ViewObject& parent, platform::Vec2 anchor, platform::Vec2 pos) {
    // Built detached and attached last, so the logo's creation step sees its parts.
    auto root = ViewObject::Create("logo");
    auto& r = root->Rect();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = kSize;
    Ui::AddFade(*root, 0);

    ViewObject& top = Part(*root, "topLogo", 0.80f, {900, 170});
    ViewObject& topShadow = Ui::Stretch(top, "shadow");
    topShadow.Rect().anchoredPosition = {0, -8};
    Ui::AddLabel(topShadow, "QUIZ", 170, Theme::Navy, true);
    ViewObject& topText = Ui::Stretch(top, "text");
    Ui::AddLabel(topText, "QUIZ", 170, Theme::White, true);

    ViewObject& middle = Part(*root, "middleLogo", 0.50f, {420, 84});
    Ui::AddImage(middle, Art::Panel, Theme::Pink).sliceBorder = 42;
    for (int i = 0; i < 3; ++i) {
        const float side = i == 1 ? 64.f : 48.f;
        ViewObject& star = Ui::Node(middle, "star", {0.5f, 0.5f}, {(i - 1) * 96.f, 0}, {side, side});
        Ui::AddImage(star, Art::Star, Theme::Sun).preserveAspect = true;
    }

    ViewObject& bottom = Part(*root, "bottomLogo", 0.20f, {900, 150});
    ViewObject& bottomShadow = Ui::Stretch(bottom, "shadow");
    bottomShadow.Rect().anchoredPosition = {0, -8};
    Ui::AddLabel(bottomShadow, "STAGE", 140, Theme::Navy, true);
    ViewObject& bottomText = Ui::Stretch(bottom, "text");
    Ui::AddLabel(bottomText, "STAGE", 140, Theme::Pink, true);

    auto& logo = root->AddComponent<QuizLogo>();
    logo.topLogo = &top;
    logo.middleLogo = &middle;
    logo.bottomLogo = &bottom;
    parent.Adopt(std::move(root));
    return logo;
}
