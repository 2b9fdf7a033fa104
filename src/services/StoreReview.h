#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The once-per-installation store review prompt. Open is called on every advance to the next quiz
// during the third stage; the host object "Store Review" exists only while the review flow runs.
class StoreReview : public platform::Component {
  public:
    static void Open();
    // How often Open has been called in this process (read by tests).
    static int OpenCount() { return openCount; }

  private:
    // The host of the review flow, created on demand.
    static StoreReview& Instance();

    static platform::Ref<StoreReview> _instance;
    static int openCount;
};
