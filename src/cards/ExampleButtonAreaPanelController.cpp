#include "cards/ExampleButtonAreaPanelController.h"

#include <array>

#include "platform/scene/ViewObject.h"
#include "platform/ui/Label.h"

void ExampleButtonAreaPanelController::SetExamples(const Quiz& quiz) {
    const std::array<const std::string*, 3> examples{&quiz.e01, &quiz.e02, &quiz.e03};
    for (size_t i = 0; i < examples.size() && i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (auto* label = buttons[i]->Owner().GetComponentInChildren<platform::Label>())
            label->text = *examples[i];
    }
}
