/*
 * Unpacks a request's source into the common base record by trying the known shared_ptr types in
 * turn, and computes explosion damage.
 */
#include "game/combat/BombSrcInfo.h"

#include <cmath>

namespace {

// any_cast matches the stored type exactly and never converts to a base, so const and non-const
// pointers are tried separately.
template <class T>
const cRunningTimeBombSrcInfoBase* TryAs(const std::any& source) {
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&source)) {
        return p->get();
    }
    if (const auto* p = std::any_cast<std::shared_ptr<const T>>(&source)) {
        return p->get();
    }
    return nullptr;
}

}  // namespace

const cRunningTimeBombSrcInfoBase* AsBombSrcInfo(const std::any& source) {
    if (!source.has_value()) {
        return nullptr;
    }
    for (auto* found :
         {TryAs<cRunningTimeBombSrcInfoBase>(source), TryAs<cRunningTimeBombSrcInfo_Bullet>(source),
          TryAs<cRunningTimeBombSrcInfo_SceneStuff>(source),
          TryAs<cRunnintTimeBombSrcInfo_EnemyBullet>(source),
          TryAs<cRunnintTimeBombSrcInfo_MainPlayerBullet>(source),
          TryAs<cEnemyBombHurtRunningInfo>(source)}) {
        if (found) {
            return found;
        }
    }
    return nullptr;
}

// Rounds before dropping the sign: 0.5 * 5 = 2.5 gives 3, but -2.5 rounds up to -2 and gives 2.
float ExplosionHurt(float _fRate, float _fBase) {
    return std::fabs(std::ceil(_fRate * _fBase));
}
