#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Actions posted from any thread, run once on the main thread at the next frame, in the order
// they were posted.
class MainQueue {
  public:
    void Post(std::function<void()> action);
    // Runs what was posted before the call; posts made while draining wait for the next frame.
    void Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace platform
