// The screens the shell opens while the game starts and switches scenes: the loading screen, the update
// screen and the lobby. The screens layer implements it and installs it at boot through UpwardLink;
// without it the shell starts and switches scenes with no screens.
#pragma once

class ShellScreens {
public:
    virtual ~ShellScreens() = default;
    virtual void OpenLoading() = 0;
    virtual void CloseLoading() = 0;
    // Opens the update screen with its progress bar running over _fSliderTimeLen seconds.
    virtual void OpenUpdating(float _fSliderTimeLen) = 0;
    virtual void CloseUpdating() = 0;
    // Opens the lobby; false when there is none.
    virtual bool OpenLobby() = 0;
    // The lobby enters the first chapter by itself after the delay (a new save).
    virtual void AutoStartGameAfterStart(float _fDelay) = 0;
};
