// The lobby counters kept in the save: gold, VIP cards and stamina.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

class GoldsUnitData {
public:
    static constexpr std::int32_t ciMaxGolds = 1000000000;

    std::int32_t playerGoldsNum = 0;

    void InitGoldsData() { playerGoldsNum = 0; }
    // Refuses a change below 0; clamps at the cap, firing the gold event only for an unclamped change.
    bool PlayerGoldsNumChange(std::int32_t changeNum);
    std::shared_ptr<GoldsUnitData> InstanceOnSelf() const { return std::make_shared<GoldsUnitData>(*this); }

    SB_RECORD(GoldsUnitData, playerGoldsNum)
};

class VipCardUnitData {
public:
    static constexpr std::int32_t ciMaxVipCards = 100000;

    std::int32_t playerVipCardNum = 0;

    void InitGoldsData() { playerVipCardNum = 0; }
    // Refuses a change below 0; clamps at the cap.
    bool PlayerVipCardNumChange(std::int32_t changeNum);
    std::shared_ptr<VipCardUnitData> InstanceOnSelf() const {
        return std::make_shared<VipCardUnitData>(*this);
    }

    SB_RECORD(VipCardUnitData, playerVipCardNum)
};

class Phy_PowerUnitData {
public:
    std::int32_t Phy_PowerUpperLimit = 0;
    std::int32_t CurrentPhy_Power = 0;
    std::int64_t lastReplyTime = 0;  // whole seconds of local date-time ticks

    bool Phy_PowerMax() const { return CurrentPhy_Power >= Phy_PowerUpperLimit; }
    void ReplyPhy_Power(std::int64_t _lastReplyTime, std::int32_t _replyNum);
    void ReplayPhy_PowerToUpperLimit(std::int64_t _lastReplyTime);
    bool DepletePower(std::int32_t num);
    // A reward: adds past the limit (regeneration then waits until it is spent below); the time of the
    // last regeneration stays.
    void AddRewardPhy_Power(std::int32_t _addNum);
    void AddPhy_PowerUpperLimit(std::int32_t _addValue) { Phy_PowerUpperLimit += _addValue; }
    void InitPhy_PowerUnitData(std::int32_t value, std::int64_t _lastReplyTime);
    std::shared_ptr<Phy_PowerUnitData> InstanceOnSelf() const {
        return std::make_shared<Phy_PowerUnitData>(*this);
    }

    // The local date-time now in whole seconds, as stamina keeps time.
    static std::int64_t NowSeconds();

    SB_RECORD(Phy_PowerUnitData, Phy_PowerUpperLimit, CurrentPhy_Power, lastReplyTime)
};
