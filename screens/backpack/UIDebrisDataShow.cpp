#include "screens/backpack/UIDebrisDataShow.h"

#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "engine/core/Messages.h"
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
    if (count <= 0) {
        cEquipmentChip_.reset();
        backpack_parts::SetObjActive(gameObject(), false);
        return;
    }
    if (engine::Text* num = Num.Get()) {
        num->SetText(std::to_string(count) + "/" +
                     std::to_string(cEquipmentChip_->iEquipmentCombineNeedChipNum));
    }
    backpack_parts::SetFragmentFrame(Button.Get(), e_EQUIPMENT_RANK);
    backpack_parts::SetObjActive(gameObject(), true);
}

void UIDebrisDataShow::OpenEquipFunPanel() {
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    if (UIEquipFunction* panel = page ? page->uIEquipFunction.Get() : nullptr) {
        panel->IntroductionData(nullptr, this);
    }
}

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

void UIDebrisDataShow::CombineEquipmentShow(const std::shared_ptr<cEquipmentRunningTimeInfo>& _kView) {
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    UIEquipmentCenter* grid = page ? page->uIEquipmentCenter.Get() : nullptr;
    UIEquipmentDataShow* tile = _kView && grid ? grid->FindTheEquipment(_kView->ulSID()) : nullptr;
    UIGetPopup* popup = UIGetPopup::Instance();
    if (!tile || !popup) {
        return;
    }
    UIGetPopup::Messages rows{std::make_shared<UIPopupMassege>(tile->Button ? tile->Button->Sprite() : "",
                                                               tile->image ? tile->image->Sprite() : "",
                                                               _kView->EquipmentIni()->kItemName, -1)};
    popup->OpenGetPopup("获得装备", &rows);
}
