#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// An event of an ad that handlers attach to. The ads SDK raises it on a thread of its own, so
// attaching and raising may happen on different threads.
template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler h) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(h));
    }
    int HandlerCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(handlers_.size());
    }
    // Runs a copy of the handlers, so a handler may attach more without deadlock.
    void Raise(const Args&... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy)
            if (h) h(args...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace platform
