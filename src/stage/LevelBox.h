#pragma once
#include <functional>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Label.h"

// The box that announces a stage before its first card is dealt: it settles in, shows the stage
// number for 2 s and leaves.
class LevelBox : public platform::Component {
  public:
    using DidFinishedShow = std::function<void()>;

    // Set when the template is composed.
    platform::Ref<platform::Label> levelText;
    platform::Ref<platform::Label> levelSubText;
    std::string showSFX;
    std::string hideSFX;

    // `stageIndex` is 0-based; `duration` is the length of the entrance in seconds.
    void ShowAndHide(int stageIndex, float duration, DidFinishedShow didFinishedShow = nullptr);

  protected:
    void Awake() override;

  private:
    void PlayEffect(const std::string& clip);

    platform::Ref<platform::FadeGroup> fadeGroup;
    platform::Ref<platform::SoundSource> soundSource;
};
