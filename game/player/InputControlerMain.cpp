/*
 * Turns the start and pause key events into StartRun and PauseRun on the character that Awake
 * finds on the same object. Awake looks it up before registering the keys; a key pressed with no
 * character there is ignored.
 */
#include "game/player/InputControlerMain.h"

#include "core/events/EventDefine.h"
#include "engine/core/GameObject.h"
#include "game/player/RoleBodyShellMain.h"

RoleBodyShellMain* InputControlerMain::kShell() const {
    return kShell_.Get();
}

void InputControlerMain::Awake() {
    kShell_ = GetComponent<RoleBodyShellMain>();
    AddRegeistID<EventDefine::E_StartKeyTriggered>(
        [this](EventDefine::E_StartKeyTriggered) { OnStartRunTriggered(); });
    AddRegeistID<EventDefine::E_PauseKeyTriggered>(
        [this](EventDefine::E_PauseKeyTriggered) { OnPauseRunTriggered(); });
}

void InputControlerMain::OnStartRunTriggered() {
    if (RoleBodyShellMain* shell = kShell()) {
        shell->StartRun();
    }
}

void InputControlerMain::OnPauseRunTriggered() {
    if (RoleBodyShellMain* shell = kShell()) {
        shell->PauseRun();
    }
}
