// What the save sections ask of the lobby rules above them: the stamina limit, the first-pass reward
// table, the training items and the work jobs. Each is reached through UpwardLink; with one not
// installed the sections fall back: the made stamina limit, no first-pass flags, no new training
// items, no work draws or collections.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class TrainingItemUintBase;
class WorkSaveDataUnit;
class WorkItemReward;

class StaminaLimitSource {
public:
    virtual ~StaminaLimitSource() = default;
    virtual std::int32_t Phy_PowerUPLimit() const = 0;
};

class FirstPassRewardSource {
public:
    virtual ~FirstPassRewardSource() = default;
    // Level indices paying a first-pass reward in that chapter; none when there is no reward list.
    virtual std::optional<std::vector<std::int32_t>> GetChapterFristRewardUnitsByCharpterId(
        std::int32_t _iChapterId) const = 0;
};

class TrainingItemSource {
public:
    virtual ~TrainingItemSource() = default;
    // The item, or null.
    virtual const TrainingItemUintBase* GetTrainingItemUintById(std::int32_t _iId) const = 0;
};

class WorkRules {
public:
    virtual ~WorkRules() = default;
    // The job's random draw for the furthest unlocked chapter; none for an unknown job.
    virtual std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemRandomReward(
        std::int32_t _iId) const = 0;
    virtual bool IsFinishWork(const WorkSaveDataUnit& _kUnit) const = 0;
};

// Limit given to a new stamina section when no StaminaLimitSource is installed.
inline constexpr std::int32_t ciDefaultPhy_PowerUPLimit = 20;
// The installed source's limit, else ciDefaultPhy_PowerUPLimit.
std::int32_t StaminaUpperLimit();
