/*
 * Draws one fragment tile, raises and lowers its badge, and turns enough fragments into equipment.
 * The grid stores an entry in cEquipmentChip_, and DataRenewal then decides whether the tile is
 * shown and whether its badge is due. redPiontActive_ records that the badge is up; each lowering
 * clears it before calling the page's ClearUpRedPoint, which comes back to ask the tiles.
 * OnInitUIDebrisDataShow has to run before the first redraw, since it finds the parts and sets the
 * badge id.
 */
#include "screens/backpack/UIDebrisDataShow.h"

#include "core/data/save/cItemPackage.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "engine/core/Messages.h"
#include "engine/ui/RectTransform.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipFunction.h"
#include "screens/backpack/UIEquipmentCenter.h"
#include "screens/backpack/UIEquipmentDataShow.h"

void UIDebrisDataShow::Awake() {
    engine::Messages::Register(this, "OpenEquipFunPanel",
                               [this](const engine::Message&) { OpenEquipFunPanel(); });
}

void UIDebrisDataShow::OnInitUIDebrisDataShow() {
    const engine::Transform* self = transform();
    panel_parts::FindPart(image, self, "Button/Image", "未找到装备image节点");
    panel_parts::FindPart(Num, self, "Num", "未找到装备Num节点");
    panel_parts::FindPart(Button, self, "Button", "未找到装备Button节点");
    // The instance id gives each tile its own badge id, so retiring one leaves the badges of the
    // other tiles alone.
    redPointId = kBadgeIdBase + gameObject()->GetInstanceID();
}

// Clears the mark on the inventory entry as well as the badge, because DataRenewal looks at that
// mark before raising the badge again.
void UIDebrisDataShow::LowerBadge() {
    if (ItemLogic* items = ItemLogic::Instance; items && cEquipmentChip_) {
        if (const auto entry = items->FindFirstItemUnit(cEquipmentChip_->iIniID)) {
            items->EarseItemRedPoint(entry->ulSID);
        }
    }
    // Must come before the page call: ClearUpRedPoint may ask this tile again, and a flag still
    // set would count as a raised badge or start another lowering.
    redPiontActive_ = false;
    if (UIBackpackInterface* page = UIBackpackInterface::KInstance) {
        page->ClearUpRedPoint(std::make_shared<std::vector<std::int32_t>>(1, redPointId));
    }
}

// More than a query: it hides a tile that has no entry and lowers a badge whose fragments have run
// short. It never raises one; that happens in DataRenewal.
bool UIDebrisDataShow::CurrentItemCanNeedRedPiontActive() {
    if (!gameObject()->ActiveSelf()) {
        return false;
    }
    const ItemLogic* items = ItemLogic::Instance;
    if (!cEquipmentChip_ || !items) {
        backpack_parts::SetObjActive(gameObject(), false);
        return false;
    }
    if (redPiontActive_ &&
        items->GetEquipmentChipNum(cEquipmentChip_->iIniID) < cEquipmentChip_->iEquipmentCombineNeedChipNum) {
        LowerBadge();
    }
    return redPiontActive_;
}

void UIDebrisDataShow::DataRenewal() {
    const ItemLogic* items = ItemLogic::Instance;
    if (!cEquipmentChip_ || !items) {
        backpack_parts::SetObjActive(gameObject(), false);
        backpack_parts::SetSprite(Button.Get(), "Public_FragmentBG_blue");
        return;
    }
    e_EQUIPMENT_RANK = items->GetEquipmentChipRank(cEquipmentChip_->iIniID);
    backpack_parts::SetSprite(image.Get(), cEquipmentChip_->kICONName);
    const std::int32_t count = items->GetEquipmentChipNum(cEquipmentChip_->iIniID);
    // With none left, the badge is retired without the inventory step of LowerBadge, and the tile
    // lets go of its entry and hides.
    if (count <= 0) {
        if (redPiontActive_) {
            redPiontActive_ = false;
            if (UIBackpackInterface* page = UIBackpackInterface::KInstance) {
                page->ClearUpRedPoint(std::make_shared<std::vector<std::int32_t>>(1, redPointId));
            }
        }
        cEquipmentChip_.reset();
        backpack_parts::SetObjActive(gameObject(), false);
        return;
    }
    if (engine::Text* num = Num.Get()) {
        num->SetText(std::to_string(count) + "/" +
                     std::to_string(cEquipmentChip_->iEquipmentCombineNeedChipNum));
    }
    backpack_parts::SetFragmentFrame(Button.Get(), e_EQUIPMENT_RANK);
    // Switched on before the badge is considered, since CurrentItemCanNeedRedPiontActive answers
    // false for an inactive tile.
    backpack_parts::SetObjActive(gameObject(), true);
    const std::int32_t need = cEquipmentChip_->iEquipmentCombineNeedChipNum;
    // With a need of 10, holding 10 raises the badge if the entry still carries its mark, and
    // holding 9 does not. A badge already up is not requested again at 12, and it is lowered once
    // the count falls to 9.
    if (!redPiontActive_) {
        const auto entry = items->FindFirstItemUnit(cEquipmentChip_->iIniID);
        if (count >= need && entry && entry->IfContainRedPointEffect()) {
            redPiontActive_ = true;
            EventManager::Call(EventDefine::E_SetSingelRedPoint2Hoster(
                redPointId,
                engine::Ref<engine::RectTransform>(gameObject()->GetComponent<engine::RectTransform>()),
                EventDefine::SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT,
                engine::Vec2{-20.0f, -15.0f}, false, RED_POINT_TYPE::RED_POINT_DEFFULTE));
        }
    } else if (count < need) {
        LowerBadge();
    }
}

void UIDebrisDataShow::OpenEquipFunPanel() {
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    if (UIEquipFunction* panel = page ? page->uIEquipFunction.Get() : nullptr) {
        // The null first argument stands for no equipment; the panel gets this tile as its subject
        // instead.
        panel->IntroductionData(nullptr, this);
    }
    // Opening the details counts as having seen the fragment, so the badge goes even when there
    // are enough to combine.
    if (redPiontActive_) {
        LowerBadge();
    }
}

// The result stays null when there is no entry, when _bCompound is false or when too few fragments
// are held, so callers must test it. Holding exactly the needed number is enough.
std::shared_ptr<cEquipmentRunningTimeInfo> UIDebrisDataShow::CombineEquipmentChip2Equipment(bool _bCompound) {
    ItemLogic* items = ItemLogic::Instance;
    if (!cEquipmentChip_ || !items) {
        engine::Log::Info("未找到碎片");
        return nullptr;
    }
    const std::int32_t id = cEquipmentChip_->iIniID;
    ItemLogic::ViewPtr made;
    if (_bCompound && items->GetItemNum(id) >= items->GetEquipmentChipCombine2EquipmentNeedsNum(id)) {
        items->CombineEquipmentChip2Equipment(id, made, true);
    }
    return made;
}

// Takes the popup's pictures from the equipment grid's tile for the new item, so the grid must
// already hold that item. Without a view, a tile or a popup, nothing is shown.
void UIDebrisDataShow::CombineEquipmentShow(const std::shared_ptr<cEquipmentRunningTimeInfo>& _kView) {
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    UIEquipmentCenter* grid = page ? page->uIEquipmentCenter.Get() : nullptr;
    UIEquipmentDataShow* tile = _kView && grid ? grid->FindTheEquipment(_kView->ulSID()) : nullptr;
    UIGetPopup* popup = UIGetPopup::Instance();
    if (!tile || !popup) {
        return;
    }
    // A tile without its button or image gives an empty sprite name in that place, and the row is
    // still shown.
    UIGetPopup::Messages rows{std::make_shared<UIPopupMassege>(tile->Button ? tile->Button->Sprite() : "",
                                                               tile->image ? tile->image->Sprite() : "",
                                                               _kView->EquipmentIni()->kItemName, -1)};
    popup->OpenGetPopup("获得装备", &rows);
}
