#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

// Named transitions of a view, fired by trigger name ("show"). The transitions themselves are
// composed with tweens when the screen is built.
class StateAnimation : public Component {
  public:
    using Transition = std::function<void(ViewObject&)>;

    void AddTrigger(std::string name, Transition t) { transitions_[std::move(name)] = std::move(t); }
    // Fires the named transition; an unknown name does nothing.
    void SetTrigger(const std::string& name) {
        lastTrigger_ = name;
        auto it = transitions_.find(name);
        if (it != transitions_.end() && it->second) it->second(Owner());
    }
    const std::string& LastTrigger() const { return lastTrigger_; }
    bool IsEngineComponent() const override { return true; }

  private:
    std::map<std::string, Transition> transitions_;
    std::string lastTrigger_;
};

} // namespace platform
