#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace platform {

void TweenManager::Update(double dt, unsigned long frame) {
    // Callbacks may add tweens (they go to tweens_ and wait for the next frame) or kill any.
    running_.swap(tweens_);
    tweens_.clear();
    for (size_t i = 0; i < running_.size(); ++i) {
        auto& t = running_[i];
        if (t->InSequence()) continue;
        if (t->CreatedFrame() == frame) {
            if (t->IsAlive()) tweens_.push_back(t);
            continue;
        }
        if (t->Advance(dt)) tweens_.push_back(t);
    }
    // Keep creation order: what was kept first, then what was created during the pass.
    running_.clear();
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto all = tweens_;
    all.insert(all.end(), running_.begin(), running_.end()); // during a pass, not yet advanced
    for (auto& t : all)
        if (t->Target() == target && t->IsAlive()) {
            ++n;
            if (complete) t->Complete();
            else t->Kill();
        }
    return n;
}

int TweenManager::CountTarget(const void* target) const {
    int n = 0;
    for (const auto* list : {&tweens_, &running_})
        for (auto& t : *list)
            if (t->Target() == target && t->IsAlive()) ++n;
    return n;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return t->IsAlive() && !t->InSequence(); }));
}

} // namespace platform
