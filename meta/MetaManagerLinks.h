// What the save sections ask of the lobby managers (stamina, first-pass rewards, training, work, level
// settings) and of the save layer. Those are scene components made elsewhere: each fills its slots when it
// is created and empties them when it goes. An empty slot means "that manager does not exist".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TrainingItemUintBase;
class WorkSaveDataUnit;
class WorkItemReward;

class MetaManagerLinks {
public:
    // Limit given to a new stamina section when the stamina manager is absent (its value when made).
    static constexpr std::int32_t ciDefaultPhy_PowerUPLimit = 20;

    // GamePhy_PowerSystem.KInstance.Phy_PowerUPLimit.
    static inline std::function<std::int32_t()> Phy_PowerUPLimit;
    // GameFristPassManager.KInstancs.GetChapterFristRewardUnitsByCharpterId: level indices paying a
    // first-pass reward in that chapter; none when the manager has no reward list.
    static inline std::function<std::optional<std::vector<std::int32_t>>(std::int32_t)>
        GetChapterFristRewardUnitsByCharpterId;
    // GameTrainingSystemManager.KInstance.GetTrainingItemUintById: the item, or null.
    static inline std::function<TrainingItemUintBase*(std::int32_t)> GetTrainingItemUintById;
    // GameWorkManager.KInstance.GetCurrentWorkItemRandomReward: the job's random draw for the furthest
    // unlocked chapter; none for an unknown job.
    static inline std::function<std::optional<std::vector<WorkItemReward>>(std::int32_t)>
        GetCurrentWorkItemRandomReward;
    // GameWorkManager.KInstance.IsFinishWork, evaluated on the given unit.
    static inline std::function<bool(const WorkSaveDataUnit&)> IsFinishWork;
    // LevelSettingManager: id of the furthest unlocked chapter of the chapter list, -1 for none.
    static inline std::function<std::int32_t()> GetChapter;
    // SaveLoadData.kInstance.SaveGameSaveData.
    static inline std::function<void(bool)> SaveGameSaveData;

    // The stamina limit of the stamina manager, or its made value when it is absent.
    static std::int32_t StaminaUpperLimit() {
        return Phy_PowerUPLimit ? Phy_PowerUPLimit() : ciDefaultPhy_PowerUPLimit;
    }
    static bool WorkManagerExists() { return static_cast<bool>(GetCurrentWorkItemRandomReward); }
    // Empties every slot (the managers are gone).
    static void Clear() {
        Phy_PowerUPLimit = nullptr;
        GetChapterFristRewardUnitsByCharpterId = nullptr;
        GetTrainingItemUintById = nullptr;
        GetCurrentWorkItemRandomReward = nullptr;
        IsFinishWork = nullptr;
        GetChapter = nullptr;
        SaveGameSaveData = nullptr;
    }
};
