#include "scene/HeartDisplay.h"

#include "hearts/Heart.h"
#include "platform/audio/SoundSource.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::ViewObject;

Heart& HeartDisplay::Build(ViewObject& parent, const std::string& name, platform::Vec2 anchor,
                           platform::Vec2 position) {
    auto root = ViewObject::Create(name);
    auto& rect = root->Rect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = {135, Height}; // one digit; the count resizes it
    auto& pill = Ui::AddImage(*root, Art::Panel, Theme::DarkBlue);
    pill.sliceBorder = Height / 2; // fully rounded ends
    Ui::AddFade(*root);
    root->AddComponent<platform::SoundSource>();

    // A soft pink rim around the pill.
    ViewObject& frame = Ui::Stretch(*root, "frame");
    auto& rim = Ui::AddImage(frame, Art::PanelOutline, Theme::Pink.WithAlpha(0.45f));
    rim.sliceBorder = Height / 2;

    // The burst sits behind the heart and grows out of it when a heart is spent.
    ViewObject& effect = Ui::Node(*root, "heartEffectImageObject", {0, 0.5f}, {42, 0}, {72, 72});
    auto& burst = Ui::AddImage(effect, Art::Burst, Theme::Pink);
    burst.preserveAspect = true;

    ViewObject& icon = Ui::Node(*root, "heartIcon", {0, 0.5f}, {42, 1}, {50, 46});
    auto& heartImage = Ui::AddImage(icon, Art::Heart, Theme::Pink);
    heartImage.preserveAspect = true;

    // The count keeps its place at the right end of the pill as the pill widens with it.
    ViewObject& count = Ui::Node(*root, "heartText", {1, 0.5f}, {-22, 0}, {35, Height});
    count.Rect().pivot = {1, 0.5f};
    auto& countLabel = Ui::AddLabel(count, "3", CountFontSize, Theme::White, true);
    countLabel.spokenAs = Texts::Current().spokenHearts;
    countLabel.wrap = false;

    // The countdown tag under the pill.
    ViewObject& countdown = Ui::Node(*root, "ChargingTime_Text", {0.5f, 0}, {0, -32}, {156, 48});
    auto& tag = Ui::AddImage(countdown, Art::Panel, Theme::Navy);
    tag.sliceBorder = 24;
    ViewObject& countdownText = Ui::Stretch(countdown, "ChargingTime_Text_text");
    auto& countdownLabel = Ui::AddLabel(countdownText, "(05:00)", CountdownFontSize, Theme::LightGrey, true);
    countdownLabel.wrap = false;

    Heart& heart = root->AddComponent<Heart>();
    heart.heartText = &countLabel;
    heart.ChargingTime_Text = &countdown;
    heart.ChargingTime_Text_text = &countdownLabel;
    heart.heartEffectImageObject = &effect;
    heart.subtractFX = Art::HeartSubtract;
    heart.notEnoughFX = Art::HeartNotEnough;

    parent.Adopt(std::move(root));
    return heart;
}
