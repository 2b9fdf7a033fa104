#include "services/AD_Control.h"

#include "platform/Engine.h"

namespace {
AD_Control* instance = nullptr;
}

AD_Control* AD_Control::Instance() {
    return instance;
}

void AD_Control::Awake() {
    instance = this;
}

void AD_Control::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AD_Control::Update(float /*dt*/) {
    if (platform::Engine::Current().BackKeyDown()) platform::Engine::Current().Quit();
}

void AD_Control::LoadRewardedAd() {}

void AD_Control::ShowRewardedAd_2(std::function<void()> /*onAdWatchedComplete*/) {}
