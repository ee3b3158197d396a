// The enemy's attacks on the main character: gun volleys and bursts fired by its clips, the hurt it
// files for every bullet, contact damage, near attacks with their effects, and the self-bomb.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/EffectsManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace {

// The first entry of the list whose id field holds the id; null entries are passed over.
template <class T>
const T* FirstWithId(const std::vector<std::shared_ptr<T>>& _kList, std::int32_t T::*_kId,
                     std::int32_t _iID) {
    // The scan runs front to back, so the earlier of two entries with the same id wins: in {null,
    // id 3, id 3} a search for 3 gives the second element. The result is a bare pointer into an
    // object the list owns, so use it at once and don't keep it past a change of the list. A miss
    // gives null, which each caller must test.
    for (const std::shared_ptr<T>& entry : _kList) {
        if (entry && (*entry).*_kId == _iID) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace

// ---- Set-up and pool ------------------------------------------------------------------------------------

void EnemyRoleBase::OnAwakeCombatPart() {
    OnInitGetCloseHurtScallR();
    engine::Messages::Register(this, "AE_ENEMY_SHOOT", [this](const engine::Message&) { AE_ENEMY_SHOOT(); });
    // The integer in the message is the id that picks a burst pattern here, and an attack range or
    // an effect unit in the two handlers below.
    engine::Messages::Register(this, "AE_ENEMY_CONTINOUS_SHOOT", [this](const engine::Message& m) {
        AE_ENEMY_CONTINOUS_SHOOT(m.intParameter);
    });
    engine::Messages::Register(this, "AE_ENEMY_NEAR_ATTACK",
                               [this](const engine::Message& m) { AE_ENEMY_NEAR_ATTACK(m.intParameter); });
    engine::Messages::Register(this, "AE_ENEMY_NA_EFFECT",
                               [this](const engine::Message& m) { AE_ENEMY_NA_EFFECT(m.intParameter); });
}

// Starts from 0 so the radius is defined whatever follows. Without a collider it stays 0 silently;
// a collider whose shape yields no radius is logged as an error. With 0, the flat contact test
// still works but rests on the hero's radius alone.
void EnemyRoleBase::OnInitGetCloseHurtScallR() {
    kGetCloseHurtScallR = 0.0f;
    const engine::Collider* body = MyCollider();
    if (!body) {
        return;
    }
    if (const std::optional<float> radius = ContactRadiusOf(*body)) {
        kGetCloseHurtScallR = *radius;
    } else {
        engine::Log::Error("OnInitGetCloseHurtScallR 错误,@#$%^&*:" + gameObject()->Name());
    }
}

// The callback can outlive the enemy because the gun holds it, so it captures a Ref and resolves
// it on each call instead of keeping a bare this. False tells the gun that the bullet was refused.
GunBase::TellBulletFunction EnemyRoleBase::BulletCreatedCallback() {
    const engine::Ref<EnemyRoleBase> self(this);
    return [self](BulletsBase* _kBullet) {
        EnemyRoleBase* enemy = self.Get();
        if (!enemy) {
            engine::Log::Error("OnBulletGenerateByMySelf 我为空~！");
            return false;
        }
        return enemy->OnBulletGenerateByMySelf(_kBullet);
    };
}

// A new life must start without a burst left over from the last one, and with the bomb latch open
// so that TriggerMyBomber can work again.
void EnemyRoleBase::OnReborn2Do_CombatPart() {
    kMyContinousShootSequence.Kill();
    bBomberBombed = false;
}

void EnemyRoleBase::OnBeforeReturn_CombatPart() {
    kMyContinousShootSequence.Kill();  // nothing fires from the pool
    // Effects still waiting on their delay are cancelled as well as the live ones released;
    // otherwise a late callback would make an effect for an enemy already at rest.
    kPendingBornEffect.Kill();
    kPendingDeathEffect.Kill();
    ReleaseOwnedEffect(kShowUpEffect_);
    ReleaseOwnedEffect(kDeathEffect_);
    // A negative stamp means no check has been made yet, so the first contact check of the next
    // life runs at once.
    fLastTimeCheckHurtMainPlayer = -1.0f;
    iLastMainPlayerAttackSlashIndex = -1;
    fLastMainPlayerAttackSlashTimeStamp = -1.0f;
    bBomberBombed = false;
}

// ---- Shooting ---------------------------------------------------------------------------------------------

bool EnemyRoleBase::TriggerShootAttack(bool _bOmitTimeCold, bool _bOmitUseage) {
    // The gun is looked up for each shot. No gun and a refused shot both come back as false, and
    // both are logged here before the caller adds its own line.
    GunBase* gun = CurrentUsingGun();
    if (!gun) {
        engine::Log::Error("没有可供使用的枪~");
        return false;
    }
    if (!gun->ShootOnce(_bOmitTimeCold, _bOmitUseage)) {
        engine::Log::Error("TriggerShootAttack 失败~");
        return false;
    }
    return true;
}

void EnemyRoleBase::AE_ENEMY_SHOOT() {
    // Both omit flags are set because the clip decides when to fire, not the gun's own cold time
    // or useage.
    if (!TriggerShootAttack(true, true)) {
        engine::Log::Error("AE_ENEMY_SHOOT 失败");
    }
}

const cEnemyContinousShootParemeter* EnemyRoleBase::FindContinousShootParemeter(std::int32_t _iID) const {
    return FirstWithId(kEnemyContinousAEShootParemeters, &cEnemyContinousShootParemeter::iID, _iID);
}

void EnemyRoleBase::AE_ENEMY_CONTINOUS_SHOOT(std::int32_t _iID) {
    const cEnemyContinousShootParemeter* pattern = FindContinousShootParemeter(_iID);
    if (!pattern) {
        engine::Log::Error("AE_ENEMY_CONTINOUS_SHOOT *(:" + gameObject()->Name());
        return;
    }
    if (!pattern->IsDataValid()) {
        engine::Log::Error("AE_ENEMY_CONTINOUS_SHOOT @#$%:" + gameObject()->Name());
        return;
    }
    // The old burst is dropped only after the new pattern has passed its checks, so a bad id
    // leaves a running burst alone, while a good one never overlaps it.
    kMyContinousShootSequence.Kill();
    engine::Sequence burst = engine::Tweens::NewSequence();
    burst.SetTarget(this);  // goes with the enemy
    for (std::int32_t i = 0; i < pattern->iCounts; ++i) {
        // The gap comes before every shot but the first, so n shots have n - 1 gaps: a count of 3
        // with an interval of 0.2 fires at 0, 0.2 and 0.4 seconds.
        if (i > 0) {
            burst.AppendInterval(pattern->fIntervalTimeLen);
        }
        // The callback ignores the result of the shot, so one failure does not end the burst. The
        // pattern is read only while the sequence is built; the callbacks never touch it.
        burst.AppendCallback([this] {
            // A death leaves the burst running; a release (or rest in the pool) stops its shots.
            if (ValidInUpdate()) {
                TriggerShootAttack(true, true);
            }
        });
    }
    kMyContinousShootSequence = burst;
}

// ---- The hurt of each bullet
// --------------------------------------------------------------------------------

float EnemyRoleBase::GetEnemyBulletAttackHurtVal(const BulletsBase* _kBullet) const {
    // The bullet matters only as a null check: the value comes from the enemy's own sheet, so all
    // its bullets share one formula. With no bullet or no sheet the hurt is 0.
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase_.Get();
    return _kBullet && sheet ? sheet->CountGENDMGValue(0.0f) : 0.0f;
}

float EnemyRoleBase::GetEnemyGetCloseHurtValueFinnal() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase_.Get();
    return sheet ? sheet->CountGENDMGValue(0.0f) : 0.0f;
}

// Near attacks share the contact value, so a change to that method alters both kinds of hurt.
float EnemyRoleBase::GetEnemyNearAttackHurtValueFinnal() const {
    return GetEnemyGetCloseHurtValueFinnal();
}

// Reached from the gun through BulletCreatedCallback. The pool, null and Destroing checks come
// before the record is made, so a bullet that must be refused never takes one. The hurt is worked
// out now, at creation, and handed to the record.
bool EnemyRoleBase::OnBulletGenerateByMySelf(BulletsBase* _kBullet) {
    if (InPoolAndUsePoolFlag()) {
        engine::Log::Warning("OnBulletGenerateByMySelf in pool~！");
        return false;
    }
    if (!_kBullet) {
        engine::Log::Error("OnBulletGenerateByMySelf 返回空~！");
        return false;
    }
    if (_kBullet->Destroing) {
        engine::Log::Warning("OnBulletGenerateByMySelf BULLET非法~！");
        return false;
    }
    BulletsBase::HitRecord record =
        BulletsBase::GenerateBulletRunningInfoAfterHitTarget(_kBullet, GetEnemyBulletAttackHurtVal(_kBullet));
    if (!record) {
        engine::Log::Error("OnBulletGenerateByMySelf^&*()！");
        return false;
    }
    // A refused record is back in its pool; the gun then takes the bullet back, which carries no hurt.
    return AddBulletHurtInfoFromEnemy(std::move(record));
}

bool EnemyRoleBase::AddBulletHurtInfoFromEnemy(BulletsBase::HitRecord _kRecord) {
    return BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(std::move(_kRecord));
}

const BulletsBase::cBulletRunningInfoAfterHitTarget* EnemyRoleBase::FindBulletHurtInfoFromEnemy_BBR(
    std::int32_t _iBulletSID) {
    return BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy_BBR(_iBulletSID);
}

// ---- Contact ----------------------------------------------------------------------------------------------

void EnemyRoleBase::OnLoopGetCloseHurtMainPlayer() {
    const float now = engine::Time::RealtimeSinceStartup();
    // Limits the test to once per interval. With an interval of 0.1 and a last check at 10.00, a
    // call at 10.05 returns and one at 10.12 goes on.
    if (fLastTimeCheckHurtMainPlayer >= 0.0f &&
        now - fLastTimeCheckHurtMainPlayer < cfGetCloseHurtCheckInterval) {
        return;
    }
    // Stamped before the test, so a miss uses up the interval just as a hit does.
    fLastTimeCheckHurtMainPlayer = now;
    // Only the event is raised here; the hero's HP is not touched in this method.
    if (ValidInUpdate() && fHPCurrent > 0.0f && MainPlayerInMyGetCloseHurtScall()) {
        EventManager::Call(EventDefine::E_EnemyGetCloseHurtPlayer(engine::Ref<EnemyRoleBase>(this)));
    }
}

bool EnemyRoleBase::MainPlayerInMyGetCloseHurtScall() const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero) {
        return false;
    }
    // Height is left out, so only the distance on the x-z plane counts. With radii 0.5 and 0.4, an
    // offset of (0.6, 5, 0.6) has a flat length of about 0.85, which is below 0.9 and counts as
    // contact in spite of the height of 5.
    const engine::Vec3 d = CurrentPos() - hero->MyLogicPostion();
    if (glm::length(engine::Vec2{d.x, d.z}) < kGetCloseHurtScallR + hero->GetCloseHurtScallR) {
        return true;
    }
    // The additional areas are tested against the hero's centre point in three dimensions, without
    // his radius, so here height does matter. References that no longer resolve are skipped.
    const engine::Vec3 centre = hero->MyWorldCenterPos();
    for (const engine::Ref<engine::Collider>& area : kEnemyGetCloseHurtAdditionArea) {
        if (const engine::Collider* collider = area.Get();
            collider && collider->GetBounds().Contains(centre)) {
            return true;
        }
    }
    return false;
}

// ---- Near attacks
// -------------------------------------------------------------------------------------------

void EnemyRoleBase::AE_ENEMY_NEAR_ATTACK(std::int32_t _iID) {
    // The range is tested when the clip's event fires, so a hero who has stepped out by then is
    // not hurt. LastAttackID is set before the call so that listeners already see this attack, and
    // a miss leaves it unchanged.
    if (IfMainPlayerInMyNearAttackHurtScall(_iID)) {
        LastAttackID = _iID;
        EventManager::Call(EventDefine::E_EnemyNearAttackHurtPlayer(engine::Ref<EnemyRoleBase>(this), _iID));
    }
}

bool EnemyRoleBase::IfMainPlayerInMyNearAttackHurtScall(std::int32_t _iID) const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    return hero && IfPosInMyAttackRange(_iID, hero->MyLogicPostion());
}

bool EnemyRoleBase::IfPosInMyAttackRange(std::int32_t _iID, const engine::Vec3& _vPos) const {
    // An unknown id gives the same false as a position out of range, and nothing is logged, so a
    // wrong id in a clip shows up only as an attack that never hits.
    const cSingleEnemyAttackRange* range = FindcSingleEnemyAttackRangeByID(_iID);
    return range && range->IfInMyRange(_vPos);
}

const cSingleEnemyAttackRange* EnemyRoleBase::FindcSingleEnemyAttackRangeByID(std::int32_t _iID) const {
    return FirstWithId(kAttackLogicRange, &cSingleEnemyAttackRange::iAttackID, _iID);
}

void EnemyRoleBase::AE_ENEMY_NA_EFFECT(std::int32_t _iID) {
    if (const cEnemyNearAttackEffectUnit* unit = FindMyNearAttackEffectUnit(_iID)) {
        PlayMyNearAttackEffect(*unit);
    } else {
        engine::Log::Error("AE_ENEMY_NA_EFFECT 没有找到配置:" + std::to_string(_iID));
    }
}

const cEnemyNearAttackEffectUnit* EnemyRoleBase::FindMyNearAttackEffectUnit(std::int32_t _iID) const {
    return FirstWithId(kMyNearAttackEffectIni, &cEnemyNearAttackEffectUnit::iAttackID, _iID);
}

void EnemyRoleBase::PlayMyNearAttackEffect(const cEnemyNearAttackEffectUnit& _kUnit) {
    if (!_kUnit.Valid()) {
        engine::Log::Error("没有配置 近战特效 敌人：" + std::to_string(_kUnit.iAttackID));
        return;
    }
    // Without a point, the effect appears at the enemy's world centre and faces along +z, whatever
    // way the enemy is turned.
    const engine::Transform* point = _kUnit.kEffectPostion.Get();
    const engine::Vec3 at = point ? point->Position() : MyWorldCenterPos();
    const engine::Vec3 forward = point ? point->Forward() : engine::Vec3{0.0f, 0.0f, 1.0f};
    // Only an effect with no point of its own and the flag off follows the enemy.
    engine::Transform* host = (!_kUnit.bSetParent2Postion && !point) ? transform() : MyEffectSection();
    EffectsManager::CreateEffectFor_EnemyNearAttackEffect(_kUnit.kEffectName, at, host, forward);
}

// ---- Self-bomb
// ------------------------------------------------------------------------------------------------

void EnemyRoleBase::TriggerMyBomber() {
    if (bBomberBombed) {
        return;
    }
    // The latch closes before the event and KillSelf, so a call that comes back in from either of
    // them stops at the check above. It also closes for an enemy that cannot bomb, and opens again
    // on rebirth or return to the pool.
    bBomberBombed = true;
    const cEnemiesBomberIniUnit* bomber = kEnemyBomberIniUnit.get();
    if (!bomber || !bIfEnemyCouldBombSelf) {
        return;
    }
    // The hurt is the base value times the bomber's factor, so 20 with a factor of 1.5 gives 30.
    auto source =
        std::make_shared<cEnemyBombHurtRunningInfo>(enemyNearAttackBaseVal * bomber->fBombHurt2MainRole);
    // The bomb must be placed before KillSelf, since dying may move the enemy far away and
    // CurrentPos would then give the wrong spot.
    EventManager::Call(EventDefine::E_CreateSingleBomb(
        bomber->iBombIniID, CurrentPos() + bomber->kBombDltPostion, std::any(std::move(source)), -1.0f));
    KillSelf(ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_SELF_BOMBED);
}
