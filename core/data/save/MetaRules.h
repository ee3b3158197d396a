// What the save sections ask of the lobby managers above them: the stamina limit, the first-pass reward
// table, the training items and the work jobs. Each manager implements its interface and installs it
// through UpwardLink while it lives; without it the sections behave as the game does without that manager.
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
    virtual std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemRandomReward(std::int32_t _iId) const = 0;
    virtual bool IsFinishWork(const WorkSaveDataUnit& _kUnit) const = 0;
};

// Limit given to a new stamina section when the stamina manager is absent (its value when made).
inline constexpr std::int32_t ciDefaultPhy_PowerUPLimit = 20;
// The stamina manager's limit, or the made value without it.
std::int32_t StaminaUpperLimit();
