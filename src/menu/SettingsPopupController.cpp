#include "menu/SettingsPopupController.h"

#include "data/Informations.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stage/CanvasManager.h"

void SettingsPopupController::Start() {
    // Bound once, the first frame the popup is shown; the handlers keep no state of their own.
    if (fxSwitch)
        fxSwitch->didChangedSwitch = [](bool isOn) {
            if (Informations::IsPlaySFX() != isOn) Informations::SetIsPlaySFX(isOn);
        };
    if (bgmSwitch)
        bgmSwitch->didChangedSwitch = [](bool isOn) {
            if (Informations::IsPlayBGM() == isOn) return;
            Informations::SetIsPlayBGM(isOn);
            auto* root = platform::Engine::Current().GetScene().Find("/Canvas Manager");
            if (auto* manager = root ? root->GetComponent<CanvasManager>() : nullptr)
                manager->CheckBGM();
            else
                platform::Log::Error("SettingsPopupController: no CanvasManager on \"/Canvas Manager\"");
        };
}

PopupController& SettingsPopupController::Show() {
    PopupController& shown = PopupController::Show();
    if (fxSwitch) fxSwitch->SetSwitchOn(Informations::IsPlaySFX(), false);
    if (bgmSwitch) bgmSwitch->SetSwitchOn(Informations::IsPlayBGM(), false);
    return shown;
}

// The addresses behind the link buttons are left empty: the platform opens nothing and logs it.
void SettingsPopupController::OpenLink() {
    platform::Engine::Current().OpenLink("");
}

void SettingsPopupController::OnClickRateGame() {
    OpenLink();
}
void SettingsPopupController::OnClickVisitCafe() {
    OpenLink();
}
void SettingsPopupController::OnClickVisitInstagram() {
    OpenLink();
}
void SettingsPopupController::OnClickVisitFacebook() {
    OpenLink();
}
void SettingsPopupController::OnClickVisitHomepage() {
    OpenLink();
}
