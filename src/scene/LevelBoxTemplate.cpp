#include "scene/LevelBoxTemplate.h"

#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "stage/LevelBox.h"

using platform::ViewObject;

platform::Template LevelBoxTemplate::Make() {
    return platform::Template([] {
        const Texts& t = Texts::Current();
        auto root = ViewObject::Create("Level Box");
        root->Rect().anchorMin = root->Rect().anchorMax = {0.5f, 0.53f};
        root->Rect().sizeDelta = {640, 640};
        root->Rect().area = platform::RectTransform::Area::Middle;
        Ui::AddFade(*root, 0);
        root->AddComponent<platform::SoundSource>();
        auto& box = root->AddComponent<LevelBox>();
        box.showSFX = Art::LevelShow;
        box.hideSFX = Art::LevelHide;

        ViewObject& glow = Ui::Node(*root, "glow", {0.5f, 0.5f}, {0, 0}, {1100, 1100});
        Ui::AddImage(glow, Art::Glow, Theme::Pink.WithAlpha(0.35f));

        ViewObject& shadow = Ui::Stretch(*root, "shadow");
        shadow.Rect().anchoredPosition = {0, -18};
        Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = 96;

        ViewObject& panel = Ui::Stretch(*root, "panel");
        Ui::AddImage(panel, Art::Panel, Theme::DarkBlue).sliceBorder = 96;

        ViewObject& outline = Ui::Stretch(panel, "outline", {0, 0}, {1, 1}, 22);
        Ui::AddImage(outline, Art::PanelOutline, Theme::Pink.WithAlpha(0.55f)).sliceBorder = 78;

        ViewObject& caption = Ui::Node(panel, "caption", {0.5f, 1}, {0, -130}, {520, 90});
        Ui::AddLabel(caption, t.stageWord, Theme::HeadingSize, Theme::Pink, true);

        ViewObject& number = Ui::Node(panel, "levelText", {0.5f, 0.5f}, {0, 10}, {560, 280});
        box.levelText = &Ui::AddLabel(number, "1", 260, Theme::White, true);

        ViewObject& sub = Ui::Node(panel, "levelSubText", {0.5f, 0}, {0, 120}, {560, 80});
        box.levelSubText = &Ui::AddLabel(sub, t.getReady, Theme::BodySize, Theme::LightGrey);

        struct Twinkle {
            platform::Vec2 anchor;
            platform::Vec2 pos;
            float size;
            platform::Color color;
        };
        const Twinkle twinkles[] = {
            {{0, 1}, {26, -26}, 110, Theme::Sun},
            {{1, 1}, {-40, 30}, 70, Theme::Sky},
            {{1, 0}, {-20, 24}, 96, Theme::Sun},
            {{0, 0}, {40, -16}, 60, Theme::Pink},
        };
        int i = 0;
        for (const auto& twinkle : twinkles) {
            ViewObject& star = Ui::Node(*root, "twinkle" + std::to_string(++i), twinkle.anchor, twinkle.pos,
                                        {twinkle.size, twinkle.size});
            Ui::AddImage(star, Art::Sparkle, twinkle.color);
        }
        return root;
    });
}
