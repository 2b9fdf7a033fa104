#include "platform/MainQueue.h"

namespace platform {

void MainQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainQueue::Drain() {
    // Taken out under the lock and run outside it, so an action may post (for the next frame)
    // and other threads never wait for the actions themselves.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& a : batch)
        a();
}

bool MainQueue::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

} // namespace platform
