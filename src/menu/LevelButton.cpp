#include "menu/LevelButton.h"

#include <string>

#include "menu/MainCanvasController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

void LevelButton::SetType(LevelButtonType value) {
    type = value;
    bool normal = false, clear = false, lock = false;
    switch (value) {
    case LevelButtonType::NORMAL:
        normal = true;
        break;
    case LevelButtonType::CLEAR:
        clear = true;
        break;
    case LevelButtonType::LOCK:
        lock = true;
        break;
    default:
        return;
    }
    if (normalButton) normalButton->SetActive(normal);
    if (clearButton) clearButton->SetActive(clear);
    if (lockButton) lockButton->SetActive(lock);
}

void LevelButton::Show(LevelButtonType value, int index) {
    SetType(value);
    currentIndex = index;
    const std::string number = std::to_string(index + 1);
    for (const auto& label : levelIndexTexts)
        if (label) label->text = number;
}

void LevelButton::OnClickClearButton() {
    auto* root = platform::Engine::Current().GetScene().Find("/Main Canvas");
    auto* main = root ? root->GetComponent<MainCanvasController>() : nullptr;
    if (!main) {
        platform::Log::Error("LevelButton: no MainCanvasController on \"/Main Canvas\"");
        return;
    }
    main->ShowDescriptions(currentIndex);
}

void LevelButton::OnClickNormalButton() {}
