// The level's drop logic: the drop packs kills roll, what a pickup is worth (gold by the chapter's
// factor, a blind-box prize by weight, a heal, fever time), the rogue skill's extra drop, and what the
// player collects in one run until the blind-box screen pays it into the save once.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "game/combat/drops/LevelDropRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class LevelItemDropsManager : public EventIDDestroierAndRecorder {
public:
    static inline LevelItemDropsManager* KInstance = nullptr;  // cleared when the manager goes

    // ---- Authored ------------------------------------------------------------------------------------
    std::vector<std::shared_ptr<EnemyDropItemPack>> enemyDropItemPacks;
    std::vector<std::shared_ptr<ChapterDropGoldFloatInit>> chapterDropGoldFloatInits;
    std::vector<std::shared_ptr<DropItemBlindBox>> blindBoxItemsList;
    std::shared_ptr<DropItemEffect> DropItemByRogueSkillUnit;  // the extra drop of the rogue skill

    // ---- Run time --------------------------------------------------------------------------------------
    std::map<std::int64_t, std::shared_ptr<EnemyDropItemPack>> enemyDropItemPackDic;
    std::map<std::int32_t, std::shared_ptr<DropItemBlindBox>> blindBoxItemsDic;
    std::shared_ptr<ChapterDropGoldFloatInit> CurrentDropGoldFloatInit;   // found on the first gold
    std::shared_ptr<DropItemBase> EnemyDropBase_Gold;                     // gold of this run (count = total)
    std::vector<std::shared_ptr<DropItemInBlindBox>> PlayerGetDropBases;  // prizes of this run, in order
    float EnemyDeathExDropItemPro = -1.0f;  // chance 0..1 of the extra drop; below 0: skill not taken

    SB_COMPONENT(LevelItemDropsManager, enemyDropItemPacks, chapterDropGoldFloatInits, blindBoxItemsList,
                 DropItemByRogueSkillUnit)

    ~LevelItemDropsManager() override;

    std::shared_ptr<EnemyDropItemPack> GetEnemyDropItemPackById(std::int64_t _iId) const;
    // The rogue skill's extra drop (also when it does not drop now) and whether it drops now.
    std::shared_ptr<DropItemEffect> EnemyDeathToExtraDropItemByRoguoSkill(bool& _bIsCanDrop) const;
    // Whether one pack entry drops: a real draw in [0, 100] at most its chance.
    static bool RollDropItem(const DropItemEffect& _kEntry);
    // One prize of the box by weight; none for an unknown box or one with nothing to win.
    std::shared_ptr<DropItemInBlindBox> GetOneBlindBoxDropItem(std::int32_t _iBlindBoxId) const;
    // The settlement: gold into the save and the analytics report, paid once per run.
    void AddDropItemToOutsideBagPack();
    // Adds a gold prize to the run's gold; false for any other prize.
    bool AddPlayerGold(const DropItemInBlindBox& _kPrize);
    // Forgets the run's gold and prizes; the next settlement pays again.
    void ClearEquipItems();
    // The run has been paid out and not cleared since.
    bool PaidThisRun() const { return bPaidThisRun_; }

    void OnPickedItem(const std::shared_ptr<DropItemBase>& _kItem);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPickedGold(const DropItemBase& _kItem);
    const ChapterDropGoldFloatInit* FindCurrentDropGoldFloatInit();
    void OnBeforeCallLoadGameLevel();

    bool bPaidThisRun_ = false;
};
