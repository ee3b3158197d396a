// The shell's screens as the panels show them: the loading, update and lobby panels of the UI root,
// reached through their instances. Installed at boot for the shell (ShellScreens).
#pragma once

#include "core/app/ShellScreens.h"

class PanelShellScreens final : public ShellScreens {
public:
    void OpenLoading() override;
    void CloseLoading() override;
    void OpenUpdating(float _fSliderTimeLen) override;
    void CloseUpdating() override;
    bool OpenLobby() override;
    void AutoStartGameAfterStart(float _fDelay) override;
};
