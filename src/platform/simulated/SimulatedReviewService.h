#pragma once
#include <memory>

#include "platform/review/ReviewService.h"
#include "platform/simulated/SdkThread.h"
#include "platform/simulated/SimulatedPresenter.h"
#include "platform/simulated/SimulatedServicesScript.h"

namespace platform {

// A stand-in for the in-app review service, scripted by a SimulatedServicesScript read at every
// request and launch. Operations complete on an SDK thread; a launched flow puts the rating sheet
// on the presenter and is done when the sheet goes away (at once without a presenter).
class SimulatedReviewService : public ReviewService {
  public:
    // `script` must outlive the service.
    explicit SimulatedReviewService(const SimulatedServicesScript& script,
                                    std::shared_ptr<SimulatedPresenter> presenter = nullptr);

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }
    // Waits for the callbacks still running on their own threads (asynchronous scripts).
    void WaitForCallbacks() { thread_->Wait(); }

  private:
    const SimulatedServicesScript& script_;
    std::shared_ptr<SimulatedPresenter> presenter_;
    int requests_ = 0;
    int launches_ = 0;
    std::shared_ptr<SdkThread> thread_; // last: its callbacks end before the rest goes
};

} // namespace platform
