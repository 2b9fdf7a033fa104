#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens a value read with `get` and written with `set` from its value at the start to `end`.
// T needs T::Lerp(a, b, t) or is float.
template <class T> class ValueTween : public Tween {
  public:
    ValueTween(const ViewObject& owner, std::function<T()> get, std::function<void(T)> set, T end,
               double duration)
        : Tween(owner, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // Fixes the start value instead of reading it when the tween begins.
    ValueTween& From(T start) {
        start_ = start;
        fixedStart_ = true;
        return *this;
    }

  protected:
    void OnBegin() override {
        if (!fixedStart_) start_ = get_();
    }
    void Apply(float position, float /*raw*/) override {
        if constexpr (std::is_arithmetic_v<T>)
            set_(start_ + (end_ - start_) * position);
        else
            set_(T::Lerp(start_, end_, position));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    bool fixedStart_ = false;
};

} // namespace platform
