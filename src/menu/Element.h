#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/RectTransform.h"

// A view that fades in and out and reports when it has finished. Elements start hidden, at
// opacity 0: the creation step hides the view.
class Element : public platform::Component {
  public:
    using DidFinishedAction = std::function<void()>;

    // Fades in over `duration` (at once when 0 or less). Does nothing, and never calls back, when
    // the view is already shown - also while it is still fading out.
    virtual void Show(float duration, platform::Ease ease = platform::Eases::Default,
                      DidFinishedAction callback = nullptr);
    // Fades out over `duration` with the default ease, then hides the view. Does nothing, and never
    // calls back, when the view is already hidden.
    virtual void Hide(float duration, DidFinishedAction callback = nullptr);

    // Shown in the element's sense: its own view is active (a hidden screen around it keeps that).
    bool IsShownElement() const;

  protected:
    void Awake() override;

    platform::FadeGroup& Group();
    platform::RectTransform& Rect() { return Owner().Rect(); }

  private:
    platform::Ref<platform::FadeGroup> fadeGroup_;
    // Set once the view has a state: by the creation step, or by a Show / Hide that came before it
    // (a view under a hidden screen is created late and must not undo that call).
    bool settled_ = false;
};
