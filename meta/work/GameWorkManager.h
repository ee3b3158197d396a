// The work manager: the jobs read from the work table, their running save units, what collecting pays,
// and the work tab's badge while a run has finished. Lives for the whole run on the kept managers; while
// it lives it answers the work save section's questions (the random draw, whether a run has finished).
#pragma once

#include "core/data/save/MetaRules.h"
#include "core/data/save/SaveList.h"
#include "core/data/save/WorkItemReward.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"
#include "meta/work/WorkRecords.h"
#include "meta/work/WorkUnitBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cGameSaveData;
class WorkSaveDataUnit;

class GameWorkManager : public EventIDDestroierAndRecorder {
public:
    using JobPtr = std::shared_ptr<WorkUnitBase>;

    static inline GameWorkManager* KInstance = nullptr;  // cleared when it goes

    engine::Ref<engine::TextAsset> WorkingItemIniTxt;   // the work table
    std::vector<WorkItemTrashTalk> workItemTrashTalks;  // chatter lines per job
    float WorkRewardLoopColdLen = 1.0f;                 // seconds between badge checks
    float lsatLoopTime = 0.0f;                          // real time of the last badge check
    bool WorkRewardCanRecive = false;                   // the work badge is raised
    std::vector<JobPtr> workUnitBases;                  // the jobs, table order until sorted

    SB_COMPONENT(GameWorkManager, WorkingItemIniTxt, workItemTrashTalks, WorkRewardLoopColdLen)

    ~GameWorkManager() override;

    // The loaded save record, null before the load.
    static cGameSaveData* SaveRecord();

    bool WorkSystemUnLock() const;
    // Unlocks work, starts one run per job, binds them and saves.
    void UnLockWorkingSystem();
    std::shared_ptr<WorkSaveDataUnit> AddNewWorkSaveDataUnit(std::int32_t id);
    JobPtr GetWorkUnitBaseById(std::int32_t id) const;
    // Sorts the jobs by priority, lowest first, and returns them.
    const std::vector<JobPtr>& GetWorkUnitBases();
    const WorkItemTrashTalk* GetWorkItemTrashTalkById(std::int32_t id) const;
    // Id of the furthest unlocked chapter; -1 for none.
    static std::int32_t GetChapter();
    std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemRandomReward(std::int32_t _workId) const;
    const std::vector<WorkItemReward>* GetGeneralCurrentWorkItemRewardById(std::int32_t id) const;
    std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemReward(std::int32_t id) const;
    bool IsFinishWork(std::int32_t id) const;
    float GetNumProportion(std::int32_t id) const;

    std::shared_ptr<WorkSaveDataUnit> GetWorkSaveDataUnitById(std::int32_t id) const;
    const SaveList<WorkSaveDataUnit>* GetAllWorkSaveDataUnit() const;
    void DeleteWorkSaveDataUnit(std::int32_t id);
    // Restarts the job's run and saves; null without a unit.
    std::shared_ptr<WorkSaveDataUnit> IfGetWorkingAward(std::int32_t id);
    std::int64_t Get2DatesSenconds(std::int32_t id) const;

    // The work screen: with nothing to collect the work badge goes.
    void ClearUpRedPiont(bool _canClear);

    // Reads the table (when set) into the job list.
    void ParseWorkTable();
    // Binds every job to its save unit, starting a run for a job that has none yet.
    void BindAllJobs();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AnyJobFinished() const;
    void TakeOut();

    class Rules final : public WorkRules {
    public:
        explicit Rules(const GameWorkManager& _kOwner) : owner_(_kOwner) {}
        std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemRandomReward(
            std::int32_t _iId) const override {
            return owner_.GetCurrentWorkItemRandomReward(_iId);
        }
        bool IsFinishWork(const WorkSaveDataUnit& _kUnit) const override;

    private:
        const GameWorkManager& owner_;
    };
    Rules rules_{*this};
    bool enabledOnce_ = false;
};
