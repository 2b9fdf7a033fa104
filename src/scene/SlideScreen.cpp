/*
 * Builds the canvas of the slide quiz and the template for its quiz boxes. Make wraps Build in a
 * new hidden root, while Build fills the canvas it is given and hands the controller the templates
 * it makes boxes from. A quiz box is layered from back to front as shadow, back face and quiz
 * panel; its answer buttons lead to QuizBox, which gets the panel and the mark's animation as
 * pointers.
 */
#include "scene/SlideScreen.h"

#include <array>
#include <string>

#include "platform/tween/Tweens.h"
#include "platform/ui/StateAnimation.h"
#include "scene/Art.h"
#include "scene/LevelBoxTemplate.h"
#include "scene/Theme.h"
#include "scene/Ui.h"
#include "slide/QuizBox.h"
#include "slide/SlideGameCanvasController.h"

using platform::Color;
using platform::Ease;
using platform::Ref;
using platform::Tweens;
using platform::ViewObject;

namespace {

constexpr float kBoxSlice = 80;
constexpr float kAnswerSize = 300;
// Seconds; run one after another the three steps take 0.3 + 2.4 + 0.3 = 3, the time the box must
// wait before it turns over.
constexpr double kMarkIn = 0.3;
constexpr double kMarkHold = 2.4; // gone again before the box turns over
constexpr double kMarkOut = 0.3;

ViewObject& Face(ViewObject& parent, const std::string& name, Color color) {
    ViewObject& face = Ui::Stretch(parent, name);
    Ui::AddImage(face, Art::Panel, color).sliceBorder = kBoxSlice;
    return face;
}

// A round O or X answer button.
void AnswerButton(ViewObject& panel, Ref<QuizBox> box, int index, float x, Color fill, const char* symbol) {
    // Names count from 1 and handlers from 0: index 0 makes exampleButton1 and calls
    // OnClickExampleButton(0).
    const std::string name = "exampleButton" + std::to_string(index + 1);
    ViewObject& button = Ui::Node(panel, name, {0.5f, 0.22f}, {x, 0}, {kAnswerSize, kAnswerSize});
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -12};
    Ui::AddImage(shadow, Art::Circle, Theme::Shadow);
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Circle, fill);
    ViewObject& mark = Ui::Node(button, "symbol", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Ui::AddImage(mark, symbol, Theme::White);
    // One role for each answer index; at() below throws for an index outside 0 to 2.
    constexpr std::array kRoles{platform::Button::Role::Answer1, platform::Button::Role::Answer2,
                                platform::Button::Role::Answer3};
    Ui::AddButton(button, "QuizBox.OnClickExampleButton(" + std::to_string(index) + ")", [box, index] {
        if (box) box->OnClickExampleButton(index);
    }).role = kRoles.at(static_cast<size_t>(index));
}

} // namespace

std::shared_ptr<ViewObject> SlideScreen::Make() {
    auto root = ViewObject::Create("Slide Canvas");
    root->Rect().Stretch();
    // Hidden before Build runs, so the controller is added to a canvas that is already inactive.
    root->SetActive(false);
    Build(*root);
    return root;
}

// Makes the contents only: the size and visibility of the canvas are left to the caller, as Make
// does for its own root.
SlideGameCanvasController& SlideScreen::Build(ViewObject& slideCanvas) {
    ViewObject& gamePanel = Ui::Stretch(slideCanvas, "gamePanel");
    Ui::AddImage(gamePanel, Art::GameBackground, Theme::White).coverAspect = true;

    auto& controller = slideCanvas.AddComponent<SlideGameCanvasController>();
    controller.gamePanel = &gamePanel;
    controller.levelBoxTemplate = LevelBoxTemplate::Make();
    controller.quizBoxTemplate = MakeQuizBoxTemplate();
    return controller;
}

platform::Template SlideScreen::MakeQuizBoxTemplate() {
    return platform::Template([] {
        auto root = ViewObject::Create("Quiz Box");
        root->Rect().sizeDelta = {0, 0};
        Ui::AddFade(*root, 0);
        auto& box = root->AddComponent<QuizBox>();
        Ref<QuizBox> self(box);

        ViewObject& shadow = Ui::Stretch(*root, "shadow");
        shadow.Rect().anchoredPosition = {0, -18};
        Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kBoxSlice;

        // The back of the box, seen once the question has been answered and the box turned over.
        ViewObject& back = Face(*root, "backFace", Theme::DarkBlue);
        ViewObject& glow = Ui::Node(back, "glow", {0.5f, 0.58f}, {0, 0}, {760, 760});
        Ui::AddImage(glow, Art::Glow, Theme::Pink.WithAlpha(0.45f));
        ViewObject& star = Ui::Node(back, "star", {0.5f, 0.58f}, {0, 0}, {300, 300});
        Ui::AddImage(star, Art::Star, Theme::Sun);
        ViewObject& praise = Ui::Node(back, "praise", {0.5f, 0.38f}, {0, 0}, {760, 110});
        Ui::AddLabel(praise, "Well done!", Theme::HeadingSize, Theme::White, true);
        ViewObject& onward = Ui::Node(back, "onward", {0.5f, 0.3f}, {0, 0}, {760, 80});
        Ui::AddLabel(onward, "The next quiz is on its way", Theme::SmallSize, Theme::LightGrey);

        // Added after the back face and so drawn over it; hiding this one object uncovers the
        // back.
        ViewObject& panel = Ui::Stretch(*root, "quizPanel");
        box.quizPanel = &panel;
        Face(panel, "face", Theme::White);
        ViewObject& band = Ui::Stretch(panel, "band", {0, 1}, {1, 1});
        band.Rect().anchoredPosition = {0, -16};
        band.Rect().sizeDelta = {-220, 12};
        Ui::AddImage(band, Art::Panel, Theme::Pink).sliceBorder = 6;
        ViewObject& badge = Ui::Node(panel, "badge", {0.5f, 1}, {0, -150}, {300, 104});
        Ui::AddImage(badge, Art::Panel, Theme::Pink).sliceBorder = 52;
        ViewObject& badgeText = Ui::Stretch(badge, "text");
        Ui::AddLabel(badgeText, "O / X", Theme::SmallSize + 4, Theme::White, true);
        // The question takes the height from 0.42 to 0.84 of the panel, which leaves the top to
        // the badge and the part below to the hint at 0.4 and the buttons at 0.22.
        ViewObject& question = Ui::Stretch(panel, "quizText", {0, 0.42f}, {1, 0.84f}, 80);
        Ui::AddLabel(question, "The Sun is a star.", Theme::HeadingSize, Theme::DarkBlue, true).wrap = true;
        ViewObject& hint = Ui::Node(panel, "hint", {0.5f, 0.4f}, {0, 0}, {760, 70});
        Ui::AddLabel(hint, "Tap O or X to answer", Theme::SmallSize, Theme::Muted);
        // Index 0 is O on the left and index 1 is X on the right; QuizBox receives these numbers
        // as the answer.
        AnswerButton(panel, self, 0, -200, Theme::Sky, Art::OSymbol);
        AnswerButton(panel, self, 1, 200, Theme::Pink, Art::XSymbol);

        // The right-answer mark pops over the question and fades before the box turns over.
        ViewObject& mark = Ui::Node(panel, "correctMark", {0.5f, 0.6f}, {0, 0}, {560, 560});
        Ui::AddImage(mark, Art::CorrectMark, Theme::Pink);
        auto& markFade = Ui::AddFade(mark, 0);
        auto& animation = mark.AddComponent<platform::StateAnimation>();
        Ref<platform::FadeGroup> fade(markFade);
        animation.AddTrigger("show", [fade](ViewObject& o) {
            if (!fade) return;
            // A repeated "show" must start clean: a fade-out still waiting from the last one would
            // otherwise hide the new mark too early. Scale and alpha are tweened on different
            // targets, so both are killed.
            Tweens::Kill(&o);
            Tweens::Kill(fade.Get());
            // Starts at 1.6 times its size and shrinks to 1; OutBack overshoots, so it dips a
            // little below 1 before it settles.
            o.Rect().scale = {1.6f, 1.6f};
            fade->alpha = 0;
            Tweens::Scale(o, 1.f, kMarkIn).SetEase(Ease::OutBack);
            Tweens::Fade(*fade, 1, kMarkIn);
            // Queued at once with a delay of 0.3 + 2.4 = 2.7 seconds, so it starts only when the
            // fade-in and the hold are over.
            Tweens::Fade(*fade, 0, kMarkOut).SetDelay(kMarkIn + kMarkHold);
        });
        box.correctMark = &animation;
        return root;
    });
}
