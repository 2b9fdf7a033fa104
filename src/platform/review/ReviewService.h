#pragma once
#include <memory>

#include "platform/review/ReviewInfo.h"
#include "platform/review/ReviewOperation.h"

namespace platform {

// The platform's in-app review service: the store's rating dialog over the game.
class ReviewService {
  public:
    virtual ~ReviewService() = default;
    // Asks the store for a review flow; on success the operation carries the review info.
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    // Shows the rating dialog; done when the dialog is gone (the store never says whether the user rated).
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace platform
