#include "menu/LevelsPopupController.h"

#include <exception>
#include <string>

#include "data/CSVReader.h"
#include "data/Informations.h"
#include "platform/log/Log.h"

void LevelsPopupController::Awake() {
    PopupController::Awake();
    totalStage = 0;
    try {
        const CSVReader& reader = CSVReader::Instance();
        totalStage = reader.TotalStage();
        counting = reader.Counting();
    } catch (const std::exception& e) {
        // An empty list: nothing can be reviewed without the quizzes.
        platform::Log::Error(std::string("LevelsPopupController: the quizzes could not be loaded: ") +
                             e.what());
    }
    if (!contentArea) {
        platform::Log::Error("LevelsPopupController: no contentArea to hold the level buttons");
        return;
    }
    platform::RecyclingGrid* grid = Grid();
    if (!grid) {
        platform::Log::Error(
            "LevelsPopupController: contentArea has no RecyclingGrid to lay the buttons out");
        return;
    }
    grid->cellTemplate = levelButtonTemplate;
    platform::Ref<LevelsPopupController> self(this);
    grid->bind = [self](platform::ViewObject& cell, int index) {
        if (self) self->Bind(cell, index);
    };
    SizeList();
}

void LevelsPopupController::SizeList() {
    const int rows = totalStage / kColumns + (totalStage % kColumns != 0 ? 1 : 0);
    if (contentArea)
        contentArea->Rect().sizeDelta = {0, rows * kRowHeight + (rows - 1) * kRowSpacing + kMargin};
    if (platform::RecyclingGrid* grid = Grid()) grid->count = levelButtonTemplate ? totalStage : 0;
}

void LevelsPopupController::Update(float dt) {
    PopupController::Update(dt);
    // The list grows with a quiz file that is still coming in.
    if (!counting) return;
    int stages = totalStage;
    try {
        const CSVReader& reader = CSVReader::Instance();
        stages = reader.TotalStage();
        counting = reader.Counting();
    } catch (const std::exception&) {
        counting = false; // the list keeps what it had: the title says the quizzes failed
        return;
    }
    if (stages == totalStage) return;
    totalStage = stages;
    SizeList();
    if (platform::RecyclingGrid* grid = Grid()) {
        grid->Recycle();
        grid->Rebind();
    }
}

PopupController& LevelsPopupController::Show() {
    ShowLevelButton();
    return PopupController::Show();
}

void LevelsPopupController::ShowLevelButton() {
    shownStageIndex = Informations::StageIndex();
    // The row of the most recently cleared stage comes to the top.
    const int row = (shownStageIndex - 1) / kColumns;
    if (contentArea) contentArea->Rect().anchoredPosition = {0, row * kRowHeight + row * kRowSpacing};
    if (platform::RecyclingGrid* grid = Grid()) {
        grid->Recycle();
        grid->Rebind();
    }
}

void LevelsPopupController::Bind(platform::ViewObject& cell, int index) const {
    if (auto* button = cell.GetComponent<LevelButton>())
        button->Show(index < shownStageIndex ? LevelButton::LevelButtonType::CLEAR
                                             : LevelButton::LevelButtonType::LOCK,
                     index);
}

LevelButton* LevelsPopupController::ButtonOf(int stage) const {
    const platform::RecyclingGrid* grid = Grid();
    platform::ViewObject* cell = grid ? grid->CellAt(stage) : nullptr;
    return cell ? cell->GetComponent<LevelButton>() : nullptr;
}

platform::RecyclingGrid* LevelsPopupController::Grid() const {
    return contentArea ? contentArea->GetComponent<platform::RecyclingGrid>() : nullptr;
}
