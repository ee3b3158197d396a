// The hurt each enemy bullet carries: an enemy files a hit record (from the bullets' record pool) for
// every bullet it fires, and the main character reads it when such a bullet hits. Records go back to
// the pool when their bullet goes back to its pool and all of them when a scene load begins, through
// two handlers registered once per run.
#pragma once

#include "game/combat/BulletsBase.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class BulletHurtInfoFromEnemy {
public:
    static constexpr const char* kNotFoundText = "FindBulletHurtInfoFromEnemy _kBullet 没有找到";

    // Files the record under its bullet's id; a null record, an id already filed or a negative hurt is
    // logged and refused (the record then goes back to the pool).
    static bool AddBulletHurtInfoFromEnemy(BulletsBase::HitRecord _kRecord);
    // The hurt filed for the bullet; 0 with the error logged when there is none.
    static float FindBulletHurtInfoFromEnemy(std::int32_t _iBulletSID);
    // The record filed for the bullet, or null.
    static const BulletsBase::cBulletRunningInfoAfterHitTarget* FindBulletHurtInfoFromEnemy_BBR(
        std::int32_t _iBulletSID);
    static std::size_t Count() { return sDicBulletHurtInfoFromEnemy.size(); }

private:
    static void RegisterReleaseHandlers();

    static inline std::unordered_map<std::int32_t, BulletsBase::HitRecord> sDicBulletHurtInfoFromEnemy;
    static inline std::uint64_t sReturnHandler = 0;  // E_BaseObjectOnReturn2Pool
    static inline std::uint64_t sLoadHandler = 0;    // E_BeforeCallLoadGameLevel
};
