#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Label.h"

// A one-shot message box: it fades in, waits for one press, fades out, runs the pressed button's
// callback and destroys itself.
class ConfirmPopupController : public platform::Component {
  public:
    enum class ConfirmType : std::int32_t { NORMAL = 0 };
    using Callback = std::function<void()>;

    // Set when the template is composed.
    platform::Ref<platform::Label> messageText;
    platform::Ref<platform::Button> cancelButton; // shown only when there is a cancel callback
    std::string popupSFX;
    std::string buttonSFX;

    // `confirmCallback` is required; without `cancelCallback` only the confirm button is offered.
    void Show(const std::string& message, ConfirmType type, bool animated, Callback confirmCallback,
              Callback cancelCallback = nullptr);
    // Fades out (0.3 s) or goes transparent at once, then runs `callback`; the object stays shown.
    void Hide(bool animated, Callback callback = nullptr);

    void OnClickConfirm();
    void OnClickCancel();

    // True from the first press on: the popup is on its way out and takes no second press.
    bool IsClosing() const { return isClosing; }

  protected:
    void Awake() override;

  private:
    void Close(Callback callback);
    void PlayEffect(const std::string& clip);
    // Looked up (or added) on first use: the popup may be shown under a hidden parent, before Awake.
    platform::FadeGroup& Fade();

    platform::Ref<platform::FadeGroup> fadeGroup;
    platform::Ref<platform::SoundSource> soundSource;
    Callback confirmCallback;
    Callback cancelCallback;
    bool isClosing = false;
};
