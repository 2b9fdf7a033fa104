#pragma once
#include <array>
#include <cstddef>

namespace platform {

// How many device pixels a frame is drawn at, per CSS px: the device's own ratio until the frames
// that draw much keep taking longer than a player can follow (a slow phone whose canvas is
// rasterised on its CPU), then a step lower (2, then 1.5; never below 1.5 or above the device's
// own). Judged on the time between a frame that redrew at least kLeastShare of the canvas and the
// next one (a frame that redrew little says little of what its pixels cost): at least kSlowShare
// of the last kWindow such intervals over kSlowMs (under 30 frames a second). A step down is kept
// for the rest of the run (a density that went back up would be judged slow again, and each change
// redraws the whole canvas); the window starts afresh after it. Intervals over kStallMs (a hidden
// page, a stall) are not judged.
class DrawingDensity {
  public:
    static constexpr std::size_t kWindow = 16;
    static constexpr std::size_t kSlowShare = kWindow / 2;
    static constexpr double kSlowMs = 34;
    static constexpr double kStallMs = 500;
    static constexpr float kLeastShare = 0.2f;
    static constexpr std::array<float, 2> kSteps = {2.f, 1.5f};

    // The ratio of the device's screen (device px per CSS px).
    void SetDevice(float ratio);
    // A frame came `intervalMs` after the previous one, which redrew `share` of the canvas (0..1);
    // true when the density changed.
    bool AfterDrawing(double intervalMs, float share);
    // The ratio to draw at: the device's, or the step it was lowered to when that is below it.
    float Ratio() const;

  private:
    float device_ = 1;
    std::size_t steps_ = 0; // kSteps[steps_ - 1] caps the ratio (0: nothing does)
    std::array<bool, kWindow> slow_{};
    std::size_t judged_ = 0; // intervals in the window so far (up to kWindow)
    std::size_t next_ = 0;   // where the next one goes
};

} // namespace platform
