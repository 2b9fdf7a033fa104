#include "scene/AdOverlay.h"

#include <string>

#include "platform/Engine.h"
#include "platform/scene/GameTimeHold.h"
#include "platform/scene/Ref.h"
#include "platform/simulated/SimulatedAdsSdk.h"
#include "platform/simulated/SimulatedReviewService.h"
#include "platform/simulated/SimulatedShow.h"
#include "platform/tween/Tweens.h"
#include "scene/Art.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Ref;
using platform::SimulatedShow;
using platform::Tweens;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr Vec2 kPanelSize{940, 1300};
constexpr float kPanelCorner = 72;
constexpr Vec2 kVideoSize{820, 560};
constexpr float kProgressWidth = 720;
constexpr double kFadeIn = 0.2;
constexpr float kSheetHeight = 860;
constexpr double kSheetSlide = 0.3;
constexpr Color kStarOff = Color::Rgba8(208, 212, 222);

// The overlay's root: stretched over the whole screen, fading in, on top of everything, with a
// dark backdrop that takes every touch. The game's time stands still while it is up, as a phone's
// app is paused under the SDK's or the store's screen.
ViewObject& OverlayRoot(const std::string& name, Color backdrop) {
    auto root = ViewObject::Create(name);
    root->Rect().Stretch();
    root->AddComponent<platform::GameTimeHold>();
    auto& fade = Ui::AddFade(*root, 0);
    ViewObject& cover = Ui::Stretch(*root, "backdrop");
    Ui::AddImage(cover, "", backdrop).raycastTarget = true;
    ViewObject& attached = platform::Engine::Current().GetScene().AddRoot(std::move(root));
    attached.SetAsLastSibling();
    Tweens::Fade(fade, 1, kFadeIn);
    return attached;
}

ViewObject& Panel(ViewObject& root) {
    ViewObject& shadow = Ui::Node(root, "panelShadow", {0.5f, 0.5f}, {0, -24}, kPanelSize);
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kPanelCorner;
    ViewObject& panel = Ui::Node(root, "adPanel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    Ui::AddImage(panel, Art::Panel, Theme::DarkBlue).sliceBorder = kPanelCorner;
    // The "Ad" badge every full-screen ad carries.
    ViewObject& tag = Ui::Node(panel, "adTag", {0, 1}, {120, -80}, {120, 64});
    Ui::AddImage(tag, Art::Panel, Theme::Pink).sliceBorder = 32;
    Ui::AddCaption(tag, Texts::Current().adTag, Theme::SmallSize - 6, Theme::White);
    return panel;
}

ViewObject& CloseButton(ViewObject& panel, std::function<void()> close) {
    ViewObject& button = Ui::Node(panel, "closeButton", {1, 1}, {-96, -96}, {112, 112});
    Ui::AddImage(button, Art::Circle, Theme::Navy).raycastTarget = true;
    ViewObject& icon = Ui::Node(button, "icon", {0.5f, 0.5f}, {0, 0}, {52, 52});
    Ui::AddImage(icon, Art::IconClose, Theme::LightGrey);
    Ui::AddButton(button, "AdOverlay.Close()", std::move(close)).accessibleName =
        Texts::Current().spokenClose;
    return button;
}

platform::Label& Text(ViewObject& parent, const std::string& name, const std::string& text, float y,
                      float size, Color color, bool bold = false) {
    ViewObject& o = Ui::Node(parent, name, {0.5f, 0.5f}, {0, y}, {kPanelSize.x - 120, size * 1.6f});
    return Ui::AddLabel(o, text, size, color, bold);
}

// The picture area of an ad: a deep panel with a glowing, pulsing icon.
void Picture(ViewObject& panel, const char* icon, Color ink, float y) {
    ViewObject& frame = Ui::Node(panel, "videoFrame", {0.5f, 0.5f}, {0, y}, kVideoSize);
    Ui::AddImage(frame, Art::Panel, Theme::Navy).sliceBorder = 48;
    ViewObject& glow = Ui::Node(frame, "glow", {0.5f, 0.5f}, {0, 0}, {520, 520});
    Ui::AddImage(glow, Art::Glow, Color{ink.r, ink.g, ink.b, 0.45f});
    ViewObject& mark = Ui::Node(frame, "playIcon", {0.5f, 0.5f}, {0, 0}, {220, 220});
    Ui::AddImage(mark, icon, ink);
    Tweens::Scale(mark, 1.12f, 0.6).SetEase(platform::Ease::InOutSine).SetLoops(-1, platform::LoopType::Yoyo);
}

std::string RewardIn(int seconds) {
    return Texts::Fill(Texts::Current().rewardInFormat, std::to_string(seconds));
}

std::string ClosesIn(int seconds) {
    return Texts::Fill(Texts::Current().closesInFormat, std::to_string(seconds));
}

} // namespace

void AdOverlay::Install(platform::Engine& engine, const platform::SimulatedServicesScript& script) {
    auto overlay = std::make_shared<AdOverlay>();
    engine.SetAds(std::make_shared<platform::SimulatedAdsSdk>(script, overlay));
    engine.SetReview(std::make_shared<platform::SimulatedReviewService>(script, overlay));
}

void AdOverlay::PresentAd(std::shared_ptr<SimulatedShow> show) {
    const bool rewarded = show->GetKind() == SimulatedShow::Kind::Rewarded;
    ViewObject& root = OverlayRoot(rewarded ? "Rewarded Ad" : "App Open Ad", Theme::Navy);
    ViewObject& panel = Panel(root);
    const Ref<ViewObject> overlay(root);
    const auto finish = [overlay, show] {
        if (overlay) overlay->Destroy();
        show->Close();
    };
    CloseButton(panel, finish);

    if (rewarded) {
        Text(panel, "adTitle", Texts::Current().sponsoredVideo, 540, Theme::SmallSize, Theme::Muted);
        Picture(panel, Art::IconVideo, Theme::Pink, 200);
        auto& countdown = Text(panel, "countdownText", RewardIn(static_cast<int>(VideoLength)), -200,
                               Theme::HeadingSize, Theme::White, true);
        Text(panel, "hintText", Texts::Current().watchToTheEnd, -300, Theme::SmallSize - 4, Theme::Muted);
        ViewObject& track = Ui::Node(panel, "progressBar", {0.5f, 0.5f}, {0, -420}, {kProgressWidth, 24});
        Ui::AddImage(track, Art::Panel, Theme::Navy).sliceBorder = 12;
        ViewObject& fill = track.AddChild("fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {0, 1};
        fill.Rect().pivot = {0, 0.5f};
        fill.Rect().sizeDelta = {0, 0};
        Ui::AddImage(fill, Art::Panel, Theme::Pink).sliceBorder = 12;
        Tweens::SizeDelta(fill, {kProgressWidth, 0}, VideoLength).SetEase(platform::Ease::Linear);

        const Ref<platform::Label> label(countdown);
        for (int s = 1; s < static_cast<int>(VideoLength); ++s)
            Tweens::DelayedCall(root, s, [label, s] {
                if (label) label->text = RewardIn(static_cast<int>(VideoLength) - s);
            });
        Tweens::DelayedCall(root, VideoLength, [label, show] {
            if (label) {
                label->text = Texts::Current().rewardEarned;
                label->color = Theme::Mint;
            }
            show->EarnReward(RewardAmount, RewardType);
        });
        Tweens::DelayedCall(root, VideoLength + LingerAfterReward, finish);
    } else {
        Text(panel, "adTitle", Texts::Current().sponsored, 540, Theme::SmallSize, Theme::Muted);
        Picture(panel, Art::IconStar, Theme::Sun, 200);
        Text(panel, "headline", Texts::Current().welcomeBack, -170, Theme::HeadingSize, Theme::White, true);
        Text(panel, "body", Texts::Current().nextQuizWaiting, -270, Theme::SmallSize, Theme::LightGrey);
        auto& countdown = Text(panel, "countdownText", ClosesIn(static_cast<int>(AppOpenLength)), -390,
                               Theme::SmallSize - 4, Theme::Muted);
        const Ref<platform::Label> label(countdown);
        for (int s = 1; s < static_cast<int>(AppOpenLength); ++s)
            Tweens::DelayedCall(root, s, [label, s] {
                if (label) label->text = ClosesIn(static_cast<int>(AppOpenLength) - s);
            });
        Tweens::DelayedCall(root, AppOpenLength, finish);
        ViewObject& go = Ui::Node(panel, "continueButton", {0.5f, 0.5f}, {0, -530}, {560, 130});
        Ui::AddImage(go, Art::Panel, Theme::Pink).sliceBorder = 65;
        Ui::AddCaption(go, Texts::Current().continueCaption, Theme::SmallSize + 4, Theme::White);
        Ui::AddButton(go, "AdOverlay.Close()", finish);
    }
}

void AdOverlay::PresentReviewSheet(std::function<void()> dismissed) {
    ViewObject& root = OverlayRoot("Review Sheet", Theme::Backdrop);
    // A sheet rising from the bottom edge; its lower corners stay below the screen.
    ViewObject& sheet = root.AddChild("sheet");
    sheet.Rect().anchorMin = {0, 0};
    sheet.Rect().anchorMax = {1, 0};
    sheet.Rect().pivot = {0.5f, 0};
    sheet.Rect().sizeDelta = {0, kSheetHeight};
    sheet.Rect().anchoredPosition = {0, -kSheetHeight};
    Ui::AddImage(sheet, Art::Panel, Theme::White).sliceBorder = kPanelCorner;
    Tweens::AnchorPosY(sheet, -kPanelCorner, kSheetSlide).SetEase(platform::Ease::OutCubic);

    ViewObject& grip = Ui::Node(sheet, "grip", {0.5f, 1}, {0, -40}, {140, 14});
    Ui::AddImage(grip, Art::Panel, kStarOff).sliceBorder = 7;
    ViewObject& title = Ui::Node(sheet, "storeTitle", {0.5f, 1}, {0, -150}, {960, 100});
    Ui::AddLabel(title, Texts::Current().enjoying, Theme::HeadingSize - 8, Theme::DarkBlue, true);
    ViewObject& body = Ui::Node(sheet, "storeBody", {0.5f, 1}, {0, -240}, {960, 80});
    Ui::AddLabel(body, Texts::Current().tapAStar, Theme::SmallSize, Theme::SoftInk);

    const Ref<ViewObject> overlay(root);
    auto once = std::make_shared<std::function<void()>>(std::move(dismissed));
    const auto close = [overlay, once] {
        if (overlay) {
            overlay->Destroy();
        }
        if (*once) {
            auto d = std::move(*once);
            *once = nullptr;
            d();
        }
    };

    ViewObject& submit = Ui::Node(sheet, "submitButton", {0.5f, 1}, {0, -580}, {640, 136});
    auto& submitFace = Ui::AddImage(submit, Art::Panel, kStarOff);
    submitFace.sliceBorder = 68;
    Ui::AddCaption(submit, Texts::Current().submit, Theme::SmallSize + 4, Theme::White);
    auto& submitButton = Ui::AddButton(submit, "AdOverlay.Submit()", close);
    submitButton.interactable = false; // until a star is chosen
    const Ref<platform::Image> submitImage(submitFace);
    const Ref<platform::Button> submitRef(submitButton);

    ViewObject& stars = Ui::Node(sheet, "stars", {0.5f, 1}, {0, -380}, {5 * 150, 140});
    auto starImages = std::make_shared<std::vector<Ref<platform::Image>>>();
    for (int n = 1; n <= 5; ++n) {
        ViewObject& star =
            Ui::Node(stars, "star" + std::to_string(n), {0, 0.5f}, {75.f + 150.f * (n - 1), 0}, {124, 124});
        starImages->push_back(Ref<platform::Image>(Ui::AddImage(star, Art::Star, kStarOff)));
        auto& rate = Ui::AddButton(star, "AdOverlay.Rate(" + std::to_string(n) + ")",
                                   [starImages, n, submitImage, submitRef, s = Ref<ViewObject>(star)] {
                                       for (int k = 0; k < static_cast<int>(starImages->size()); ++k)
                                           if (auto* img = (*starImages)[static_cast<size_t>(k)].Get())
                                               img->color = k < n ? Theme::Sun : kStarOff;
                                       if (submitImage) submitImage->color = Theme::Pink;
                                       if (submitRef) submitRef->interactable = true;
                                       if (s) Tweens::PunchRotation(*s, 14, 0.3);
                                   });
        rate.accessibleName = Texts::Current().spokenStars[n - 1];
    }

    ViewObject& notNow = Ui::Node(sheet, "notNowButton", {0.5f, 1}, {0, -730}, {640, 110});
    Ui::AddCaption(notNow, Texts::Current().notNow, Theme::SmallSize, Theme::Pink);
    Ui::AddButton(notNow, "AdOverlay.NotNow()", close);
}
