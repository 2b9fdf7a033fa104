/*
 * Turns frame intervals into a cap on the drawing ratio: AfterDrawing fills a ring of slow flags
 * and advances steps_, which Ratio reads.
 */
#include "platform/render/DrawingDensity.h"

#include <algorithm>
#include <cmath>

namespace platform {

void DrawingDensity::SetDevice(float ratio) {
    device_ = ratio > 0 && std::isfinite(ratio) ? ratio : 1;
}

float DrawingDensity::Ratio() const {
    return steps_ == 0 ? device_ : std::min(device_, kSteps[steps_ - 1]);
}

bool DrawingDensity::AfterDrawing(double intervalMs, float share) {
    // The negated comparisons also reject NaN.
    if (!(intervalMs >= 0) || intervalMs > kStallMs || !(share >= kLeastShare)) return false;
    slow_[next_] = intervalMs > kSlowMs;
    next_ = (next_ + 1) % kWindow;
    judged_ = std::min(kWindow, judged_ + 1);
    if (judged_ < kWindow) return false;
    if (static_cast<std::size_t>(std::count(slow_.begin(), slow_.end(), true)) < kSlowShare) return false;
    // The next step that draws fewer pixels than now (a device at 2 goes straight to 1.5).
    const float before = Ratio();
    std::size_t step = steps_;
    // At ratio 3 this stops at 2; at 1 it passes both steps and the ratio stays.
    while (step < kSteps.size() && kSteps[step] >= before)
        ++step;
    // Cleared even when no lower step is left, so the next count needs sixteen new intervals.
    slow_.fill(false);
    judged_ = 0;
    next_ = 0;
    if (step == kSteps.size()) return false;
    steps_ = step + 1;
    return true;
}

} // namespace platform
