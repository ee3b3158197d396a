/*
 * Keeps the hit records of enemy bullets by bullet id, so the damage can be looked up after the
 * hit. Adding a record first makes sure the release handlers are registered. A record leaves the
 * table when its bullet's id is reported as returned to the pool, or with all the others before a
 * level load.
 */
#include "game/combat/BulletHurtInfoFromEnemy.h"

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"

#include <utility>

// Checks each handler by itself, so repeated calls add no duplicates and a handler that is no
// longer live is registered again.
void BulletHurtInfoFromEnemy::RegisterReleaseHandlers() {
    using namespace EventDefine;
    // Process-wide and never removed: the records outlive every scene.
    if (!EventManager::IsLive(sReturnHandler)) {
        sReturnHandler = EventManager::Register<E_BaseObjectOnReturn2Pool>([](E_BaseObjectOnReturn2Pool e) {
            // Ids without a record are simply ignored.
            const auto it = sDicBulletHurtInfoFromEnemy.find(e.iSID);
            if (it != sDicBulletHurtInfoFromEnemy.end()) {
                BulletsBase::ReturnBulletRunningInfoAfterHitTargets(std::move(it->second));
                sDicBulletHurtInfoFromEnemy.erase(it);
            }
        });
    }
    if (!EventManager::IsLive(sLoadHandler)) {
        sLoadHandler = EventManager::Register<E_BeforeCallLoadGameLevel>([](E_BeforeCallLoadGameLevel) {
            BulletsBase::ReturnBulletRunningInfoAfterHitTargets(sDicBulletHurtInfoFromEnemy);
        });
    }
}

// Takes over the record in every case: a rejected one is handed back through BulletsBase. For a
// duplicate id the first record stays; a damage of 0 is accepted.
bool BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(BulletsBase::HitRecord _kRecord) {
    RegisterReleaseHandlers();
    if (!_kRecord) {
        engine::Log::Error("AddBulletHurtInfoFromEnemy ");
        return false;
    }
    if (sDicBulletHurtInfoFromEnemy.contains(_kRecord->iBulletSID)) {
        engine::Log::Error("AddBulletHurtInfoFromEnemy _kBullet 重复");
        BulletsBase::ReturnBulletRunningInfoAfterHitTargets(std::move(_kRecord));
        return false;
    }
    if (_kRecord->fBulletHurt < 0.0f) {
        engine::Log::Error("AddBulletHurtInfoFromEnemy 传入数据为正");
        BulletsBase::ReturnBulletRunningInfoAfterHitTargets(std::move(_kRecord));
        return false;
    }
    const std::int32_t id = _kRecord->iBulletSID;
    sDicBulletHurtInfoFromEnemy.emplace(id, std::move(_kRecord));
    return true;
}

// Returns 0 for an unknown id as well as for a record with no damage;
// FindBulletHurtInfoFromEnemy_BBR tells the two apart and doesn't log.
float BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy(std::int32_t _iBulletSID) {
    const BulletsBase::cBulletRunningInfoAfterHitTarget* record =
        FindBulletHurtInfoFromEnemy_BBR(_iBulletSID);
    if (!record) {
        engine::Log::Error(kNotFoundText);
        return 0.0f;
    }
    return record->fBulletHurt;
}

const BulletsBase::cBulletRunningInfoAfterHitTarget* BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy_BBR(
    std::int32_t _iBulletSID) {
    const auto it = sDicBulletHurtInfoFromEnemy.find(_iBulletSID);
    // The table keeps ownership, so don't hold this pointer past the bullet's return or a level
    // load.
    return it == sDicBulletHurtInfoFromEnemy.end() ? nullptr : it->second.get();
}
