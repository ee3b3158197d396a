/*
 * Fills and runs a confirm panel that dismantles one equipment item, sells it, or sells a number
 * of fragments. IntroductionData stores the mode and the source tile, activates the panel and
 * draws it; ResolveOrSell then acts through ItemLogic, reports the outcome, refreshes the backpack
 * page and closes. While the sale count is showing, Update redraws whenever the slider reaches
 * another whole number. What was drawn last also feeds the result popup, which takes its amounts
 * from vector2Int and its sprites and name from the panel's own images and label. OnClickClose
 * drops both tiles, so the next use has to start with IntroductionData again.
 */
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"

#include "core/data/save/cItemPackage.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIDebrisDataShow.h"
#include "screens/backpack/UIEquipmentDataShow.h"

#include <fmt/format.h>

using namespace EventDefine;
using backpack_parts::ObjectOf;
using backpack_parts::SetObjActive;
using backpack_parts::SetText;

namespace {

// An image that was not found gives an empty sprite name, so a popup row can still be built.
std::string SpriteOf(const engine::Ref<engine::Image>& _kImage) {
    return _kImage ? _kImage->Sprite() : "";
}

}  // namespace

void UIThreeLeveInterfaceFunction::Awake() {
    // Cleared first so that a repeated call cannot list the same buttons twice.
    AllButtonList.clear();
    if (ButtonList) {
        for (engine::Transform* child : ButtonList->Children()) {
            AllButtonList.emplace_back(child->gameObject());
        }
    }
    FindParts();
    engine::Messages::Register(this, "ResolveOrSell", [this](const engine::Message&) { ResolveOrSell(); });
    engine::Messages::Register(this, "OnClickClose", [this](const engine::Message&) { OnClickClose(); });
}

void UIThreeLeveInterfaceFunction::FindParts() {
    const engine::Transform* self = transform();
    using panel_parts::FindPart;
    FindPart(BackImage, self, "Panel/Picture/BackImage", "未找到BackImage");
    FindPart(ChipBackImage, self, "Panel/Picture/ChipBackImage", "未找到ChipBackImage");
    backpack_parts::FindObject(Gets, self, "Panel/Gets", "未找到Gets");
    FindPart(ChipBackImage2, self, "Panel/Gets/ChipBackImage2", "未找到ChipBackImage2");
    FindPart(ChipImage, self, "Panel/Gets/ChipBackImage2/ChipImage", "未找到ChipImage");
    FindPart(ChipText, self, "Panel/Gets/ChipBackImage2/ChipText", "未找到ChipText");
    FindPart(GoldText, self, "Panel/Gets/GoldBackImage/GoldText", "未找到GoldText");
    FindPart(GoldBackImage, self, "Panel/Gets/GoldBackImage", "未找到GoldBackImage");
    FindPart(GoldImage, self, "Panel/Gets/GoldBackImage/GoldImage", "未找到GoldImage");
    FindPart(LV, self, "Panel/LV", "未找到LV");
    FindPart(LVNum, self, "Panel/LV/LVNum", "未找到LVNum");
    FindPart(ResolveOrSellText, self, "Panel/Background/ResolveOrSellText", "未找到ResolveOrSellText");
    backpack_parts::FindObject(SellText, self, "Panel/SellText", "未找到SellText");
    FindPart(SellNum, self, "Panel/SellText/SellNum", "未找到SellNum");
    FindPart(Slider, self, "Panel/SellText/Slider", "未找到Slider");
}

// The fragment branch of ShowSale turns this object on and ShowEquipmentHead turns it off, so its
// flag tells a fragment sale from equipment.
bool UIThreeLeveInterfaceFunction::SellCountShowing() const {
    return SellText && SellText->ActiveSelf();
}

void UIThreeLeveInterfaceFunction::Update() {
    // The slider value is truncated as in ShowSale, which stores it in SellCount, so moving from
    // 2.2 to 2.9 redraws nothing and reaching 3.0 redraws once. The count belongs to sales, hence
    // the fixed false.
    if (SellCountShowing() && Slider && static_cast<std::int32_t>(Slider->Value()) != SellCount) {
        DataRenewal(false);
    }
}

// Pass one tile and null for the other: drawing and confirming test the equipment tile first, even
// when a fragment tile is set as well.
void UIThreeLeveInterfaceFunction::IntroductionData(bool _bResolveOrSell, UIEquipmentDataShow* _kEquipment,
                                                    UIDebrisDataShow* _kDebris) {
    bResolveOrSell = _bResolveOrSell;
    uIEquipmentDataShow = engine::Ref<UIEquipmentDataShow>(_kEquipment);
    uIDebrisDataShow = engine::Ref<UIDebrisDataShow>(_kDebris);
    if (_kEquipment && _kEquipment->cEquipmentRunningTimeInfo_) {
        OpenThreeLeveInterface(E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT,
                               _kEquipment->cEquipmentRunningTimeInfo_->EquipmentIni());
    } else if (_kDebris) {
        OpenThreeLeveInterface(E_ITEM_TYPE::E_ITEM_TYPE_CHIP, _kDebris->cEquipmentChip_);
    }
    // A count already on show starts again at one. This has to precede DataRenewal, where ShowSale
    // reads the slider and works out the price from it.
    if (SellCountShowing() && Slider) {
        Slider->SetValue(1.0f);
    }
    DataRenewal(_bResolveOrSell);
}

void UIThreeLeveInterfaceFunction::OpenThreeLeveInterface(E_ITEM_TYPE _kType,
                                                          const std::shared_ptr<const cItemIniUnit>& _kRow) {
    // Without a row the objects' active state stays as it was; IntroductionData still goes on to
    // DataRenewal.
    if (!_kRow) {
        return;
    }
    if (_kType == E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT && _kRow->AsEquipment()) {
        // The aliasing constructor points at the equipment view of the row but shares ownership
        // with _kRow, so the row lives as long as this pointer does.
        currnetEquip = std::shared_ptr<const cEquipmentIniUnit>(_kRow, _kRow->AsEquipment());
    } else if (_kType == E_ITEM_TYPE::E_ITEM_TYPE_CHIP && _kRow->AsChip()) {
        currentEquipmentChip = std::shared_ptr<const cEquipmentChip>(_kRow, _kRow->AsChip());
    } else {
        SetObjActive(gameObject(), false);
        SetObjActive(gameObject(), true);
        return;
    }
    // Both are switched on because OnClickClose switches both off.
    SetObjActive(gameObject(), true);
    SetObjActive(Panel.Get(), true);
}

// The argument chooses only what is drawn, while ResolveOrSell goes by the bResolveOrSell field,
// so the two have to agree when the player confirms.
void UIThreeLeveInterfaceFunction::DataRenewal(bool _bResolveOrSell) {
    SetText(TopText, _bResolveOrSell ? "分解" : "");
    SetText(ResolveOrSellText, _bResolveOrSell ? "分解所获" : "售价");
    if (_bResolveOrSell) {
        ShowDismantle();
    } else {
        ShowSale();
    }
}

// The returned pointer is borrowed from the tile's shared_ptr and is valid only while the tile
// keeps that item. On null nothing has been redrawn, and the callers stop there.
const cEquipmentRunningTimeInfo* UIThreeLeveInterfaceFunction::ShowEquipmentHead(
    const UIEquipmentDataShow& _kTile) {
    const auto& view = _kTile.cEquipmentRunningTimeInfo_;
    // Both tests must come before the row is used, since EquipmentIni() is dereferenced below
    // without a check of its own.
    if (!view || !view->Inited()) {
        engine::Log::Info("没有武器信息");
        return nullptr;
    }
    const cEquipmentIniUnit& row = *view->EquipmentIni();
    SetText(LV, "等级：");
    SetText(LVNum, fmt::format("{}/{}", view->CurrentLevel(), row.iLevelMax));
    SetObjActive(ObjectOf(BackImage), true);
    SetObjActive(ObjectOf(ChipBackImage), false);
    // Hiding the count also stops Update from polling the slider.
    SetObjActive(SellText.Get(), false);
    SetText(NameText, row.kItemName);
    backpack_parts::SetSprite(IconImage.Get(), row.kICONName);
    backpack_parts::SetEquipmentFrame(BackImage.Get(), _kTile.e_EQUIPMENT_RANK);
    return view.get();
}

void UIThreeLeveInterfaceFunction::ShowDismantle() {
    if (const UIEquipmentDataShow* tile = uIEquipmentDataShow.Get()) {
        const cEquipmentRunningTimeInfo* view = ShowEquipmentHead(*tile);
        if (!view) {
            return;
        }
        const cEquipmentIniUnit& row = *view->EquipmentIni();
        backpack_parts::SetSprite(ChipImage.Get(), row.kICONName);
        backpack_parts::SetFragmentFrame(ChipBackImage2.Get(), tile->e_EQUIPMENT_RANK);
        // Reset first, so the amounts of an item shown earlier cannot remain when there is no
        // ItemLogic to fill in new ones.
        vector2Int = {};
        if (const ItemLogic* items = ItemLogic::Instance) {
            items->GetEquipmentDismantleChipNum(view->ulSID(), vector2Int);
        }
        SetText(ChipText, std::to_string(vector2Int.y));
        SetText(GoldText, std::to_string(vector2Int.x));
        // A dismantle that yields no gold hides the gold entry, while the fragment entry is shown
        // in either case.
        SetObjActive(ObjectOf(GoldBackImage), vector2Int.x > 0);
        SetObjActive(ObjectOf(ChipBackImage2), true);
    } else if (uIDebrisDataShow && uIDebrisDataShow->cEquipmentChip_) {
        engine::Log::Error("按理说不会进到这里。。因为碎片不能分解");
    } else {
        engine::Log::Info("没有碎片信息");
    }
}

void UIThreeLeveInterfaceFunction::ShowSale() {
    const ItemLogic* items = ItemLogic::Instance;
    if (const UIEquipmentDataShow* tile = uIEquipmentDataShow.Get()) {
        const cEquipmentRunningTimeInfo* view = ShowEquipmentHead(*tile);
        if (!view || !items) {
            return;
        }
        SetObjActive(ObjectOf(ChipBackImage2), false);
        SetObjActive(ObjectOf(GoldBackImage), true);
        // The price is looked up by the item's table id. The second number is zero because a sale
        // gives no fragments.
        vector2Int = {items->GetSellOutPrice(view->EquipmentIni()->iIniID), 0};
        SetText(GoldText, std::to_string(vector2Int.x));
        return;
    }
    const UIDebrisDataShow* tile = uIDebrisDataShow.Get();
    if (!tile || !tile->cEquipmentChip_ || !items) {
        engine::Log::Info("没有碎片信息");
        return;
    }
    const cEquipmentChip& row = *tile->cEquipmentChip_;
    // The owned number is read again at each redraw and serves as both the slider's limit and the
    // right-hand figure of the count label.
    const std::int32_t owned = items->GetItemNum(row.iIniID);
    SetText(LV, "数量：");
    SetText(LVNum, std::to_string(owned));
    SetObjActive(ObjectOf(GoldBackImage), true);
    SetObjActive(ObjectOf(ChipBackImage), true);
    SetObjActive(ObjectOf(ChipBackImage2), false);
    SetObjActive(ObjectOf(BackImage), false);
    SetText(NameText, row.kItemName);
    backpack_parts::SetSprite(IconImage.Get(), row.kICONName);
    backpack_parts::SetFragmentFrame(ChipBackImage.Get(), tile->e_EQUIPMENT_RANK);
    SetObjActive(SellText.Get(), true);
    if (engine::Slider* slider = Slider.Get()) {
        slider->SetMaxValue(static_cast<float>(owned));
        SellCount = static_cast<std::int32_t>(slider->Value());
    }
    SetText(SellNum, fmt::format("{}/{}", SellCount, owned));
    // With a unit price of 20 and the slider at 3.7, SellCount is 3 and the gold shown is 60.
    vector2Int = {row.iSellPrice * SellCount, 0};
    SetText(GoldText, std::to_string(vector2Int.x));
}

void UIThreeLeveInterfaceFunction::ResolveOrSell() {
    ItemLogic* items = ItemLogic::Instance;
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    UIGetPopup::Messages rows;
    bool done = false;
    if (bResolveOrSell) {
        const UIEquipmentDataShow* tile = uIEquipmentDataShow.Get();
        // With the tile gone there is nothing to dismantle, so the page is refreshed and the panel
        // closed. A tile that is present but holds no item is only logged, and the panel stays
        // open.
        if (!tile) {
            if (page) {
                page->AllDataRenewal();
            }
            OnClickClose();
            return;
        }
        if (!tile->cEquipmentRunningTimeInfo_) {
            engine::Log::Info("没有武器信息");
            return;
        }
        // A missing ItemLogic counts as a refusal and ends in the tip below.
        done = items && items->DismantleEquipment(tile->cEquipmentRunningTimeInfo_->ulSID(), true);
        // Queued before the result is checked, which does no harm because a refusal never opens
        // the popup. The count is the one ShowDismantle stored.
        rows.push_back(std::make_shared<UIPopupMassege>(SpriteOf(ChipBackImage2), SpriteOf(ChipImage),
                                                        (NameText ? NameText->GetText() : "") + "碎片",
                                                        vector2Int.y));
    } else if (const UIEquipmentDataShow* tile = uIEquipmentDataShow.Get()) {
        if (!tile->cEquipmentRunningTimeInfo_) {
            engine::Log::Info("没有武器信息");
            return;
        }
        done = items && items->SellOutItem(tile->cEquipmentRunningTimeInfo_->ulSID(), 1, true);
    } else {
        const UIDebrisDataShow* chip = uIDebrisDataShow.Get();
        if (!chip || !chip->cEquipmentChip_) {
            engine::Log::Info("没有碎片信息");
            return;
        }
        // SellOutItem wants the id of an owned unit, not the table id, so the first unit with this
        // table id is looked up. Without ItemLogic the result is null, and the test of stack below
        // then keeps items from being dereferenced.
        const auto stack = items ? items->FindFirstItemUnit(chip->cEquipmentChip_->iIniID) : nullptr;
        const auto count = Slider ? static_cast<std::int32_t>(Slider->Value()) : 0;
        done = stack && items->SellOutItem(stack->ulSID, count, true);
    }
    if (done) {
        // Gold goes in last, so a dismantle lists its fragments first.
        rows.push_back(std::make_shared<UIPopupMassege>(SpriteOf(GoldBackImage), SpriteOf(GoldImage), "金币",
                                                        vector2Int.x));
        if (UIGetPopup* popup = UIGetPopup::Instance()) {
            popup->OpenGetPopup("获得道具", &rows);
        }
    } else {
        // A refusal pays nothing, so nothing is shown as received.
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, kRefusedText));
    }
    // The page is refreshed after a refusal too, and the panel then closes in both cases.
    if (page) {
        page->AllDataRenewal();
    }
    OnClickClose();
}

// Both tile references are emptied, so a confirm message arriving later finds no item to act on.
// vector2Int and SellCount keep their values until the next draw.
void UIThreeLeveInterfaceFunction::OnClickClose() {
    SetObjActive(Panel.Get(), false);
    currnetEquip.reset();
    currentEquipmentChip.reset();
    SetObjActive(gameObject(), false);
    uIEquipmentDataShow = {};
    uIDebrisDataShow = {};
}
