/*
 * Shows one piece of equipment, in the grid or in a worn slot, and carries out the actions on it.
 * Whoever owns the tile sets its view, and DataRenewal then draws it or hides the tile. A tap
 * hands the tile to the detail panel, which calls back to equip or level up. Changes go through
 * ItemLogic and are followed by a refresh of the whole backpack, after which this tile may hold
 * another item.
 */
#include "screens/backpack/UIEquipmentDataShow.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/Messages.h"
#include "engine/ui/RectTransform.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipFunction.h"

using namespace EventDefine;

void UIEquipmentDataShow::Awake() {
    const engine::Transform* self = transform();
    panel_parts::FindPart(image, self, "Button/Image", "未找到装备image节点");
    panel_parts::FindPart(LV, self, "Button/Image/LV", "未找到装备LV节点");
    panel_parts::FindPart(Button, self, "Button", "未找到装备Button节点");
    engine::Messages::Register(this, "OpenEquipFunPanel",
                               [this](const engine::Message&) { OpenEquipFunPanel(); });
    engine::Messages::Register(this, "DeleteItemByUSID",
                               [this](const engine::Message&) { DeleteItemByUSID(); });
    // Starts hidden; DataRenewal shows the tile once it has an initialised view.
    gameObject()->SetActive(false);
}

bool UIEquipmentDataShow::bMaxLV() const {
    return ItemLogic::IfEquipmentMaxLevel(cEquipmentRunningTimeInfo_.get());
}

// An empty tile also gets the grey frame, so it does not keep the last item's quality colour.
void UIEquipmentDataShow::DataRenewal() {
    const auto& view = cEquipmentRunningTimeInfo_;
    if (!view || !view->Inited()) {
        backpack_parts::SetObjActive(gameObject(), false);
        backpack_parts::SetSprite(Button.Get(), "Public_item_frame_grey");
        return;
    }
    const ItemLogic* items = ItemLogic::Instance;
    bRed = items && items->IfItemWithRedPoint(view->ulSID());
    backpack_parts::SetSprite(image.Get(), view->EquipmentIni()->kICONName);
    if (engine::Text* level = LV.Get()) {
        level->SetText("LV." + std::to_string(view->CurrentLevel()));
    }
    e_EQUIPMENT_RANK = view->EquipmentIni()->kRank;
    backpack_parts::SetEquipmentFrame(Button.Get(), e_EQUIPMENT_RANK);
    backpack_parts::SetObjActive(gameObject(), true);
    if (engine::Image* badge = Red.Get()) {
        backpack_parts::SetObjActive(badge->gameObject(), bRed);
    }
}

// Opening the item also counts as having seen it, so its new-item mark is erased.
void UIEquipmentDataShow::OpenEquipFunPanel() {
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    if (UIEquipFunction* panel = page ? page->uIEquipFunction.Get() : nullptr) {
        panel->IntroductionData(this, nullptr);
    }
    if (bRed && cEquipmentRunningTimeInfo_) {
        if (ItemLogic* items = ItemLogic::Instance) {
            items->EarseItemRedPoint(cEquipmentRunningTimeInfo_->ulSID());
            // Read back from ItemLogic instead of assumed false, so the badge follows the stored
            // state.
            bRed = items->IfItemWithRedPoint(cEquipmentRunningTimeInfo_->ulSID());
        }
        if (page) {
            page->ClearUpRedPoint(nullptr);
        }
    }
    if (engine::Image* badge = Red.Get()) {
        backpack_parts::SetObjActive(badge->gameObject(), bRed);
    }
}

void UIEquipmentDataShow::ChangeEquipmentEquiped(bool _bDress) {
    ItemLogic* items = ItemLogic::Instance;
    if (!cEquipmentRunningTimeInfo_ || !items || !cEquipmentRunningTimeInfo_->EquipmentIni()) {
        return;
    }
    const E_EQUIPMENT_TYPE slot = cEquipmentRunningTimeInfo_->EquipmentIni()->kEquipmentChildType;
    if (_bDress) {
        items->ChangeEquipmentEquiped(slot, cEquipmentRunningTimeInfo_->ulSID(), true);
    } else {
        // Taking off is done by equipping id 0 in the slot. The view is dropped as well, so the
        // tile is empty before the refresh.
        items->ChangeEquipmentEquiped(slot, 0, true);
        cEquipmentRunningTimeInfo_.reset();
    }
    if (UIBackpackInterface* page = UIBackpackInterface::KInstance) {
        page->AllDataRenewal();
    }
}

// Tests everything before ItemLogic is asked to change anything, and returns true only if the
// level-up went through. For a cost of 500 coins and 10 fragments, a player with 500 and 9 passes
// the gold test and stops at the fragments with a tip.
bool UIEquipmentDataShow::LevelUpEquipment() {
    ItemLogic* items = ItemLogic::Instance;
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (!cEquipmentRunningTimeInfo_ || !items || !save || !save->LoadFinished()) {
        return false;
    }
    if (bMaxLV()) {
        engine::Log::Info("装备已经达到最大等级");
        return false;
    }
    std::int32_t coin = 0;
    std::int32_t chips = 0;
    if (!ItemLogic::GetEquipmentLevelUpCast(cEquipmentRunningTimeInfo_.get(), coin, chips)) {
        engine::Log::Error("无对应升级消耗");
        return false;
    }
    if (save->MyGameSaveData()->PlayerGoldsNum() < coin) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_GOLD_SHORT, ""));
        return false;
    }
    if (items->GetItemNum(cEquipmentRunningTimeInfo_->EquipmentIni()->iEquipmentChipIniID) < chips) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPE_TYPE_EQUIPCHIP_SHORT, ""));
        return false;
    }
    if (!items->LevelUpEquipment(cEquipmentRunningTimeInfo_->ulSID(), true)) {
        return false;
    }
    if (UIBackpackInterface* page = UIBackpackInterface::KInstance) {
        // May give this tile another item, so a caller that gets true has to find its item again.
        page->AllDataRenewal();
    }
    return true;
}

// Raises the badge on a worn piece when its next level is affordable, and lowers it when it is not
// or when the piece is at top level. The id comes from the caller, and the same one must be passed
// each time for the lowering to reach the raised badge.
void UIEquipmentDataShow::RedPointForLevelUp(std::int32_t redPointId) {
    if (!cEquipmentRunningTimeInfo_ || !bEquiped) {
        return;
    }
    if (!bMaxLV()) {
        std::int32_t coin = 0;
        std::int32_t chips = 0;
        if (!ItemLogic::GetEquipmentLevelUpCast(cEquipmentRunningTimeInfo_.get(), coin, chips)) {
            return;  // a raised badge stays
        }
        const SaveLoadData* save = SaveLoadData::kInstance;
        const ItemLogic* items = ItemLogic::Instance;
        // Owning exactly the cost is enough. Missing save data or item logic counts as not
        // affordable.
        const bool affordable =
            save && save->MyGameSaveData() && items && save->MyGameSaveData()->PlayerGoldsNum() >= coin &&
            items->GetItemNum(cEquipmentRunningTimeInfo_->EquipmentIni()->iEquipmentChipIniID) >= chips;
        if (affordable) {
            EventManager::Call(E_SetSingelRedPoint2Hoster(
                redPointId,
                engine::Ref<engine::RectTransform>(
                    Button ? Button->gameObject()->GetComponent<engine::RectTransform>() : nullptr),
                SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT,
                engine::Vec2{-10.0f, -17.0f}, false, RED_POINT_TYPE::RED_POINT_GREEND_UP));
            LevelUPRedPointAlive = true;
            return;
        }
    }
    // The flag ensures that only a badge raised by this tile is lowered, and only once.
    if (LevelUPRedPointAlive) {
        EventManager::Call(
            E_AchieveRedPoint(std::make_shared<std::vector<std::int32_t>>(1, redPointId), false));
        LevelUPRedPointAlive = false;
    }
}

void UIEquipmentDataShow::DeleteItemByUSID() {
    ItemLogic* items = ItemLogic::Instance;
    // The success tip and the refresh follow only if ItemLogic reports that the item was deleted.
    if (!cEquipmentRunningTimeInfo_ || !items ||
        !items->DeleteItemByUSID(cEquipmentRunningTimeInfo_->ulSID())) {
        return;
    }
    EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "丢弃成功"));
    if (UIBackpackInterface* page = UIBackpackInterface::KInstance) {
        page->AllDataRenewal();
    }
}
