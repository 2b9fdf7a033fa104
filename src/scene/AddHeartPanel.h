#pragma once
#include <string>

#include "platform/scene/ViewObject.h"

class AddHeartPanelController;

// A full-screen panel that presents hearts being granted: a dimmed backdrop that takes touches, a
// card with a title and its own heart display (wired to the controller's `heart`). Starts hidden.
class AddHeartPanel {
  public:
    static AddHeartPanelController& Build(platform::ViewObject& parent,
                                          const std::string& name = "addHeartPanel");

    AddHeartPanel() = delete;
};
