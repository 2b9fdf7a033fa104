#include "cards/DescriptionPanelController.h"

#include <string_view>

namespace {
void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
} // namespace

void DescriptionPanelController::SetDescription(const std::string& description, int currentQuizSequence,
                                                int maxQuizAmount) {
    if (descriptionText) descriptionText->text = description;
    if (previousButton) previousButton->SetActive(currentQuizSequence != 0);
    if (nextButton) nextButton->SetActive(currentQuizSequence + 1 != maxQuizAmount);
    if (quizNumberText) {
        std::string number = quizNumberFormat;
        ReplaceAll(number, "{0}", std::to_string(currentQuizSequence + 1));
        ReplaceAll(number, "{1}", std::to_string(maxQuizAmount));
        quizNumberText->text = number;
    }
}

void DescriptionPanelController::SetInteractableButtons(bool isInteractable) {
    for (auto& button : buttons)
        if (button) button->interactable = isInteractable;
}
