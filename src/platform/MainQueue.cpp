#include "platform/MainQueue.h"

namespace platform {

void MainQueue::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& a : running_)
        if (a) a();
    running_.clear();
}

bool MainQueue::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

} // namespace platform
