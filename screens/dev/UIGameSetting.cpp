/*
 * Turns the cheat buttons into events and direct changes to the save. Pause and the health choices
 * flip or pick a state and send it through EventManager, leaving the effect to the receivers.
 * Wealth and stamina call the game's single instances directly, and each of those may be absent,
 * so it is tested before use.
 */
#include "screens/dev/UIGameSetting.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/lobby/UITopArea.h"
#include "screens/training/UITrainingInterface.h"

#include <any>
#include <memory>
#include <utility>

using namespace EventDefine;

namespace {

void SetText(const engine::Ref<engine::Text>& _kLabel, const char* _kText) {
    if (engine::Text* label = _kLabel.Get()) {
        label->SetText(_kText);
    }
}

// The value is optional: locking sends a bool, while reset and kill leave it empty. A receiver has
// to unpack the exact type that was put in.
void FireHP(E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE _kChoice, std::any _kValue = {}) {
    EventManager::Call(E_GM_MainPlayerHPEvent(_kChoice, std::move(_kValue)));
}

}  // namespace

void UIGameSetting::Awake() {
    engine::Messages::Register(this, "OnclickPauseGame",
                               [this](const engine::Message&) { OnclickPauseGame(); });
    engine::Messages::Register(this, "OnClickHPbar",
                               [this](const engine::Message& m) { OnClickHPbar(m.intParameter); });
}

void UIGameSetting::OnclickPauseGame() {
    isPause = !isPause;
    // The label names what the next press will do, so a paused game shows the resume text.
    SetText(pauseText, isPause ? kResumeText : kPauseText);
    EventManager::Call(E_GamePauseResume(isPause));
}

void UIGameSetting::OnClickHPbar(std::int32_t index) {
    using Choice = E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE;
    switch (index) {
        case 0:
            // Flipped before the label and the event, so both carry the new state.
            isHPLock = !isHPLock;
            SetText(HpSlockText, isHPLock ? kUnlockHPText : kLockHPText);
            FireHP(Choice::GM_MAIN_HP_CHOICE_LOCK_HP, isHPLock);
            break;
        case 1:
            FireHP(Choice::GM_MAIN_HP_CHOICE_RESET_HP);
            break;
        case 2:
            FireHP(Choice::GM_MAIN_HP_KILL);
            break;
        case 3:
            FillWealth();
            break;
        case 4:
            if (GamePhy_PowerSystem* stamina = GamePhy_PowerSystem::KInstance) {
                stamina->ReplayPhy_PowerToUpperLimit();
            } else {
                engine::Log::Error("作弊面板：没有体力系统");
            }
            break;
        default:
            break;
    }
}

// Needs a loaded save and changes nothing without one. The record is held by a shared pointer, so
// it stays alive until the last use below.
void UIGameSetting::FillWealth() {
    SaveLoadData* save = SaveLoadData::kInstance;
    const std::shared_ptr<cGameSaveData> record = save ? save->MyGameSaveData() : nullptr;
    if (!record) {
        engine::Log::Error("作弊面板：存档还没有读入");
        return;
    }
    // Each change clamps to its section's limit, so a full purse stays at the limit.
    record->PlayerGoldsDataChange(kCheatGold);
    record->PlayerVipCardDataChange(kCheatVipCards);
    // Without the item logic, gold and cards are still granted and saved.
    if (ItemLogic* items = ItemLogic::Instance) {
        items->AddAllTypeItem(1);
    } else {
        engine::Log::Error("作弊面板：没有物品逻辑");
    }
    // Saved after all the changes, so one call covers gold, cards and items.
    save->SaveGameSaveData(false);
    // Open screens are brought up to date last, and a screen without an instance is skipped.
    if (UITopArea* top = UITopArea::KInstance) {
        top->RefreshOnce();
    }
    if (UITrainingInterface* training = UITrainingInterface::KInstance) {
        // Shows the count read back from the record, not kCheatVipCards, because the change may
        // have been clamped.
        backpack_parts::SetText(training->VIPText, std::to_string(record->PlayerVipCardNum()));
    }
}
