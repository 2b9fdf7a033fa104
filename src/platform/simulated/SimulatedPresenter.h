#pragma once
#include <functional>
#include <memory>

namespace platform {

class SimulatedShow;

// Puts the simulated ads and the rating sheet on screen (the desktop stand-in). Without one, a show
// stays open until a test ends it through its SimulatedShow, and the rating sheet is dismissed at once.
class SimulatedPresenter {
  public:
    virtual ~SimulatedPresenter() = default;
    // Called on the main thread when an ad starts showing; the presenter ends the show.
    virtual void PresentAd(std::shared_ptr<SimulatedShow> show) = 0;
    // Called on the main thread when the review flow is launched; `dismissed` runs once when the
    // sheet goes away (rated or not).
    virtual void PresentReviewSheet(std::function<void()> dismissed) = 0;
};

} // namespace platform
