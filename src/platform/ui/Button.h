#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// A pressable area over the object's rectangle. A press and a release over the same interactable
// button is a click; click handlers carry a name so tools can show the wiring.
class Button : public Component {
  public:
    // What the button is for, as a keyboard shortcut finds it: set when the screen is composed.
    enum class Role { None, Answer1, Answer2, Answer3, AnswerO, AnswerX, MainAction };

    struct Handler {
        std::string name; // "QuizCardController.OnClickExampleButton(1)"
        std::function<void()> run;
    };

    bool interactable = true;
    bool pressed = false; // held down by a pointer right now (drawn darker)
    // Drawn faded while not interactable; off for buttons whose colours carry meaning then
    // (answer buttons showing the verdict).
    bool dimWhenDisabled = true;
    Role role = Role::None;
    // What a screen reader calls the button when its labels do not say it (a symbol: "True",
    // "Close"); empty: the texts of its labels.
    std::string accessibleName;
    // An on/off control (a settings switch) tells its state, spoken as on or off; None: a plain button.
    enum class Toggle { None, Off, On };
    Toggle toggle = Toggle::None;

    void AddOnClick(std::string name, std::function<void()> run) {
        handlers_.push_back({std::move(name), std::move(run)});
    }
    const std::vector<Handler>& Handlers() const { return handlers_; }
    // Runs the click handlers in order (a copy, so a handler may rewire or destroy the button).
    void Click() {
        auto handlers = handlers_;
        for (auto& h : handlers)
            if (h.run) h.run();
    }
    bool IsEngineComponent() const override { return true; }

  protected:
    void OnDisable() override { pressed = false; }

  private:
    std::vector<Handler> handlers_;
};

} // namespace platform
