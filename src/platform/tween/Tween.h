#pragma once
#include <functional>
#include <memory>

#include "platform/scene/ViewObject.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

// One animated value (or a plain wait) over a duration. A tween belongs to a view object: once
// that object is destroyed the tween is dead and never calls back. Start values are taken when
// the tween begins (after its delay), not when it is created.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    // What the tween does on screen, for players who ask for less motion. Then endless loops
    // (pulses, twinkles) stand still at their start, shakes stay at rest and moves are at their
    // end at once, so what fades beside them is all that is seen; every tween keeps its duration,
    // so no completion comes at another moment.
    enum class Motion { None, Move, Shake };
    Tween& SetMotion(Motion m) {
        motion_ = m;
        return *this;
    }
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // loops < 0 repeats endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (!loopsAllowed_) return *this;
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
        return *this;
    }
    Tween& SetDelay(double seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& OnComplete(Callback cb) {
        onComplete_ = std::move(cb);
        return *this;
    }
    Tween& OnUpdate(Callback cb) {
        onUpdate_ = std::move(cb);
        return *this;
    }
    Tween& SetTarget(const void* target) {
        target_ = target;
        return *this;
    }

    const void* Target() const { return target_; }
    double Duration() const { return duration_; }
    double Delay() const { return delay_; }
    Ease GetEase() const { return ease_; }
    int Loops() const { return loops_; }
    bool IsAlive() const;         // neither finished, killed, nor owned by a destroyed object
    bool RunsWhilePaused() const; // its owner runs while the game's time is held
    bool IsFinished() const { return finished_; }
    bool IsKilled() const { return killed_; }

    // Stops silently: no completion callback.
    void Kill() { killed_ = true; }
    // Jumps to the end value and calls the completion callback.
    void Complete();

    // Engine side: moves the tween on by dt; false once it is finished or dead.
    bool Advance(double dt);
    // Engine side: puts the tween at time t from its start (delay included), as a sequence does.
    void Goto(double t);
    // Total length including the delay; infinite for endless loops.
    double TotalLength() const;
    bool InSequence() const { return inSequence_; }
    void MarkInSequence() { inSequence_ = true; }
    unsigned long CreatedFrame() const { return createdFrame_; }
    void SetCreatedFrame(unsigned long f) { createdFrame_ = f; }

  protected:
    Tween(const ViewObject& owner, double duration);
    virtual void OnBegin() {}
    // position: the eased position (0..1, may overshoot); raw: linear position within the loop.
    virtual void Apply(float position, float raw) = 0;
    // raw: linear position within the loop (0..1, already turned round on the way back of a yoyo);
    // eases it and calls Apply. Timelines override it to keep the time exact.
    virtual void ApplyRaw(double raw);
    virtual bool UsesEase() const { return true; }
    void SetDuration(double d) { duration_ = d < 0 ? 0 : d; }
    // SetLoops does nothing from then on (timelines run once).
    void DisallowLoops() {
        loopsAllowed_ = false;
        loops_ = 1;
    }

  private:
    void ApplyAt(double t);
    void Finish();

    std::weak_ptr<ViewObject> owner_;
    const void* target_ = nullptr;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Eases::Default;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Motion motion_ = Motion::None;
    Callback onComplete_;
    Callback onUpdate_;
    bool begun_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    bool loopsAllowed_ = true;
    unsigned long createdFrame_ = 0;
};

} // namespace platform
