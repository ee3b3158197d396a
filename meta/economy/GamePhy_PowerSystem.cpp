/*
 * Regains stamina over real time and spends it on request, working directly on the stamina section
 * of the save. The section is bound when the load-finished event arrives; until then the getters
 * give 0 and the changing methods do nothing. Points due are worked out from the time since
 * lastReplyTime in steps of replySpeed, once on binding and then from Update while in the lobby.
 * Changes are followed by a save request that is not forced.
 */
#include "meta/economy/GamePhy_PowerSystem.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

using namespace EventDefine;

namespace {

void SaveNotForced() {
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->SaveGameSaveData(false);
    }
}

// A count of points as the stamina section takes it.
std::int32_t AsPoints(std::int64_t _lCount) {
    // Clamped before narrowing, since a long absence with a short interval could exceed 32 bits:
    // 3000000000 becomes 2147483647, and a negative count becomes 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(_lCount, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GamePhy_PowerSystem::~GamePhy_PowerSystem() {
    // OnDestroy calls TakeOut as well, so it can run twice for one object.
    TakeOut();
}

void GamePhy_PowerSystem::Awake() {
    KInstance = this;
    UpwardLink<StaminaLimitSource>::Install(&limitSource_);
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { BindSaveSection(); });
}

void GamePhy_PowerSystem::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void GamePhy_PowerSystem::TakeOut() {
    UpwardLink<StaminaLimitSource>::Uninstall(&limitSource_);
    // Leaves the pointer alone when another system has since taken the place.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void GamePhy_PowerSystem::BindSaveSection() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    // Without a save or its data the section becomes null, and the credit step below then returns
    // at once.
    CurrnentPhy_PowerUnitData =
        save && save->MyGameSaveData() ? save->MyGameSaveData()->kPhy_PowerUnitData : nullptr;
    CreditRegeneration();
}

std::int64_t GamePhy_PowerSystem::NowTime() {
    return Phy_PowerUnitData::NowSeconds();
}

std::int32_t GamePhy_PowerSystem::CurrentPhy_Power() const {
    return CurrnentPhy_PowerUnitData ? CurrnentPhy_PowerUnitData->CurrentPhy_Power : 0;
}

std::int32_t GamePhy_PowerSystem::Phy_PowerMaxValue() const {
    return CurrnentPhy_PowerUnitData ? CurrnentPhy_PowerUnitData->Phy_PowerUpperLimit : 0;
}

std::int64_t GamePhy_PowerSystem::ReplayLaveTime() const {
    if (!CurrnentPhy_PowerUnitData || CurrnentPhy_PowerUnitData->Phy_PowerMax()) {
        return 0;
    }
    // Seconds until the next point: with lastReplyTime 1000, replySpeed 300 and a clock at 1100
    // this gives 200. A full section has nothing to wait for and gives 0 above.
    return CurrnentPhy_PowerUnitData->lastReplyTime + replySpeed - NowTime();
}

// Counts whole intervals only: 650 seconds at a replySpeed of 300 give 2. A clock set back makes
// the elapsed time negative, which counts as 0. The section is used unchecked, so callers must
// test it first.
std::int64_t GamePhy_PowerSystem::IntervalsSinceLastReply(std::int64_t _lNow) const {
    if (replySpeed <= 0) {
        return 0;
    }
    const std::int64_t elapsed = _lNow - CurrnentPhy_PowerUnitData->lastReplyTime;
    return std::max<std::int64_t>(elapsed / replySpeed, 0);
}

void GamePhy_PowerSystem::CreditRegeneration() {
    if (!CurrnentPhy_PowerUnitData) {
        return;
    }
    if (replySpeed <= 0) {
        // A zero interval would divide by zero, a negative one give points for a clock set back.
        engine::Log::Error("GamePhy_PowerSystem: replySpeed {} is not positive, no stamina is regained",
                           replySpeed);
    }
    const std::int64_t now = NowTime();
    // With a replySpeed that is not positive n is 0, so the steps below still run but credit no
    // points.
    const std::int32_t n = AsPoints(IntervalsSinceLastReply(now));
    CurrnentPhy_PowerUnitData->ReplyPhy_Power(now, n);
    SaveNotForced();
    EventManager::Call(E_PlayerPhy_PowerChange(true, n));
    engine::Log::Info("自动回复体力:{}", n);
}

void GamePhy_PowerSystem::Update() {
    if (!CurrnentPhy_PowerUnitData || replySpeed <= 0) {
        return;
    }
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    // Points are credited here only in the lobby and below the limit. Time spent in other scenes
    // is not lost, as the count is taken from lastReplyTime.
    if (!scenes || !scenes->CurrentInLobbyScene() || CurrnentPhy_PowerUnitData->Phy_PowerMax()) {
        return;
    }
    if (NowTime() >= CurrnentPhy_PowerUnitData->lastReplyTime + replySpeed) {
        CreditRegeneration();
    }
}

bool GamePhy_PowerSystem::UsedPhy_Power(std::int32_t num) {
    // If the section refuses the amount, nothing is saved or announced.
    if (!CurrnentPhy_PowerUnitData || !CurrnentPhy_PowerUnitData->DepletePower(num)) {
        return false;
    }
    SaveNotForced();
    EventManager::Call(E_PlayerPhy_PowerChange(false, num));
    engine::Log::Info("消耗体力：{}", num);
    return true;
}

bool GamePhy_PowerSystem::UsedPhy_PowerWhenOnceAngin(std::int32_t num) {
    if (!CurrnentPhy_PowerUnitData) {
        return false;
    }
    const std::int64_t now = NowTime();
    // Points already due are credited before spending, so they can help pay the cost.
    if (const std::int32_t n = AsPoints(IntervalsSinceLastReply(now)); n > 0) {
        CurrnentPhy_PowerUnitData->ReplyPhy_Power(now, n);
    }
    const bool spent = CurrnentPhy_PowerUnitData->DepletePower(num);
    if (spent) {
        engine::Log::Info("消耗体力：{}", num);
    }
    // Saves even when the spending failed, because points may have been credited just above.
    SaveNotForced();
    return spent;
}

// Adds a given number of points regardless of elapsed time, and sends no change event.
void GamePhy_PowerSystem::ReplayPhy_Power(std::int32_t _addNum) {
    if (!CurrnentPhy_PowerUnitData) {
        return;
    }
    CurrnentPhy_PowerUnitData->ReplyPhy_Power(NowTime(), _addNum);
    SaveNotForced();
}

void GamePhy_PowerSystem::ReplayPhy_PowerToUpperLimit() {
    if (!CurrnentPhy_PowerUnitData) {
        return;
    }
    // Taken before the refill, which changes the current value. With a limit of 20 and 13 points
    // left, the event reports 7.
    const std::int32_t added =
        CurrnentPhy_PowerUnitData->Phy_PowerUpperLimit - CurrnentPhy_PowerUnitData->CurrentPhy_Power;
    CurrnentPhy_PowerUnitData->ReplayPhy_PowerToUpperLimit(NowTime());
    SaveNotForced();
    EventManager::Call(E_PlayerPhy_PowerChange(true, added));
}
