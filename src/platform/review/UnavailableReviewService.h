#pragma once
#include <memory>

#include "platform/review/ReviewService.h"

namespace platform {

// The review service of a platform without a store: every request fails at once.
class UnavailableReviewService : public ReviewService {
  public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override { return Failed(); }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override { return Failed(); }

  private:
    static std::shared_ptr<ReviewOperation> Failed() {
        auto op = std::make_shared<ReviewOperation>();
        op->Complete(ReviewErrorCode::PlayStoreNotFound);
        return op;
    }
};

} // namespace platform
