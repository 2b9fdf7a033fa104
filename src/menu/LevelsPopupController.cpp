#include "menu/LevelsPopupController.h"

#include <exception>
#include <string>

#include "data/CSVReader.h"
#include "data/Informations.h"
#include "platform/Log.h"

void LevelsPopupController::Awake() {
    PopupController::Awake();
    levelButtons.clear();
    int totalStage = 0;
    try {
        totalStage = CSVReader::Instance().TotalStage();
    } catch (const std::exception& e) {
        // An empty list: nothing can be reviewed without the quizzes.
        platform::Log::Error(std::string("LevelsPopupController: the quizzes could not be loaded: ") +
                             e.what());
    }
    if (!contentArea) {
        platform::Log::Error("LevelsPopupController: no contentArea to hold the level buttons");
        return;
    }
    const int rows = totalStage / kColumns + (totalStage % kColumns != 0 ? 1 : 0);
    auto& rect = contentArea->Rect();
    rect.sizeDelta = {0, rows * kRowHeight + (rows - 1) * kRowSpacing + kMargin};
    if (!levelButtonTemplate) return;
    for (int i = 0; i < totalStage; ++i) {
        auto* button = levelButtonTemplate.InstantiateWith<LevelButton>(*contentArea);
        levelButtons.emplace_back(button);
    }
}

PopupController& LevelsPopupController::Show() {
    ShowLevelButton();
    return PopupController::Show();
}

void LevelsPopupController::ShowLevelButton() {
    const int stageIndex = Informations::StageIndex();
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        if (!levelButtons[i]) continue;
        levelButtons[i]->Show(index < stageIndex ? LevelButton::LevelButtonType::CLEAR
                                                 : LevelButton::LevelButtonType::LOCK,
                              index);
    }
    // The row of the most recently cleared stage comes to the top.
    const int row = (stageIndex - 1) / kColumns;
    if (contentArea) contentArea->Rect().anchoredPosition = {0, row * kRowHeight + row * kRowSpacing};
}
