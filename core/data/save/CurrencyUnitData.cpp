/*
 * Applies changes to gold, VIP cards and stamina, refusing a spend that would go below zero and
 * leaving the balance untouched then. Sums are formed in 64 bits and narrowed only once they are
 * known to fit. Stamina has two ways up: regeneration stops at the upper limit, while rewards may
 * pass it.
 */
#include "core/data/save/CurrencyUnitData.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/TimeSystemHelper.h"

#include <algorithm>
#include <limits>

bool GoldsUnitData::PlayerGoldsNumChange(std::int32_t changeNum) {
    // Summed in 64 bits: a large change must not wrap round past the checks.
    const std::int64_t sum = static_cast<std::int64_t>(playerGoldsNum) + changeNum;
    if (sum < 0) {
        return false;
    }
    if (sum <= ciMaxGolds) {
        playerGoldsNum = static_cast<std::int32_t>(sum);
        EventManager::Call(EventDefine::E_PlayerGoldsChangeEvent(changeNum));
        return true;
    }
    // From 999999990, a change of 50 ends at 1000000000 and still answers true.
    playerGoldsNum = ciMaxGolds;
    return true;
}

bool VipCardUnitData::PlayerVipCardNumChange(std::int32_t changeNum) {
    const std::int64_t sum = static_cast<std::int64_t>(playerVipCardNum) + changeNum;
    if (sum < 0) {
        return false;
    }
    playerVipCardNum = static_cast<std::int32_t>(std::min<std::int64_t>(sum, ciMaxVipCards));
    return true;
}

void Phy_PowerUnitData::ReplyPhy_Power(std::int64_t _lastReplyTime, std::int32_t _replyNum) {
    lastReplyTime = _lastReplyTime;
    // With a limit of 30, 28 plus 5 becomes 30, but 35 held after a reward stays 35; without this
    // check the minimum would cut it down to 30. The time is stored in either case.
    if (CurrentPhy_Power < Phy_PowerUpperLimit) {
        CurrentPhy_Power = static_cast<std::int32_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(CurrentPhy_Power) + _replyNum, Phy_PowerUpperLimit));
    }
}

void Phy_PowerUnitData::ReplayPhy_PowerToUpperLimit(std::int64_t _lastReplyTime) {
    lastReplyTime = _lastReplyTime;
    CurrentPhy_Power = Phy_PowerUpperLimit;
}

void Phy_PowerUnitData::AddRewardPhy_Power(std::int32_t _addNum) {
    if (_addNum <= 0) {
        return;
    }
    CurrentPhy_Power = static_cast<std::int32_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(CurrentPhy_Power) + _addNum, std::numeric_limits<std::int32_t>::max()));
}

// Spending exactly what is left succeeds and leaves 0. The regeneration time is not touched.
bool Phy_PowerUnitData::DepletePower(std::int32_t num) {
    if (static_cast<std::int64_t>(CurrentPhy_Power) - num < 0) {
        return false;
    }
    CurrentPhy_Power -= num;
    return true;
}

void Phy_PowerUnitData::InitPhy_PowerUnitData(std::int32_t value, std::int64_t _lastReplyTime) {
    Phy_PowerUpperLimit = value;
    CurrentPhy_Power = value;
    lastReplyTime = _lastReplyTime;
}

std::int64_t Phy_PowerUnitData::NowSeconds() {
    // Integer division drops the fraction of a second.
    return TimeSystemHelper::GetCurrentNowDateTime().Ticks() / engine::DateTime::kTicksPerSecond;
}
