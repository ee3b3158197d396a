/*
 * Turns a drop pack into ground items: RollPack picks the winners and hands them to SpawnEntry,
 * which passes their records to the ground manager.
 */
#include "game/combat/drops/DropPackRoll.h"

#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"

namespace DropPackRoll {

void RollPack(const EnemyDropItemPack& _kPack, RecordCache& _kCache, const engine::Vec3& _kAt) {
    for (const auto& entry : _kPack.enemyDropItems) {
        if (entry && LevelItemDropsManager::RollDropItem(*entry)) {
            SpawnEntry(entry, _kCache, _kAt);
        }
    }
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    if (!drops) {
        return;
    }
    // The extra entry comes back even when its roll fails, so both the pointer and the flag are
    // checked.
    bool canDrop = false;
    if (const auto extra = drops->EnemyDeathToExtraDropItemByRoguoSkill(canDrop); extra && canDrop) {
        SpawnEntry(extra, _kCache, _kAt);
    }
}

void SpawnEntry(const std::shared_ptr<DropItemEffect>& _kEntry, RecordCache& _kCache,
                const engine::Vec3& _kAt) {
    if (!_kEntry) {
        return;
    }
    // A new id gets a null slot here, filled just below; a later entry of that id reuses the
    // record but spawns its own count.
    auto& record = _kCache[_kEntry->dropItemId];
    if (!record) {
        record = std::make_shared<cDroppedItemRunTimeIniInfoUnit>(_kEntry->dropItemEffectType,
                                                                  _kEntry->dropItemName, _kEntry);
    }
    if (OnGroundDroppedItemManager* ground = OnGroundDroppedItemManager::kInstance) {
        ground->GenerateOnGroundItems(record, _kAt, _kEntry->dropItemNum);
    }
}

}  // namespace DropPackRoll
