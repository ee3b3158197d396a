// How a dying enemy or a broken obstacle turns its drop pack into items on the ground: each entry
// rolled on its own, then the rogue skill's extra drop, each winner spawned at the spot through a
// run-time record the dying actor keeps per drop id.
#pragma once

#include "engine/math/Math.h"
#include "game/combat/drops/LevelDropRecords.h"
#include "game/combat/drops/cDroppedItemRunTimeIniInfoUnit.h"

#include <cstdint>
#include <map>
#include <memory>

namespace DropPackRoll {

using RecordCache = std::map<std::int32_t, std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>>;

// Rolls every entry of the pack and the extra drop; winners are spawned at the position.
void RollPack(const EnemyDropItemPack& _kPack, RecordCache& _kCache, const engine::Vec3& _kAt);
// Spawns the entry's count of items at the position, its record taken from (or put into) the cache.
void SpawnEntry(const std::shared_ptr<DropItemEffect>& _kEntry, RecordCache& _kCache,
                const engine::Vec3& _kAt);

}  // namespace DropPackRoll
