#include "cards/EditMode.h"

#include "platform/scene/ViewObject.h"

void EditMode::OnEnable() {
    circularTimer = Owner().GetComponent<CircularTimer>();
}

void EditMode::Update(float /*dt*/) {
    if (circularTimer) circularTimer->UpdateUI();
}
