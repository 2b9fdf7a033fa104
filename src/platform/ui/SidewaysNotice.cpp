#include "platform/ui/SidewaysNotice.h"

#include "platform/scene/Scene.h"

namespace platform {

void SidewaysNotice::Awake() {
    Owner().SetRunsWhilePaused(true);
    Apply();
}

void SidewaysNotice::Update(float) {
    Apply();
}

void SidewaysNotice::Apply() {
    const Scene* scene = Owner().GetScene();
    const bool sideways = scene && scene->Screen().sideways;
    if (notice && notice->ActiveSelf() != sideways) notice->SetActive(sideways);
}

} // namespace platform
