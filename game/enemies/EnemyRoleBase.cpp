/*
 * Carries an enemy through its pooled life: first creation, waking, spawn values, frame steps,
 * hiding and return. The template's base values are copied before spawn values overwrite them, and
 * OnBeforeReturn writes them back so that the next life starts from the template. In between,
 * OnUpdateCall drives the enemy and branches on the state the other methods share: the remaining
 * HP, the hidden flag, the return flag and the index of the running animator controller. Index 0
 * is the showing-up or hiding controller, in which the enemy does not act. The queries read the
 * hit box found at waking and fall back to plain answers without it.
 */
#include "game/enemies/EnemyRoleBase.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Real time, so the show-time cold period is not stretched by slowed game time. The countdown of a
// hidden enemy is different: it is scaled by the game's time scale.
float Now() {
    return engine::Time::RealtimeSinceStartup();
}

}  // namespace

float EnemyRoleBase::FindBulletHurtInfoFromEnemy(std::int32_t _iBulletSID) {
    return BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy(_iBulletSID);
}

std::size_t EnemyRoleBase::BulletHurtInfoCount() {
    return BulletHurtInfoFromEnemy::Count();
}

// ---- Creation and enable ------------------------------------------------------------------------------

void EnemyRoleBase::OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) {
    RoleBodyShellBase::OnFirstCreateByPoolNeed2Do(std::move(kAction), iSIDSrcObj);
    // A pooled clone wakes only when first shown, after its manager has written the spawn values:
    // the template's own values are the ones a return must bring back.
    OnInitEnemyBaseValue();
}

// Runs once per object, and for a pooled clone after OnInitOnBorn. With a template HPMax of 100
// and a spawn value of 250, the saved value stays 100, the HP filled here is 250, and the return
// brings back 100.
void EnemyRoleBase::Awake() {
    RoleBodyShellBase::Awake();
    // The enemy moves in its manager's frame step, never on the physics step.
    UseFixedUpdata2ControlPostionChange = false;
    UsingOnUpdateByManager = true;
    FindMyParts();
    MyEnemyAnimatorHelper_ = GetComponent<AnimatorHelperEnemyRoleBase>();
    transform()->SetForward({0.0f, 0.0f, -1.0f});
    LastPostion = CurrentPos();
    InitMyWeapons();
    OnCreateLooksPart();
    fHPCurrent = static_cast<float>(HPMax);
    // An enemy placed without a pool has not had its values saved yet. For a pooled one they are
    // already saved, and saving again here would record the spawn values as the template's.
    if (!bInitValuesTaken) {
        OnInitEnemyBaseValue();
    }
    if (ValueLogicObjectBase* sheet = kValueLogicObjectBase_.Get()) {
        // The sheet's function holds the enemy by handle and asks it at call time, so it follows
        // later changes of the attack base and answers 0 once the enemy is gone. With a base of
        // 20, x = 0.5 gives 30.
        const engine::Ref<EnemyRoleBase> self(this);
        sheet->GENDMG = [self](float x) {
            const EnemyRoleBase* enemy = self.Get();
            return enemy ? enemy->EnmATHFun(x) : 0.0f;
        };
    } else {
        engine::Log::Error("数值系统获取失败:" + gameObject()->Name());
    }
    OnAwakeCombatPart();
}

void EnemyRoleBase::FindMyParts() {
    engine::GameObject* go = gameObject();
    if (engine::Transform* hitBox = transform()->Find("BulletTarget")) {
        kBulletTargetCollider_ = hitBox->gameObject()->GetComponent<engine::BoxCollider>();
        MyBulletTarget_ = hitBox->gameObject()->GetComponent<BulletTarget>();
        // Taken before any clip can move the hit box to another parent, as the place it had on the
        // template.
        MyBulletTargetBornLocalPosition_ = hitBox->LocalPosition();
    }
    kValueLogicObjectBase_ = go->GetComponent<ValueLogicObjectBase>();
    // Looks at direct children only. With several tagged bodies the last one is kept; a tagged
    // child without a renderer ends the search, leaving whatever was found before it.
    for (int i = 0; i < transform()->ChildCount(); ++i) {
        const engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (!child->CompareTag(PublicConst::cStrTag_EnemyBodyTag)) {
            continue;
        }
        engine::SkinnedMeshRenderer* body = child->GetComponent<engine::SkinnedMeshRenderer>();
        if (!body) {
            engine::Log::Error("敌人自身的SkinnedMeshRenderer没有找到:" + go->Name());
            break;
        }
        MyBodyRenderer_ = body;
    }
    kMyAllSkinnedMeshRenderer_.clear();
    for (engine::SkinnedMeshRenderer* r : go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        kMyAllSkinnedMeshRenderer_.emplace_back(r);
    }
    MyEffectPlayPointWhenDeath_ = transform()->Find("EffectPlayPointWhenDeath");
    if (engine::Transform* point = MyEffectPlayPointWhenDeath_.Get()) {
        // The death point is moved under the authored parent, so that from then on it follows that
        // part instead of the enemy's root.
        if (engine::Transform* father = kBipEffectDeathTransFatherFather.Get()) {
            point->SetParent(father);
        }
    }
    MyEffectPlayPointWhenBorn_ = transform()->Find("EffectPlayPointWhenBorn");
}

void EnemyRoleBase::InitMyWeapons() {
    // Indices are those of the authored list: an empty slot is skipped but still counts, because
    // iCurrentIndex and CurrentUsingGun address the same list.
    for (std::size_t i = 0; i < MyAllWeapon.size(); ++i) {
        WeaponBase* weapon = MyAllWeapon[i].Get();
        if (!weapon) {
            continue;
        }
        if (weapon->WeaponType == WeaponBase::WEAPON_TYPE::WEAPON_TYPE_RANGED) {
            // Set up once per object, not per frame.
            GunBase* gun = AsGun(weapon);
            if (!gun) {
                continue;
            }
            gun->kHosterType = WeaponHosterType::EnemyRoleBase;
            // The gun is kept from firing by itself and starts paused; the enemy's attack steps
            // decide when it shoots. The callback reports each bullet to this enemy, which can
            // refuse it.
            gun->bAutoShoot = false;
            GunBase::SetActionAndFunForGun(gun);
            gun->Func2TellUserTriggeredSingleBullet = BulletCreatedCallback();
            gun->Paused(true);
        }
        // The weapon whose object is active on the template becomes the current one. If several
        // are active the last wins; if none is, iCurrentIndex keeps its earlier value, 0 by
        // default.
        if (weapon->gameObject()->ActiveSelf()) {
            iCurrentIndex = static_cast<int>(i);
        }
        weapon->SIDUser = MyLocalSID();
    }
}

// Must run while the fields still hold the template's values, since OnBeforeReturn restores
// exactly what is copied here.
void EnemyRoleBase::OnInitEnemyBaseValue() {
    initHPMax = HPMax;
    initenemyGetcloseHurtBaseVal = enemyGetcloseHurtBaseVal;
    initenemyNearAttackBaseVal = enemyNearAttackBaseVal;
    initenemyRangeAttackBaseVal = enemyRangeAttackBaseVal;
    bInitValuesTaken = true;
}

// Every enable starts in controller 0 and restarts the show-time cold period. The bar is made
// here, after Awake, and an existing one is kept.
void EnemyRoleBase::OnEnable() {
    RoleBodyShellBase::OnEnable();
    ChangeMyRuntimeController(0);
    LastTimeChange2HideShow = Now();
    CreateMyHPBar();
    kMyTimeRemaining = 0.0f;
}

void EnemyRoleBase::CreateMyHPBar() {
    if (EnemyHPBar_) {
        return;
    }
    engine::GameObject* object = UIEnemyHpBar::EnemyHpBarResoulseLoud();
    if (!object) {
        return;
    }
    UIEnemyHpBar* bar = object->GetComponent<UIEnemyHpBar>();
    if (!bar) {
        // An object without the bar component is of no use, so it is destroyed rather than left in
        // the scene; the next enable tries again.
        engine::Destroy(object);
        return;
    }
    EnemyHPBar_ = engine::Ref<UIEnemyHpBar>(bar);
    const engine::Collider* collider = MyCollider();
    // The offset is the collider's full world height plus 0.1, so a body 2 high gets its bar at
    // 2.1. Without a collider it is 0.1.
    const float height = collider ? collider->GetBounds().Size().y : 0.0f;
    bar->InitObjHPBar(this, {0.0f, height + 0.1f, 0.0f});
}

UIEnemyHpBar* EnemyRoleBase::EnemyHPBar() const {
    return EnemyHPBar_.Get();
}

void EnemyRoleBase::EnemyHPBar(UIEnemyHpBar* _kBar) {
    EnemyHPBar_ = engine::Ref<UIEnemyHpBar>(_kBar);
}

// Without a growth record the current values stay. The contact base is not part of the record and
// keeps the template's value.
void EnemyRoleBase::OnInitOnBorn(const EnemyGrowthUpUnit* _kUnit) {
    if (!_kUnit) {
        return;
    }
    HPMax = _kUnit->fEnemyGrowth_Hp;
    // Filled here as well as in Awake, because a reused clone does not wake again and would
    // otherwise keep the HP of its template.
    fHPCurrent = static_cast<float>(HPMax);
    enemyRangeAttackBaseVal = _kUnit->fEnemyGrowth_RangeAttack;
    enemyNearAttackBaseVal = _kUnit->fEnemyGrowth_NearAttack;
    DropItemPackId = _kUnit->dropItemPackId;
}

void EnemyRoleBase::OnReborn() {
    RoleBodyShellBase::OnReborn();
    // With no scene in play the rest is skipped, so a reused enemy keeps DoneBeforeReturn set and
    // its frame step goes no further than the HP bar.
    if (!GameSceneManager::kInstance || !GameSceneManager::kInstance->CurrentInGameScene()) {
        return;
    }
    DoneBeforeReturn = false;
    if (BulletTarget* target = MyBulletTarget_.Get()) {
        target->ActivateBulletTargetCollider(true);
    }
    OnReborn2Do_CombatPart();
    if (UIEnemyHpBar* bar = EnemyHPBar_.Get()) {
        bar->OnReborn2ReInitHPBar();
    }
}

// Undoes one life. A second call before the next OnReborn does nothing, so the return may be asked
// for from more than one place.
void EnemyRoleBase::OnBeforeReturn() {
    if (DoneBeforeReturn) {
        return;
    }
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->Reset2NormalStatus();
    }
    if (AnimatorHelper* helper = MyAnimatorHelperBase()) {
        helper->SetAnimatorSpeed(1.0f);
    }
    if (AnimatorHelperEnemyRoleBase* helper = MyAnimatorHelper()) {
        helper->Reset2NormalStatus();
    }
    bRealHideFlag = false;
    LastDead = false;
    // A negative value means the countdown is not running; the next hiding then starts with the
    // full delay.
    fLastTimeCheckRemove2Reborn = -1.0f;
    // At -1 the cold period counts as over at once: the time passed is the clock plus 1, which is
    // not below cfChange2HideShowColdTime.
    LastTimeChange2HideShow = -1.0f;
    ResetMyBulletTargetParent();
    // The base values come back before the HP is refilled, so the HP matches the template's
    // maximum and not the last spawn's.
    HPMax = initHPMax;
    enemyGetcloseHurtBaseVal = initenemyGetcloseHurtBaseVal;
    enemyNearAttackBaseVal = initenemyNearAttackBaseVal;
    enemyRangeAttackBaseVal = initenemyRangeAttackBaseVal;
    fHPCurrent = static_cast<float>(HPMax);
    if (BulletTarget* target = MyBulletTarget_.Get()) {
        target->ActivateBulletTargetCollider(false);
    }
    DropItemPackId = 0;
    kMyTimeRemaining = 0.0f;
    LastAttackID = 0;
    fLastTimeCheckOnBelowGroundDeath = -1.0f;
    fDelayReturn2PoolTimer = -1.0f;
    MyDeathKind = ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_INVALID;
    OnBeforeReturn_MovePart();
    OnBeforeReturn_CombatPart();
    OnBeforeReturn_ShowPart();
    // Set last: it stops the frame step and marks the reset as complete until OnReborn clears it.
    DoneBeforeReturn = true;
}

// ---- The frame step -------------------------------------------------------------------------------------

void EnemyRoleBase::OnUpdateCall(float _fTimeDlt) {
    RoleBodyShellBase::OnUpdateCall(_fTimeDlt);
    if (UIEnemyHpBar* bar = EnemyHPBar_.Get()) {
        bar->OnUpdate();
    }
    if ((PoolUseFlag && InPool) || DoneBeforeReturn) {
        return;
    }
    if (fHPCurrent <= 0.0f) {
        OnEnterDeathNext2Do();
        return;
    }
    OnLoopWarnningShow();
    // Has to come before the exit below, which a hidden enemy takes; placed after it, a hidden
    // enemy would wait forever.
    OnLoopRemove2RebornWhileInRealHide(_fTimeDlt);
    // Showing up or hidden, the enemy neither moves, hurts nor is checked for falling or being
    // left behind. Without an animator helper the index is -1, which passes this test.
    if (CurrentAnimatorIndex() == 0 || bRealHideFlag) {
        return;
    }
    OnLoopZPostionProtection();
    // The facing is recorded before the move logic runs, so LastFace2 holds the direction from
    // before this frame's movement.
    OnUpdateLastFace2();
    OnUpdateEnemyMoveLogic();
    OnLoopChargeOnBelowGroundDeath();
    OnLoopChargeZDistanceLessThanPlayer();
    OnLoopGetCloseHurtMainPlayer();
    OnLoopChange2Angry();
    TimingClosureShaderEffect();
}

// ---- Queries --------------------------------------------------------------------------------------------

bool EnemyRoleBase::CouldBeAimed() const {
    // A pooled enemy at rest or on its way back is never a target, whatever its clock says.
    return ValidInUpdate() && gameObject()->ActiveInHierarchy() &&
           Born2NowTimeLen() >= cfCouldBeAimedAfterBorn && fHPCurrent > 0.0f && !bRealHideFlag;
}

// Cut to a whole number and not below 0. An enemy with 0.6 HP left therefore shows 0 while Dead()
// is still false.
int EnemyRoleBase::HPCurrent() const {
    return static_cast<int>(std::max(fHPCurrent, 0.0f));
}

engine::Vec3 EnemyRoleBase::MyWorldCenterPos() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    return box ? box->GetBounds().center : CurrentPos();
}

// A point 0.1 beyond the box's front side along the facing: a box 1 deep gives 0.6 from the
// centre. Without a hit box it is 0.1 ahead of the enemy's position.
engine::Vec3 EnemyRoleBase::MyWorldCenterPosFront() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    const float half = box ? box->Size().z * 0.5f : 0.0f;
    return MyWorldCenterPos() + CurrentFace2() * (half + 0.1f);
}

engine::Vec3 EnemyRoleBase::MyWorldCenterPosTop() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    const float half = box ? box->Size().y * 0.5f : 0.0f;
    return MyWorldCenterPos() + engine::Vec3{0.0f, half + 0.1f, 0.0f};
}

engine::Vec3 EnemyRoleBase::MyWorldCenterPosBottom() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    const float half = box ? box->Size().y * 0.5f : 0.0f;
    return MyWorldCenterPos() - engine::Vec3{0.0f, half + 0.1f, 0.0f};
}

engine::Transform* EnemyRoleBase::MyCenterMiddleTrans() const {
    engine::BoxCollider* box = kBulletTargetCollider_.Get();
    return box ? box->transform() : nullptr;
}

int EnemyRoleBase::BulletTargetColliderSID() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    return box ? static_cast<int>(box->GetInstanceID()) : 0;
}

// The mean of the three full world edge lengths, not of their halves: a box of 1 by 2 by 1.5 gives
// 1.5.
float EnemyRoleBase::BulletTargetR() const {
    const engine::BoxCollider* box = kBulletTargetCollider_.Get();
    if (!box) {
        return 0.0f;
    }
    const engine::Vec3 size = box->GetBounds().Size();
    return (size.x + size.y + size.z) / 3.0f;
}

// The direction away from the source on the ground plane, with the sideways part cut to a quarter
// so that the enemy is pushed mostly along z. An offset of (4, 3) in x and z becomes (1, 3), about
// (0.32, 0.95) at unit length. A source straight above or below gives zero, so callers must accept
// a direction without length.
engine::Vec3 EnemyRoleBase::GetMyStepBackDir(const engine::Vec3& _vSource) const {
    const engine::Vec3 c = MyWorldCenterPos();
    const engine::Vec3 dir{(c.x - _vSource.x) * 0.25f, 0.0f, c.z - _vSource.z};
    const float length = glm::length(dir);
    return length > 0.0f ? dir / length : engine::math::kZero;
}

// The box is centred on the given point, edges included, and height is ignored. Around x 0, z 10
// with halves 2 and 5 it spans x -2 to 2 and z 5 to 15.
bool EnemyRoleBase::InXZBoxScall(const engine::Vec3& _vPoint, float _fXHalf, float _fZHalf) const {
    const engine::Vec3 p = CurrentPos();
    return p.x >= _vPoint.x - _fXHalf && p.x <= _vPoint.x + _fXHalf && p.z >= _vPoint.z - _fZHalf &&
           p.z <= _vPoint.z + _fZHalf;
}

bool EnemyRoleBase::InChange2HideShowColdTime() const {
    return Now() - LastTimeChange2HideShow < cfChange2HideShowColdTime;
}

int EnemyRoleBase::CurrentAnimatorIndex() const {
    const AnimatorHelper* helper = MyAnimatorHelperBase();
    return helper ? helper->CurrentRunIndex : -1;
}

float EnemyRoleBase::NoActionDistanceZLessThanMainPlayer() {
    // Without the shared constants the built-in default of the same field is used, so the limit
    // exists in both cases.
    return PublicConst::kInstance ? PublicConst::kInstance->fEnemyRebornZDistance
                                  : PublicConst{}.fEnemyRebornZDistance;
}

// With the adjustment the enemy must be further back than the no-action distance: for a distance
// of 10 and a character at z 50, the answer turns true below 40. Without a character nothing
// counts as behind.
bool EnemyRoleBase::IfPostionZLessThanMainPlayer(bool _bConsdierCameraZAddjustment) const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero) {
        return false;
    }
    const float heroZ = hero->MyLogicPostion().z;
    const float z = CurrentPos().z;
    return _bConsdierCameraZAddjustment ? z < heroZ - NoActionDistanceZLessThanMainPlayer() : z < heroZ;
}

void EnemyRoleBase::OnLoopChargeZDistanceLessThanPlayer() {
    if (IfPostionZLessThanMainPlayer(true)) {
        KillSelf(ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_BEHIND);
    }
}

engine::Vec3 EnemyRoleBase::CurrentFace2() const {
    return transform()->Forward();
}

void EnemyRoleBase::CurrentFace2(const engine::Vec3& _vDir) {
    transform()->SetForward(_vDir);
}

void EnemyRoleBase::SetFace2(const engine::Vec3& _vDir) {
    const float length = glm::length(_vDir);
    // A zero direction keeps the present facing, as dividing by its length would give no valid
    // direction.
    if (length > 0.0f) {
        transform()->SetForward(_vDir / length);
    }
}

// Falls back to the present facing when there is no character or it stands exactly above or below,
// so the result can be used as a direction in every case.
engine::Vec3 EnemyRoleBase::Face2MainPlayerDirOmitY() const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    if (!hero) {
        return CurrentFace2();
    }
    const engine::Vec3 d = hero->MyLogicPostion() - CurrentPos();
    const engine::Vec3 flat{d.x, 0.0f, d.z};
    const float length = glm::length(flat);
    return length > 0.0f ? flat / length : CurrentFace2();
}

// Null when the index is out of range, the slot is empty or the current weapon is not a gun;
// callers have to check.
GunBase* EnemyRoleBase::CurrentUsingGun() const {
    if (iCurrentIndex < 0 || iCurrentIndex >= static_cast<int>(MyAllWeapon.size())) {
        return nullptr;
    }
    WeaponBase* weapon = MyAllWeapon[static_cast<std::size_t>(iCurrentIndex)].Get();
    // Asked by the firing and death steps, not per frame.
    return AsGun(weapon);
}

// The type field is tested first, which spares the cast for other weapons; the cast then confirms
// that the object really is a gun.
GunBase* EnemyRoleBase::AsGun(WeaponBase* _kWeapon) {
    return _kWeapon && _kWeapon->WeaponType == WeaponBase::WEAPON_TYPE::WEAPON_TYPE_RANGED
               ? dynamic_cast<GunBase*>(_kWeapon)
               : nullptr;
}

// ---- Controllers and hiding -------------------------------------------------------------------------------

void EnemyRoleBase::ChangeMyRuntimeController(int _iIndex) {
    ShowOffAllWarnningShow();
    if (AnimatorHelper* helper = MyAnimatorHelperBase()) {
        helper->ChangeRuntimeAnimatorController(_iIndex);
    }
    ClearAllEnemySpeedPlugins();
}

void EnemyRoleBase::Change2HideShow() {
    ChangeMyRuntimeController(0);
    LastTimeChange2HideShow = Now();
}

void EnemyRoleBase::OnLoopRemove2RebornWhileInRealHide(float _fDlt) {
    if (!bRealHideFlag || fHPCurrent <= 0.0f || !ValidInUpdate()) {
        return;
    }
    // The first hidden frame just arms the countdown. With scaled steps of 0.05 it then runs
    // 0.123, 0.073, 0.023, -0.027, and the attempt follows on the fourth frame. The negative rest
    // arms it again if the enemy is still hidden afterwards.
    if (fLastTimeCheckRemove2Reborn < 0.0f) {
        fLastTimeCheckRemove2Reborn = cfFirstRebornCountDown;
        return;
    }
    fLastTimeCheckRemove2Reborn -= ClientApp::CurrentTimeScall() * _fDlt;
    if (fLastTimeCheckRemove2Reborn > 0.0f) {
        return;
    }
    MoveMyself2FarAwayAndSet2HideShowIfMoveFailed();
}

// Done before either outcome, so the enemy leaves its old place with its looks off and, if a new
// place is found, begins there in the showing-up controller.
void EnemyRoleBase::BeforeMoveMyself2FarAwayMust2Do() {
    ShowMeOffAllThings();
    ChangeMyRuntimeController(0);
    LastTimeChange2HideShow = Now();
}

void EnemyRoleBase::MoveMyself2FarAwayAndSet2HideShowIfMoveFailed() {
    BeforeMoveMyself2FarAwayMust2Do();
    if (MoveEnemy2PlayerFrontBornPostion()) {
        RealHideFlag(false);
        // Repeated after RealHideFlag because that setter returns early when the flag does not
        // change, as for an enemy moved ahead without having been hidden. The body must be
        // released in that case too.
        if (RolePhyHelper* phy = MyPhyHelperBase()) {
            phy->SetRigbodyIsK(false);
        }
        return;
    }
    // No place was found: the enemy is parked far away and flagged hidden, which makes the frame
    // step count down to another attempt.
    MyBasePostion(skHiddenWaitPostion);
    RealHideFlag(true);
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->SetRigbodyIsK(true);
    }
}

bool EnemyRoleBase::MoveEnemy2PlayerFrontBornPostion() {
    const EnemiesManager* manager = EnemiesManager::kEnemyManagerInstance();
    return manager && manager->MoveEnemy2PlayerFrontBornPostion(this);
}

// Changes the flag and the body's mode together. An unchanged value does nothing, so code that
// needs the body's mode set in any case has to set it itself.
void EnemyRoleBase::RealHideFlag(bool _bHide) {
    if (bRealHideFlag == _bHide) {
        return;
    }
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->SetRigbodyIsK(_bHide);
    }
    bRealHideFlag = _bHide;
}
