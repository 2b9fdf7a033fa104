#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Runs every live tween once per frame. A tween created during a frame first moves in the next
// frame, so a 2 s delayed call fires in the frame that crosses 2 s after the call.
class TweenManager {
  public:
    template <class T> T& Add(std::shared_ptr<T> t, unsigned long frame) {
        T& ref = *t;
        t->SetCreatedFrame(frame);
        tweens_.push_back(std::move(t));
        return ref;
    }
    // paused: the game's time is held; only tweens whose owner runs while paused move.
    void Update(double dt, unsigned long frame, bool paused = false);
    // Kills (or completes) the tweens whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete = false);
    int CountTarget(const void* target) const;
    size_t ActiveCount() const;
    // The player asked for less motion (the device's "reduce motion"): see Tween::Motion.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool ReducedMotion() const { return reducedMotion_; }

  private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> running_;
    std::vector<std::shared_ptr<Tween>> kept_; // Update's own, kept for its room (no allocation a frame)
    bool reducedMotion_ = false;
};

} // namespace platform
