/*
 * Builds the banner in layers on a root that spans its parent's width: band, glow, then two
 * ribbons with their stars. Each ribbon is one object holding its shadow, word and stars, so
 * StageClear can move it whole through the pointer it gets. The root starts faded out.
 */
#include "scene/StageClearTemplate.h"

#include <string>

#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "stage/StageClear.h"

using platform::Color;
using platform::Vec2;
using platform::ViewObject;

namespace {

// A tilted ribbon with a drop shadow and a bold word on it.
ViewObject& Ribbon(ViewObject& parent, const std::string& name, Vec2 anchor, Color fill,
                   const std::string& word, Color wordColor, float tilt) {
    ViewObject& ribbon = Ui::Node(parent, name, anchor, {0, 0}, {820, 230});
    ribbon.Rect().rotation = tilt;
    ViewObject& shadow = Ui::Stretch(ribbon, "shadow");
    shadow.Rect().anchoredPosition = {10, -16};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 70;
    ViewObject& face = Ui::Stretch(ribbon, "face");
    Ui::AddImage(face, Art::Panel, fill).sliceBorder = 70;
    ViewObject& text = Ui::Stretch(ribbon, "text");
    Ui::AddLabel(text, word, 150, wordColor, true);
    return ribbon;
}

// `pos` is the offset from `anchor`, a corner of the ribbon in the calls below. As a child the
// star turns with its ribbon: -12 on a ribbon tilted by 4 ends up at -8.
void Star(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color,
          float rotation) {
    ViewObject& star = Ui::Node(parent, name, anchor, pos, {size, size});
    star.Rect().rotation = rotation;
    Ui::AddImage(star, Art::Star, color);
}

} // namespace

platform::Template StageClearTemplate::Make() {
    return platform::Template([] {
        const Texts& t = Texts::Current();
        auto root = ViewObject::Create("Stage Clear");
        root->Rect().anchorMin = {0, 0.5f};
        root->Rect().anchorMax = {1, 0.5f};
        // With anchors from 0 to 1 across and both at 0.5 in height, this means full width and a
        // fixed height of 760.
        root->Rect().sizeDelta = {0, 760};
        root->Rect().anchoredPosition = {0, 60};
        Ui::AddFade(*root, 0);
        root->AddComponent<platform::SoundSource>();
        auto& banner = root->AddComponent<StageClear>();
        banner.clearSFX = Art::StageClear;

        ViewObject& band = Ui::Stretch(*root, "band", {0, 0.12f}, {1, 0.88f});
        Ui::AddImage(band, "", Theme::Navy.WithAlpha(0.82f));
        // At 1300 the glow is taller than the root's 760 and reaches out above and below it.
        ViewObject& glow = Ui::Node(*root, "glow", {0.5f, 0.5f}, {0, 0}, {1300, 1300});
        Ui::AddImage(glow, Art::Glow, Theme::Sun.WithAlpha(0.45f));

        ViewObject& stage =
            Ribbon(*root, "stageObject", {0.5f, 0.64f}, Theme::Pink, t.stageWord, Theme::White, 4);
        Star(stage, "star1", {0, 1}, {30, 0}, 120, Theme::Sun, -12);
        Star(stage, "star2", {0, 0}, {-30, 30}, 70, Theme::White, 18);
        banner.stageObject = &stage;

        // The ribbons' centres lie 0.28 x 760 = about 213 apart, less than their height of 230, so
        // they overlap slightly, and this one, added later, lies on top.
        ViewObject& clear =
            Ribbon(*root, "clearObject", {0.5f, 0.36f}, Theme::DarkBlue, t.clearWord, Theme::Sun, -4);
        Star(clear, "star1", {1, 0}, {-24, 0}, 130, Theme::Sun, 14);
        Star(clear, "star2", {1, 1}, {30, -20}, 64, Theme::Sky, -20);
        banner.clearObject = &clear;
        return root;
    });
}
