/*
 * Drives one detail panel that serves both an equipment tile and a fragment tile. IntroductionData
 * stores the tile, OpenEquipFunctionPanel shows the panel and picks the buttons, and DataRenewal
 * fills in the texts and pictures. Button presses arrive as named messages; the handlers that
 * change an item call the stored tile, then close or redraw the panel. Closing drops the tile
 * references, so a handler must finish with the tile before it closes. The Compounding flag holds
 * the panel open between a combine and its delayed popup.
 */
#include "screens/backpack/UIEquipFunction.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/ui/UIPromptWindow.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIDebrisDataShow.h"
#include "screens/backpack/UIEquipmentCenter.h"
#include "screens/backpack/UIEquipmentDataShow.h"
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"

#include <fmt/format.h>

using namespace EventDefine;
using backpack_parts::ObjectOf;
using backpack_parts::SetObjActive;
using backpack_parts::SetText;

namespace {

// Keeps the children in scene order, because ShowButton addresses the buttons by index: reordering
// a row in the scene changes which button an index means. A null row leaves the output empty.
void Gather(const engine::Ref<engine::Transform>& _kRow,
            std::vector<engine::Ref<engine::GameObject>>& _kOut) {
    _kOut.clear();
    if (_kRow) {
        for (engine::Transform* child : _kRow->Children()) {
            _kOut.emplace_back(child->gameObject());
        }
    }
}

// An increment of 12 becomes "(↑12)".
std::string Increase(std::int32_t _iValue) {
    return fmt::format("(↑{})", _iValue);
}

std::string RangeText(std::int32_t _iMin, std::int32_t _iMax) {
    return fmt::format("{}—{}", _iMin, _iMax);
}

}  // namespace

void UIEquipFunction::Awake() {
    // Both rows are gathered only when the first one is set; without it the lists stay empty and
    // ShowButton has nothing to switch.
    if (ButtonList) {
        Gather(ButtonList, AllButtonList);
        Gather(ButtonList2, AllButtonList2);
    }
    // A button set in the scene wins; the lookup by path is only the fallback.
    if (!CloseButton) {
        CloseButton = panel_parts::ChildComponent<engine::Button>(transform(), "EquipPanel/Close");
    }
    FindParts();
    // The message names are the contract with whatever sends them, so renaming a handler's string
    // cuts off its button.
    engine::Messages::Register(this, "OnClickClose", [this](const engine::Message&) { OnClickClose(); });
    engine::Messages::Register(this, "OnClickEquip", [this](const engine::Message&) { OnClickEquip(); });
    engine::Messages::Register(this, "OnClickDismount",
                               [this](const engine::Message&) { OnClickDismount(); });
    engine::Messages::Register(this, "OnClickLevelUp", [this](const engine::Message&) { OnClickLevelUp(); });
    engine::Messages::Register(this, "OnClickCompound",
                               [this](const engine::Message&) { OnClickCompound(); });
    // The only handler here that takes an argument: the message's bool is handed on unchanged to
    // the confirm panel.
    engine::Messages::Register(this, "OnClickResolveOrSell",
                               [this](const engine::Message& m) { OnClickResolveOrSell(m.boolParameter); });
    engine::Messages::Register(this, "OpenPromptWindow",
                               [this](const engine::Message&) { OpenPromptWindow(); });
}

// The paths are relative to this component's own transform and must match the scene's node names.
// The stat rows are held as objects, since they are only switched on and off, while the texts and
// images are held as components to be written to.
void UIEquipFunction::FindParts() {
    const engine::Transform* self = transform();
    const auto object = backpack_parts::FindObject;
    using panel_parts::FindPart;
    object(ATK, self, "EquipPanel/AHDMGR/ATK", "未找到ATK");
    object(HP, self, "EquipPanel/AHDMGR/HP", "未找到HP");
    object(DEF, self, "EquipPanel/AHDMGR/DEF", "未找到DEF");
    FindPart(ATKUP, self, "EquipPanel/AHDMGR/ATK/ATKUP", "未找到ATKUP");
    FindPart(HPUP, self, "EquipPanel/AHDMGR/HP/HPUP", "未找到HPUP");
    FindPart(DEFUP, self, "EquipPanel/AHDMGR/DEF/DEFUP", "未找到DEFUP");
    FindPart(ATKUPSUM, self, "EquipPanel/AHDMGR/ATK/ATKUPSUM", "未找到ATKUPSUM");
    FindPart(HPUPSUM, self, "EquipPanel/AHDMGR/HP/HPUPSUM", "未找到HPUPSUM");
    FindPart(DEFUPSUM, self, "EquipPanel/AHDMGR/DEF/DEFUPSUM", "未找到DEFUPSUM");
    FindPart(Range, self, "EquipPanel/AHDMGR/Range", "未找到Range");
    FindPart(RangeNum, self, "EquipPanel/AHDMGR/Range/RangeNum", "未找到RangeNum");
    FindPart(BackImage, self, "EquipPanel/Picture/BackImage", "未找到BackImage");
    object(Needs, self, "EquipPanel/Needs", "未找到Needs");
    FindPart(ChipBackImage2, self, "EquipPanel/Needs/ChipBackImage2", "未找到ChipBackImage2");
    FindPart(ChipImage, self, "EquipPanel/Needs/ChipBackImage2/ChipImage", "未找到ChipImage");
    FindPart(ChipText, self, "EquipPanel/Needs/ChipBackImage2/ChipText", "未找到ChipText");
    FindPart(GoldText, self, "EquipPanel/Needs/GoldBackImage/GoldText", "未找到GoldText");
    FindPart(GoldBackImage, self, "EquipPanel/Needs/GoldBackImage", "未找到GoldBackImage");
    object(LV, self, "EquipPanel/LV", "未找到LV");
    FindPart(LVNum, self, "EquipPanel/LV/LVNum", "未找到LVNum");
    object(LVMaxText, self, "EquipPanel/Background/Text", "未找到LVMaxText");
}

// Hides both effects whenever the panel is enabled, so one left active by an earlier click does
// not show on opening.
void UIEquipFunction::OnEnable() {
    SetObjActive(FX_Equipment_LevelUp.Get(), false);
    SetObjActive(FX_Equipment_Merge.Get(), false);
}

// Covers a panel hidden during a combine by some way other than OnClickClose. Without this reset
// it would come back with the combine button disabled and Compounding still refusing to close.
void UIEquipFunction::OnDisable() {
    SetCombineUsable(true);
    Compounding = false;
}

void UIEquipFunction::SetCombineUsable(bool _bUsable) {
    if (engine::Button* button = CompoundButton.Get()) {
        button->SetInteractable(_bUsable);
    }
}

// An index past the end of the row is ignored, so a scene row with fewer buttons does no harm.
void UIEquipFunction::ShowButton(std::vector<engine::Ref<engine::GameObject>>& _kRow, std::size_t _iIndex,
                                 bool _bShow) {
    if (_iIndex < _kRow.size()) {
        SetObjActive(_kRow[_iIndex].Get(), _bShow);
    }
}

// Switching the object off first matters when the effect is still active from the last click:
// activating an active object would change nothing, and the effect would not restart.
void UIEquipFunction::Replay(engine::GameObject* _kEffect) {
    SetObjActive(_kEffect, false);
    SetObjActive(_kEffect, true);
}

// Callers pass one tile and null for the other. Both references are overwritten, so the tile of an
// earlier opening cannot linger beside the new one. If both were given, an equipment tile that
// holds an item would win.
void UIEquipFunction::IntroductionData(UIEquipmentDataShow* _kEquipment, UIDebrisDataShow* _kDebris) {
    uIEquipmentDataShow = engine::Ref<UIEquipmentDataShow>(_kEquipment);
    uIDebrisDataShow = engine::Ref<UIDebrisDataShow>(_kDebris);
    if (_kEquipment && _kEquipment->cEquipmentRunningTimeInfo_) {
        const auto& view = _kEquipment->cEquipmentRunningTimeInfo_;
        OpenEquipFunctionPanel(E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT, view->EquipmentIni(),
                               _kEquipment->bEquiped, _kEquipment->bMaxLV());
        // Remembered apart from the tile, because a level-up can move the item to another tile;
        // OnClickLevelUp searches by this id.
        ulSID = view->ulSID();
    } else if (_kDebris) {
        OpenEquipFunctionPanel(E_ITEM_TYPE::E_ITEM_TYPE_CHIP, _kDebris->cEquipmentChip_, false, false);
    }
    DataRenewal();
}

void UIEquipFunction::OpenEquipFunctionPanel(E_ITEM_TYPE _kType,
                                             const std::shared_ptr<const cItemIniUnit>& _kRow, bool _bEquiped,
                                             bool _bMaxLevel) {
    if (!_kRow) {
        return;
    }
    // For other item types the panel object is just switched off and on; the current item and the
    // buttons stay as they were.
    if (_kType != E_ITEM_TYPE::E_ITEM_TYPE_CHIP && _kType != E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT) {
        SetObjActive(gameObject(), false);
        SetObjActive(gameObject(), true);
        return;
    }
    const bool chip = _kType == E_ITEM_TYPE::E_ITEM_TYPE_CHIP;
    // The declared type must agree with the row's real type. On a mismatch the panel is left as it
    // was, and the casts below can rely on a non-null result.
    if (chip ? !_kRow->AsChip() : !_kRow->AsEquipment()) {
        return;
    }
    // Shown first: the panel gathers its buttons when it is first shown.
    SetObjActive(gameObject(), true);
    SetObjActive(EquipFunPanel.Get(), true);
    if (chip) {
        // The aliasing constructor shares ownership with the item row while pointing at its
        // fragment part, so the row lives as long as this member does.
        currentEquipmentChip = std::shared_ptr<const cEquipmentChip>(_kRow, _kRow->AsChip());
        CurrentEquipmentChipShow();
    } else {
        currnetEquip = std::shared_ptr<const cEquipmentIniUnit>(_kRow, _kRow->AsEquipment());
        CurrnetEquipShow(_bEquiped, _bMaxLevel);
    }
}

// The first row's buttons are only switched on here, apart from level up, and rely on OnClickClose
// having hidden that row before. A worn piece at top level gets take off, dismantle and sell; an
// unworn one below it gets put on, level up, dismantle and sell.
void UIEquipFunction::CurrnetEquipShow(bool _bEquiped, bool _bMaxLevel) {
    ShowButton(AllButtonList, _bEquiped ? 0 : 1, true);
    ShowButton(AllButtonList2, 0, true);
    ShowButton(AllButtonList2, 1, true);
    ShowButton(AllButtonList, 3, !_bMaxLevel);
}

void UIEquipFunction::CurrentEquipmentChipShow() {
    ShowButton(AllButtonList, 2, true);
    // The second row is not hidden on closing, so dismantle may still be showing from an equipment
    // piece and has to be switched off explicitly.
    ShowButton(AllButtonList2, 0, false);
    ShowButton(AllButtonList2, 1, true);
}

void UIEquipFunction::DataRenewal() {
    // Shown again before each redraw, since ShowEquipment hides it for a level that costs no
    // fragments and would otherwise leave it hidden for the next item.
    SetObjActive(ObjectOf(ChipBackImage2), true);
    if (uIEquipmentDataShow) {
        ShowEquipment();
    } else if (uIDebrisDataShow) {
        ShowFragment();
    }
}

// Redraws everything from the tile's current view, so it can be called again after a level-up. A
// tile without an initialised view leaves the panel's texts untouched.
void UIEquipFunction::ShowEquipment() {
    const auto& view = uIEquipmentDataShow->cEquipmentRunningTimeInfo_;
    if (!view || !view->Inited()) {
        engine::Log::Info("没有武器信息");
        return;
    }
    // The Inited check above has to come first, because the row is dereferenced here.
    const cEquipmentIniUnit& row = *view->EquipmentIni();
    SetObjActive(LV.Get(), true);
    SetText(LVNum, fmt::format("{}/{}", view->CurrentLevel(), row.iLevelMax));
    SetObjActive(ObjectOf(BackImage), true);
    SetText(NameText, row.kItemName);
    SetText(kDescriptionText, row.kDescription);
    backpack_parts::SetSprite(IconImage.Get(), row.kICONName);
    backpack_parts::SetEquipmentFrame(BackImage.Get(), uIEquipmentDataShow->e_EQUIPMENT_RANK);
    // Pairs each stat's widgets with its numbers so that one loop handles them all. It holds
    // pointers to the panel's own references and lives only for this call.
    struct StatRow {
        engine::Ref<engine::GameObject>* row;
        engine::Ref<engine::Text>* value;
        std::int32_t total;
        const char* caption;
        PublicLib::Vector2Int32 range;
        std::int32_t levelAdd;
    };
    const StatRow stats[] = {
        {&ATK, &ATKUPSUM, view->AttackTotal(), "攻击力范围：", row.kAttackRange, view->LevelAddAttack()},
        {&HP, &HPUPSUM, view->HPTotal(), "生命值范围：", row.kHPRange, view->LevelAddHP()},
        {&DEF, &DEFUPSUM, view->DefenceTotal(), "防御力范围：", row.kDefenceRange, view->LevelAddDefence()},
    };
    for (const StatRow& stat : stats) {
        // A stat the piece does not have, with a total of 0, loses its whole row.
        SetObjActive(stat.row->Get(), stat.total > 0);
        if (stat.total <= 0) {
            continue;
        }
        SetText(*stat.value, std::to_string(stat.total));
        SetText(Range, stat.caption);
        // The level bonus shifts both ends of the base range: a range of 10 to 20 with a level
        // bonus of 5 reads "15—25". The three stats share one range label, so with several
        // positive totals the last one in the table stays on it.
        SetText(RangeNum, RangeText(stat.range.x + stat.levelAdd, stat.range.y + stat.levelAdd));
    }
    const bool max = ItemLogic::IfEquipmentMaxLevel(view.get());
    SetObjActive(LVMaxText.Get(), max);
    // At top level the cost block gives way to the maximum-level text, and the increments below
    // are blanked.
    SetObjActive(Needs.Get(), !max);
    SetText(ATKUP, max ? "" : Increase(row.iLevelUpAddAttack));
    SetText(HPUP, max ? "" : Increase(row.iLevelUpAddHP));
    SetText(DEFUP, max ? "" : Increase(row.iLevelUpAddDefence));
    SetObjActive(ObjectOf(GoldBackImage), true);
    backpack_parts::SetSprite(ChipImage.Get(), row.kICONName);
    backpack_parts::SetFragmentFrame(ChipBackImage2.Get(), uIEquipmentDataShow->e_EQUIPMENT_RANK);
    const ItemLogic* items = ItemLogic::Instance;
    const SaveLoadData* save = SaveLoadData::kInstance;
    // With no save loaded the player counts as having no gold, so the cost still draws.
    const std::int32_t gold = save && save->MyGameSaveData() ? save->MyGameSaveData()->PlayerGoldsNum() : 0;
    const std::int32_t owned = items ? items->GetItemNum(row.iEquipmentChipIniID) : 0;
    std::int32_t coin = 0;
    std::int32_t chips = 0;
    ItemLogic::GetEquipmentLevelUpCast(view.get(), coin, chips);
    // A level paid in coins alone shows no fragment cost; DataRenewal brings the picture back at
    // the next redraw.
    if (chips == 0) {
        SetObjActive(ObjectOf(ChipBackImage2), false);
    }
    backpack_parts::SetHaveNeed(ChipText.Get(), owned, chips);
    backpack_parts::SetHaveNeed(GoldText.Get(), gold, coin);
}

// Uses the same widgets as ShowEquipment, so it must also hide what only equipment shows: level,
// stat rows and coin cost. The range shown is that of the equipment the fragments combine into.
void UIEquipFunction::ShowFragment() {
    const auto& chip = uIDebrisDataShow->cEquipmentChip_;
    if (!chip) {
        engine::Log::Info("没有碎片信息");
        return;
    }
    SetObjActive(LV.Get(), false);
    SetObjActive(LVMaxText.Get(), false);
    // GoldText sits beneath this image in the scene, so hiding the image hides the coin count too.
    SetObjActive(ObjectOf(GoldBackImage), false);
    SetObjActive(Needs.Get(), true);
    SetText(NameText, chip->kItemName);
    SetText(kDescriptionText, chip->kDescription);
    backpack_parts::SetSprite(IconImage.Get(), chip->kICONName);
    backpack_parts::SetSprite(ChipImage.Get(), chip->kICONName);
    backpack_parts::SetFragmentFrame(ChipBackImage2.Get(), uIDebrisDataShow->e_EQUIPMENT_RANK);
    backpack_parts::SetFragmentFrame(BackImage.Get(), uIDebrisDataShow->e_EQUIPMENT_RANK);
    SetObjActive(ATK.Get(), false);
    SetObjActive(HP.Get(), false);
    SetObjActive(DEF.Get(), false);
    const ItemLogic* items = ItemLogic::Instance;
    const auto equipment = items ? items->FindEquipmentIniByIniID(chip->iEquipmentID) : nullptr;
    if (!equipment) {
        engine::Log::Error("未找到对应装备");
    } else {
        const std::pair<const char*, PublicLib::Vector2Int32> ranges[] = {
            {"攻击力范围：", equipment->kAttackRange},
            {"生命值范围：", equipment->kHPRange},
            {"防御力范围：", equipment->kDefenceRange}};
        for (const auto& [caption, range] : ranges) {
            // The first range with a positive upper end is shown. With attack 0 to 0 and health 30
            // to 50, attack is skipped and the label reads "30—50" under the health caption.
            if (range.y > 0) {
                SetText(Range, caption);
                SetText(RangeNum, RangeText(range.x, range.y));
                break;
            }
        }
    }
    backpack_parts::SetHaveNeed(ChipText.Get(), items ? items->GetItemNum(chip->iIniID) : 0,
                                chip->iEquipmentCombineNeedChipNum);
}

// Refuses while a combine waits for its popup. Otherwise it forgets the item and the tile and
// hides the first button row, which the next opening relies on, and only then hides the panel
// itself.
void UIEquipFunction::OnClickClose() {
    if (Compounding) {
        return;
    }
    SetObjActive(EquipFunPanel.Get(), false);
    currnetEquip.reset();
    currentEquipmentChip.reset();
    for (const auto& button : AllButtonList) {
        SetObjActive(button.Get(), false);
    }
    SetCombineUsable(true);
    uIEquipmentDataShow = {};
    uIDebrisDataShow = {};
    SetObjActive(gameObject(), false);
}

// The tile acts before the panel closes, because closing clears the reference to it.
void UIEquipFunction::OnClickEquip() {
    if (UIEquipmentDataShow* tile = uIEquipmentDataShow.Get()) {
        tile->ChangeEquipmentEquiped(true);
    }
    OnClickClose();
}

void UIEquipFunction::OnClickDismount() {
    if (UIEquipmentDataShow* tile = uIEquipmentDataShow.Get()) {
        tile->ChangeEquipmentEquiped(false);
    }
    OnClickClose();
}

void UIEquipFunction::OnClickLevelUp() {
    UIEquipmentDataShow* tile = uIEquipmentDataShow.Get();
    if (!tile) {
        return;
    }
    if (tile->LevelUpEquipment()) {
        Replay(FX_Equipment_LevelUp.Get());
        const UIBackpackInterface* page = UIBackpackInterface::KInstance;
        const UIEquipmentCenter* grid = page ? page->uIEquipmentCenter.Get() : nullptr;
        // The level-up refreshes the backpack, and the grid sorts by quality and then level, so
        // the same tile may now hold a different piece. Finding the item again by its id keeps the
        // panel on the piece that was levelled. If it is not found, the old tile is kept.
        if (UIEquipmentDataShow* now = grid ? grid->FindTheEquipment(ulSID) : nullptr) {
            uIEquipmentDataShow = engine::Ref<UIEquipmentDataShow>(now);
            tile = now;
        }
        DataRenewal();
    }
    // Checked even when the level-up failed, so a piece already at its top level loses the button
    // as well.
    if (tile->bMaxLV()) {
        ShowButton(AllButtonList, 3, false);
    }
}

void UIEquipFunction::OnClickCompound() {
    UIDebrisDataShow* tile = uIDebrisDataShow.Get();
    ItemLogic* items = ItemLogic::Instance;
    if (!tile || !tile->cEquipmentChip_ || !items) {
        return;
    }
    const std::int32_t owned = items->GetItemNum(tile->cEquipmentChip_->iIniID);
    const std::int32_t need = tile->cEquipmentChip_->iEquipmentCombineNeedChipNum;
    // Must be read before the combine changes the count. With 50 needed, owning exactly 50 closes
    // the panel after the popup, while owning 70 leaves it open on the remaining fragments.
    const bool closeAfter = owned == need;
    if (owned < need) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPE_TYPE_EQUIPCHIP_SHORT, ""));
        return;
    }
    Replay(FX_Equipment_Merge.Get());
    // The button is disabled and closing is blocked before the combine starts, so a second press
    // cannot start another one during the delay.
    SetCombineUsable(false);
    Compounding = true;
    const ItemLogic::ViewPtr made = tile->CombineEquipmentChip2Equipment(true);
    UIBackpackInterface* page = UIBackpackInterface::KInstance;
    if (!page) {
        return;
    }
    const engine::Ref<UIEquipFunction> self(this);
    const engine::Ref<UIDebrisDataShow> source(tile);
    // The callback runs after the delay, when the panel or the tile may have gone, so it holds
    // references and checks them again instead of using this or the raw tile pointer.
    page->CombineEquipmentAction(
        [self, source, made, closeAfter] {
            // The backpack is refreshed before the panel is checked, so the result appears there
            // even if the panel was hidden in the meantime.
            if (UIBackpackInterface* backpack = UIBackpackInterface::KInstance) {
                backpack->AllDataRenewal();
            }
            UIEquipFunction* panel = self.Get();
            if (!panel || !panel->gameObject()->ActiveSelf()) {
                return;
            }
            // Has to be cleared before OnClickClose below, which returns at once while it is set.
            panel->Compounding = false;
            if (UIDebrisDataShow* from = source.Get()) {
                from->CombineEquipmentShow(made);
            }
            if (closeAfter) {
                panel->OnClickClose();
            }
            panel->SetCombineUsable(true);
        },
        kCombineShowDelay);
}

void UIEquipFunction::OnClickResolveOrSell(bool bResolveOrSell) {
    if (Compounding) {
        return;
    }
    // The confirm panel receives the tiles before OnClickClose clears the references to them.
    OpenTheThreeLevelInterface(bResolveOrSell, uIEquipmentDataShow.Get(), uIDebrisDataShow.Get());
    OnClickClose();
}

// Describes the fragment in either mode: a fragment tile supplies its own row, while for equipment
// the fragment is looked up through the id in the equipment row. Nothing opens if that lookup
// finds none.
void UIEquipFunction::OpenPromptWindow() {
    UIPromptWindow* prompt = UIPromptWindow::Instance();
    const ItemLogic* items = ItemLogic::Instance;
    if (!prompt || !items) {
        return;
    }
    if (const UIDebrisDataShow* tile = uIDebrisDataShow.Get(); tile && tile->cEquipmentChip_) {
        prompt->Open(tile->cEquipmentChip_->kItemName, tile->cEquipmentChip_->kDescription);
    } else if (const UIEquipmentDataShow* piece = uIEquipmentDataShow.Get();
               piece && piece->cEquipmentRunningTimeInfo_ &&
               piece->cEquipmentRunningTimeInfo_->EquipmentIni()) {
        const auto chip = items->FindEquipmentChipIniByIniID(
            piece->cEquipmentRunningTimeInfo_->EquipmentIni()->iEquipmentChipIniID);
        if (chip) {
            prompt->Open(chip->kItemName, chip->kDescription);
        }
    }
}

void UIEquipFunction::OpenTheThreeLevelInterface(bool _bResolveOrSell, UIEquipmentDataShow* _kEquipment,
                                                 UIDebrisDataShow* _kDebris) {
    const UIBackpackInterface* page = UIBackpackInterface::KInstance;
    if (UIThreeLeveInterfaceFunction* confirm = page ? page->uIThreeLeveInterfaceFunction.Get() : nullptr) {
        confirm->IntroductionData(_bResolveOrSell, _kEquipment, _kDebris);
    }
}
