#include "cards/NextDescriptionPanelController.h"

void NextDescriptionPanelController::OnEnable() {
    if (correctArea) correctArea->SetActive(false);
    if (incorrectArea) incorrectArea->SetActive(false);
}

void NextDescriptionPanelController::SetDescription(const std::string& description, int currentQuizSequence,
                                                    int maxQuizAmount) {
    quizDescription = description;
    if (nextButton) nextButton->SetActive(currentQuizSequence + 1 != maxQuizAmount);
}

void NextDescriptionPanelController::SetPanel(bool isCorrect) {
    SetInteractableButtons(true);
    if (correctArea) correctArea->SetActive(isCorrect);
    if (incorrectArea) incorrectArea->SetActive(!isCorrect);
    if (isCorrect && descriptionText) descriptionText->text = quizDescription;
}

void NextDescriptionPanelController::SetInteractableButtons(bool isInteractable) {
    for (auto& button : buttons)
        if (button) button->interactable = isInteractable;
}
