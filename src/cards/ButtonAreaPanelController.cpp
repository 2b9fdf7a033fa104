#include "cards/ButtonAreaPanelController.h"

#include <string>

#include "cards/ExampleButton.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"

void ButtonAreaPanelController::SetCorrectIncorrectButton(int index, bool isCorrect) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(index)]) {
        platform::Log::Error("ButtonAreaPanelController: no answer button " + std::to_string(index));
        return;
    }
    auto* button = buttons[static_cast<size_t>(index)]->Owner().GetComponent<ExampleButton>();
    if (!button) return;
    if (isCorrect)
        button->SetCorrect();
    else
        button->SetIncorrect();
}

void ButtonAreaPanelController::SetInteractableButtons(bool isInteractable) {
    for (auto& button : buttons)
        if (button) button->interactable = isInteractable;
}
