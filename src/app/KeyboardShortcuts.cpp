#include "app/KeyboardShortcuts.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"

namespace {

using platform::Button;
using platform::ViewObject;

bool UnderOxArea(const ViewObject& o) {
    for (const ViewObject* p = &o; p; p = p->Parent())
        if (p->Name() == "oxButtonArea") return true;
    return false;
}

bool Handles(const Button& b, const std::string& handler) {
    for (const auto& h : b.Handlers())
        if (h.name.find(handler) != std::string::npos) return true;
    return false;
}

// Handlers each key presses, in order of preference.
std::vector<std::string> HandlersFor(KeyboardShortcuts::Key key) {
    using Key = KeyboardShortcuts::Key;
    switch (key) {
    case Key::One:
    case Key::O:
        return {".OnClickExampleButton(0)"};
    case Key::Two:
    case Key::X:
        return {".OnClickExampleButton(1)"};
    case Key::Three:
        return {".OnClickExampleButton(2)"};
    case Key::Enter:
        return {"ConfirmPopupController.OnClickConfirm", ".OnClickNextButton", ".OnClickContinueButton",
                "MainCanvasController.OnClickPlayButton"};
    }
    return {};
}

} // namespace

Button* KeyboardShortcuts::Target(platform::Engine& engine, Key key) {
    const bool oxOnly = key == Key::O || key == Key::X;
    // The topmost button wins: the last one in draw order.
    for (const std::string& handler : HandlersFor(key)) {
        Button* found = nullptr;
        engine.GetScene().VisitShown([&](ViewObject& o) {
            if (auto* b = o.GetComponent<Button>();
                b && b->interactable && Handles(*b, handler) && (!oxOnly || UnderOxArea(o)))
                found = b;
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

bool KeyboardShortcuts::Press(platform::Engine& engine, Key key) {
    Button* b = Target(engine, key);
    if (!b) return false;
    const auto r = b->Owner().Resolve();
    return engine.Input().Tap(r.toScreen.Apply(r.min + r.size * 0.5f), engine.Time());
}
