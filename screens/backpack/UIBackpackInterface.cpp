/*
 * Rebuilds the backpack page from the inventory and keeps its badges in step with what the page
 * shows. AllDataRenewal is the centre: DataRenewal sorts the held items into the lists of the two
 * grids and puts worn items into the slot tiles, then grids and tiles redraw, and last the badges
 * are raised or retired. The order matters, since the tiles read what the step before them stored.
 * Fragment tiles call back through KInstance into ClearUpRedPoint, which questions the tiles again
 * before it retires anything.
 */
#include "screens/backpack/UIBackpackInterface.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "meta/items/ItemLogic.h"
#include "meta/redpoint/RedPointSystem.h"
#include "screens/UILobby.h"
#include "screens/backpack/BackpackParts.h"
#include "screens/backpack/UIDebrisCenter.h"
#include "screens/backpack/UIDebrisDataShow.h"
#include "screens/backpack/UIEquipFunction.h"
#include "screens/backpack/UIEquipmentCenter.h"
#include "screens/backpack/UIEquipmentDataShow.h"
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"
#include "screens/lobby/UITopArea.h"
#include "screens/lobby/UIUnder.h"

using namespace EventDefine;

namespace {

// Puts a badge at the centre of the given anchor; both list badges go through here and differ only
// in id and parent.
void RequestListBadge(std::int32_t _iID, const engine::Ref<engine::RectTransform>& _kParent) {
    EventManager::Call(E_SetSingelRedPoint2Hoster(
        _iID, _kParent, SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_CENTER,
        engine::Vec2{0.0f, 0.0f}, false, RED_POINT_TYPE::RED_POINT_DEFFULTE));
}

}  // namespace

UIBackpackInterface::~UIBackpackInterface() {
    TakeOut();
}

// The comparison protects a newer page: if another one has already set KInstance in its Awake, the
// end of this one leaves that pointer alone. It also makes the second call, from the destructor
// after OnDestroy, harmless.
void UIBackpackInterface::TakeOut() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void UIBackpackInterface::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void UIBackpackInterface::Awake() {
    KInstance = this;
    engine::Messages::Register(this, "ShowEquipmentGrid",
                               [this](const engine::Message& m) { ShowEquipmentGrid(m.boolParameter); });
    const engine::Transform* self = transform();
    using panel_parts::FindPart;
    // The && chain stops at the first lookup that returns false, so the order decides what stays
    // unset. If the helmet slot is missing, uIDebrisCenter is never looked up and DataRenewal
    // returns at its first test.
    FindPart(uIEquipmentCenter, self, "EquipmentSlidingCenter", "未找到EquipmentSlidingCenter") &&
        FindPart(WeaponsButtonback, self, "UpBackground/Weapons/WeaponsButtonback",
                 "未找到WeaponsButtonback") &&
        FindPart(CostumesButtonBack, self, "UpBackground/Costumes/CostumesButtonBack",
                 "未找到CostumesButtonBack") &&
        FindPart(HelmetButtonBack, self, "UpBackground/Helmets/HelmetButtonBack", "未找到HelmetButtonBack") &&
        FindPart(uIDebrisCenter, self, "DebrisSlidingCenter", "未找到DebrisSlidingCenter") &&
        FindPart(AttackText, self, "BlackBar/Attack/AttackNumber", "未找到AttackNumber") &&
        FindPart(HealthText, self, "BlackBar/Health/HealthNumber", "未找到HealthNumber") &&
        FindPart(DefenseText, self, "BlackBar/Defense/DefenseNumber", "未找到DefenseNumber") &&
        FindPart(uIEquipFunction, self, "EquipFunPanel", "未找到EquipFunPanel节点") &&
        FindPart(uIThreeLeveInterfaceFunction, self, "ThreeLevelInterface", "未找到ThreeLevelInterface节点");
    // These two anchors stand outside the chain and are looked up even when it stopped early.
    equipRectTran = panel_parts::ChildComponent<engine::RectTransform>(self, "BlackBar/RedPiontPos");
    debrisRectTran = panel_parts::ChildComponent<engine::RectTransform>(self, "BlackBar/RedPiontPos2");
}

void UIBackpackInterface::Start() {
    ShowEquipmentGrid(true);
}

void UIBackpackInterface::OnEnable() {
    // The pending refresh is dropped first, so quick hiding and showing leaves one: shown at 5.0
    // and again at 5.1, the page refreshes once, at 5.3.
    renewal_.Kill(false);
    renewal_ = UT_Helper::SequenceSingleOP([this] { AllDataRenewal(); }, kRenewalDelay, this);
}

void UIBackpackInterface::ShowEquipmentGrid(bool _bEquipment) {
    if (UIEquipmentCenter* grid = uIEquipmentCenter.Get()) {
        backpack_parts::SetObjActive(grid->gameObject(), _bEquipment);
    }
    if (UIDebrisCenter* grid = uIDebrisCenter.Get()) {
        backpack_parts::SetObjActive(grid->gameObject(), !_bEquipment);
    }
}

// Only gathers data: it fills the lists, the slot tiles and the totals, while the drawing of tiles
// is left to AllDataRenewal. If the inventory or either grid is missing it changes nothing, and
// the earlier contents stay.
void UIBackpackInterface::DataRenewal() {
    ItemLogic* items = ItemLogic::Instance;
    UIEquipmentCenter* equipment = uIEquipmentCenter.Get();
    UIDebrisCenter* debris = uIDebrisCenter.Get();
    if (!items || !equipment || !debris) {
        return;
    }
    // Both lists are refilled even when one is empty, so a tile never keeps an item that has gone.
    cSingleItemUnits = items->GetAllItemSaveDataInShowPackage();
    if (cSingleItemUnits.empty()) {
        engine::Log::Error("未找到背包数据");
    }
    equipment->cEquipmentRunningTimeInfos.clear();
    debris->cEquipmentChips.clear();
    for (const auto& entry : cSingleItemUnits) {
        if (items->IfItemEquipment(entry->iIniID)) {
            equipment->cEquipmentRunningTimeInfos.push_back(
                items->FindEquipmentRunningInfoBySID(entry->ulSID));
        } else if (items->IfItemEquipmentChip(entry->iIniID)) {
            // A null result may be added here; UIDebrisCenter::DataRenewal removes such entries
            // before it sorts.
            debris->cEquipmentChips.push_back(items->FindEquipmentChipIniByIniID(entry->iIniID));
        }
    }
    cEquipmentRunningTimeInfos = items->GetAllEquipedEquipment();
    if (cEquipmentRunningTimeInfos.empty()) {
        engine::Log::Error("没有穿戴了的装备数据");
    }
    AttackNumber = HealthNumber = DefenseNumber = 0;
    // Slots are emptied before the worn items are dealt out, so one whose item was taken off does
    // not keep the old view.
    for (const auto* slot : {&WeaponsButtonback, &CostumesButtonBack, &HelmetButtonBack}) {
        if (UIEquipmentDataShow* tile = slot->Get()) {
            tile->cEquipmentRunningTimeInfo_.reset();
            tile->bEquiped = false;
        }
    }
    for (const auto& view : cEquipmentRunningTimeInfos) {
        // Such a view is skipped before its EquipmentIni is read, and it adds to neither the slots
        // nor the totals.
        if (!view->Inited()) {
            continue;
        }
        engine::Ref<UIEquipmentDataShow>* tile = nullptr;
        switch (view->EquipmentIni()->kEquipmentChildType) {
            case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_NEAR_WEAPON:
                tile = &WeaponsButtonback;
                break;
            case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_CLOTH:
                tile = &CostumesButtonBack;
                break;
            case E_EQUIPMENT_TYPE::E_EQUIPMENT_TYPE_HELMET:
                tile = &HelmetButtonBack;
                break;
            // Types without a slot tile still reach the sums below: a weapon with attack 30 and a
            // worn item of another type with attack 5 show 35, though only the weapon has a tile.
            default:
                break;
        }
        if (tile && *tile) {
            (*tile)->cEquipmentRunningTimeInfo_ = view;
            (*tile)->bEquiped = true;
        }
        AttackNumber += view->AttackTotal();
        HealthNumber += view->HPTotal();
        DefenseNumber += view->DefenceTotal();
    }
    for (const auto& [label, value] :
         {std::pair{&AttackText, AttackNumber}, std::pair{&HealthText, HealthNumber},
          std::pair{&DefenseText, DefenseNumber}}) {
        if (engine::Text* text = label->Get()) {
            text->SetText(std::to_string(value));
        }
    }
}

// Safe to repeat at will is not assumed by the callers alone: the lists are rebuilt on each run,
// and badge requests depend on the state found after the tiles have been redrawn.
void UIBackpackInterface::AllDataRenewal() {
    DataRenewal();
    if (UIEquipmentCenter* grid = uIEquipmentCenter.Get()) {
        // The grid deals its list out to the tiles first; only then can each tile draw its own
        // item.
        grid->DataRenewal();
        for (const auto& tile : grid->uIEquipmentDataShows) {
            if (tile) {
                tile->DataRenewal();
            }
        }
    }
    for (const auto* slot : {&WeaponsButtonback, &CostumesButtonBack, &HelmetButtonBack}) {
        if (UIEquipmentDataShow* tile = slot->Get()) {
            tile->DataRenewal();
        }
    }
    for (const auto& [slot, id] : {std::pair{&WeaponsButtonback, WeaponsRedPiontID},
                                   std::pair{&CostumesButtonBack, CostumesRedPointID},
                                   std::pair{&HelmetButtonBack, HelmetRedPointID}}) {
        if (UIEquipmentDataShow* tile = slot->Get()) {
            tile->RedPointForLevelUp(id);
        }
    }
    if (UIDebrisCenter* grid = uIDebrisCenter.Get()) {
        grid->DataRenewal();
        for (const auto& tile : grid->uIDebrisDataShows) {
            if (tile) {
                tile->DataRenewal();
            }
        }
    }
    // The detail panel is refreshed only while its own object is switched on.
    if (UIEquipFunction* panel = uIEquipFunction.Get(); panel && panel->gameObject()->ActiveSelf()) {
        panel->DataRenewal();
    }
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (UITopArea* top = UITopArea::KInstance; top && top->goldtext && save && save->MyGameSaveData()) {
        top->goldtext->SetText(std::to_string(save->MyGameSaveData()->PlayerGoldsNum()));
    }
    // Asked after the fragment tiles were redrawn, because their DataRenewal sets the flags that
    // EquipChipHaveRedPiond reads. Both answers are kept, so the two requests and the clean-up
    // below work from the same result.
    const bool equipment = EquipMentHaveRedPiont();
    const bool chips = EquipChipHaveRedPiond();
    if (equipment) {
        RequestListBadge(EquipMentRedPiontID, equipRectTran);
    }
    if (chips) {
        RequestListBadge(EquipChipRedPiontID, debrisRectTran);
    }
    // Opened with nothing new left (seen, sold or too few fragments), the tab's badge has nothing to
    // point at any more.
    if (!equipment && !chips && EquipTabBadgeWaiting()) {
        ClearUpRedPoint(nullptr);
    }
}

// Looks at the items in the grid's list, not at its tiles, so an item beyond the last tile counts
// too.
bool UIBackpackInterface::EquipMentHaveRedPiont() const {
    const UIEquipmentCenter* grid = uIEquipmentCenter.Get();
    const ItemLogic* items = ItemLogic::Instance;
    if (!grid || !items) {
        return false;
    }
    for (const auto& view : grid->cEquipmentRunningTimeInfos) {
        if (view && items->IfItemWithRedPoint(view->ulSID())) {
            return true;
        }
    }
    return false;
}

// The question can change the tiles: CurrentItemCanNeedRedPiontActive lowers a badge whose
// fragments have run short. The walk ends at the first raised badge, so later tiles are not asked.
bool UIBackpackInterface::EquipChipHaveRedPiond() const {
    const UIDebrisCenter* grid = uIDebrisCenter.Get();
    if (!grid) {
        return false;
    }
    for (const auto& tile : grid->uIDebrisDataShows) {
        if (tile && tile->CurrentItemCanNeedRedPiontActive()) {
            return true;
        }
    }
    return false;
}

// Keeps a quiet refresh from sending the clear events when the tab's badge is already finished. A
// missing badge system or lobby, or a badge list too short for the tab, counts as not waiting.
bool UIBackpackInterface::EquipTabBadgeWaiting() const {
    const RedPointSystem* badges = RedPointSystem::Instance;
    const UILobby* lobby = UILobby::Instance();
    const auto tab = static_cast<std::size_t>(UIUnder::kEquipTab);
    return badges && lobby && tab < lobby->redPointIdList.size() &&
           !badges->IfCurrentRedPiontFinshed(lobby->redPointIdList[tab]);
}

// Adds to the caller's own vector, which then travels with the event. If a tile passes its id
// while new equipment remains but no fragment badge does, the vector ends with that id and 402,
// and the tab badge stays.
void UIBackpackInterface::ClearUpRedPoint(std::shared_ptr<std::vector<std::int32_t>> _kIds) {
    if (!_kIds) {
        _kIds = std::make_shared<std::vector<std::int32_t>>();
    }
    const bool noEquipment = !EquipMentHaveRedPiont();
    if (noEquipment) {
        _kIds->push_back(EquipMentRedPiontID);
    }
    if (!EquipChipHaveRedPiond()) {
        _kIds->push_back(EquipChipRedPiontID);
        // The tab badge stands for both lists, so it is retired only when neither has anything
        // left.
        if (noEquipment) {
            EventManager::Call(
                E_SysTemFunRedPiontClearUp(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
        }
    }
    if (!_kIds->empty()) {
        EventManager::Call(E_AchieveRedPoint(_kIds, false));
    }
}

void UIBackpackInterface::CombineEquipmentAction(std::function<void()> _kAction, float _fDelay) {
    UT_Helper::SequenceSingleOP(std::move(_kAction), _fDelay, this);
}

void UIBackpackInterface::RefreshRedPiont() {
    // A hidden page can skip this, because OnEnable schedules a full refresh when it is shown
    // again.
    if (gameObject()->ActiveInHierarchy()) {
        AllDataRenewal();
    }
}
