#pragma once
#include <functional>
#include <memory>
#include <string>

#include "menu/PopupController.h"
#include "platform/scene/ViewObject.h"

// The frame of a sliding menu popup: a touch-blocking area over the whole popup, a rounded light
// card with a title and a close button, and a body to fill. Built detached: add the controller
// to `root`, set its fields (and `SetSounds`), fill `body`, then Adopt `root` under the screen,
// so the controller's creation step sees everything.
class PopupView {
  public:
    struct Frame {
        std::shared_ptr<platform::ViewObject> root;
        platform::ViewObject* card = nullptr;
        platform::ViewObject* body = nullptr;
        platform::ViewObject* closeButton = nullptr;
    };

    // `closeHandler` is the wired name of the close action ("MainCanvasController.HideModalPanel()").
    static Frame Create(const std::string& name, const std::string& title, const std::string& closeHandler,
                        std::function<void()> onClose);
    // The popup's open and close sounds.
    static void SetSounds(PopupController& popup);
};
