#include "services/StoreReview.h"

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"

using platform::Engine;
using platform::Log;
using platform::ReviewErrorCode;

platform::Ref<StoreReview> StoreReview::_instance;
std::optional<bool> StoreReview::_isAlreadyReview;
std::weak_ptr<platform::ViewObject> StoreReview::cachedRun;

namespace {

// The cached flag is kept for one run of the app only.
std::optional<bool>& FlagOfThisRun(std::optional<bool>& flag, std::weak_ptr<platform::ViewObject>& run) {
    platform::ViewObject& root = Engine::Current().GetScene().Root();
    if (run.lock().get() != &root) {
        flag.reset();
        run = root.SharedFromThisAs(&root);
    }
    return flag;
}

} // namespace

bool StoreReview::IsAlreadyReview() {
    auto& flag = FlagOfThisRun(_isAlreadyReview, cachedRun);
    if (!flag) flag = Engine::Current().Prefs().GetInt(StoreReviewKey, 0) == 1;
    return *flag;
}

void StoreReview::SetIsAlreadyReview(bool value) {
    auto& flag = FlagOfThisRun(_isAlreadyReview, cachedRun);
    if (flag && *flag == value) return;
    flag = value;
    Engine::Current().Prefs().SetInt(StoreReviewKey, value ? 1 : 0);
}

StoreReview& StoreReview::Instance() {
    if (!_instance) {
        auto host = platform::ViewObject::Create("Store Review");
        auto& review = host->AddComponent<StoreReview>();
        Engine::Current().GetScene().AddRoot(std::move(host));
        _instance = platform::Ref<StoreReview>(review);
    }
    return *_instance;
}

void StoreReview::Open() {
    if (IsAlreadyReview()) {
        Log::Info("이미 리뷰 평점 요청을 한 적이 있습니다.");
        return;
    }
    Log::Info("리뷰팝업");
    // Set before the flow runs: a flow that fails is not tried again.
    SetIsAlreadyReview(true);
    RequestGooglePlayStoreReview();
}

void StoreReview::RequestGooglePlayStoreReview() {
    Instance().StartReviewFlow([] {
        if (StoreReview* host = _instance.Get()) host->Owner().Destroy();
    });
}

void StoreReview::StartReviewFlow(std::function<void()> onDone) {
    completion = std::move(onDone);
    operation = Engine::Current().Review().RequestReviewFlow();
    step = Step::Requesting;
}

void StoreReview::Update(float /*dt*/) {
    if (step == Step::Idle || !operation || !operation->IsDone()) return;
    const ReviewErrorCode error = operation->Error();
    if (step == Step::Requesting) {
        if (error != ReviewErrorCode::NoError) {
            Log::Error(std::string("requestFlowOperation") + platform::ReviewErrorCodeName(error));
            FinishReviewFlow();
            return;
        }
        const auto info = operation->GetResult();
        operation = Engine::Current().Review().LaunchReviewFlow(info.value_or(platform::ReviewInfo{}));
        step = Step::Launching;
        return;
    }
    if (error != ReviewErrorCode::NoError)
        Log::Error(std::string("launchFlowOperation: ") + platform::ReviewErrorCodeName(error));
    else
        Log::Info("Open Review Popup");
    FinishReviewFlow();
}

void StoreReview::FinishReviewFlow() {
    step = Step::Idle;
    operation.reset();
    auto done = std::move(completion);
    completion = nullptr;
    if (done) done();
}
