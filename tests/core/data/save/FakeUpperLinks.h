// Test fakes of the interfaces the save layer asks of the layers above, answering through functions a
// test sets.
// Each installs itself through UpwardLink while it lives.
#pragma once

#include "core/data/JoystickTuningTarget.h"
#include "core/data/save/ChapterTable.h"
#include "core/data/save/MetaRules.h"
#include "core/data/save/WorkItemReward.h"
#include "core/foundation/util/UpwardLink.h"

#include <functional>

namespace save_file_test {

// Lets tested code that asks an interface through UpwardLink reach a fake a test can steer. The
// Installed base puts its own address into the link when built and takes it out when destroyed, so
// a fake's scope sets how long it answers. Each derived fake holds public functions or a value
// that its overrides read at every call, so a test may change an answer midway.
template <class Interface>
class Installed : public Interface {
public:
    // Runs before the derived fake's members are built, so calls through the link must wait until
    // the whole object is constructed.
    Installed() { UpwardLink<Interface>::Install(this); }
    ~Installed() override { UpwardLink<Interface>::Uninstall(this); }
    // A copy would skip the Install call, yet its destructor would still call Uninstall.
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

// The defaults describe a table without chapters. The overrides call these functions unchecked, so
// assigning an empty function makes the call throw std::bad_function_call.
struct FakeChapterTable final : Installed<ChapterTable> {
    std::function<std::vector<std::int32_t>()> ids = [] { return std::vector<std::int32_t>{}; };
    std::function<std::int32_t()> chapter = [] { return -1; };
    std::function<bool()> lock = [] { return false; };
    std::function<std::int32_t(std::int32_t)> levelMax = [](std::int32_t) { return 0; };
    std::vector<std::int32_t> ChapterIdList() const override { return ids(); }
    std::int32_t GetChapter() const override { return chapter(); }
    bool UsedChapterLock() const override { return lock(); }
    std::int32_t GetChapterLevelMaxCountById(std::int32_t _iId) const override { return levelMax(_iId); }
};

struct FakeStamina final : Installed<StaminaLimitSource> {
    std::int32_t limit = ciDefaultPhy_PowerUPLimit;
    std::int32_t Phy_PowerUPLimit() const override { return limit; }
};

struct FakeFirstPassRewards final : Installed<FirstPassRewardSource> {
    // Left empty, it answers nullopt for every id; a set function can still return an empty list,
    // which is a different answer.
    std::function<std::optional<std::vector<std::int32_t>>(std::int32_t)> units;
    std::optional<std::vector<std::int32_t>> GetChapterFristRewardUnitsByCharpterId(
        std::int32_t _iId) const override {
        return units ? units(_iId) : std::nullopt;
    }
};

struct FakeTrainingItems final : Installed<TrainingItemSource> {
    // The fake passes the pointer on without owning it, so the test must keep the item alive.
    std::function<const TrainingItemUintBase*(std::int32_t)> item;
    const TrainingItemUintBase* GetTrainingItemUintById(std::int32_t _iId) const override {
        return item ? item(_iId) : nullptr;
    }
};

struct FakeWorkRules final : Installed<WorkRules> {
    std::function<std::optional<std::vector<WorkItemReward>>(std::int32_t)> reward;
    std::function<bool(const WorkSaveDataUnit&)> finished;
    std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemRandomReward(
        std::int32_t _iId) const override {
        return reward ? reward(_iId) : std::nullopt;
    }
    // The check on the left stops an unset function from being called, so by default no work
    // counts as finished.
    bool IsFinishWork(const WorkSaveDataUnit& _kUnit) const override { return finished && finished(_kUnit); }
};

struct FakeJoystickTuning final : Installed<JoystickTuningTarget> {
    std::function<void(bool, float)> mask;
    void SetJoyMask(bool _bUseMask, float _fWidth) override {
        if (mask) {
            mask(_bUseMask, _fWidth);
        }
    }
};

}  // namespace save_file_test
