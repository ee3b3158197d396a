// Where an explosion came from: the source records a bomb request carries, so the receivers know how
// to count the damage. A request's source is any object (std::any); only these records count as
// sources, whichever of their shared_ptr types the sender stored.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

class cRunningTimeBombSrcInfoBase {
public:
    enum class SRC_TYPE : std::int32_t {
        SRC_TYPE_INVALID = 0,
        SRC_TYPE_SCENE_STUFF = 1,
        SRC_TYPE_ENEMY_BULLET = 2,
        SRC_TYPE_MAIN_BULLET = 3,
        SRC_TYPE_ENEMY = 4,
    };

    virtual ~cRunningTimeBombSrcInfoBase() = default;

    SRC_TYPE kSrcType = SRC_TYPE::SRC_TYPE_INVALID;

protected:
    cRunningTimeBombSrcInfoBase() = default;
    explicit cRunningTimeBombSrcInfoBase(SRC_TYPE type) : kSrcType(type) {}
};

// An obstacle that blew up.
class cRunningTimeBombSrcInfo_SceneStuff final : public cRunningTimeBombSrcInfoBase {
public:
    cRunningTimeBombSrcInfo_SceneStuff() : cRunningTimeBombSrcInfoBase(SRC_TYPE::SRC_TYPE_SCENE_STUFF) {}
    explicit cRunningTimeBombSrcInfo_SceneStuff(float _BLKDMG) : cRunningTimeBombSrcInfo_SceneStuff() {
        BLKDMG = _BLKDMG;
    }

    float BLKDMG = 1.0f;  // damage as a share of the victim's maximum HP
};

// Parent of the two bullet sources.
class cRunningTimeBombSrcInfo_Bullet : public cRunningTimeBombSrcInfoBase {
public:
    float BLTBLKDMGRate = 1.0f;  // damage rate of the explosion

protected:
    cRunningTimeBombSrcInfo_Bullet(SRC_TYPE type, float rate)
        : cRunningTimeBombSrcInfoBase(type), BLTBLKDMGRate(rate) {}
};

class cRunnintTimeBombSrcInfo_EnemyBullet final : public cRunningTimeBombSrcInfo_Bullet {
public:
    cRunnintTimeBombSrcInfo_EnemyBullet() : cRunnintTimeBombSrcInfo_EnemyBullet(1.0f, 0.0f) {}
    cRunnintTimeBombSrcInfo_EnemyBullet(float _BLTBLKDMGRate, float _ENMATK)
        : cRunningTimeBombSrcInfo_Bullet(SRC_TYPE::SRC_TYPE_ENEMY_BULLET, _BLTBLKDMGRate), ENMATK(_ENMATK) {}

    float ENMATK = 0.0f;  // attack of the enemy that fired
};

class cRunnintTimeBombSrcInfo_MainPlayerBullet final : public cRunningTimeBombSrcInfo_Bullet {
public:
    cRunnintTimeBombSrcInfo_MainPlayerBullet() : cRunnintTimeBombSrcInfo_MainPlayerBullet(1.0f, 0.0f) {}
    cRunnintTimeBombSrcInfo_MainPlayerBullet(float _BLTBLKDMGRate, float _MCATK)
        : cRunningTimeBombSrcInfo_Bullet(SRC_TYPE::SRC_TYPE_MAIN_BULLET, _BLTBLKDMGRate), MCATK(_MCATK) {}

    float MCATK = 0.0f;  // the main character's attack
};

// An enemy that blew itself up: the damage its explosion deals the main character.
class cEnemyBombHurtRunningInfo final : public cRunningTimeBombSrcInfoBase {
public:
    cEnemyBombHurtRunningInfo() : cRunningTimeBombSrcInfoBase(SRC_TYPE::SRC_TYPE_ENEMY) {}
    explicit cEnemyBombHurtRunningInfo(float _fHurt2Main) : cEnemyBombHurtRunningInfo() {
        fHurt2Main = _fHurt2Main;
    }

    float fHurt2Main = 0.0f;
};

// The source record held in a request's object, or null when it holds none (or something else).
const cRunningTimeBombSrcInfoBase* AsBombSrcInfo(const std::any& source);

// The damage of an explosion: the size of the rounded-up product, whatever its sign.
float ExplosionHurt(float _fRate, float _fBase);

// The source as the record its kind names, or null when it is another record (its kind was changed).
template <class T>
const T* BombSrcOfKind(const cRunningTimeBombSrcInfoBase* source,
                       cRunningTimeBombSrcInfoBase::SRC_TYPE kind) {
    // Asked once per target of an explosion, never per frame.
    return source && source->kSrcType == kind ? dynamic_cast<const T*>(source) : nullptr;
}
