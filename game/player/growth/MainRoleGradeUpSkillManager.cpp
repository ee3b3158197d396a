/*
 * Turns the authored skill table into a lookup by type and a pool of copies, then draws offers
 * from the pool and handles the pick. The lookup is built on waking; the pool is filled when the
 * player enters a scene and emptied when a game scene is left. Offers can be drawn only between
 * those two events. A pick goes out as an event first, then play continues, and last the pool row
 * loses one try.
 */
#include "game/player/growth/MainRoleGradeUpSkillManager.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/WeightedOfferDraw.h"

#include <algorithm>
#include <string>

namespace {

// Needs a non-null row, which holds for the pool because FillSkillPool adds only freshly made
// copies.
std::int32_t WeightOf(const MainRoleGradeUpSkillManager::SkillUnitPtr& _kUnit) {
    return _kUnit->TLTWeight;
}

}  // namespace

MainRoleGradeUpSkillManager::~MainRoleGradeUpSkillManager() {
    // Clears the pointer only when it still names this object, since a manager that woke later has
    // already put itself there.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void MainRoleGradeUpSkillManager::Awake() {
    using namespace EventDefine;
    kInstance = this;
    // Built at creation rather than at start, so the table is there when the character starts and
    // asks for the pool, whatever the order of the scene's objects.
    BuildSkillDic();
    AddRegeistID<E_MainPlayerEnterSceneLoaded>([this](E_MainPlayerEnterSceneLoaded) { FillSkillPool(); });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) {
        if (GameSceneManager::LeavingNonLobbyScene()) {
            BusingSkillUnits.clear();
        }
    });
}

void MainRoleGradeUpSkillManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void MainRoleGradeUpSkillManager::BuildSkillDic() {
    mainRoleSkillUnitDic.clear();
    if (!skillUnits || skillUnits->empty()) {
        engine::Log::Error(kNoSkillTableText);
        return;
    }
    for (const SkillUnitPtr& unit : *skillUnits) {
        // emplace does nothing when the type is already present, so a later duplicate row never
        // replaces the earlier one.
        if (unit && unit->TLTType != SkillType::ROGUE_DEFAULT) {
            mainRoleSkillUnitDic.emplace(unit->TLTType, unit);
        }
    }
}

MainRoleGradeUpSkillManager::SkillUnitPtr MainRoleGradeUpSkillManager::GetRoleSkillUnit(
    SkillType _kType) const {
    const auto row = mainRoleSkillUnitDic.find(_kType);
    return row != mainRoleSkillUnitDic.end() ? row->second : nullptr;
}

MainRoleGradeUpSkillManager::SkillUnitPtr MainRoleGradeUpSkillManager::AddNewRoleSkillUnit(
    const CRoleSkillUnit& _kUnit) {
    // Tries are counted down on this copy, so the table's row keeps its authored limit and the
    // next fill starts from the full number.
    auto copy = std::make_shared<CRoleSkillUnit>(_kUnit);
    // The character applies the table's row; the pool's copy carries no values list of its own.
    copy->TLTExtraUnit = std::make_shared<CRoleSkillExtraUnit>();
    return copy;
}

void MainRoleGradeUpSkillManager::FillSkillPool() {
    if (!skillUnits || skillUnits->empty()) {
        return;
    }
    BusingSkillUnits.clear();
    for (const SkillUnitPtr& unit : *skillUnits) {
        if (unit && unit->TLTUnlock) {
            BusingSkillUnits.push_back(AddNewRoleSkillUnit(*unit));
        }
    }
}

const std::vector<MainRoleGradeUpSkillManager::SkillUnitPtr>*
MainRoleGradeUpSkillManager::GetCurrentPanelSkillType(std::int32_t _iNum) {
    // These early exits leave the previous offer in skillTypeList, while a failed weight check
    // further down has already cleared it.
    if (BusingSkillUnits.empty() || _iNum <= 0 || BusingSkillUnits.size() < static_cast<std::size_t>(_iNum)) {
        return nullptr;
    }
    skillTypeList.clear();
    // With three offers asked for and weights 1, 1 and 0, the sum of 2 is below 3 and no offer is
    // made.
    if (WeightedOfferDraw::SumOfWeights(BusingSkillUnits, WeightOf) < _iNum) {
        engine::Log::Error(kWeightsTooLowText + std::to_string(_iNum));
        return nullptr;
    }
    skillTypeList =
        WeightedOfferDraw::Draw(BusingSkillUnits, _iNum, WeightOf, WeightedOfferDraw::EngineDrawBelow);
    // The result points at the member list, so the next draw overwrites what an earlier caller
    // still holds.
    return &skillTypeList;
}

// The pointer is taken by value, which keeps the row alive to the last line even if the pool or
// the offer list is cleared meanwhile.
void MainRoleGradeUpSkillManager::StartSkillUP(SkillUnitPtr _kUnit) {
    if (!_kUnit) {
        engine::Log::Error("技能选择为空");
        return;
    }
    EventManager::Call(EventDefine::E_MainRoleSkillChooseEvent(_kUnit->TLTType));
    if (GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
        weapons && weapons->CanSelectPairWeapon) {
        weapons->StartSelectPairWeapon();
    } else {
        ContinueAfterTheChoice();
    }
    DealWithCurrentSkillUnit(*_kUnit);
}

void MainRoleGradeUpSkillManager::ContinueAfterTheChoice() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (tables && tables->ChoiseStartCheckLeveling) {
        EventManager::Call(EventDefine::E_SelectPowerUpInCkeakStartLevel(true));
    } else {
        EventManager::Call(EventDefine::E_SelectPowerUp(0));
    }
}

void MainRoleGradeUpSkillManager::DealWithCurrentSkillUnit(const CRoleSkillUnit& _kUnit) {
    const auto row =
        std::find_if(BusingSkillUnits.begin(), BusingSkillUnits.end(),
                     [&](const SkillUnitPtr& unit) { return unit && unit->TLTType == _kUnit.TLTType; });
    if (row == BusingSkillUnits.end() || (*row)->TLTTriesLimit <= 0) {
        return;
    }
    // A limit of 2 drops to 1 on the first pick and the row stays; the second pick brings it to 0
    // and removes it. Rows that began at 0 or below returned earlier, so they never count down.
    if (--(*row)->TLTTriesLimit == 0) {
        BusingSkillUnits.erase(row);
    }
}
