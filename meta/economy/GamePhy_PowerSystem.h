// Stamina: spent to enter a chapter, regained one point per `replySpeed` seconds of wall-clock time up to
// the limit. The time is credited when the save loads and on lobby frames only; a game scene credits it
// when the settlement's replay spends. Lives for the whole run on the kept managers, and while it lives it
// gives a new save its stamina limit.
#pragma once

#include "core/data/save/MetaRules.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <memory>

class Phy_PowerUnitData;

class GamePhy_PowerSystem : public EventIDDestroierAndRecorder {
public:
    static inline GamePhy_PowerSystem* KInstance = nullptr;  // cleared when it goes

    std::int32_t Phy_PowerUPLimit = ciDefaultPhy_PowerUPLimit;  // limit of a new stamina section
    std::int32_t replySpeed = 400;                              // seconds per regained point
    // The save's stamina section, bound once the save has loaded.
    std::shared_ptr<Phy_PowerUnitData> CurrnentPhy_PowerUnitData;

    SB_COMPONENT(GamePhy_PowerSystem, Phy_PowerUPLimit, replySpeed)

    ~GamePhy_PowerSystem() override;

    // Now in whole seconds of the local date-time.
    static std::int64_t NowTime();
    std::int32_t CurrentPhy_Power() const;
    std::int32_t Phy_PowerMaxValue() const;
    // Seconds until the next point: 0 when full or without a section.
    std::int64_t ReplayLaveTime() const;

    // Chapter entry: spends, saves and announces; false (nothing spent or saved) when short.
    bool UsedPhy_Power(std::int32_t num);
    // Replay from the settlement in a game scene: credits the time first, then spends; saves either way.
    bool UsedPhy_PowerWhenOnceAngin(std::int32_t num);
    void ReplayPhy_Power(std::int32_t _addNum);
    // Fills stamina to the limit and announces the points added.
    void ReplayPhy_PowerToUpperLimit();

    // Binds the save's section and credits the time since the last credit (the load handler).
    void BindSaveSection();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whole intervals since the last credit; 0 when the clock went back or the interval is not positive.
    std::int64_t IntervalsSinceLastReply(std::int64_t _lNow) const;
    void CreditRegeneration();
    void TakeOut();

    // The limit a new save asks for (the field shares the interface's name, so it answers through this).
    class LimitSource final : public StaminaLimitSource {
    public:
        explicit LimitSource(const GamePhy_PowerSystem& _kOwner) : owner_(_kOwner) {}
        std::int32_t Phy_PowerUPLimit() const override { return owner_.Phy_PowerUPLimit; }

    private:
        const GamePhy_PowerSystem& owner_;
    };
    LimitSource limitSource_{*this};
};
