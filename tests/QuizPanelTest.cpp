#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/ExampleButton.h"
#include "cards/ExampleButtonAreaPanelController.h"
#include "cards/OXButtonAreaPanelController.h"
#include "cards/OXExampleButton.h"
#include "cards/QuizPanelController.h"
#include "cards/TextExampleButton.h"
#include "data/Informations.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/FadeGroup.h"
#include "scene/QuizCardTemplate.h"
#include "scene/Theme.h"

using platform::HeadlessPlatform;
using platform::ViewObject;
using Result = QuizPanelController::ResultType;

namespace {

constexpr double kFrame = HeadlessPlatform::kFrame;

Quiz Choice(std::string question = "Which is a fruit?") {
    return {2, "why", std::move(question), 2, "rock", "apple", "cloud"};
}
Quiz TrueFalse() {
    return {1, "why", "The Sun is a star.", 1, "", "", ""};
}

// The composed quiz face on a card-sized root, with the answers and time-outs it reports.
class QuizPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Informations::SetIsPlaySFX(true);
        hp.GetScene().SetLanguage("ko"); // the game's own words: "시간초과"
        auto root = ViewObject::Create("card");
        root->Rect().sizeDelta = {864, 1536};
        QuizCardTemplate::Wiring wiring;
        wiring.owner = "Test";
        wiring.answer = [this](int i) { answers.push_back(i); };
        wiring.timeout = [this] { ++timeouts; };
        panel = &QuizCardTemplate::BuildQuizFace(*root, wiring);
        hp.GetScene().AddRoot(std::move(root));
    }
    ViewObject& Button(const std::string& path) { return *panel->Owner().Find(path); }
    float Alpha(const platform::Image& image) {
        return image.Owner().GetComponent<platform::FadeGroup>()->alpha;
    }
    float ScaleOf(const platform::Image& image) { return image.Owner().Rect().scale.x; }

    HeadlessPlatform hp;
    QuizPanelController* panel = nullptr;
    std::vector<int> answers;
    int timeouts = 0;
};

TEST_F(QuizPanelTest, AThreeChoiceQuizShowsItsChoicesInOrderAndOnlyThatArea) {
    panel->SetQuiz(Choice(), 0);
    EXPECT_EQ(panel->quizText->text, "Which is a fruit?");
    EXPECT_EQ(panel->quizSequenceText->text, "1");
    EXPECT_TRUE(panel->exampleButtonArea->IsShown());
    EXPECT_FALSE(panel->oxButtonArea->ActiveSelf());
    EXPECT_EQ(panel->buttonAreaPanelController.Get(),
              panel->exampleButtonArea->GetComponent<ExampleButtonAreaPanelController>());
    const char* choices[] = {"rock", "apple", "cloud"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Button("exampleButtonArea/exampleButton" + std::to_string(i + 1) + "/buttonText")
                      .GetComponent<platform::Label>()
                      ->text,
                  choices[i]);
    EXPECT_FALSE(panel->timer->IsPaused());

    hp.Click(Button("exampleButtonArea/exampleButton2"));
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(QuizPanelTest, AnOXQuizShowsOnlyTheOXAreaAndLeavesTheChoicesAsTheyWere) {
    panel->SetQuiz(Choice(), 0);
    panel->SetQuiz(TrueFalse(), 3);
    EXPECT_EQ(panel->quizSequenceText->text, "4");
    EXPECT_TRUE(panel->oxButtonArea->IsShown());
    EXPECT_FALSE(panel->exampleButtonArea->ActiveSelf());
    EXPECT_EQ(panel->buttonAreaPanelController.Get(),
              panel->oxButtonArea->GetComponent<OXButtonAreaPanelController>());
    EXPECT_EQ(Button("exampleButtonArea/exampleButton1/buttonText").GetComponent<platform::Label>()->text,
              "rock");
    // O answers 1, X answers 2.
    hp.Click(Button("oxButtonArea/oButton"));
    hp.Click(Button("oxButtonArea/xButton"));
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

TEST_F(QuizPanelTest, AQuizOfAnotherTypeHasNoButtonsButItsTimerRunsAndItIsLoggedOnce) {
    Quiz odd = Choice("odd one");
    odd.type = 3;
    panel->SetQuiz(odd, 0);
    EXPECT_FALSE(panel->exampleButtonArea->ActiveSelf());
    EXPECT_FALSE(panel->oxButtonArea->ActiveSelf());
    EXPECT_FALSE(panel->buttonAreaPanelController);
    panel->SetInteractableButtons(true); // nothing to enable: harmless
    panel->SetCorrectIncorrectButton(0, true);
    EXPECT_FALSE(panel->timer->IsPaused());
    hp.RunFor(10);
    EXPECT_EQ(timeouts, 1);
    panel->SetQuiz(odd, 0); // asked again
    odd.question = "another odd one";
    panel->SetQuiz(odd, 1);
    int logged = 0;
    for (const auto& line : hp.Logs().lines)
        if (line.text.find("unknown type 3") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 2);
}

TEST_F(QuizPanelTest, EachResultShowsItsMarkAndTypesItsMessageFromHalfASecondToOneAndAHalf) {
    const struct {
        Result type;
        bool correctMark;
        const char* message;
        const char* halfway;
    } cases[] = {{Result::CORRECT, true, "WOW", "WO"},
                 {Result::INCORRECT, false, "OMG", "OM"},
                 {Result::TIMEOUT, false, "시간초과", "시간"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        panel->Owner().SetActive(false);
        panel->Owner().SetActive(true);
        panel->SetQuiz(Choice(), 0);
        hp.RunFor(1);
        panel->ShowResult(c.type);
        EXPECT_TRUE(panel->resultArea->IsShown());
        EXPECT_FALSE(panel->quizArea->ActiveSelf());
        EXPECT_TRUE(panel->timer->IsPaused());
        EXPECT_EQ(panel->timer->CurrentTime(), 0);
        EXPECT_EQ(panel->correctMark->Owner().ActiveSelf(), c.correctMark);
        EXPECT_EQ(panel->incorrectMark->Owner().ActiveSelf(), !c.correctMark);
        auto& mark = c.correctMark ? *panel->correctMark : *panel->incorrectMark;
        EXPECT_EQ(mark.LastTrigger(), "show");
        hp.RunFor(0.5);
        EXPECT_EQ(panel->resultText->text, "");
        hp.RunFor(0.45); // typed with the default ease, so more than half is in by now
        EXPECT_EQ(panel->resultText->text, c.halfway);
        hp.RunFor(0.55 - kFrame);
        EXPECT_NE(panel->resultText->text, c.message);
        hp.RunFrames(1);
        EXPECT_EQ(panel->resultText->text, c.message);
        hp.RunFor(1);
    }
}

TEST_F(QuizPanelTest, ShowingAResultStopsTheTimerAndItsSound) {
    panel->SetQuiz(Choice(), 0);
    hp.RunFor(2);
    const auto before = hp.Sounds().events.size();
    panel->ShowResult(Result::INCORRECT);
    ASSERT_EQ(hp.Sounds().events.size(), before + 1);
    EXPECT_EQ(hp.Sounds().events.back().kind, "stop");
    EXPECT_FLOAT_EQ(panel->timer->fillSettings.fillImage->fillAmount, 1);
}

TEST_F(QuizPanelTest, OnlyARightAnswerFlashesTheGlowAndTheBurst) {
    auto& glow = *panel->quizCardEffectImage;
    auto& pang = *panel->pangEffectImage;
    panel->SetQuiz(Choice(), 0);
    for (Result wrong : {Result::INCORRECT, Result::TIMEOUT}) {
        panel->ShowResult(wrong);
        hp.RunFor(0.5);
        EXPECT_EQ(Alpha(glow), 0);
        EXPECT_EQ(Alpha(pang), 0);
    }

    panel->ShowResult(Result::CORRECT);
    EXPECT_EQ(Alpha(glow), 1);
    EXPECT_EQ(Alpha(pang), 1);
    hp.RunFor(0.5);
    EXPECT_GT(ScaleOf(glow), 1.f);
    EXPECT_LT(ScaleOf(glow), 1.3f);
    EXPECT_GT(Alpha(glow), 0.f);
    EXPECT_LT(Alpha(glow), 1.f);
    hp.RunFor(0.5 - kFrame);
    EXPECT_EQ(ScaleOf(pang), 1);
    hp.RunFrames(1); // 1 s: the glow is spent and set back, the burst starts shrinking
    EXPECT_EQ(Alpha(glow), 0);
    EXPECT_EQ(ScaleOf(glow), 1);
    hp.RunFrames(1);
    EXPECT_LT(ScaleOf(pang), 1);
    hp.RunFor(1 - 2 * kFrame);
    EXPECT_EQ(Alpha(pang), 1);
    hp.RunFrames(1); // 2 s: the burst is at 0.2
    EXPECT_FLOAT_EQ(ScaleOf(pang), 0.2f);
    hp.RunFrames(2); // then gone and set back
    EXPECT_EQ(Alpha(pang), 0);
    EXPECT_EQ(ScaleOf(pang), 1);
}

TEST_F(QuizPanelTest, BecomingShownStartsFromTheQuestionWithTheEffectsTransparent) {
    panel->SetQuiz(Choice(), 0);
    panel->ShowResult(Result::CORRECT);
    panel->Owner().SetActive(false);
    panel->Owner().SetActive(true);
    EXPECT_TRUE(panel->quizArea->ActiveSelf());
    EXPECT_FALSE(panel->resultArea->ActiveSelf());
    EXPECT_EQ(Alpha(*panel->quizCardEffectImage), 0);
    EXPECT_EQ(Alpha(*panel->pangEffectImage), 0);
}

// Rest: grey with dark blue ink; right: dark blue with light ink; wrong: pink with light ink.
TEST_F(QuizPanelTest, ButtonsColourThemselvesAndOnlyThePressedOneChanges) {
    const platform::Color grey = platform::Color::Rgba8(242, 242, 242);
    const platform::Color blue = platform::Color::Rgba8(44, 55, 89);
    const platform::Color pink = platform::Color::Rgba8(242, 68, 149);
    for (const Quiz& quiz : {Choice(), TrueFalse()}) {
        SCOPED_TRACE(quiz.type);
        panel->SetQuiz(quiz, 0);
        auto& area = *panel->buttonAreaPanelController;
        auto colours = [&](size_t i) {
            auto& o = area.buttons[i]->Owner();
            const auto* text = o.GetComponent<TextExampleButton>();
            const auto* ox = o.GetComponent<OXExampleButton>();
            const platform::Color ink = text ? text->buttonText->color : ox->oxImage->color;
            return std::pair{o.GetComponent<platform::Image>()->color, ink};
        };
        for (bool correct : {true, false}) {
            area.SetCorrectIncorrectButton(1, correct);
            EXPECT_EQ(colours(1), std::pair(correct ? blue : pink, grey));
            EXPECT_EQ(colours(0), std::pair(grey, blue));
        }
        area.SetInteractableButtons(false);
        for (auto& b : area.buttons)
            EXPECT_FALSE(b->interactable);
        EXPECT_FALSE(hp.Click(area.buttons[0]->Owner()));
        area.SetInteractableButtons(true);
        // Shown again, every button is back at rest.
        panel->Owner().SetActive(false);
        panel->Owner().SetActive(true);
        EXPECT_EQ(colours(1), std::pair(grey, blue));
    }
    EXPECT_TRUE(answers.empty());
}

} // namespace
