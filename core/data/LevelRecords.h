// The level records a chapter's text tables fill: levels with their enemy and obstacle waves, the
// spawn entries and their boosts, and the side-enemy levels.
#pragma once

#include "core/data/types/IniList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

// Boosts for one spawned enemy. Enemy and side-enemy entries both point to this type, so a change
// here reaches both kinds of wave.
class EnemyGrowthUpUnit {
public:
    float fEnemyGrowth_RangeAttack = 0.0f;
    float fEnemyGrowth_NearAttack = 0.0f;
    // An integer here, while the obstacle counterpart fObstacleGrowth_Hp is a float, so this one
    // cannot hold fractions.
    std::int32_t fEnemyGrowth_Hp = 0;
    std::int64_t dropItemPackId = 0;  // drop pack rolled at death

    // The reflected fields; one added to the class but not listed here stays outside the record.
    SB_RECORD(EnemyGrowthUpUnit, fEnemyGrowth_RangeAttack, fEnemyGrowth_NearAttack, fEnemyGrowth_Hp,
              dropItemPackId)
};

class EnemyUnit {
public:
    std::int32_t enemyId = 0;
    std::int32_t enemyBornSpot = 0;  // born point in the spawn grid
    float waitTimeLen = 0.0f;        // seconds before this enemy is spawned
    // Null until filled, so check it before reading a boost or the drop pack.
    std::shared_ptr<EnemyGrowthUpUnit> enemyGrowthUpUnit;

    SB_RECORD(EnemyUnit, enemyId, enemyBornSpot, waitTimeLen, enemyGrowthUpUnit)
};

// Timing comes from two places: each entry's own waitTimeLen delays its spawn, and the wave's
// checkpoint offset ends the wave by distance.
class EnemyWavesUnit {
public:
    std::int32_t levelEnemyWaves = 0;
    float theWavesCheckPiontOffsetDistance = 0.0f;  // passing this offset along +Z ends the wave
    // An IniList can also be none, so test it before walking it, as FillSet in BombRecords.cpp
    // does.
    IniList<EnemyUnit> enemyUnits = EmptyIniList<EnemyUnit>();

    // Counted from the list at each call, so it follows edits to enemyUnits.
    std::int32_t INumCreateEnemyTheWave() const { return IniListCount(enemyUnits); }

    SB_RECORD(EnemyWavesUnit, levelEnemyWaves, theWavesCheckPiontOffsetDistance, enemyUnits)
};

class CLevelUnit {
public:
    std::int32_t iIndex = 0;          // 0-based in the chapter
    std::int32_t LevelExistBoss = 0;  // 1 = boss level
    IniList<EnemyWavesUnit> enemyIndexUnits = EmptyIniList<EnemyWavesUnit>();

    // Counts waves, not enemies: a level with 2 waves of 5 enemies gives 2.
    std::int32_t INumCreate() const { return IniListCount(enemyIndexUnits); }

    SB_RECORD(CLevelUnit, iIndex, LevelExistBoss, enemyIndexUnits)
};

// The obstacle counterpart of EnemyGrowthUpUnit: hit points and a collision damage, but no attack
// boosts.
class ObstacleGrowthUint {
public:
    float fObstacleGrowth_Hp = 0.0f;
    float fEnemyGrowth_CollideHurt = 0.0f;  // damage to the character on collision
    std::int64_t dropItemPackId = 0;

    SB_RECORD(ObstacleGrowthUint, fObstacleGrowth_Hp, fEnemyGrowth_CollideHurt, dropItemPackId)
};

class ObstacleUint {
public:
    std::int32_t obstacleId = 0;
    std::int32_t obstacleBornSpot = 0;
    float waitTimeLen = 0.0f;
    std::int64_t dropItemPackId = 0;  // the table fills the one of obstacleGrowthUint instead
    // Null by default. The drop pack that the table fills lives behind this pointer, so check it
    // before reading the pack.
    std::shared_ptr<ObstacleGrowthUint> obstacleGrowthUint;

    SB_RECORD(ObstacleUint, obstacleId, obstacleBornSpot, waitTimeLen, dropItemPackId, obstacleGrowthUint)
};

class ObstacleWavesUnit {
public:
    std::int32_t levelObstacleWaves = 0;
    float theWavesCheckPiontOffsetDistance = 0.0f;
    IniList<ObstacleUint> obstacleUints = EmptyIniList<ObstacleUint>();

    std::int32_t INumCreateObstacleTheWave() const { return IniListCount(obstacleUints); }

    SB_RECORD(ObstacleWavesUnit, levelObstacleWaves, theWavesCheckPiontOffsetDistance, obstacleUints)
};

// Obstacles sit in their own chapter list, kObstacleLevelUint, so its length need not equal that
// of kTotalLevelUnit.
class CLevelObstacleUint {
public:
    std::int32_t iIndex = 0;
    IniList<ObstacleWavesUnit> ObstacleIndexUnits = EmptyIniList<ObstacleWavesUnit>();

    std::int32_t INumCreateTheLevel() const { return IniListCount(ObstacleIndexUnits); }

    SB_RECORD(CLevelObstacleUint, iIndex, ObstacleIndexUnits)
};

// Unlike EnemyUnit, this places the enemy by a row instead of a spot; the boost type is the same.
class SideEnemyUnit {
public:
    std::int32_t enemyId = 0;
    std::int32_t enemyBornRow = 0;
    float generateWaitTimeLen = 0.0f;
    std::shared_ptr<EnemyGrowthUpUnit> enemyGrowthUpUnit;

    SB_RECORD(SideEnemyUnit, enemyId, enemyBornRow, generateWaitTimeLen, enemyGrowthUpUnit)
};

// Has no checkpoint distance, so unlike an EnemyWavesUnit it carries no position that ends it.
class CsideEnemyWavesUnit {
public:
    std::int32_t levelEnemyWaves = 0;
    IniList<SideEnemyUnit> sideEnemyUnits = EmptyIniList<SideEnemyUnit>();

    std::int32_t INumCreateTheWave() const { return IniListCount(sideEnemyUnits); }

    SB_RECORD(CsideEnemyWavesUnit, levelEnemyWaves, sideEnemyUnits)
};

class CSideLevelUnit {
public:
    std::int32_t iIndex = 0;
    IniList<CsideEnemyWavesUnit> sideEnemyIndexUnits = EmptyIniList<CsideEnemyWavesUnit>();

    SB_RECORD(CSideLevelUnit, iIndex, sideEnemyIndexUnits)
};

// Per-level boost lists; nothing uses them.
class CLevelEnemyGrowthUpUnit {
public:
    std::int32_t levelIndex = 0;
    IniList<EnemyGrowthUpUnit> enemyGrowthUpUnits = EmptyIniList<EnemyGrowthUpUnit>();

    SB_RECORD(CLevelEnemyGrowthUpUnit, levelIndex, enemyGrowthUpUnits)
};

class CLevelObstacleGrowthUint {
public:
    std::int32_t levelIndex = 0;
    IniList<ObstacleGrowthUint> obstacleGrowthUints = EmptyIniList<ObstacleGrowthUint>();

    SB_RECORD(CLevelObstacleGrowthUint, levelIndex, obstacleGrowthUints)
};
