/*
 * Steps six gun numbers by index and sends out the whole set after each step. The steps registered
 * in Awake call ValueAdd or ValueCut, which change at most one field and end in Announce, where
 * the labels are rewritten before the event is raised. An index means the same number in
 * ValueTexts and in both switches, so a new number must take the same place in all three.
 */
#include "screens/dev/UIMainRoleBulletParameterAdjust.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "screens/dev/TuningPanelParts.h"

#include <algorithm>

void UIMainRoleBulletParameterAdjust::Awake() {
    RegisterValueSteps(this);
}

std::vector<std::string> UIMainRoleBulletParameterAdjust::ValueTexts() const {
    using tuning_panel::NumberText;
    return {NumberText(bulletShootSpeed), NumberText(bulletRealSpeed), NumberText(bulletCreateNum),
            NumberText(bulletInterval),   NumberText(bulletHurtMin),   NumberText(bulletHurtMax)};
}

void UIMainRoleBulletParameterAdjust::ValueAdd(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 0:
            bulletShootSpeed += 0.005f;
            break;
        case 1:
            bulletRealSpeed += 2.0f;
            break;
        case 2:
            bulletCreateNum += 1;
            break;
        case 3:
            bulletInterval += 0.005f;
            break;
        case 4:
            // The minimum stops at the maximum: from 10 and 20, one step gives 20 and the next
            // changes nothing.
            bulletHurtMin = std::min(bulletHurtMin + 10.0f, bulletHurtMax);
            break;
        case 5:
            bulletHurtMax += 10.0f;
            break;
        default:
            break;
    }
    // An unknown index changes no number but still rewrites the labels and raises the event.
    Announce();
}

void UIMainRoleBulletParameterAdjust::ValueCut(std::int32_t _iIndex) {
    switch (_iIndex) {
        case 0:
            bulletShootSpeed = std::max(bulletShootSpeed - 0.005f, 0.1f);
            break;
        case 1:
            bulletRealSpeed = std::max(bulletRealSpeed - 2.0f, 0.0f);
            break;
        case 2:
            bulletCreateNum = std::max(bulletCreateNum - 1, 1);
            break;
        case 3:
            bulletInterval = std::max(bulletInterval - 0.005f, 0.1f);
            break;
        case 4:
            bulletHurtMin = std::max(bulletHurtMin - 10.0f, 0.0f);
            break;
        case 5:
            // The mirror of the minimum's limit: from 10 and 20, one cut gives 10 and the next
            // stays there.
            bulletHurtMax = std::max(bulletHurtMax - 10.0f, bulletHurtMin);
            break;
        default:
            break;
    }
    Announce();
}

void UIMainRoleBulletParameterAdjust::Announce() {
    WriteValueText();
    EventManager::Call(EventDefine::E_MainRoleBulletParameterAdjustEvent(
        bulletShootSpeed, bulletRealSpeed, bulletCreateNum, bulletInterval, bulletHurtMin, bulletHurtMax));
}
