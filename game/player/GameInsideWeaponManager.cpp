/*
 * Keeps the weapon ids in use during a run and draws weapon offers from the two configuration
 * lists. Awake indexes the lists by id, so they must be in place before it runs. The first chosen
 * gun seeds CurrentUsingWeaponIdGroup; pair offers are derived from what those weapons unlock and
 * clash with, and each recorded pick changes the group for the next offer. Separately, chosen
 * skills are counted until a pair weapon may be selected.
 */
#include "game/player/GameInsideWeaponManager.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "game/player/WeightedOfferDraw.h"

#include <algorithm>
#include <string>

namespace {

std::int32_t WeightOf(const std::shared_ptr<CWeaponMainUnit>& _kUnit) {
    return _kUnit->weaponWeights;
}
std::int32_t PairWeightOf(const std::shared_ptr<CWeaponPairUnit>& _kUnit) {
    return _kUnit->weaponWeights;
}

template <class Row>
bool Contains(const std::vector<Row>& _kList, const Row& _kValue) {
    return std::find(_kList.begin(), _kList.end(), _kValue) != _kList.end();
}

}  // namespace

GameInsideWeaponManager::~GameInsideWeaponManager() {
    // Clears the pointer only if it is still this object, so a manager that has since taken its
    // place stays reachable.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void GameInsideWeaponManager::Awake() {
    using namespace EventDefine;
    KInstance = this;
    BuildWeaponDics();
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon e) { CurrentUsingWeaponIdGroup.push_back(e.iWeaponIniID); });
    AddRegeistID<E_MainRoleSkillChooseEvent>([this](E_MainRoleSkillChooseEvent) { OnSkillChosen(); });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) {
        if (GameSceneManager::LeavingNonLobbyScene()) {
            ClearData();
        }
    });
}

void GameInsideWeaponManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void GameInsideWeaponManager::BuildWeaponDics() {
    WeaponUnitsDic.clear();
    WeaponPairUnitDic.clear();
    if (!cWeaponUnits || cWeaponUnits->empty()) {
        engine::Log::Error("玩家主武器配置初始化错误！！sdfghjk");
    } else {
        for (const MainUnitPtr& unit : *cWeaponUnits) {
            if (unit) {
                // emplace does not overwrite, so of several rows with the same id the first one is
                // kept.
                WeaponUnitsDic.emplace(unit->weaponId, unit);
            }
        }
    }
    if (cWeaponPairUnits) {
        for (const PairUnitPtr& unit : *cWeaponPairUnits) {
            if (unit) {
                WeaponPairUnitDic.emplace(unit->weaponId, unit);
            }
        }
    }
}

// ---- Offers -------------------------------------------------------------------------------------

std::optional<std::vector<GameInsideWeaponManager::MainUnitPtr>>
GameInsideWeaponManager::GetCurrentCanSelectWeapons(std::int32_t _iNum) const {
    std::vector<MainUnitPtr> rows;
    if (cWeaponUnits) {
        // Empty rows are left out because WeightOf reads each row without checking it.
        std::copy_if(cWeaponUnits->begin(), cWeaponUnits->end(), std::back_inserter(rows),
                     [](const MainUnitPtr& unit) { return unit != nullptr; });
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    // Weights of 1 and 1 cannot serve 3 choices, so such a request is refused rather than drawn
    // short.
    if (WeightedOfferDraw::SumOfWeights(rows, WeightOf) < _iNum) {
        engine::Log::Error("主武器权重配置不合理，权重之和不能小于选项次数：" + std::to_string(_iNum));
        return std::nullopt;
    }
    return WeightedOfferDraw::Draw(rows, _iNum, WeightOf, WeightedOfferDraw::EngineDrawBelow);
}

std::optional<std::vector<std::int32_t>> GameInsideWeaponManager::GetClashWeaponIdGroupByWeaponId() const {
    if (CurrentUsingWeaponIdGroup.empty()) {
        // No value means that no weapon is in use, while an empty list means that the weapons in
        // use clash with nothing.
        return std::nullopt;
    }
    std::vector<std::int32_t> clashes;
    for (std::int32_t id : CurrentUsingWeaponIdGroup) {
        // Main weapons contribute no clashes, and an id found in both dictionaries is treated as a
        // main weapon.
        if (WeaponUnitsDic.contains(id)) {
            continue;
        }
        const auto pair = WeaponPairUnitDic.find(id);
        if (pair != WeaponPairUnitDic.end() && pair->second->clashWeaponIdGroup) {
            const std::vector<std::int32_t>& group = *pair->second->clashWeaponIdGroup;
            clashes.insert(clashes.end(), group.begin(), group.end());
        }
    }
    return clashes;
}

IniList<std::int32_t> GameInsideWeaponManager::GetUnlockWeapIdGroupByWeaponId(std::int32_t _iWeaponId) const {
    if (const auto main = WeaponUnitsDic.find(_iWeaponId); main != WeaponUnitsDic.end()) {
        return main->second->UnlockWeapIdGroup;
    }
    if (const auto pair = WeaponPairUnitDic.find(_iWeaponId); pair != WeaponPairUnitDic.end()) {
        return pair->second->UnlockWeapIdGroup;
    }
    return std::nullopt;
}

std::optional<std::vector<GameInsideWeaponManager::PairUnitPtr>>
GameInsideWeaponManager::GetCurrentCanSelectPairWeapon(std::int32_t _iNum) const {
    // Rejected before the cast to an unsigned size further down, where -1 would become a huge
    // number and return all rows.
    if (_iNum < 0) {
        return std::nullopt;
    }
    const std::vector<std::int32_t> clashes =
        GetClashWeaponIdGroupByWeaponId().value_or(std::vector<std::int32_t>{});
    std::vector<std::int32_t> candidates;
    for (std::int32_t usedId : CurrentUsingWeaponIdGroup) {
        const IniList<std::int32_t> unlocks = GetUnlockWeapIdGroupByWeaponId(usedId);
        if (!unlocks) {
            continue;
        }
        for (std::int32_t id : *unlocks) {
            // With 1 and 12 in use, unlocks of 11, 12 and 13 and a clash with 13, only 11 remains.
            // The first test keeps an id unlocked by two weapons from being offered twice.
            if (!Contains(candidates, id) && !InUse(id) && !Contains(clashes, id)) {
                candidates.push_back(id);
            }
        }
    }
    std::vector<PairUnitPtr> rows;
    for (std::int32_t id : candidates) {
        // Unlocked ids that have no pair row are silently left out of the offer.
        if (const auto pair = WeaponPairUnitDic.find(id); pair != WeaponPairUnitDic.end()) {
            rows.push_back(pair->second);
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    // When there is nothing to choose between, all rows are returned without a draw, in the order
    // they were unlocked. Asking for 3 with 2 available gives 2, so the caller must accept a
    // shorter list.
    if (static_cast<std::size_t>(_iNum) >= rows.size()) {
        return rows;
    }
    if (WeightedOfferDraw::SumOfWeights(rows, PairWeightOf) < _iNum) {
        engine::Log::Error("副武器权重配置不合理，权重之和不能小于选项次数：" + std::to_string(_iNum));
        return std::nullopt;
    }
    return WeightedOfferDraw::Draw(rows, _iNum, PairWeightOf, WeightedOfferDraw::EngineDrawBelow);
}

GameInsideWeaponManager::PairUnitPtr GameInsideWeaponManager::LinqWeaponPairUnitById(
    std::int32_t _iWeaponId) const {
    const auto pair = WeaponPairUnitDic.find(_iWeaponId);
    if (pair == WeaponPairUnitDic.end()) {
        engine::Log::Error("Rougle配置里没有当前id的枪：" + std::to_string(_iWeaponId));
        return nullptr;
    }
    return pair->second;
}

// ---- Picks --------------------------------------------------------------------------------------

void GameInsideWeaponManager::StartSelectPairWeapon() {
    // Sent before the reset: as long as CanSelectPairWeapon is true, skill events raised by the
    // listeners are not counted towards the next selection.
    EventManager::Call(EventDefine::E_PairWeaponSelectEvent{});
    CanSelectPairWeapon = false;
    SkillLevelUpCount = 0;
}

// Puts the weapon into effect by event, either as the new main weapon or as an assistant gun, and
// then records it. An unknown id changes nothing.
void GameInsideWeaponManager::PairWeaponSelectEvent(std::int32_t _iWeaponId) {
    const PairUnitPtr unit = LinqWeaponPairUnitById(_iWeaponId);
    if (!unit) {
        return;
    }
    if (unit->ReplaceMainWeapon()) {
        EventManager::Call(EventDefine::E_MainPlayerChangeMainWeapon(unit->weaponId));
    } else {
        EventManager::Call(EventDefine::E_ActivateSingleAssistantGun(unit->weaponId));
    }
    RecordPairWeaponInUse(*unit);
}

// Records the weapon without sending the change events that PairWeaponSelectEvent sends.
void GameInsideWeaponManager::OnMainRolePairWeaponChoose(std::int32_t _iWeaponId) {
    if (const PairUnitPtr unit = LinqWeaponPairUnitById(_iWeaponId)) {
        RecordPairWeaponInUse(*unit);
    }
}

void GameInsideWeaponManager::RecordPairWeaponInUse(const CWeaponPairUnit& _kUnit) {
    // Taking the replaced weapon out ends its unlocks and clashes for later offers, and it no
    // longer counts as in use. The new id is added even if the replaced one was not in the group.
    if (_kUnit.canReplace) {
        const auto replaced = std::find(CurrentUsingWeaponIdGroup.begin(), CurrentUsingWeaponIdGroup.end(),
                                        _kUnit.beReplaceWeaponId);
        if (replaced != CurrentUsingWeaponIdGroup.end()) {
            CurrentUsingWeaponIdGroup.erase(replaced);
        }
    }
    CurrentUsingWeaponIdGroup.push_back(_kUnit.weaponId);
}

void GameInsideWeaponManager::OnSkillChosen() {
    // Skills chosen while a selection is already open are not saved up. With a threshold of 3, the
    // third skill opens it, a fourth is ignored, and counting restarts from 0 after
    // StartSelectPairWeapon.
    if (CanSelectPairWeapon) {
        return;
    }
    ++SkillLevelUpCount;
    if (SkillLevelUpCount >= playerCanSelectPairWeaponCount) {
        CanSelectPairWeapon = true;
    }
}

// Resets the run's choices only; the dictionaries built from the configuration stay for the next
// run.
void GameInsideWeaponManager::ClearData() {
    CurrentUsingWeaponIdGroup.clear();
    CanSelectPairWeapon = false;
    SkillLevelUpCount = 0;
}

bool GameInsideWeaponManager::InUse(std::int32_t _iWeaponId) const {
    return Contains(CurrentUsingWeaponIdGroup, _iWeaponId);
}
