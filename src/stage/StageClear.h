#pragma once
#include <functional>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/FadeGroup.h"

// The stage-clear banner: its two parts slide in from the left and the right, meet, hold and
// slide out again.
class StageClear : public platform::Component {
  public:
    using DidFinishShow = std::function<void()>;

    // Set when the template is composed.
    platform::Ref<platform::ViewObject> stageObject; // comes in from the left
    platform::Ref<platform::ViewObject> clearObject; // comes in from the right
    std::string clearSFX;

    // `duration` is the whole length; every timing of the banner derives from it.
    void Show(float duration, DidFinishShow callback = nullptr);
    void Hide(float duration, DidFinishShow callback = nullptr);

  protected:
    void Awake() override;

  private:
    platform::Ref<platform::FadeGroup> fadeGroup;
    platform::Ref<platform::SoundSource> soundSource;
};
