#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace platform {

// Plays clips on its view object: one-shots, or its own clip (looping or not). Hiding or
// destroying the object silences it. Clips are resource names ("sfx/correct").
class SoundSource : public Component {
  public:
    std::string clip;
    bool loop = false;
    float volume = 1;

    void PlayOneShot(const std::string& oneShot);
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsEngineComponent() const override { return true; }

  protected:
    void OnDisable() override;

  private:
    int Id();
    int id_ = 0;
    bool playing_ = false;
};

} // namespace platform
