#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/review/ReviewOperation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ViewObject;
}

// The once-per-installation store review prompt. Open is called on every advance to the next quiz
// during the third stage; only the first call of the installation starts the review flow, whose
// host object "Store Review" exists only while the flow runs.
class StoreReview : public platform::Component {
  public:
    static constexpr const char* StoreReviewKey = "StoreReview";

    static void Open();

  protected:
    void Update(float dt) override;

  private:
    enum class Step { Idle, Requesting, Launching };

    // Whether the review has been requested: read from the store at most once per run, written
    // only when it changes.
    static bool IsAlreadyReview();
    static void SetIsAlreadyReview(bool value);
    // The host of the review flow, created on demand.
    static StoreReview& Instance();
    static void RequestGooglePlayStoreReview();

    // The review flow: request, wait, launch, wait, then the completion.
    void StartReviewFlow(std::function<void()> completion);
    void FinishReviewFlow();

    static platform::Ref<StoreReview> _instance;
    static std::optional<bool> _isAlreadyReview;
    // The run the cached flag belongs to (the scene root of its engine): a new run reads the store again.
    static std::weak_ptr<platform::ViewObject> cachedRun;

    Step step = Step::Idle;
    std::shared_ptr<platform::ReviewOperation> operation;
    std::function<void()> completion;
};
