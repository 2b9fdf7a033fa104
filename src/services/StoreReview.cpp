#include "services/StoreReview.h"

#include "platform/Engine.h"
#include "platform/scene/ViewObject.h"

platform::Ref<StoreReview> StoreReview::_instance;
int StoreReview::openCount = 0;

void StoreReview::Open() {
    // The review flow itself comes with the review service; until then a call is only counted.
    ++openCount;
}

StoreReview& StoreReview::Instance() {
    if (!_instance) {
        auto host = platform::ViewObject::Create("Store Review");
        auto& review = host->AddComponent<StoreReview>();
        platform::Engine::Current().GetScene().AddRoot(std::move(host));
        _instance = platform::Ref<StoreReview>(review);
    }
    return *_instance;
}
