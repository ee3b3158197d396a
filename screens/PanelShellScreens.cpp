/*
 * Passes the shell's requests on to the loading, update and lobby panels. Each call looks up the
 * panel's instance afresh and does nothing when there is none; only OpenLobby tells its caller so,
 * by returning false.
 */
#include "screens/PanelShellScreens.h"

#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/UIUpdating.h"

void PanelShellScreens::OpenLoading() {
    if (UILoading* loading = UILoading::Instance()) {
        loading->OpenSelf();
    }
}

void PanelShellScreens::CloseLoading() {
    if (UILoading* loading = UILoading::Instance()) {
        loading->CloseSelf();
    }
}

void PanelShellScreens::OpenUpdating(float _fSliderTimeLen) {
    if (UIUpdating* updating = UIUpdating::Instance()) {
        // Set before opening, so that whatever runs as the panel opens already finds the new
        // length.
        updating->SliderTimeLen = _fSliderTimeLen;
        updating->OpenSelf();
    }
}

void PanelShellScreens::CloseUpdating() {
    if (UIUpdating* updating = UIUpdating::Instance()) {
        updating->CloseSelf();
    }
}

bool PanelShellScreens::OpenLobby() {
    UILobby* lobby = UILobby::Instance();
    if (!lobby) {
        return false;
    }
    lobby->OpenSelf();
    return true;
}

void PanelShellScreens::AutoStartGameAfterStart(float _fDelay) {
    if (UILobby* lobby = UILobby::Instance()) {
        lobby->AutoStartGameAfterStart(_fDelay);
    }
}
