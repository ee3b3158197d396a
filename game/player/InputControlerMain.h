// The main character's joystick reader: the axes and gestures of its base, and the start and pause keys,
// which start and pause the character's run.
#pragma once

#include "engine/core/Ref.h"
#include "game/player/InputControlerJoySticks.h"

class RoleBodyShellMain;

class InputControlerMain : public InputControlerJoySticks {
public:
    RoleBodyShellMain* kShell() const;

    virtual void OnStartRunTriggered();
    virtual void OnPauseRunTriggered();

    SB_COMPONENT_EMPTY(InputControlerMain)

protected:
    // Binds the character of the same object and registers the two keys.
    void Awake() override;

private:
    engine::Ref<RoleBodyShellMain> kShell_;
};
