// What hurts an obstacle: the character's bullets and slash (and an enemy's melee, which nothing sends
// today), explosions by the kind of their source, and the contact check that hurts the roles it touches
// and itself; the hit tween of its body.
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/WeaponBase.h"

#include <algorithm>
#include <cmath>

namespace {

using FONT = PublicConstTypes::FONT_FLOAT_KIND;
using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;

// These two names are looked up in kDicNonBulletAttackRoleLayers_; a name not listed there means
// that side's melee does nothing to this obstacle.
constexpr const char* kPlayerAttacker = "Player";
constexpr const char* kEnemyAttacker = "Enemy";
// Only displayed, by BombedFixedHurt; the HP loses the computed damage instead.
constexpr int kFixedBombHurtShown = 99999;

}  // namespace

// ---- Bullets and melee ------------------------------------------------------------------------------------

void SceneStuffObjBase::OnAttacked2Do(BaseObject* _kSrcAttacker) {
    // A dead obstacle, or one not valid in update, ignores the hit before any damage is worked
    // out, so no number is shown for it either.
    if (Dead() || !ValidInUpdate() || !bCouldBeDestroiedByAttack) {
        return;
    }
    float value = 0.0f;
    bool critical = false;
    if (!GetAttackedHurt(_kSrcAttacker, value, critical)) {
        return;
    }
    // The sign is dropped because HurtAndShow negates the value: a negative result would otherwise
    // heal.
    const float damage = std::fabs(value);
    // The HP loses the exact value while the number shown is cut to a whole one: 12.7 damage takes
    // 12.7 and shows 12.
    HurtAndShow(damage, critical ? FONT::FONT_FLOAT_KIND_CRIT : FONT::FONT_FLOAT_KIND_NORMAL,
                static_cast<int>(damage));
}

// Works out the damage from the attacker's concrete type: bullet first, then enemy, then the
// player's body. Both outputs are reset at the start, and false means that this attacker does no
// hurt at all, so the caller shows nothing.
bool SceneStuffObjBase::GetAttackedHurt(BaseObject* _kSrcAttacker, float& _fValue, bool& _bCritical) {
    _fValue = 0.0f;
    _bCritical = false;
    if (!_kSrcAttacker) {
        return false;
    }
    // Once per hit, never per frame.
    if (const auto* bullet = dynamic_cast<const BulletsBase*>(_kSrcAttacker)) {
        // The side is found from the gun id the bullet carries, not from an object that fired it.
        switch (WeaponBase::GetWeaponHosterType(bullet->SIDGun)) {
            case WeaponHosterType::RoleBodyShellMain: {
                // The sheet is read at the moment of the hit, so a bullet that lands when there is
                // no current hero does nothing.
                const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
                const ValueLogicObjectBase* sheet = hero ? hero->kValueLogicObjectBase() : nullptr;
                if (!sheet) {
                    return false;
                }
                // This is the one branch that passes the critical flag on; the melee branches
                // leave it false and show the normal font.
                _fValue = sheet->CountGENDMGValue(_bCritical, bullet->POWRateDMG);
                return true;
            }
            case WeaponHosterType::EnemyRoleBase:
                return false;  // enemy bullets never hurt obstacles
            case WeaponHosterType::None:
            case WeaponHosterType::cTypeInvalidClass:
                engine::Log::Warning("子弹没有枪的载体类型");
                return false;
        }
        return false;
    }
    if (const auto* enemy = dynamic_cast<const EnemyRoleBase*>(_kSrcAttacker)) {
        const ValueLogicObjectBase* sheet = enemy->kValueLogicObjectBase();
        if (!kDicNonBulletAttackRoleLayers_.contains(kEnemyAttacker) || !sheet) {
            return false;
        }
        _fValue = sheet->CountGENDMGValue(0.0f);
        return true;
    }
    if (dynamic_cast<const RoleBodyShellMain*>(_kSrcAttacker)) {
        if (!kDicNonBulletAttackRoleLayers_.contains(kPlayerAttacker)) {
            return false;
        }
        // With 30 HP left the value is 31, which leaves -1.
        _fValue = fCurrentHP_ + 1.0f;  // the slash always breaks it
        return true;
    }
    return false;
}

// The one path by which attacks and explosions take HP. If the hit kills, the whole of OnDeath has
// run inside ChangeMyHP before the look and the display event follow, so code added below that
// call must expect an obstacle already hidden.
void SceneStuffObjBase::HurtAndShow(float _fDamage, PublicConstTypes::FONT_FLOAT_KIND _kFont, int _iShown) {
    ChangeMyHP(-_fDamage, false, true);
    // Also after a killing hit: the look and the number belong to the hit.
    OnAttacked2ActMyStyle();
    EventManager::Call(
        EventDefine::E_StuffBaseTakeDamageDisplayEvent(_kFont, _iShown, engine::Ref<SceneStuffObjBase>(this)));
}

// ---- Explosions -------------------------------------------------------------------------------------------

void SceneStuffObjBase::OnBombed2SelfEvent(const cBombRunningVisualObj* _kBomber) {
    if (!bAcceptBombHurt || !_kBomber || InPoolAndUsePoolFlag() || _kBomber->MyTargetsSID.empty()) {
        return;
    }
    const int me = MyLocalSID();
    // The loop goes on after a match, so an id listed twice is handled twice; the Dead check in
    // OnBombedHurtSelf ends that once the first one kills.
    for (const std::int32_t id : _kBomber->MyTargetsSID) {
        if (id == me) {
            OnBombedHurtSelf(*_kBomber);
        }
    }
}

// Repeats the caller's checks and adds Destroing and Dead, as the state can change between two
// matches of the same blast.
void SceneStuffObjBase::OnBombedHurtSelf(const cBombRunningVisualObj& _kBomber) {
    if (!bAcceptBombHurt || Destroing || InPoolAndUsePoolFlag() || Dead()) {
        return;
    }
    // A blast with no source at all deals the fixed hurt, whereas one whose source AsBombSrcInfo
    // does not recognise deals none and returns below.
    if (!_kBomber.SrcBombBindInfo.has_value()) {
        BombedFixedHurt();
        return;
    }
    const cRunningTimeBombSrcInfoBase* source = AsBombSrcInfo(_kBomber.SrcBombBindInfo);
    const std::vector<std::int32_t>& targets = _kBomber.MyTargetsSID;
    if (!source || std::find(targets.begin(), targets.end(), MyLocalSID()) == targets.end()) {
        return;
    }
    // The kind picks the formula: a scene object's blast gives the fixed hurt, while bullets use
    // the rate and attack value stored in the source. BombSrcOfKind must confirm the kind before
    // its fields are read; if it gives null, the blast does nothing.
    switch (source->kSrcType) {
        case SRC::SRC_TYPE_SCENE_STUFF:
            if (BombSrcOfKind<cRunningTimeBombSrcInfo_SceneStuff>(source, SRC::SRC_TYPE_SCENE_STUFF)) {
                BombedFixedHurt();
            }
            return;
        case SRC::SRC_TYPE_ENEMY_BULLET:
            if (const auto* bullet =
                    BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(source, SRC::SRC_TYPE_ENEMY_BULLET)) {
                const float damage = ExplosionHurt(bullet->BLTBLKDMGRate, bullet->ENMATK);
                HurtAndShow(damage, FONT::FONT_FLOAT_KIND_NORMAL, static_cast<int>(damage));
            }
            return;
        case SRC::SRC_TYPE_MAIN_BULLET:
            if (const auto* bullet =
                    BombSrcOfKind<cRunnintTimeBombSrcInfo_MainPlayerBullet>(source, SRC::SRC_TYPE_MAIN_BULLET)) {
                // The attack value comes from the blast's source, not from the hero's sheet, so
                // this works with no current hero.
                const float damage = ExplosionHurt(bullet->BLTBLKDMGRate, bullet->MCATK);
                HurtAndShow(damage, FONT::FONT_FLOAT_KIND_NORMAL, static_cast<int>(damage));
            }
            return;
        default:
            engine::Log::Error("找不到爆炸拥有者，运行场景物爆炸");
            BombedFixedHurt();
            return;
    }
}

void SceneStuffObjBase::BombedFixedHurt() {
    // Based on fIniHP rather than the HP left, so the hurt does not shrink as the obstacle
    // weakens.
    HurtAndShow(ExplosionHurt(fBeBombedHurtPer, fIniHP), FONT::FONT_FLOAT_KIND_CRIT, kFixedBombHurtShown);
}

// ---- Contacts ---------------------------------------------------------------------------------------------

bool SceneStuffObjBase::IsEnemyOrMainRole(const BaseObject& _kRole) const {
    // Once per contact, never per frame.
    return dynamic_cast<const EnemyRoleBase*>(&_kRole) || dynamic_cast<const RoleBodyShellMain*>(&_kRole);
}

// Runs in three stages: age the per-role cooldowns, wait for the shared check timer, then measure
// the distance to each role. The cooldowns age on calls where the timer is still waiting too, so
// they must stay ahead of that return.
void SceneStuffObjBase::OnCollidRoleCheck(float _fTimeDlt) {
    std::vector<std::int32_t>& targets = *kListCollidRoleTargets_;
    // Cleared before any return, so ids from the last check are never taken for new contacts.
    targets.clear();
    if (!bChargeCollidRoleLogic || kCollider_.IsNull() || !pFunGetAllRole) {
        return;
    }
    if (!kCollidRoleTimeColder_.empty()) {
        // The entries still running are copied into the second map and the maps swapped, which
        // avoids erasing while iterating. An entry with 0.5 left and steps of 0.2 goes to 0.3,
        // then 0.1, then is dropped.
        kCollidRoleTimeColderCache_.clear();
        for (const auto& [id, left] : kCollidRoleTimeColder_) {
            if (left - _fTimeDlt > 0.0f) {
                kCollidRoleTimeColderCache_.emplace(id, left - _fTimeDlt);
            }
        }
        kCollidRoleTimeColder_.swap(kCollidRoleTimeColderCache_);
    }
    fCollidTimer -= _fTimeDlt;
    if (fCollidTimer > 0.0f) {
        return;
    }
    // The timer restarts at the full pause and any overshoot is lost: with a pause of 0.5 and
    // steps of 0.2, the check comes on each third call.
    fCollidTimer = fTimeCheckCollidRolePause;
    const std::vector<engine::Ref<BaseObject>>& roles = pFunGetAllRole();
    if (roles.empty()) {
        return;
    }
    const engine::LayerTable& layers = engine::Engine::Current().Layers();
    const engine::Vec3 me = MyBasePostion();
    bool contact = false;
    float selfHurt = 0.0f;
    for (const auto& ref : roles) {
        const BaseObject* role = ref.Get();
        if (!role || fCurrentHP_ <= 0.0f) {
            continue;
        }
        const int id = role->MyLocalSID();
        // The cooldown also catches a role listed twice in this pass, since its first contact has
        // already stored its id.
        if (kCollidRoleTimeColder_.contains(id) || role->Destroing || role->InPoolAndUsePoolFlag()) {
            continue;
        }
        if (!kCollideRoleLayersSet_.contains(layers.Name(role->gameObject()->Layer()))) {
            continue;
        }
        const engine::Vec3 other = role->MyBasePostion();
        const float dx = other.x - me.x;
        const float dz = other.z - me.z;
        // Only x and z count, so height never prevents a contact. Circles that just touch are not
        // one: offsets 0.9 and 1.2 give 1.5, which with radii 1.0 and 0.5 is skipped.
        if (std::sqrt(dx * dx + dz * dz) >= fMyVisualR + role->fMyVisualR) {
            continue;
        }
        targets.push_back(id);
        kCollidRoleTimeColder_[id] = fTimeCheckCollidRolePause;
        contact = true;
        if (IsEnemyOrMainRole(*role)) {
            selfHurt += fCurrentHP_;
        }
    }
    if (contact && selfHurt > 0.0f) {
        ChangeMyHP(-selfHurt, true, true);
    }
    // Sent after the obstacle's own HP change, so listeners may get it from an obstacle that has
    // just died.
    if (!targets.empty()) {
        EventManager::Call(
            EventDefine::E_StuffCollidRoleTargets(engine::Ref<SceneStuffObjBase>(this), kListCollidRoleTargets_));
    }
    if (contact) {
        OnColliderRole2ActMyStyle();
    }
}

// ---- Hit tween --------------------------------------------------------------------------------------------

void SceneStuffObjBase::PlayHitTween() {
    if (!bPlayHitTween) {
        return;
    }
    engine::Transform* body = MyChild_.Get();
    if (!body) {
        engine::Log::Error("没有找到杂物实体");
        return;
    }
    using KIND = AnimationType::eType;
    const KIND kind = animationType.kType;
    if (kind != KIND::Scale && kind != KIND::LocalMove) {
        return;
    }
    const int n = DrawingAndCompressedNum;
    const float t = DrawingAndCompressedTime;
    // A new sequence each hit; one still running plays on.
    sequenceMgr_ = engine::Tweens::NewSequence();
    sequenceMgr_.SetTarget(this);
    // Guards the division by n below and a play time of zero; the sequence just made then stays
    // empty.
    if (n <= 0 || t * static_cast<float>(n) <= 0.0f) {
        return;
    }
    // One cycle lasts 1/n seconds and has four equal legs. With n 10 and t 0.25, each leg takes
    // 0.025 and 2.5 cycles round up to 3, so the tween runs for 0.3 seconds.
    const float d = (1.0f / static_cast<float>(n)) * 0.25f;
    const int cycles = std::max(1, static_cast<int>(std::ceil(t * static_cast<float>(n))));
    // Each cycle ends at scale one or local position zero, not at the value the body had before
    // the hit, so the body is expected to rest there.
    const engine::Vec3 rest = kind == KIND::Scale ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{0.0f};
    for (int i = 0; i < cycles; ++i) {
        for (const engine::Vec3& to : {CompressedSize, rest, DrawingSize, rest}) {
            sequenceMgr_.Append(kind == KIND::Scale ? engine::DOScale(body, to, d) : engine::DOLocalMove(body, to, d));
        }
    }
}
