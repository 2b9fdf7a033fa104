#pragma once
#include <mutex>
#include <optional>

#include "platform/review/ReviewErrorCode.h"
#include "platform/review/ReviewInfo.h"

namespace platform {

// An asynchronous operation of the review service: polled from the main thread until done, then
// read for its error code and (for a request) the review info. Completed from any thread.
class ReviewOperation {
  public:
    bool IsDone() const {
        std::lock_guard lock(mutex_);
        return done_;
    }
    ReviewErrorCode Error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    std::optional<ReviewInfo> GetResult() const {
        std::lock_guard lock(mutex_);
        return result_;
    }
    // Called by the service, once; later calls are ignored.
    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> result = std::nullopt) {
        std::lock_guard lock(mutex_);
        if (done_) return;
        done_ = true;
        error_ = error;
        result_ = std::move(result);
    }

  private:
    mutable std::mutex mutex_;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result_;
};

} // namespace platform
