#include "menu/SettingsPopupController.h"

#include "data/Informations.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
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

// An empty address opens nothing; the platform logs it.
void SettingsPopupController::OpenLink(const std::string& url) {
    platform::Engine::Current().OpenLink(url);
}

void SettingsPopupController::OnClickRateGame() {
    OpenLink(rateGameURL);
}
void SettingsPopupController::OnClickVisitCafe() {
    OpenLink(cafeURL);
}
void SettingsPopupController::OnClickVisitInstagram() {
    OpenLink(instagramURL);
}
void SettingsPopupController::OnClickVisitFacebook() {
    OpenLink(facebookURL);
}
void SettingsPopupController::OnClickVisitHomepage() {
    OpenLink(homepageURL);
}
