// The character's aim: the target search every gun hands its bullets, the aiming sector ahead, the
// auto-aim step with its holds after certain states, the IK that points the current gun, the ranged
// attack that decides when the gun fires, and the sector display on the ground.
#include "core/app/ClientApp.h"
#include "core/foundation/scene/GizmosTools.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <memory>
#include <utility>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

// The bullets' obstacle candidates: a chain's at most five, a new bullet's those this far ahead.
constexpr int ciChainSceneStuffCandidates = 5;
constexpr float cfNewBulletSceneStuffZAhead = 2.0f;

// Covers both ends of a state change: DelayTimeLenNeedColdWhileEnterRangeFromSrcState asks it of
// the last state and of the current one, so a switch between these two states doesn't count as
// entering a run.
bool IsRunLike(STATE _kState) {
    return _kState == STATE::MAIN_ROLE_ANI_STATE_RUN || _kState == STATE::MAIN_ROLE_ANI_STATE_RUNATTFAR;
}

}  // namespace

// ---- Target search
// -------------------------------------------------------------------------------------------

engine::Transform* RoleBodyShellMain::FindBulletTargets(BulletsBase* _kThisBullet,
                                                        const BulletsBase::LayerSet& /*_kTargetLayer*/,
                                                        float _fMaxDistance,
                                                        bool _bGetsTheFarthestTargetInRange) {
    // The kept result is dropped before the null check, so a call without a bullet leaves no
    // target from an earlier search behind.
    skBulletsTempTargets.Reset();
    if (!_kThisBullet) {
        return nullptr;
    }
    // TargetTansfroms is a member list refilled by each search; the enemies go in first, then the
    // obstacles, and the pick at the end chooses among both kinds together.
    TargetTansfroms.clear();
    const engine::Transform* bullet = _kThisBullet->transform();
    // The aimable enemies around the bullet (the nearest search passes over those behind it), each by
    // its hit box, then the scene obstacles: a chain looks among the five first in reach, a new bullet
    // among all more than 2 ahead.
    if (EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance()) {
        // The inner distance is 0, so enemies right at the bullet count too. The fourth argument
        // flips with the mode: true for a new bullet's nearest search, false for a chain's
        // farthest search.
        for (const engine::Ref<EnemyRoleBase>& ref : enemies->FindDistancedAliveEnemy(
                 bullet->Position(), _fMaxDistance, 0.0f, !_bGetsTheFarthestTargetInRange, true, true)) {
            if (const EnemyRoleBase* enemy = ref.Get()) {
                // An enemy without a hit box node still takes part, through its own transform.
                engine::Transform* node = enemy->BulletTargetTrans();
                TargetTansfroms.emplace_back(node ? node : enemy->transform());
            }
        }
    }
    if (SceneStuffManager* stuffs = SceneStuffManager::MyInstance()) {
        // The chain search is already limited by _fMaxDistance here. The new bullet's search isn't
        // given that distance, so PickNearest below receives it instead.
        const SceneStuffManager::StuffList& found =
            _bGetsTheFarthestTargetInRange
                ? stuffs->FindInRangeSceneStuffTargets(_kThisBullet->MyLogicPos(), _fMaxDistance,
                                                       ciChainSceneStuffCandidates, 0.0f, false)
                : stuffs->FindAllZRangedSceneStuffTargets(bullet->Position(), cfNewBulletSceneStuffZAhead);
        for (const engine::Ref<SceneStuffObjBase>& ref : found) {
            if (const SceneStuffObjBase* stuff = ref.Get()) {
                TargetTansfroms.emplace_back(stuff->transform());
            }
        }
    }
    // The nearest pick also needs the bullet's forward direction, while the farthest pick works
    // from the position alone. The transform returned is one of those gathered above and stays
    // owned by its enemy or obstacle.
    engine::Transform* found = _bGetsTheFarthestTargetInRange
                                   ? AimTargetPick::PickFarthest(bullet->Position(), TargetTansfroms)
                                   : AimTargetPick::PickNearest(bullet->Position(), bullet->Forward(),
                                                                TargetTansfroms, _fMaxDistance);
    skBulletsTempTargets = found;
    return found;
}

// Built afresh on each call, so it follows the character's position and facing. The tip is shifted
// along world z, not along the facing: a character at z 10 with a shift of -1 has its sector start
// at z 9. Both angles are halves, measured to one side of the forward direction.
AimTargetPick::AimSector RoleBodyShellMain::MyAimSector() const {
    return {CurrentPos() + engine::Vec3{0.0f, 0.0f, fZDltForAimCheckAdd2PlayerPostion},
            transform()->Forward(), fEureAngleHalfOfXZ, fEureAngleHalfOfYZ};
}

// MyAimSector carries no range, so a true answer speaks only of direction. Callers that care about
// distance must test it themselves.
bool RoleBodyShellMain::IfPointInMyShootScalOfAim_2(const engine::Vec3& _vTargetLocation,
                                                    bool _bDebugInfo) const {
    return AimTargetPick::InSector(MyAimSector(), _vTargetLocation, _bDebugInfo);
}

// ---- States and holds
// -------------------------------------------------------------------------------------------

STATE RoleBodyShellMain::LastMoveState() const {
    // Without an animator helper the answer is the invalid state, which is not run-like, so code
    // that compares states needs no null check of its own.
    const AnimatorHelperMainPlayer* states = MyAnimatorHelperMain();
    return states ? states->MyLastMRAS : STATE::MAIN_ROLE_ANI_STATE_INVALID;
}

// Gives the resting aim point while the character runs or has just left a run; for example, a roll
// that follows a run still gets it. In other cases it returns null, which makes SetMyAimIKTarget
// let go of its target and switch the IK off.
engine::Transform* RoleBodyShellMain::AimIKDefaultPos() const {
    const bool running = CurrentMoveState() == STATE::MAIN_ROLE_ANI_STATE_RUN ||
                         LastMoveState() == STATE::MAIN_ROLE_ANI_STATE_RUN;
    return running ? cAimIkDefaultPos.Get() : nullptr;
}

// The first matching entry wins, so a second one for the same state has no effect, and empty
// entries are skipped. The pointer belongs to the list and must not be kept beyond the list's own
// hold on it.
const cDelaySetAimIDUnit* RoleBodyShellMain::GetDelaySetAimIDUnitByLastState() const {
    const STATE last = LastMoveState();
    for (const std::shared_ptr<cDelaySetAimIDUnit>& unit : kNeedColdWhenFromTheseCrossFade2Range) {
        if (unit && unit->kLastState == last) {
            return unit.get();
        }
    }
    return nullptr;
}

// Returns a hold length only when the character goes from a state that is not run-like into one
// that is and the list has an entry for the old state. A roll followed by a run, with an entry of
// 0.4, gives 0.4; a run followed by its attacking variant gives -1, meaning no hold.
float RoleBodyShellMain::DelayTimeLenNeedColdWhileEnterRangeFromSrcState() const {
    if (kNeedColdWhenFromTheseCrossFade2Range.empty() || IsRunLike(LastMoveState()) ||
        !IsRunLike(CurrentMoveState())) {
        return -1.0f;
    }
    const cDelaySetAimIDUnit* unit = GetDelaySetAimIDUnitByLastState();
    return unit ? unit->fDelayShootTimeLen : -1.0f;
}

// Sets the earliest firing time afresh rather than adding to it, so repeated calls push it ahead
// without piling up. At time 10 with a length of 0.2, firing is held until 10.2.
void RoleBodyShellMain::SetNearAttack2RangedCold() {
    ShootTimeNotLessThanThis = Now() + fNearAttack2RangedColdTimeLen;
}

// The comparison is strict: at exactly the stored time the answer is still false.
bool RoleBodyShellMain::ShootTimeNotLessThanValid() const {
    return Now() > ShootTimeNotLessThanThis;
}

// ---- IK
// ------------------------------------------------------------------------------------------------------------

engine::AimSolver* RoleBodyShellMain::MyAimIK() const {
    return MyAimIK_.Get();
}

engine::AimController* RoleBodyShellMain::MyAimControler() const {
    return MyAimControler_.Get();
}

void RoleBodyShellMain::ActivateAimIK(bool _bActivate) {
    engine::AimSolver* solver = MyAimIK();
    engine::AimController* controller = MyAimControler();
    // The solver's own state decides whether there is work to do, and the controller merely
    // follows it. Asking for the state already in force changes nothing, so this may be called
    // every frame.
    if (!solver || solver->Enabled() == _bActivate) {
        return;
    }
    // A controller that was off may still hold its earlier target. Clearing it stops the aim from
    // swinging back there, but it also means that a new target has to be set after activation, not
    // before.
    if (_bActivate && controller && !controller->Enabled()) {
        controller->ClearTarget();
    }
    solver->SetEnabled(_bActivate);
    if (controller) {
        controller->SetEnabled(_bActivate);
    }
}

void RoleBodyShellMain::SetMyAimIKTarget(engine::Transform* _kTarget) {
    engine::AimSolver* solver = MyAimIK();
    engine::AimController* controller = MyAimControler();
    if (!solver || !controller) {
        return;
    }
    // The aim follows the target whenever the solver is on, not only just after it was switched on.
    if (_kTarget) {
        // Activation comes first because it clears the target of a controller that was off; in the
        // opposite order the new target would be lost.
        if (!solver->Enabled()) {
            ActivateAimIK(true);
        } else if (controller->Target() == _kTarget) {
            return;
        }
        controller->SetTarget(_kTarget);
        return;
    }
    // Null releases the target and switches the IK off. If there was no target, the solver is left
    // as it is.
    if (controller->Target()) {
        controller->ClearTarget();
        ActivateAimIK(false);
    }
}

// ---- Frame steps
// ------------------------------------------------------------------------------------------------

engine::Transform* RoleBodyShellMain::CurrentAimLock() const {
    const GunBase* gun = CurrentUseGun();
    return gun ? gun->CurrentLockTargetFromUser() : nullptr;
}

// OnLoopAutoAim asks this before it searches, so a lock that still holds is not exchanged for
// another enemy that has meanwhile come into a better place.
bool RoleBodyShellMain::LockEnemyForAutoAimHolds(const EnemyRoleBase& _kLock) const {
    return AimTargetPick::LockHolds(_kLock.CouldBeAimed(), _kLock.MyWorldCenterPos(), _kLock.MyLogicPos(),
                                    MyWorldCenterPos(), MyAimSector(), fRShortForAutoAim_2,
                                    fRLongForAutoAim_2);
}

EnemyRoleBase* RoleBodyShellMain::FindLockEnemyForAutoAim() const {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    if (!enemies) {
        return nullptr;
    }
    // Only enemies between the short and the long radius are candidates, measured from the
    // character's logic position.
    const EnemiesManager::EnemyList& ring = enemies->FindDistancedAliveEnemy(
        MyLogicPostion(), fRLongForAutoAim_2, fRShortForAutoAim_2, true, true, true);
    skAimCandidatePoints.clear();
    // The search names present enemies only.
    for (const engine::Ref<EnemyRoleBase>& ref : ring) {
        skAimCandidatePoints.push_back(ref.Get()->MyLogicPos());
    }
    // The first enemy in the ring's order that lies inside the sector wins. If entry 0 is outside
    // and entry 1 inside, the index is 1 and ring[1] is returned; a negative index means that none
    // is inside.
    const int first = AimTargetPick::FirstInSector(MyAimSector(), skAimCandidatePoints);
    return first < 0 ? nullptr : ring[static_cast<std::size_t>(first)].Get();
}

void RoleBodyShellMain::OnLoopAutoAim() {
    // The lock-target panel reads bAimShowBaseSwitch itself each frame. A lock that went back to its pool
    // or died is never handed to the gun.
    if (const EnemyRoleBase* lock = LockEnemyForAutoAim.Get(); lock && !lock->CouldBeAimed()) {
        LockEnemyForAutoAim.Reset();
    }
    // The gun receives the lock before this step's search runs, so an enemy found further down
    // reaches the gun on the next call. Having no lock is passed on as null, which clears the
    // gun's earlier one.
    if (GunBase* gun = CurrentUseGun()) {
        const EnemyRoleBase* lock = LockEnemyForAutoAim.Get();
        gun->CurrentLockTargetFromUser(lock ? lock->BulletTargetTrans() : nullptr);
    }
    // The other shoot types never search for a lock; the IK only rests on the default point or
    // lets go.
    if (kShootType != PublicConst::MAIN_ROLE_SHOOT_TYPE::MAIN_ROLE_SHOOT_TYPE_AIM_AUTO) {
        SetMyAimIKTarget(AimIKDefaultPos());
        return;
    }
    const float now = Now();
    // The end time is set anew on every call in which the state pair still matches, so the hold
    // runs from the last such call. With a hold of 0.4 and a last match at 20, auto-aim resumes at
    // 20.4.
    if (const float hold = DelayTimeLenNeedColdWhileEnterRangeFromSrcState(); hold > 0.0f) {
        SetMyAimIKTarget(AimIKDefaultPos());
        fAutoAimDelaySetTime = now + hold;
        // This has to follow the target call above, because setting a target switches the solver
        // on.
        ActivateAimIK(false);
    }
    if (now < fAutoAimDelaySetTime) {
        return;
    }
    ActivateAimIK(true);
    fAutoAimDelaySetTime = -1.0f;
    // Only the plain run state may keep or seek a lock. The attacking run drops it just as idle
    // does.
    if (CurrentMoveState() != STATE::MAIN_ROLE_ANI_STATE_RUN) {
        LockEnemyForAutoAim.Reset();
        SetMyAimIKTarget(AimIKDefaultPos());
        return;
    }
    if (const EnemyRoleBase* lock = LockEnemyForAutoAim.Get()) {
        // Nothing needs setting here: the IK target was given when the lock was found and stays
        // with the controller.
        if (LockEnemyForAutoAimHolds(*lock)) {
            return;
        }
        LockEnemyForAutoAim.Reset();
    }
    if (EnemyRoleBase* found = FindLockEnemyForAutoAim()) {
        LockEnemyForAutoAim = found;
        GunBase* gun = CurrentUseGun();
        // Outside continuous shooting the gun is told when this lock began. The stamp is written
        // once for each new lock, not on every frame it holds.
        if (!bAutoContinousShootMode && gun) {
            gun->sLastAimLockTime = now;
        }
        SetMyAimIKTarget(found->BulletTargetTrans());
        return;
    }
    SetMyAimIKTarget(AimIKDefaultPos());
}

void RoleBodyShellMain::OnLoopRangeAttack() {
    const STATE current = CurrentMoveState();
    const STATE last = LastMoveState();
    // Idle refills the cooldown, running drains it, and other states leave it alone. From 0.25
    // with steps of 0.1 it goes to 0.15, 0.05 and then -0.05, where it stops, so it can end
    // slightly below zero.
    if (current == STATE::MAIN_ROLE_ANI_STATE_IDLE) {
        fColdDownTimeWhenIDLE2Run = kIdle2RunColdTimeLen;
    } else if (current == STATE::MAIN_ROLE_ANI_STATE_RUN && fColdDownTimeWhenIDLE2Run > 0.0f) {
        fColdDownTimeWhenIDLE2Run -= ClientApp::TimeDltByTimeScall();
    }
    AimTargetPick::FireGate gate;
    gate.current = current;
    gate.last = last;
    gate.fIdleCold = fColdDownTimeWhenIDLE2Run;
    gate.now = Now();
    gate.fShootNotBefore = ShootTimeNotLessThanThis;
    // Without a lock the gate keeps its own default for the lock's z.
    if (const EnemyRoleBase* lock = LockEnemyForAutoAim.Get()) {
        gate.fLockCenterZ = lock->MyWorldCenterPos().z;
    }
    gate.fMyCenterZ = MyWorldCenterPos().z;
    gate.bContinuous = bAutoContinousShootMode;
    // Firing needs two agreements: the gate's, and then no objection from the vote on the state
    // just left. An objection moves ShootTimeNotLessThanThis ahead, which the gate reads on the
    // next call. Each call ends in exactly one StartShoot, so the gun is also told every frame
    // when it must not fire.
    if (AimTargetPick::MayFire(gate)) {
        if (!ShootRangeAttackColdVote(static_cast<int>(last))) {
            StartShoot(true);
            return;
        }
        // Out of a move that held the gun: it waits a little after the cross-fade has ended.
        SetNearAttack2RangedCold();
    }
    StartShoot(false);
}

// ---- Sector display
// --------------------------------------------------------------------------------------------

void RoleBodyShellMain::OnInitAimRangeRenderer() {
    // Either child may be absent; its handles then stay null and the refresh passes over that
    // part.
    const engine::Transform* outer = transform()->Find(cStrAimLongName);
    const engine::Transform* inner = transform()->Find(cStrAimShortName);
    kLongerMeshAim = outer ? outer->gameObject() : nullptr;
    kShorterMeshAim = inner ? inner->gameObject() : nullptr;
    kCurrentMesh_Longer = outer ? outer->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    kCurrentMesh_Shorter = inner ? inner->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (engine::Renderer* renderer = kCurrentMesh_Longer.Get()) {
        // Kept so that the refresh can put the normal look back once a lock has ended.
        initMaterial = renderer->SharedMaterial();
    }
    // Matched to the switch before the first refresh, so the first update doesn't take the
    // starting value for a change and rebuild the meshes again.
    bLastRenderAimRange = bRenderAimRange;
    _refreshCurrentAimRangeMesh(false);
}

void RoleBodyShellMain::_refreshCurrentAimRangeMesh(bool _bAimLocking) {
    engine::GameObject* outer = kLongerMeshAim.Get();
    engine::GameObject* inner = kShorterMeshAim.Get();
    for (engine::GameObject* part : {outer, inner}) {
        if (part) {
            part->SetActive(bRenderAimRange);
        }
    }
    if (!bRenderAimRange) {
        return;
    }
    // The sector stores half the angle and the mesh takes the whole, cut to an integer: a half of
    // 22.75 gives 45.5, drawn as 45.
    const int angle = static_cast<int>(2.0f * fEureAngleHalfOfXZ);
    const float z = fZDltForAimCheckAdd2PlayerPostion;
    if (outer) {
        // The inner sector is placed 0.01 above the outer one, so the two surfaces don't share a
        // plane and flicker where they overlap.
        outer->transform()->SetLocalPosition({0.0f, 0.2f, z});
    }
    if (inner) {
        inner->transform()->SetLocalPosition({0.0f, 0.21f, z});
    }
    if (engine::Renderer* renderer = kCurrentMesh_Longer.Get()) {
        renderer->SetRuntimeMesh(
            GizmosTools::SemicircleMesh(fRLongForAutoAim_2, angle, engine::math::kUp, z, 1));
        // An unset material leaves the present one in place. Only the outer sector changes its
        // look on a lock.
        if (std::shared_ptr<engine::Material> look = _bAimLocking ? lockingMaterial : initMaterial) {
            renderer->SetSharedMaterial(std::move(look));
        }
    }
    if (engine::Renderer* renderer = kCurrentMesh_Shorter.Get()) {
        renderer->SetRuntimeMesh(
            GizmosTools::SemicircleMesh(fRShortForAutoAim_2, angle, engine::math::kUp, z, 1));
    }
}

// The meshes are rebuilt only when the lock state or the display switch changes, not every frame.
// While the display is off the lock isn't followed; the first check after it returns catches up.
void RoleBodyShellMain::OnUpdateRenderAimRange() {
    if (bRenderAimRange) {
        blocking = LockEnemyForAutoAim.Get() != nullptr;
        if (blocking != bLastLocking) {
            bLastLocking = blocking;
            _refreshCurrentAimRangeMesh(blocking);
        }
    }
    if (bRenderAimRange != bLastRenderAimRange) {
        bLastRenderAimRange = bRenderAimRange;
        _refreshCurrentAimRangeMesh(blocking);
    }
}
