/*
 * Steps the three axes of a box scale by 0.1 and announces them together. Awake takes the starting
 * values from the character's bullet escape checker, and both step methods reach the chosen axis
 * through Number.
 */
#include "screens/dev/UIMainRoleBulletTimeColliderAdjust.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/physics/Collider.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/dev/TuningPanelParts.h"

void UIMainRoleBulletTimeColliderAdjust::Awake() {
    if (RoleBodyShellMain* character = tuning_panel::MainCharacter()) {
        // Without a character or its checker the fields keep their defaults of 1.
        if (const engine::Collider* box = character->MyBulletEscapeChecker()) {
            const engine::Vec3 scale = box->transform()->LocalScale();
            colliderX = scale.x;
            colliderY = scale.y;
            colliderZ = scale.z;
        }
    }
    RegisterValueSteps(this);
}

std::vector<std::string> UIMainRoleBulletTimeColliderAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(colliderX), NumberText(colliderY), NumberText(colliderZ)};
}

float* UIMainRoleBulletTimeColliderAdjust::Number(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 0:
            return &colliderX;
        case 1:
            return &colliderY;
        case 2:
            return &colliderZ;
        default:
            // Null tells the step methods to change nothing; they still announce.
            return nullptr;
    }
}

void UIMainRoleBulletTimeColliderAdjust::ValueAdd(std::int32_t _iIndex) {
    if (float* value = Number(_iIndex)) {
        *value += 0.1f;
    }
    Announce();
}

void UIMainRoleBulletTimeColliderAdjust::ValueCut(std::int32_t _iIndex) {
    if (float* value = Number(_iIndex)) {
        *value -= 0.1f;
        // No cut ends below 1: 1.05 would become 0.95 and is set to 1.
        if (*value < 1.0f) {
            *value = 1.0f;
        }
    }
    Announce();
}

void UIMainRoleBulletTimeColliderAdjust::Announce() {
    WriteValueText();
    EventManager::Call(EventDefine::E_MainRoleBulletTimeColliderAdjustEvent(colliderX, colliderY, colliderZ));
}
