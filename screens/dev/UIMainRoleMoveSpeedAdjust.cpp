/*
 * Steps two preset speeds by whole units, index 0 for zSpeed and 1 for xSpeed, and announces both
 * after each step. Awake copies the starting values from the character's speed controllers, so the
 * first step goes on from the presets in use there.
 */
#include "screens/dev/UIMainRoleMoveSpeedAdjust.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/dev/TuningPanelParts.h"

#include <algorithm>

void UIMainRoleMoveSpeedAdjust::Awake() {
    if (const RoleBodyShellMain* character = tuning_panel::MainCharacter()) {
        // Each controller is checked on its own, so a missing one leaves just its own speed at the
        // default 0.
        if (const MainRoleSpeedControlerZ* z = character->MySpeedControlerZ()) {
            zSpeed = z->fSpeedPreSet;
        }
        if (const MainRoleSpeedControlerX* x = character->MySpeedControlerX()) {
            xSpeed = x->fSpeedPreSet;
        }
    }
    RegisterValueSteps(this);
}

std::vector<std::string> UIMainRoleMoveSpeedAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(zSpeed), NumberText(xSpeed)};
}

void UIMainRoleMoveSpeedAdjust::ValueAdd(std::int32_t _iIndex) {
    if (_iIndex == 0) {
        zSpeed += 1.0f;
    } else if (_iIndex == 1) {
        xSpeed += 1.0f;
    }
    Announce();
}

void UIMainRoleMoveSpeedAdjust::ValueCut(std::int32_t _iIndex) {
    if (_iIndex == 0) {
        // A cut stops at 0, so 0.5 becomes 0 and the speed never turns negative here.
        zSpeed = std::max(zSpeed - 1.0f, 0.0f);
    } else if (_iIndex == 1) {
        xSpeed = std::max(xSpeed - 1.0f, 0.0f);
    }
    Announce();
}

void UIMainRoleMoveSpeedAdjust::Announce() {
    WriteValueText();
    EventManager::Call(EventDefine::E_MainRoleMoveSpeedAdjustEvent(zSpeed, xSpeed));
}
