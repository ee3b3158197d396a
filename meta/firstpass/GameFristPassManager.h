// First-pass rewards and the lobby systems they open. Whenever a lobby scene has loaded (and when the app
// enters its gaming state with an existing save) it pays the rewards of every level a chapter's runs have
// newly reached, marks them received in the save and announces the chapters paid; when nothing is due it
// unlocks the lobby systems that have become available and announces them. It lives for the whole run on
// the kept managers, and while it lives it is the save's first-pass reward table.
#pragma once

#include "core/data/RewardRecords.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/MetaRules.h"
#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class cGameSaveData;

class GameFristPassManager : public EventIDDestroierAndRecorder, public FirstPassRewardSource {
public:
    using RewardUnits = std::vector<FristRewardUnit>;
    using LevelList = IniList<CChapterLevelFristRewardUnit>;
    // Chapter id to the due entries the last scan found, in the order the chapters were found.
    using DueRewards = std::vector<std::pair<std::int32_t, CChapterPlayingRecord::RewardList>>;

    static inline GameFristPassManager* KInstancs = nullptr;  // cleared when it goes

    IniList<CChapterRewardUnit> kChaptearFristRewardUnits = EmptyIniList<CChapterRewardUnit>();

    SB_COMPONENT(GameFristPassManager, kChaptearFristRewardUnits)

    ~GameFristPassManager() override;

    // Level indices of the chapter's configured levels; none when the configuration is empty.
    std::optional<std::vector<std::int32_t>> GetChapterFristRewardUnitsByCharpterId(
        std::int32_t chapterId) const override;
    // The level list of the first configuration entry of the chapter, or null.
    const LevelList* GetCurrentChapterRewardListByChapterId(std::int32_t chapterId) const;
    // The units of the levels the last scan found due in the chapter, in configuration order; none when it
    // found nothing there or the chapter has no configured levels.
    std::optional<RewardUnits> GetFristRewardUnitDicByChapterId(std::int32_t chapterId) const;
    const DueRewards& FirstPassRewardsDic() const { return FirstPassRewardsDic_; }

    // Pays what is due and announces it; with nothing due, unlocks systems instead.
    void FristPassRewardFun();
    // Unlocks the systems that have become available and announces them; false when none was.
    bool NewSystemFunUnlck();
    // Pays the units into the save (and the backpack for equipment).
    void AddPlayerBagData(const RewardUnits& units);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Stamina rewards go past the limit: they are gifts, not regeneration.
    static void PayStamina(cGameSaveData& data, const FristRewardUnit& unit);
    static void PayEquipment(const FristRewardUnit& unit);
    void ScanDueRewards();
    // Marks the due entries received and pays the configured ones; the chapters paid.
    std::vector<std::int32_t> ReceiveDueRewards();
    void TakeOut();

    DueRewards FirstPassRewardsDic_;
};
