// Training: the items of the training table, their unlock by chapter progress, level-ups paid in VIP
// cards or gold, and the training badges. Lives for the whole run on the kept managers; while it lives
// it answers the save's item lookups and gives the main character the training totals.
#pragma once

#include "core/data/save/MetaRules.h"
#include "core/data/save/SaveList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerTraining.h"

#include <cstdint>
#include <memory>
#include <vector>

class TrainingItemSaveLoadState;
class TrainingItemUintBase;

class GameTrainingSystemManager : public EventIDDestroierAndRecorder {
public:
    using ItemPtr = std::shared_ptr<TrainingItemUintBase>;

    static inline GameTrainingSystemManager* KInstance = nullptr;  // cleared when it goes

    engine::Ref<engine::TextAsset> trainingItemIniTxt;  // the training table
    bool UnLockAllItem = false;                         // every item counts as unlocked
    std::vector<ItemPtr> trainingItemUintBases;         // table order
    std::vector<ItemPtr> TrainingItemUintList;          // unlocked by the latest unlock pass
    bool TrainingItemCanLevelUp = false;                // the training tab's badge is raised
    std::vector<std::int32_t> redPiontIdList;           // scratch badge ids

    SB_COMPONENT(GameTrainingSystemManager, trainingItemIniTxt, UnLockAllItem)

    ~GameTrainingSystemManager() override;

    // The save's running totals; 0 without a training section.
    std::int32_t PlayerTotalTraingHP() const;
    std::int32_t PlayerTotalTraingAttack() const;
    std::int32_t PlayerTotalTraingDefense() const;

    bool TrainingSystemUnLock() const;
    void UnlockTrainingSystem();
    ItemPtr GetTrainingItemUintById(std::int32_t ItemId) const;
    // The save's item states; null without a training section.
    const SaveList<TrainingItemSaveLoadState>* GetCurrentUnLockTrainingItemList() const;

    // Unlocks the items whose chapter progress is reached; `_firstUnlock` keeps it silent.
    void TrainingSystemItemUnLockFun(bool _firstUnlock);
    // Buys the item's next level and saves either way; `_nextLv` is the new level, or -1 when unpaid.
    bool CurrentTrainingItemLvUp(std::int32_t itemId, std::int32_t& _nextLv);
    // Clears the badges of items no longer affordable, and the tab's when none is.
    void ClearUpNotNeedRedPiont();

    // The unlock rule; sets the item unlocked when it holds.
    bool TrainingItemUnLock(TrainingItemUintBase& _kItem) const;
    // Unlocked, below its last level, and the amount held of the next level's own cost type covers it.
    static bool ItemCanLevelUp(const TrainingItemUintBase& _kItem);

    // Parses the table set on the component (when it is created).
    void LoadTrainingItemTable();
    // Gives the items the saved states (the load handler).
    void RestoreTrainingItemStates();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeOut();
    bool AnyItemCanLevelUp() const;
    void RaiseSystemBadge();

    class ItemSource final : public TrainingItemSource {
    public:
        explicit ItemSource(const GameTrainingSystemManager& _kOwner) : owner_(_kOwner) {}
        const TrainingItemUintBase* GetTrainingItemUintById(std::int32_t _iId) const override {
            return owner_.GetTrainingItemUintById(_iId).get();
        }

    private:
        const GameTrainingSystemManager& owner_;
    };
    class Totals final : public PlayerTraining {
    public:
        explicit Totals(const GameTrainingSystemManager& _kOwner) : owner_(_kOwner) {}
        std::int32_t PlayerTotalTraingAttack() const override { return owner_.PlayerTotalTraingAttack(); }
        std::int32_t PlayerTotalTraingHP() const override { return owner_.PlayerTotalTraingHP(); }
        std::int32_t PlayerTotalTraingDefense() const override { return owner_.PlayerTotalTraingDefense(); }

    private:
        const GameTrainingSystemManager& owner_;
    };
    ItemSource itemSource_{*this};
    Totals totals_{*this};
};
