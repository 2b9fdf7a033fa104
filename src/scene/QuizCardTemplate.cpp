/*
 * Composes the quiz card that asks a question: a white frame, a face with the timer, question,
 * answers and verdict marks, and a result face with the explanation or the offer to retry. Make
 * creates the root and its controller, gets the callbacks as a Wiring from ComposeAskingCard,
 * passes them to the face builders and stores the panels they return. The helpers add nodes under
 * a given parent and return the part that a panel has to point to. Siblings are created from back
 * to front. BuildDescriptionFace makes a simpler result face from the same helpers.
 */
#include "scene/QuizCardTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "cards/CircularTimer.h"
#include "cards/EditMode.h"
#include "cards/ExampleButtonAreaPanelController.h"
#include "cards/NextDescriptionPanelController.h"
#include "cards/NextPanelController.h"
#include "cards/OXButtonAreaPanelController.h"
#include "cards/OXExampleButton.h"
#include "cards/QuizCardController.h"
#include "cards/QuizPanelController.h"
#include "cards/TextExampleButton.h"
#include "platform/audio/SoundSource.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/StateAnimation.h"
#include "scene/Art.h"
#include "scene/HeartDisplay.h"
#include "scene/Texts.h"
#include "scene/Theme.h"
#include "scene/Ui.h"

using platform::Color;
using platform::Vec2;
using platform::ViewObject;

namespace {

constexpr float kCardCorner = 72;
constexpr float kTimerSize = 232;
// 232 * 24 / 256 = 21.75. The round caps take this as their size, so it has to follow the sprite's
// proportions for them to match the ring's stroke.
constexpr float kRingThickness = kTimerSize * 24 / 256; // the ring sprite is 24/256 thick
constexpr Vec2 kAnswerSize{808, 168};
// The answers are 168 high, so 184 between their middles leaves a gap of 16.
constexpr float kAnswerGap = 184; // between the middles of two three-choice answers
constexpr float kAnswerLift = 20; // the middle answer above the area's middle
constexpr Vec2 kOXSize{336, 336};
constexpr Vec2 kWideButton{600, 150};
// The pop outlasts the fade, 0.45 against 0.25 seconds, so the mark is fully opaque while it is
// still settling into its size.
constexpr double kMarkPopSeconds = 0.45;
constexpr double kMarkFadeSeconds = 0.25;
constexpr float kMarkPopFrom = 0.3f;

const Color kTrack = Theme::Muted.WithAlpha(0.22f);

// Joins the owner and a method into a handler name: "QuizCardController" and "Timeout()" give
// "QuizCardController.Timeout()".
std::string Handler(const QuizCardTemplate::Wiring& w, const std::string& method) {
    return w.owner + "." + method;
}

// A thin rim drawn over an answer button: it fades with the button when the button is disabled,
// where a shadow beneath would show through.
void Rim(ViewObject& button, float corner) {
    // The corner has to equal the slice border of the button's own image, or the outline and the
    // fill part at the corners.
    ViewObject& rim = Ui::Stretch(button, "rim");
    Ui::AddImage(rim, Art::PanelOutline, Theme::Muted.WithAlpha(0.22f)).sliceBorder = corner;
}

// A rounded button whose face is drawn by its children: shadow, face, icon and caption.
ViewObject& PillButton(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       Color fill, const std::string& icon, const std::string& caption, Color ink,
                       const std::string& handler, std::function<void()> run) {
    // Half the height makes both ends semicircles: a button 150 high gets corners of 75.
    const float corner = size.y / 2;
    ViewObject& button = Ui::Node(parent, name, anchor, pos, size);
    ViewObject& shadow = Ui::Stretch(button, "shadow");
    shadow.Rect().anchoredPosition = {0, -10};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow.WithAlpha(0.25f)).sliceBorder = corner;
    ViewObject& face = Ui::Stretch(button, "face");
    Ui::AddImage(face, Art::Panel, fill).sliceBorder = corner;
    ViewObject& text = Ui::Stretch(button, "text");
    auto& label = Ui::AddLabel(text, caption, Theme::BodySize - 4, ink, true);
    label.wrap = false;
    if (!icon.empty()) {
        // On a button 150 high the icon is 60 wide with its middle 75 + 10 = 85 from the left
        // edge, and the caption moves 60 / 2 + 10 = 40 to the right to balance it. Without an icon
        // the caption stays centred.
        const float iconSize = size.y * 0.4f;
        ViewObject& mark = Ui::Node(button, "icon", {0, 0.5f}, {corner + 10, 0}, {iconSize, iconSize});
        Ui::AddImage(mark, icon, ink).preserveAspect = true;
        text.Rect().anchoredPosition = {iconSize / 2 + 10, 0};
    }
    Ui::AddButton(button, handler, std::move(run));
    return button;
}

// A result mark that pops in with a little overshoot while it fades in.
platform::StateAnimation& Mark(ViewObject& parent, const std::string& name, const std::string& sprite,
                               Color color) {
    ViewObject& mark = Ui::Node(parent, name, {0.5f, 0.5f}, {0, 50}, {300, 300});
    Ui::AddImage(mark, sprite, color).preserveAspect = true;
    // Alpha 0 keeps the mark unseen until "show" is triggered.
    Ui::AddFade(mark, 0);
    auto& animation = mark.AddComponent<platform::StateAnimation>();
    animation.AddTrigger("show", [](ViewObject& o) {
        auto* fade = o.GetComponent<platform::FadeGroup>();
        // Stops tweens still running from an earlier "show", so that two of them do not write the
        // same scale or alpha. The scale tween belongs to the object and the alpha tween to its
        // fade, hence the two calls.
        platform::Tweens::Kill(&o);
        if (fade) platform::Tweens::Kill(fade);
        // The tweens are given their end values, so the starting ones are set here first: a scale
        // of 0.3 and, below, an alpha of 0.
        o.Rect().scale = {kMarkPopFrom, kMarkPopFrom};
        platform::Tweens::Scale(o, 1.f, kMarkPopSeconds).SetEase(platform::Ease::OutBack);
        if (fade) {
            fade->alpha = 0;
            platform::Tweens::Fade(*fade, 1, kMarkFadeSeconds);
        }
    });
    return animation;
}

// The quiz's number: a pink badge in the card's top left corner.
platform::Label& NumberBadge(ViewObject& face) {
    ViewObject& badge = Ui::Node(face, "quizSequenceBadge", {0, 1}, {150, -118}, {184, 96});
    Ui::AddImage(badge, Art::Panel, Theme::Pink).sliceBorder = 48;
    // The "Q" has a label of its own, so the returned label holds just the number and can be
    // rewritten without the letter.
    ViewObject& caption = Ui::Node(badge, "quizSequenceCaption", {0, 0.5f}, {54, 2}, {60, 80});
    Ui::AddLabel(caption, "Q", Theme::SmallSize + 8, Theme::White.WithAlpha(0.8f), true).wrap = false;
    ViewObject& number = Ui::Node(badge, "quizSequenceText", {1, 0.5f}, {-62, 2}, {90, 80});
    auto& label = Ui::AddLabel(number, "1", Theme::BodySize + 4, Theme::White, true);
    // A bare number says little when read aloud, so the label carries a separate spoken form.
    label.spokenAs = Texts::Current().spokenQuizNumber;
    label.wrap = false;
    return label;
}

// The countdown: a light disc, a faint track, the pink ring emptying clockwise from the top with a
// round cap at each end of the arc, and the seconds left in the middle.
CircularTimer& Timer(ViewObject& face, const QuizCardTemplate::Wiring& wiring) {
    ViewObject& root = Ui::Node(face, "timer", {0.5f, 1}, {0, -178}, {kTimerSize, kTimerSize});
    auto& sound = root.AddComponent<platform::SoundSource>();
    sound.clip = Art::TimerTick;
    sound.loop = true; // one tick a second while the timer runs
    sound.volume = 0.8f;

    // The layers go in from back to front: disc, track, ring, caps, then the digits. Another order
    // would let the disc or the track cover the ring.
    ViewObject& disc = Ui::Stretch(root, "backgroundImage");
    auto& discImage = Ui::AddImage(disc, Art::Circle, Theme::LightGrey);
    ViewObject& track = Ui::Stretch(root, "track");
    Ui::AddImage(track, Art::Ring, kTrack);
    ViewObject& ring = Ui::Stretch(root, "fillImage");
    auto& ringImage = Ui::AddImage(ring, Art::Ring, Theme::Pink);
    ringImage.fillMethod = platform::Image::FillMethod::Radial360;
    ringImage.fillOrigin = platform::Image::FillOrigin::Top;
    ringImage.fillClockwise = true;
    ringImage.fillAmount = 1;

    // Both caps turn about the ring's centre: the pivot sits that far below each cap.
    const float radius = kTimerSize / 2 - kRingThickness / 2;
    auto cap = [&](const std::string& name) -> platform::Image& {
        ViewObject& c = Ui::Node(root, name, {0.5f, 0.5f}, {0, 0}, {kRingThickness, kRingThickness});
        // The pivot is measured in cap sizes. The middle of the stroke lies 116 - 10.875 = 105.125
        // from the centre, which is about 4.83 caps, so the pivot's y is about -4.33. Unrotated,
        // the cap sits on the stroke at the top, and a rotation alone carries it round the ring.
        c.Rect().pivot = {0.5f, 0.5f - radius / kRingThickness};
        return Ui::AddImage(c, Art::Circle, Theme::Pink);
    };
    auto& head = cap("headCapImage");
    auto& tail = cap("tailCapImage");

    ViewObject& text = Ui::Stretch(root, "text");
    text.Rect().anchoredPosition = {0, 2};
    auto& label = Ui::AddLabel(text, "10", Theme::HeadingSize + 8, Theme::DarkBlue, true);
    label.wrap = false;

    // The timer is added after its images and label because its settings point to them.
    auto& timer = root.AddComponent<CircularTimer>();
    timer.duration = QuizCardTemplate::TimerDuration;
    timer.fillSettings.color = Theme::Pink;
    timer.fillSettings.fillType = CircularTimer::FillType::smooth;
    timer.fillSettings.fillImage = &ringImage;
    timer.fillSettings.fillDirection = CircularTimer::FillDirection::fillUp;
    timer.fillSettings.capEnabled = true;
    timer.fillSettings.headCapImage = &head;
    timer.fillSettings.tailCapImage = &tail;
    timer.backgroundSettings.enabled = true;
    timer.backgroundSettings.color = Theme::LightGrey;
    timer.backgroundSettings.backgroundImage = &discImage;
    timer.textSettings.enabled = true;
    timer.textSettings.millisecond = false;
    timer.textSettings.text = &label;
    timer.textSettings.color = Theme::DarkBlue;
    timer.textSettings.countType = CircularTimer::CountDirection::countDown;
    // Without a timeout callback no listener is added, and the end of the countdown calls nothing
    // in the wiring.
    if (wiring.timeout) timer.didFinishedTimerTime.AddListener(Handler(wiring, "Timeout()"), wiring.timeout);
    root.AddComponent<EditMode>();
    return timer;
}

using Role = platform::Button::Role;

// The verdict colours of an answer button.
void Paints(ExampleButton& button) {
    // Both answer areas use this, so that the choices and the O and X buttons show a verdict in
    // the same colours.
    button.darkBlueColor = Theme::DarkBlue;
    button.whiteGrayColor = Theme::LightGrey;
    button.blackPinkColor = Theme::Pink;
}

// The button Enter presses on its face.
ViewObject& MainAction(ViewObject& button) {
    // The object must already have a Button, because the result is used without a test; PillButton
    // adds one.
    button.GetComponent<platform::Button>()->role = Role::MainAction;
    return button;
}

// The press of answer button `index`, wired to the card's answer handler. A disabled answer
// button keeps its colours: they show the verdict.
platform::Button& AnswerButton(ViewObject& button, const QuizCardTemplate::Wiring& wiring, int index,
                               platform::Button::Role role) {
    // The callback is copied because the handler outlives the wiring, which is a local of the code
    // that builds the card. Capturing the reference instead would leave it dangling by the time of
    // a press.
    auto answer = wiring.answer;
    auto& pressable = Ui::AddButton(
        button, Handler(wiring, "OnClickExampleButton(" + std::to_string(index) + ")"), [answer, index] {
            // The index counts from zero: A hands over 0, B 1 and C 2. An empty callback makes the
            // press do nothing.
            if (answer) answer(index);
        });
    // Dimming would wash out the verdict colours just when the buttons are disabled to show them.
    pressable.dimWhenDisabled = false;
    pressable.role = role;
    return pressable;
}

// Three light grey pills, each with a letter disc and its choice.
ExampleButtonAreaPanelController& ThreeChoiceArea(ViewObject& face, const QuizCardTemplate::Wiring& wiring) {
    // The area covers the lower 44 percent of the face, the same part as the O and X area.
    ViewObject& area = Ui::Stretch(face, "exampleButtonArea", {0, 0}, {1, 0.44f});
    auto& controller = area.AddComponent<ExampleButtonAreaPanelController>();
    const std::array<const char*, 3> letters{"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // The answers run from the top down: 184 * (1 - i) + 20 gives 204, 20 and -164 for i = 0,
        // 1 and 2.
        const Vec2 pos{0, kAnswerGap * static_cast<float>(1 - i) + kAnswerLift};
        const std::string name = "exampleButton" + std::to_string(i + 1);
        ViewObject& button = Ui::Node(area, name, {0.5f, 0.5f}, pos, kAnswerSize);
        Ui::AddImage(button, Art::Panel, Theme::LightGrey).sliceBorder = kAnswerSize.y / 2;
        // The choice's label comes first: the area writes into the first label of each button.
        ViewObject& text = Ui::Stretch(button, "buttonText");
        // Right of the letter disc, clear of the rounded ends.
        text.Rect().anchoredPosition = {65, 0};
        // The text is 808 - 190 = 618 wide and, moved 65 to the right, runs from 160 to 778. The
        // letter disc ends at 130 and the button at 808, so 30 stays free on both sides.
        text.Rect().sizeDelta = {-190, -16};
        auto& label = Ui::AddLabel(text, "", Theme::ChoiceSize, Theme::DarkBlue, true);
        label.minFontSize = Theme::ChoiceMinSize;
        Rim(button, kAnswerSize.y / 2);
        ViewObject& disc = Ui::Node(button, "letter", {0, 0.5f}, {80, 0}, {100, 100});
        Ui::AddImage(disc, Art::Circle, Theme::White);
        ViewObject& letter = Ui::Stretch(disc, "letterText");
        Ui::AddLabel(letter, letters[static_cast<size_t>(i)], Theme::SmallSize + 4, Theme::Pink, true).wrap =
            false;

        auto& example = button.AddComponent<TextExampleButton>();
        Paints(example);
        example.buttonText = &label;
        constexpr std::array kRoles{Role::Answer1, Role::Answer2, Role::Answer3};
        // Buttons are appended in loop order, so a button's place in the list equals the index its
        // press reports. Reordering one without the other would mark the wrong answer.
        controller.buttons.emplace_back(&AnswerButton(button, wiring, i, kRoles[static_cast<size_t>(i)]));
    }
    return controller;
}

// Two big squares side by side: O first (answers 1), X second (answers 2).
OXButtonAreaPanelController& OXArea(ViewObject& face, const QuizCardTemplate::Wiring& wiring) {
    ViewObject& area = Ui::Stretch(face, "oxButtonArea", {0, 0}, {1, 0.44f});
    auto& controller = area.AddComponent<OXButtonAreaPanelController>();
    const std::array<const char*, 2> symbols{Art::OSymbol, Art::XSymbol};
    const std::array<const char*, 2> names{"oButton", "xButton"};
    for (int i = 0; i < 2; ++i) {
        // The middles lie 336 / 2 + 28 = 196 to the left and right of the centre, which leaves 56
        // between the squares.
        const Vec2 pos{(i == 0 ? -1.f : 1.f) * (kOXSize.x / 2 + 28), 30};
        ViewObject& button = Ui::Node(area, names[static_cast<size_t>(i)], {0.5f, 0.5f}, pos, kOXSize);
        Ui::AddImage(button, Art::Panel, Theme::LightGrey).sliceBorder = 72;
        Rim(button, 72);
        ViewObject& symbol = Ui::Node(button, "oxImage", {0.5f, 0.5f}, {0, 0}, {190, 190});
        auto& image = Ui::AddImage(symbol, symbols[static_cast<size_t>(i)], Theme::DarkBlue);
        image.preserveAspect = true;

        auto& example = button.AddComponent<OXExampleButton>();
        Paints(example);
        example.oxImage = &image;
        auto& pressable = AnswerButton(button, wiring, i, i == 0 ? Role::AnswerO : Role::AnswerX);
        // The symbol is an image with no text to read out, so O is given the spoken word for true
        // and X the one for false.
        pressable.accessibleName = i == 0 ? Texts::Current().spokenTrue : Texts::Current().spokenFalse;
        controller.buttons.emplace_back(&pressable);
    }
    return controller;
}

// A light grey bar with the pink part of the stage already solved.
platform::Image& Gauge(ViewObject& area, float y) {
    ViewObject& frame = Ui::Node(area, "guageFrame", {0.5f, 1}, {0, y}, {660, 44});
    // Half the height of 44, so the bar's ends are round; the pink part uses the same border to
    // fit inside them.
    Ui::AddImage(frame, Art::Panel, Theme::LightGrey).sliceBorder = 22;
    ViewObject& bar = frame.AddChild("guageImage");
    auto& r = bar.Rect();
    // Both horizontal anchors lie on the frame's left edge and the size is zero, so the gauge
    // starts empty. With the pivot on the left, a wider bar grows to the right while its left end
    // stays put.
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 1};
    r.sizeDelta = {0, 0};
    r.pivot = {0, 0.5f};
    auto& image = Ui::AddImage(bar, Art::Panel, Theme::Pink);
    image.sliceBorder = 22;
    return image;
}

// A heading with a coloured disc and icon above it, at the top of a result area.
void ResultHeading(ViewObject& area, const std::string& icon, Color disc, const std::string& heading,
                   float top) {
    // The title's middle is 140 below the badge's. With a top of -150 the badge ends at -225 and
    // the title starts at -240, so 15 stays free between them; changing either size means changing
    // the 140.
    ViewObject& badge = Ui::Node(area, "headingBadge", {0.5f, 1}, {0, top}, {150, 150});
    Ui::AddImage(badge, Art::Circle, disc);
    ViewObject& mark = Ui::Node(badge, "icon", {0.5f, 0.5f}, {0, 0}, {76, 76});
    Ui::AddImage(mark, icon, Theme::White).preserveAspect = true;
    ViewObject& title = Ui::Node(area, "heading", {0.5f, 1}, {0, top - 140}, {760, 100});
    Ui::AddLabel(title, heading, Theme::HeadingSize, Theme::DarkBlue, true).wrap = false;
}

// The explanation on a light grey sheet.
platform::Label& Explanation(ViewObject& area) {
    // With the heading at -150, its title ends at -340 and this caption starts at -390. Moving
    // that heading down means moving the caption too.
    ViewObject& caption = Ui::Node(area, "descriptionCaption", {0.5f, 1}, {0, -420}, {700, 60});
    Ui::AddLabel(caption, Texts::Current().explanationCaption, Theme::SmallSize - 6, Theme::Pink, true).wrap =
        false;
    // From under the caption down to just above Next.
    ViewObject& sheet = Ui::Stretch(area, "descriptionSheet", {0.04f, 0.175f}, {0.96f, 0.7f});
    Ui::AddImage(sheet, Art::Panel, Theme::LightGrey).sliceBorder = 48;
    // The inset of 36 keeps the text clear of the sheet's rounded corners.
    ViewObject& text = Ui::Stretch(sheet, "descriptionText", {0, 0}, {1, 1}, 36);
    auto& label = Ui::AddLabel(text, "", Theme::ExplanationSize, Theme::DarkBlue);
    label.minFontSize = Theme::ExplanationMinSize;
    label.wrap = true;
    return label;
}

// The area after a right answer, alike on both result faces: the heading, the explanation and
// Next, which comes back.
template <class Panel>
ViewObject& AddCorrectArea(ViewObject& face, Panel& panel, const QuizCardTemplate::Wiring& wiring) {
    // A template because the two result panels are separate classes; a panel needs the fields
    // descriptionText and correctArea. The area is left active, so hiding it is up to the panel.
    // Next is returned for the caller to put in the panel's button list.
    ViewObject& correct = Ui::Stretch(face, "correctArea");
    ResultHeading(correct, Art::IconCheck, Theme::Mint, Texts::Current().correctHeading, -150);
    panel.descriptionText = &Explanation(correct);
    panel.correctArea = &correct;
    // Next has the main-action role here, and so does Retry in the wrong-answer area. The two
    // areas share one face, so they should not be shown together.
    return MainAction(PillButton(correct, "nextButton", {0.5f, 0}, {0, 170}, kWideButton, Theme::Pink,
                                 Art::IconArrowRight, Texts::Current().next, Theme::White,
                                 Handler(wiring, "OnClickNextButton()"), wiring.next));
}

// Retry and Quit after a wrong answer, alike on both result faces.
ViewObject& AddRetryButton(ViewObject& incorrect, const QuizCardTemplate::Wiring& wiring) {
    // Retry stands at 370 and Quit at 180 from the bottom; being 150 high, they leave 40 between
    // them.
    ViewObject& retry = MainAction(PillButton(
        incorrect, "continueButton", {0.5f, 0}, {0, 370}, kWideButton, Theme::Pink, Art::IconRetry,
        Texts::Current().retry, Theme::White, Handler(wiring, "OnClickContinueButton()"), wiring.retry));
    retry.GetComponent<platform::Button>()->accessibleName = Texts::Current().spokenRetry;
    return retry;
}
ViewObject& AddQuitButton(ViewObject& incorrect, const QuizCardTemplate::Wiring& wiring) {
    // Quit is not given the main-action role, so Enter does not end the stage by this button.
    return PillButton(incorrect, "finishButton", {0.5f, 0}, {0, 180}, kWideButton, Theme::LightGrey,
                      Art::IconExit, Texts::Current().quit, Theme::DarkBlue,
                      Handler(wiring, "OnClickFinishButton()"), wiring.finish);
}

} // namespace

// This has to run before the faces are built: the white face is opaque and would cover whatever
// was added earlier.
void QuizCardTemplate::BuildFrame(ViewObject& card) {
    ViewObject& shadow = Ui::Stretch(card, "shadow");
    shadow.Rect().anchoredPosition = {0, -18};
    // The shadow is 12 wider and 8 higher than the card and sits 18 lower, so it shows 6 at the
    // sides and 18 + 4 = 22 at the bottom, and stays hidden at the top.
    shadow.Rect().sizeDelta = {12, 8};
    Ui::AddImage(shadow, Art::Panel, Theme::Shadow).sliceBorder = kCardCorner;
    ViewObject& face = Ui::Stretch(card, "face");
    Ui::AddImage(face, Art::Panel, Theme::White).sliceBorder = kCardCorner;
    // A pink strip along the top edge.
    ViewObject& accent = Ui::Node(face, "accent", {0.5f, 1}, {0, -30}, {140, 12});
    Ui::AddImage(accent, Art::Panel, Theme::Pink).sliceBorder = 6;
}

// Builds the question side and wires the panel to it. The panel keeps pointers into the tree below
// it, so the nodes must not be removed while it is in use.
QuizPanelController& QuizCardTemplate::BuildQuizFace(ViewObject& card, const Wiring& wiring) {
    ViewObject& face = Ui::Stretch(card, "quizPanelController");
    auto& panel = face.AddComponent<QuizPanelController>();
    const Texts& t = Texts::Current();
    panel.correctMessages = {t.correctMessage};
    panel.incorrectMessages = {t.incorrectMessage};
    panel.timesupMessages = {t.timesupMessage};

    panel.quizSequenceText = &NumberBadge(face);
    panel.timer = &Timer(face, wiring);

    // Between the timer and the first answer, nearly the card's width.
    ViewObject& quizArea = Ui::Stretch(face, "quizArea", {0, 0.415f}, {1, 0.81f});
    ViewObject& question = Ui::Stretch(quizArea, "quizText");
    // Leaves 28 free at the left and right and 16 above and below the question.
    question.Rect().sizeDelta = {-56, -32};
    auto& questionLabel = Ui::AddLabel(question, "", Theme::QuestionSize, Theme::DarkBlue, true);
    // The question may wrap and also shrink, but not below this size, so that a long one still has
    // room to fit.
    questionLabel.minFontSize = Theme::QuestionMinSize;
    questionLabel.wrap = true;
    panel.quizArea = &quizArea;
    panel.quizText = &questionLabel;

    // The verdict takes nearly the same band as the question, 0.44 to 0.82 against 0.415 to 0.81.
    // With both visible they would lie over each other, so the panel is given both areas.
    ViewObject& resultArea = Ui::Stretch(face, "resultArea", {0, 0.44f}, {1, 0.82f});
    // The burst comes before the marks so that it lies behind them. It has their centre and is 460
    // wide against 300, so it reaches 80 beyond a mark on either side.
    ViewObject& pang = Ui::Node(resultArea, "pangEffectImage", {0.5f, 0.5f}, {0, 50}, {460, 460});
    auto& pangImage = Ui::AddImage(pang, Art::Burst, Theme::Sun);
    pangImage.preserveAspect = true;
    // The burst is transparent until its fade is raised.
    Ui::AddFade(pang, 0);
    panel.pangEffectImage = &pangImage;
    panel.correctMark = &Mark(resultArea, "correctMark", Art::CorrectMark, Theme::DarkBlue);
    panel.incorrectMark = &Mark(resultArea, "incorrectMark", Art::IncorrectMark, Theme::Pink);
    ViewObject& message = Ui::Node(resultArea, "resultText", {0.5f, 0}, {0, 40}, {760, 120});
    auto& messageLabel = Ui::AddLabel(message, "", Theme::HeadingSize + 12, Theme::DarkBlue, true);
    messageLabel.wrap = false;
    panel.resultArea = &resultArea;
    panel.resultText = &messageLabel;

    // Both kinds of answer area are built because the quiz is not known yet. They cover the same
    // part of the face, so one of them has to be hidden when a quiz is shown. The builders return
    // controllers, and Owner() gives the object to show or hide.
    ViewObject& examples = ThreeChoiceArea(face, wiring).Owner();
    ViewObject& ox = OXArea(face, wiring).Owner();
    panel.exampleButtonArea = &examples;
    panel.oxButtonArea = &ox;

    // The flash over the whole card on a right answer; it takes no touches.
    ViewObject& glow = Ui::Stretch(face, "quizCardEffectImage", {0, 0}, {1, 1}, -40);
    // Added last, so the flash lies over the question and the answers. The inset of -40 makes it
    // reach 40 beyond the face.
    auto& glowImage = Ui::AddImage(glow, Art::Glow, Theme::Sun.WithAlpha(0.85f));
    Ui::AddFade(glow, 0);
    panel.quizCardEffectImage = &glowImage;
    return panel;
}

// Builds both outcomes on one face, the explanation with Next and the wrong-answer area, and
// leaves both active; the panel gets a pointer to each for switching between them.
NextPanelController& QuizCardTemplate::BuildResultFace(ViewObject& card, const Wiring& wiring) {
    ViewObject& face = Ui::Stretch(card, "nextPanelController");
    auto& panel = face.AddComponent<NextPanelController>();

    // After a right answer.
    ViewObject& next = AddCorrectArea(face, panel, wiring);

    // After a wrong answer or a time-out. The heart display is attached last of this area's
    // builders so its creation steps run with every field wired.
    ViewObject& incorrect = Ui::Stretch(face, "incorrectArea");
    ViewObject& heading = Ui::Node(incorrect, "heading", {0.5f, 1}, {0, -280}, {760, 100});
    Ui::AddLabel(heading, Texts::Current().dontGiveUp, Theme::HeadingSize, Theme::DarkBlue, true).wrap =
        false;
    ViewObject& sub = Ui::Node(incorrect, "subheading", {0.5f, 1}, {0, -360}, {760, 60});
    auto& offer = Ui::AddLabel(sub, Texts::Current().retryMessage, Theme::SmallSize - 4, Theme::SoftInk);
    offer.wrap = false;
    // The label starts with the retry message. The panel also gets the texts for offering a video
    // and for having none, so it can change the offer without building a new label.
    panel.offerText = &offer;
    panel.retryMessage = Texts::Current().retryMessage;
    panel.videoMessage = Texts::Current().videoMessage;
    panel.noVideoMessage = Texts::Current().noVideoMessage;

    ViewObject& progress = Ui::Node(incorrect, "guageCaption", {0.5f, 1}, {0, -470}, {660, 50});
    Ui::AddLabel(progress, Texts::Current().stageProgress, Theme::SmallSize - 6, Theme::Pink, true).wrap =
        false;
    panel.guageImage = &Gauge(incorrect, -540);

    ViewObject& remain = Ui::Node(incorrect, "levelUpMessageText", {0.5f, 1}, {0, -690}, {300, 160});
    auto& remainLabel = Ui::AddLabel(remain, "5", Theme::TitleSize + 20, Theme::DarkBlue, true);
    remainLabel.wrap = false;
    // This label holds the number alone; its caption below is a separate label, so a new count
    // leaves the caption as it is.
    panel.levelUpMessageText = &remainLabel;
    ViewObject& remainCaption = Ui::Node(incorrect, "levelUpCaption", {0.5f, 1}, {0, -800}, {700, 60});
    Ui::AddLabel(remainCaption, Texts::Current().quizzesLeft, Theme::SmallSize - 2, Theme::SoftInk).wrap =
        false;

    ViewObject& retry = AddRetryButton(incorrect, wiring);
    // The video press goes to the panel itself, while Retry and Quit run callbacks from the
    // wiring. The handler holds a Ref and tests it before the call.
    platform::Ref<NextPanelController> self(panel);
    ViewObject& video = PillButton(incorrect, "continueAfterAdsButton", {0.5f, 0}, {0, 370}, kWideButton,
                                   Theme::DarkBlue, Art::IconVideo, Texts::Current().watchVideo, Theme::White,
                                   "NextPanelController.OnClickRewardBasedVideoButton()", [self] {
                                       if (self) self->OnClickRewardBasedVideoButton();
                                   });
    // The video button has exactly the place and size of Retry, so just one of the two may be
    // visible. Retry is the one shown at first.
    video.SetActive(false);
    ViewObject& quit = AddQuitButton(incorrect, wiring);
    panel.heart = &HeartDisplay::Build(incorrect, "heart", {0.5f, 1}, {0, -110});

    panel.incorrectArea = &incorrect;
    panel.continueButton = &retry;
    panel.continueAfterAdsButton = &video;
    // The hidden video button is listed too, so that work done on the whole list also covers it
    // once it replaces Retry.
    for (ViewObject* b : {&next, &retry, &video, &quit})
        panel.buttons.emplace_back(b->GetComponent<platform::Button>());
    return panel;
}

NextDescriptionPanelController& QuizCardTemplate::BuildDescriptionFace(ViewObject& card,
                                                                       const Wiring& wiring) {
    // The node has the same name as the one in BuildResultFace: a card takes one of the two faces,
    // not both.
    ViewObject& face = Ui::Stretch(card, "nextPanelController");
    auto& panel = face.AddComponent<NextDescriptionPanelController>();

    ViewObject& next = AddCorrectArea(face, panel, wiring);

    ViewObject& incorrect = Ui::Stretch(face, "incorrectArea");
    // The badge ends at -335, the title runs from -350 to -450 and the line below starts at -470,
    // so a new top value here calls for moving that line as well.
    ResultHeading(incorrect, Art::IconRetry, Theme::Pink, Texts::Current().notQuite, -260);
    ViewObject& sub = Ui::Node(incorrect, "subheading", {0.5f, 1}, {0, -500}, {760, 60});
    Ui::AddLabel(sub, Texts::Current().haveAnotherGo, Theme::SmallSize - 4, Theme::SoftInk).wrap = false;
    ViewObject& retry = AddRetryButton(incorrect, wiring);
    ViewObject& quit = AddQuitButton(incorrect, wiring);

    // This face has no hearts, gauge or video offer, so the panel gets fewer fields. Unlike the
    // other result panel, it also keeps Next as an object of its own.
    panel.incorrectArea = &incorrect;
    panel.continueButton = &retry;
    panel.nextButton = &next;
    for (ViewObject* b : {&next, &retry, &quit})
        panel.buttons.emplace_back(b->GetComponent<platform::Button>());
    return panel;
}

std::shared_ptr<ViewObject> QuizCardTemplate::AskingCardRoot(std::string name) {
    auto root = ViewObject::Create(std::move(name));
    root->Rect().sizeDelta = {0, 0};                           // exactly the carousel slot
    root->Rect().area = platform::RectTransform::Area::Middle; // the carousel keeps its shape
    // The card starts transparent, so whoever brings it into the carousel has to raise the alpha
    // before it can be seen.
    Ui::AddFade(*root, 0);
    root->AddComponent<platform::SoundSource>();
    return root;
}

platform::Template QuizCardTemplate::Make() {
    // The lambda captures nothing, so cards made from the template share no state through it.
    return platform::Template([] {
        auto root = AskingCardRoot("Quiz Card");
        auto& card = root->AddComponent<QuizCardController>();
        // The wiring comes before the faces because they copy its callbacks while they are built.
        // It ends with this lambda, so nothing that runs later may refer to it.
        const Wiring wiring = ComposeAskingCard(card, "QuizCardController");

        BuildFrame(*root);
        // The panels are components inside the root's tree, so the card stores their addresses
        // without owning them. The result face comes second and therefore lies over the quiz face,
        // at the same size.
        card.quizPanelController = &BuildQuizFace(*root, wiring);
        card.nextPanelController = &BuildResultFace(*root, wiring);
        return root;
    });
}
