#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "menu/LevelButton.h"
#include "menu/LevelsPopupController.h"
#include "platform/ui/ScrollView.h"
#include "scene/Art.h"

using namespace menutest;
using Type = LevelButton::LevelButtonType;

namespace {

LevelsPopupController& Popup(MenuWorld& w) {
    return *w.At("levelsPopupController").GetComponent<LevelsPopupController>();
}

void ExpectFace(const LevelButton& b, Type type) {
    EXPECT_EQ(b.Type(), type);
    EXPECT_EQ(b.normalButton->ActiveSelf(), type == Type::NORMAL);
    EXPECT_EQ(b.clearButton->ActiveSelf(), type == Type::CLEAR);
    EXPECT_EQ(b.lockButton->ActiveSelf(), type == Type::LOCK);
}

} // namespace

TEST(LevelsPopup, ContentHoldsOneButtonPerStageInRowsOfThree) {
    struct Case {
        int stages;
        float height;
    };
    for (const Case c : {Case{3, 350}, Case{4, 675}}) {
        SCOPED_TRACE(std::to_string(c.stages) + " stages");
        MenuWorld w(c.stages);
        auto& popup = Popup(w);
        EXPECT_EQ(popup.levelButtons.size(), static_cast<size_t>(c.stages));
        EXPECT_EQ(popup.contentArea->Rect().sizeDelta, (platform::Vec2{0, c.height}));
        EXPECT_EQ(popup.contentArea->ChildCount(), c.stages);
        EXPECT_FALSE(popup.Owner().ActiveSelf()); // hidden from the start
    }
}

TEST(LevelsPopup, FacesLabelsAndScrollFollowTheStageIndex) {
    constexpr int kStages = 16;
    struct Case {
        int stageIndex;
        float offset; // the row of the last cleared stage at the top
    };
    for (const Case c : {Case{0, 0}, Case{4, 325}, Case{kStages, 5 * 325}}) {
        SCOPED_TRACE("StageIndex " + std::to_string(c.stageIndex));
        MenuWorld w(kStages, c.stageIndex);
        w.Open();
        w.main->OnClickLevelsButton();
        auto& popup = Popup(w);
        EXPECT_FLOAT_EQ(popup.contentArea->Rect().anchoredPosition.y, c.offset);
        ASSERT_EQ(popup.levelButtons.size(), static_cast<size_t>(kStages));
        for (int i = 0; i < kStages; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            const LevelButton& b = *popup.levelButtons[static_cast<size_t>(i)];
            ExpectFace(b, i < c.stageIndex ? Type::CLEAR : Type::LOCK);
            EXPECT_EQ(b.currentIndex, i);
            ASSERT_EQ(b.levelIndexTexts.size(), 3u);
            for (const auto& label : b.levelIndexTexts)
                EXPECT_EQ(label->text, std::to_string(i + 1));
        }
        // Laid out three a row; a list scrolled past its end comes back to it.
        w.hp.RunFrames(1);
        const auto& fifth = popup.levelButtons[4]->Owner().Rect();
        EXPECT_EQ(fifth.anchoredPosition, (platform::Vec2{0, -(25 + 325 + 150)}));
        auto& scroll = *popup.contentArea->Parent()->GetComponent<platform::ScrollView>();
        EXPECT_FLOAT_EQ(scroll.Offset(), std::min(c.offset, scroll.MaxOffset()));
    }
}

TEST(LevelsPopup, TypeSwitchesTheFacesAndLeavesThemForAnUnknownValue) {
    MenuWorld w(3);
    LevelButton& b = *Popup(w).levelButtons[0];
    for (Type t : {Type::NORMAL, Type::CLEAR, Type::LOCK}) {
        b.SetType(t);
        ExpectFace(b, t);
    }
    b.SetType(static_cast<Type>(7));
    EXPECT_EQ(static_cast<int>(b.Type()), 7);
    EXPECT_TRUE(b.lockButton->ActiveSelf());
    EXPECT_FALSE(b.clearButton->ActiveSelf());
}

TEST(LevelsPopup, ClearedButtonClosesTheListAndOpensItsReview) {
    MenuWorld w(16, 4, 3);
    w.Open();
    ASSERT_TRUE(w.Click("levelsButton"));
    w.hp.RunFor(0.4);
    auto& popup = Popup(w);
    const int closes = w.hp.Sounds().CountOnce(Art::PopupClose, "levelsPopupController");
    // A locked stage does nothing.
    EXPECT_FALSE(w.hp.Click(*popup.levelButtons[4]->lockButton));
    w.hp.RunFor(0.5);
    EXPECT_TRUE(w.main->IsPopupOpen());

    EXPECT_TRUE(w.hp.Click(*popup.levelButtons[3]->clearButton));
    EXPECT_FALSE(w.main->IsPopupOpen());
    EXPECT_EQ(w.hp.Sounds().CountOnce(Art::PopupClose, "levelsPopupController"), closes + 1);
    EXPECT_FLOAT_EQ(w.Alpha("dimPanel"), 1); // the review covers the screen at once
    w.hp.RunFor(0.4 - kFrame);
    EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
    w.hp.RunFrames(1);
    EXPECT_TRUE(w.Find("/Game Canvas")->ActiveSelf());
    ASSERT_FALSE(w.game->quizList.empty());
    EXPECT_EQ(w.game->quizList[0].question, stagetest::QuizFolder::Question(3, 0));
    w.hp.RunFor(3);
    EXPECT_EQ(Informations::HeartAmount(), 3);
    EXPECT_EQ(Informations::StageIndex(), 4);
    EXPECT_EQ(w.main->state, MainCanvasController::State::IDLE);
}

TEST(LevelsPopup, OnlyClearedStagesCanBeReviewed) {
    MenuWorld w(4, 1, 3);
    w.Open();
    w.main->OnClickLevelsButton();
    w.main->ShowDescriptions(1); // the next stage to play: no stage without its heart
    w.hp.RunFor(1);
    EXPECT_TRUE(w.main->IsPopupOpen());
    EXPECT_TRUE(w.Find("/Main Canvas")->ActiveSelf());
    EXPECT_TRUE(w.hp.Logs().Contains("stage 1 is not cleared"));
}
