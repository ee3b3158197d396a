/*
 * Shows one training item as a card and buys its next level. The item must be assigned before the
 * card is enabled: OnEnable copies its id and levels, sets the locked or unlocked look and calls
 * Refresh, which fills in totals, gains and price. A press of the button arrives as the "GetUP"
 * message; the training manager does the purchase, and on success the card takes the new level and
 * refreshes. trainingItemAttributes carries the level on offer between these steps and is empty
 * when there is none.
 */
#include "screens/training/TrainingDataShow.h"

#include "core/data/SaveLoadData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/ui/RectTransform.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/training/UITrainingInterface.h"

#include <string>

using namespace EventDefine;

namespace {

using Type = PublicConstTypes::TRAINING_ITEM_TYPE;
using ExType = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;

constexpr const char* kWaiting = "待激活";
constexpr const char* kNoEnd = "∞";

// The cost icon of a cost type: gold, VIP cards, or no picture.
std::string CostIcon(ExType _kType) {
    switch (_kType) {
        case ExType::T_ITEM_EX_TYPE_GOLD:
            return "DropItem_Icon_Coin";
        case ExType::T_ITEM_EX_TYPE_VIPCARD:
            return "Public_Icon_Card";
        default:
            return "";
    }
}

}  // namespace

void TrainingDataShow::Awake() {
    const engine::Transform* self = transform();
    using backpack_parts::FindObject;
    using panel_parts::FindPart;
    // Each lookup carries its own message for a part that is not found.
    FindPart(Chapter, self, "Chapter", "未找到解锁条件Chapter的Text");
    FindPart(LVText, self, "Lv/Text", "未找到训练等级Text");
    FindPart(Name, self, "TrainingName", "未找到训练名称TrainingName");
    FindPart(TrainingImage, self, "TrainingImage", "未找到训练图片TrainingImage");
    FindObject(ATK, self, "AHDMGR/ATK", "未找到ATK");
    FindObject(HP, self, "AHDMGR/HP", "未找到HP");
    FindObject(DEF, self, "AHDMGR/DEF", "未找到DEF");
    FindPart(ATKUP, self, "AHDMGR/ATK/ATKUP", "未找到ATKUP");
    FindPart(HPUP, self, "AHDMGR/HP/HPUP", "未找到HPUP");
    FindPart(DEFUP, self, "AHDMGR/DEF/DEFUP", "未找到DEFUP");
    FindPart(ATKUPSUM, self, "AHDMGR/ATK/ATKUPSUM", "未找到ATKUPSUM");
    FindPart(HPUPSUM, self, "AHDMGR/HP/HPUPSUM", "未找到HPUPSUM");
    FindPart(DEFUPSUM, self, "AHDMGR/DEF/DEFUPSUM", "未找到DEFUPSUM");
    FindPart(TrainingButton, self, "TrainingButton", "未找到TrainingButton");
    // The same object as the line above: one lookup takes its button, the other its image, which
    // changes with the level.
    FindPart(TrainingButtonImage, self, "TrainingButton", "未找到TrainingButtonImage");
    FindPart(ConsumablesImage, self, "TrainingNeed", "未找到消耗品图片TrainingNeed");
    FindPart(ConsumablesNum, self, "TrainingNeed/TrainingNeedNumber", "未找到消耗品数量ConsumablesNum");
    FindObject(Lock, self, "Lock", "未找到锁定节点Lock");
    FindObject(FinishImage, self, "FinishImage", "未找到训练完成图标FinishImage");
    engine::Messages::Register(this, "GetUP", [this](const engine::Message&) { GetUP(); });
}

void TrainingDataShow::SetObjActive(engine::GameObject* element, bool open) const {
    backpack_parts::SetObjActive(element, open);
}

void TrainingDataShow::OnEnable() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    // Without a loaded save the card keeps its present look until it is enabled again.
    if (!save || !save->LoadFinished()) {
        return;
    }
    const TrainingItemUintBase* item = trainingItemUintBase.get();
    if (!item) {
        engine::Log::Error("未找到对应ID的训练{}", ID);
        return;
    }
    // The card works on these copies afterwards. GetUP changes LV itself, so a purchase needs no
    // new OnEnable.
    ID = item->TrainingItemId;
    LV = item->ItemCurrentLv;
    MaxLV = item->TrainingItemMaxLV();
    backpack_parts::SetText(Chapter, item->ItemUnlockRequirement.TrainingItemUnlockDesribe);
    // A locked item shows its cover and nothing to pay or press.
    SetObjActive(Lock.Get(), !item->ItemUnLock);
    SetObjActive(backpack_parts::ObjectOf(ConsumablesNum), item->ItemUnLock);
    SetObjActive(backpack_parts::ObjectOf(ConsumablesImage), item->ItemUnLock);
    SetObjActive(backpack_parts::ObjectOf(TrainingButton), item->ItemUnLock);
    // Must come after the lines above: for an item at its top level, Refresh hides the price and
    // the button that they have just shown.
    Refresh();
}

// The label for the gain of the next level. Types other than attack, HP and defence have none, and
// callers must check for null.
engine::Text* TrainingDataShow::GainLabel(Type _kType) const {
    switch (_kType) {
        case Type::TRAINING_TYPE_ATTACK_UP:
            return ATKUP.Get();
        case Type::TRAINING_TYPE_HP_UP:
            return HPUP.Get();
        case Type::TRAINING_TYPE_DEFENSE_UP:
            return DEFUP.Get();
        default:
            return nullptr;
    }
}

engine::GameObject* TrainingDataShow::GainGroup(Type _kType) const {
    switch (_kType) {
        case Type::TRAINING_TYPE_ATTACK_UP:
            return ATK.Get();
        case Type::TRAINING_TYPE_HP_UP:
            return HP.Get();
        case Type::TRAINING_TYPE_DEFENSE_UP:
            return DEF.Get();
        default:
            return nullptr;
    }
}

// Shared by both branches of Refresh, which has already checked that the item is set. The level
// reads as current/limit, such as "3/10", and the cost icon follows the level passed in.
void TrainingDataShow::ShowLevelAndCost(const TrainingItemAttributes& _kLevel) {
    backpack_parts::SetText(LVText, std::to_string(LV) + "/" + std::to_string(MaxLV));
    backpack_parts::SetText(Name, trainingItemUintBase->TrainingItemName);
    backpack_parts::SetSprite(TrainingImage.Get(), trainingItemUintBase->TrainingItemIconName);
    backpack_parts::SetSprite(ConsumablesImage.Get(), CostIcon(_kLevel.trainingItemExType));
}

void TrainingDataShow::Refresh() {
    if (!trainingItemUintBase) {
        return;
    }
    const TrainingItemUintBase& item = *trainingItemUintBase;
    // The totals come in a fixed order: attack, HP, defence.
    if (const auto sums = item.GetCurrentItemTotalAttributes(LV)) {
        backpack_parts::SetText(ATKUPSUM, std::to_string((*sums)[0]));
        backpack_parts::SetText(HPUPSUM, std::to_string((*sums)[1]));
        backpack_parts::SetText(DEFUPSUM, std::to_string((*sums)[2]));
    } else if (LV == 0) {
        // An item at level 0 has not been activated, so it shows a waiting text in place of
        // totals. At other levels without totals the labels keep what they had.
        backpack_parts::SetText(ATKUPSUM, kWaiting);
        backpack_parts::SetText(HPUPSUM, kWaiting);
        backpack_parts::SetText(DEFUPSUM, kWaiting);
    }
    if (LV < MaxLV) {
        // The card offers the level after the current one: at level 3 of 10 it shows the gains and
        // the price of level 4.
        const TrainingItemAttributes* next = item.GetCurrentItemAttributes(LV + 1);
        if (!next) {
            // Drops the level kept from an earlier refresh, so a failed purchase cannot choose its
            // tip by an outdated cost type.
            trainingItemAttributes.reset();
            engine::Log::Error("未找到对应的训练等级");
            return;
        }
        // Kept for later: the button's picture and the tip after a failed purchase both depend on
        // its cost type.
        trainingItemAttributes = *next;
        for (const TrainingItemType_Value& gain : next->trainingItemType_ValueList) {
            // A gain of 5 shows as "(↑+5)"; a gain of 0 hides the whole group, total included.
            // Groups whose type is not in the list stay as they are.
            const bool shown = gain.TrainingItem_LvUp_Value != 0;
            if (engine::Text* label = GainLabel(gain.TrainingItemType); label && shown) {
                label->SetText("(↑+" + std::to_string(gain.TrainingItem_LvUp_Value) + ")");
            }
            SetObjActive(GainGroup(gain.TrainingItemType), shown);
        }
        ShowLevelAndCost(*next);
        backpack_parts::SetText(ConsumablesNum, std::to_string(next->TrainingItem_Expend));
        SetObjActive(FinishImage.Get(), false);
    } else {
        // At the top level the last level's own entry supplies the icon and the list of gain
        // labels to clear. The groups and their totals are left in place.
        const TrainingItemAttributes* last = item.GetCurrentItemAttributes(MaxLV);
        if (!last) {
            return;
        }
        trainingItemAttributes.reset();  // nothing left to buy
        for (const TrainingItemType_Value& gain : last->trainingItemType_ValueList) {
            if (engine::Text* label = GainLabel(gain.TrainingItemType)) {
                label->SetText("");
            }
        }
        ShowLevelAndCost(*last);
        backpack_parts::SetText(ConsumablesNum, kNoEnd);
        // Price and button give way to the finished picture.
        SetObjActive(backpack_parts::ObjectOf(ConsumablesNum), false);
        SetObjActive(backpack_parts::ObjectOf(ConsumablesImage), false);
        SetObjActive(backpack_parts::ObjectOf(TrainingButton), false);
        SetObjActive(FinishImage.Get(), true);
    }
    RefreshHeaderAndBadge();
}

// Runs at the end of a complete refresh; the early returns in Refresh skip it. It relies on
// Refresh having checked the item and set trainingItemAttributes.
void TrainingDataShow::RefreshHeaderAndBadge() {
    if (const UITrainingInterface* screen = UITrainingInterface::KInstance) {
        screen->RefreshHeader();
    }
    // Level 0 gets the unlock picture. Above it the exercise picture needs a level on offer with a
    // known cost type; otherwise, as at the top level, the picture stays as it was.
    if (LV == 0) {
        backpack_parts::SetSprite(TrainingButtonImage.Get(), "Public_Button_Unlock");
    } else if (trainingItemAttributes && !CostIcon(trainingItemAttributes->trainingItemExType).empty()) {
        backpack_parts::SetSprite(TrainingButtonImage.Get(), "Public_Button_Exercise");
    }
    // The badge is asked for only while the item is unlocked and can be levelled up, with the
    // item's ID as the badge id and the button as its place.
    if (trainingItemUintBase->ItemUnLock &&
        GameTrainingSystemManager::ItemCanLevelUp(*trainingItemUintBase)) {
        engine::Button* button = TrainingButton.Get();
        EventManager::Call(E_SetSingelRedPoint2Hoster(
            ID,
            engine::Ref<engine::RectTransform>(
                button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr),
            SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT, engine::Vec2(0.0f, 0.0f),
            false, RED_POINT_TYPE::RED_POINT_DEFFULTE));
    }
}

// Handles the button. The manager reports success and writes the new level into next; the card's
// own level changes only then.
void TrainingDataShow::GetUP() {
    GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    std::int32_t next = -1;
    if (training && training->CurrentTrainingItemLvUp(ID, next)) {
        LV = next;
        // Clearing comes before Refresh, which asks for this item's badge again if yet another
        // level can be bought.
        training->ClearUpNotNeedRedPiont();
        Refresh();
        return;
    }
    engine::Log::Info("升级失败");
    // With no level on offer there is no cost type to choose a tip by, so the failure is only
    // logged.
    if (!trainingItemAttributes) {
        return;
    }
    // The tip follows the cost type of the level on offer: VIP cards or gold running short, or a
    // general failure text for the default type.
    switch (trainingItemAttributes->trainingItemExType) {
        case ExType::T_ITEM_EX_TYPE_VIPCARD:
            EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_VIP_SHORT, ""));
            break;
        case ExType::T_ITEM_EX_TYPE_GOLD:
            EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_GOLD_SHORT, ""));
            break;
        case ExType::T_ITEM_EX_TYPE_DEFFULTE:
            EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "升级失败。。。"));
            break;
        default:
            break;
    }
}
