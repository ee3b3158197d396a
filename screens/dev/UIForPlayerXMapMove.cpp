/*
 * Steps five numbers with buttons and sends them together on confirmation. ValueAdd and
 * ValueSubtract share Step, which changes the panel's copy and rewrites the texts without sending
 * anything. Only OnEnter raises the event, so several presses can be combined into one change.
 */
#include "screens/dev/UIForPlayerXMapMove.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Messages.h"
#include "screens/dev/TuningPanelParts.h"

void UIForPlayerXMapMove::Awake() {
    tuning_panel::RegisterSteps(
        this, "ValueAdd", "ValueSubtract", [this](std::int32_t i) { ValueAdd(i); },
        [this](std::int32_t i) { ValueSubtract(i); });
    engine::Messages::Register(this, "OnEnter", [this](const engine::Message&) { OnEnter(); });
}

// The list follows step indices 0 to 4, which are also the label positions.
void UIForPlayerXMapMove::WriteValueText() {
    using tuning_panel::NumberText;
    tuning_panel::WriteTexts(kValueTexts,
                             {NumberText(colliderX), NumberText(colliderY), NumberText(colliderZ),
                              NumberText(colliderI), NumberText(colliderJ)});
}

void UIForPlayerXMapMove::ValueAdd(std::int32_t _iIndex) {
    Step(_iIndex, 1.0f);
}

void UIForPlayerXMapMove::ValueSubtract(std::int32_t _iIndex) {
    Step(_iIndex, -1.0f);
}

// The sign chooses the direction: with -1, colliderX goes from 2.5 to 2.4 and colliderY from 50 to
// 49, as index 1 moves in whole units. There are no bounds, so colliderJ can go from 0 to -0.1. An
// unknown index changes nothing but still rewrites the texts.
void UIForPlayerXMapMove::Step(std::int32_t _iIndex, float _fSign) {
    switch (_iIndex) {
        case 0:
            colliderX += 0.1f * _fSign;
            break;
        case 1:
            colliderY += 1.0f * _fSign;
            break;
        case 2:
            colliderZ += 0.1f * _fSign;
            break;
        case 3:
            colliderI += 0.1f * _fSign;
            break;
        case 4:
            colliderJ += 0.1f * _fSign;
            break;
        default:
            break;
    }
    WriteValueText();
}

void UIForPlayerXMapMove::OnEnter() {
    EventManager::Call(
        EventDefine::MainPlayerXMapMoveChanged(colliderX, colliderY, colliderZ, colliderI, colliderJ));
}
