/*
 * Ties the enemy's animator to its game logic through two tables between state kinds and state
 * names, built from the scripts of the running controller. Update and the state scripts both call
 * RefreshStateTablesIfControllerChanged, which compares controller ids and rebuilds on a
 * difference; the cross-fades then look names up in those tables. The state scripts write
 * MyCurrentS and MyLastS, and MyCurrentS in turn decides whether AliveTime grows.
 */
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"

#include "core/app/ClientApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/EnemyRoleStateBehaviourBase.h"

#include <fmt/format.h>

namespace {
using KIND = PublicConst::ENEMY_STATE_TYPE;
using AC = PublicConst::ENEMY_ANIMATORCONTROLLER_TYPE;
// GetNameByPESN returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

void AnimatorHelperEnemyRoleBase::Awake() {
    AnimatorHelper::Awake();
    kMyEnemyRoleBaseShell = GetComponent<EnemyRoleBase>();
    engine::Messages::Register(this, "AE_ChangeMOVE_ANI",
                               [this](const engine::Message& m) { AE_ChangeMOVE_ANI(m.floatParameter); });
    // An index that is already set is kept; the search below serves an animator whose controller
    // has no index yet.
    if (CurrentRunIndex >= 0) {
        return;
    }
    const std::string current = CurrentUsingRuntimeAnimatorControllerName();
    for (std::size_t i = 0; i < kAllCouldUseAnimatorController.size() && !current.empty(); ++i) {
        const auto& entry = kAllCouldUseAnimatorController[i];
        // Entries are matched by controller type, and Invalid is ruled out first because two
        // unrecognised names would otherwise count as equal. If the running controller is of the
        // Near type and the first Near entry sits at position 2, CurrentRunIndex becomes 2; with
        // no match it stays negative.
        if (entry && ControllerTypeByName(entry->Name()) != AC::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid &&
            ControllerTypeByName(entry->Name()) == ControllerTypeByName(current)) {
            CurrentRunIndex = static_cast<int>(i);
            break;
        }
    }
}

void AnimatorHelperEnemyRoleBase::Update() {
    // The refresh goes first because a rebuild sets MyCurrentS to E_IDLE, and the alive-time count
    // reads that kind.
    RefreshStateTablesIfControllerChanged();
    OnLoopCaculateAliveTime(engine::Time::DeltaTime());
}

EnemyRoleBase* AnimatorHelperEnemyRoleBase::kEnemyRoleBaseShell() const {
    return kMyEnemyRoleBaseShell.Get();
}

void AnimatorHelperEnemyRoleBase::InitMyAllStateBehaviourScripts() {
    AnimatorHelper::InitMyAllStateBehaviourScripts();
    // A rebuild forgets the kinds of the previous controller.
    // EnemyRoleStateBehaviourBase::OnStateEnter therefore refreshes before it writes its own kind,
    // or this reset would wipe that out.
    MyCurrentS = KIND::ENEMY_STATE_TYPE_E_IDLE;
    MyLastS = KIND::ENEMY_STATE_TYPE_E_IDLE;
    kStateEnum2Name_.clear();
    kStateName2Enum_.clear();
    // Noted before the animator check, so tables left empty still count as built for this
    // controller and are not rebuilt each frame.
    iTablesControllerSID = CurrentUsingRuntimeAnimatorControllerSID();
    const engine::Animator* animator = MyAnimator();
    if (!animator) {
        return;
    }
    // In the controller's order: the first script of a kind or a name keeps it.
    for (EnemyRoleStateBehaviourBase* script : animator->GetBehaviours<EnemyRoleStateBehaviourBase>()) {
        if (script->kMyStateName.empty()) {
            continue;
        }
        // Several names may share a kind, but a kind leads back to one name: scripts "A1" and
        // "A2", both E_ATTACK, give E_ATTACK to "A1" in this table, while both names find E_ATTACK
        // in the other.
        kStateEnum2Name_.emplace(script->kMyState, script->kMyStateName);
        kStateName2Enum_.emplace(script->kMyStateName, script->kMyState);
    }
}

bool AnimatorHelperEnemyRoleBase::RefreshStateTablesIfControllerChanged() {
    if (CurrentUsingRuntimeAnimatorControllerSID() == iTablesControllerSID) {
        return false;
    }
    InitMyAllStateBehaviourScripts();
    return true;
}

KIND AnimatorHelperEnemyRoleBase::GetPESNByName(std::string_view _kName) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = kStateName2Enum_.find(_kName);
    return _kName.empty() || it == kStateName2Enum_.end() ? KIND::ENEMY_STATE_TYPE_E_IDLE_INVALID
                                                          : it->second;
}

const std::string& AnimatorHelperEnemyRoleBase::GetNameByPESN(KIND _kKind) const {
    auto it = kStateEnum2Name_.find(_kKind);
    return _kKind == KIND::ENEMY_STATE_TYPE_E_IDLE_INVALID || it == kStateEnum2Name_.end() ? kNoName
                                                                                           : it->second;
}

void AnimatorHelperEnemyRoleBase::Reset2NormalStatus() {
    // The controller is changed before the kinds are written, so a table rebuild during the change
    // cannot leave E_IDLE over E_HIDE. E_HIDE also keeps AliveTime from growing.
    ChangeRuntimeAnimatorController(static_cast<int>(AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime));
    AliveTime = 0.0f;
    SetAnimatorSrcSpeed(1.0f);
    MyCurrentS = KIND::ENEMY_STATE_TYPE_E_HIDE;
    MyLastS = KIND::ENEMY_STATE_TYPE_E_HIDE;
}

void AnimatorHelperEnemyRoleBase::CrossFade2(KIND _kKind, float _fOffSet, float _fDuration) {
    // Uses the tables as they stand and does not refresh them; an unknown kind passes on the empty
    // name.
    CrossFade2DstState(GetNameByPESN(_kKind), _fOffSet, _fDuration, 0);
}

void AnimatorHelperEnemyRoleBase::CrossFade2IDLE(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_IDLE, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::CrossFade2Move(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_MOVE, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::CrossFade2Attack(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_ATTACK, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::CrossFade2Death(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_DEATH, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::CrossFade2Hide(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_HIDE, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::CrossFade2Show(float _fOffSet, float _fDuration) {
    CrossFade2(KIND::ENEMY_STATE_TYPE_E_SHOW, _fOffSet, _fDuration);
}

void AnimatorHelperEnemyRoleBase::ChangeRunTimeAnimatorController2_ShowTime() {
    ChangeRuntimeAnimatorController(static_cast<int>(AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime));
}

void AnimatorHelperEnemyRoleBase::ChangeRunTimeAnimatorController2_Ranged() {
    ChangeRuntimeAnimatorController(static_cast<int>(AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged));
}

void AnimatorHelperEnemyRoleBase::ChangeRunTimeAnimatorController2_Near() {
    ChangeRuntimeAnimatorController(static_cast<int>(AC::ENEMY_ANIMATORCONTROLLER_TYPE_Near));
}

void AnimatorHelperEnemyRoleBase::ChangeRunTimeAnimatorController2_Angry() {
    ChangeRuntimeAnimatorController(static_cast<int>(AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry));
}

// Compares the whole name exactly, so a name that still carries a copy suffix yields Invalid;
// callers must pass it without one.
AC AnimatorHelperEnemyRoleBase::ControllerTypeByName(std::string_view _kName) {
    if (_kName == PublicConst::cStrENEMY_ANIMATORCONTROLLER_TYPE_ShowTime) {
        return AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime;
    }
    if (_kName == PublicConst::cStrENEMY_ANIMATORCONTROLLER_TYPE_Near) {
        return AC::ENEMY_ANIMATORCONTROLLER_TYPE_Near;
    }
    if (_kName == PublicConst::cStrENEMY_ANIMATORCONTROLLER_TYPE_Ranged) {
        return AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged;
    }
    if (_kName == PublicConst::cStrENEMY_ANIMATORCONTROLLER_TYPE_Angry) {
        return AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry;
    }
    return AC::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid;
}

AC AnimatorHelperEnemyRoleBase::GetCurrentRunTimeAnimatorControllerType() const {
    return ControllerTypeByName(CurrentUsingRuntimeAnimatorControllerName());
}

void AnimatorHelperEnemyRoleBase::AE_ChangeMOVE_ANI(float _fVal) {
    // Packs parameter and value into one string with "$" between them: 1.5 becomes "MOVE_ANI$1.5".
    AE_ChangeAPs_f(fmt::format("{}${}", cStrParemeter_MOVE_ANI, _fVal));
}

void AnimatorHelperEnemyRoleBase::OnLoopCaculateAliveTime(float _fDlt) {
    if (MyCurrentS == KIND::ENEMY_STATE_TYPE_E_DEATH || MyCurrentS == KIND::ENEMY_STATE_TYPE_E_HIDE) {
        return;
    }
    const bool bulletTime = ClientApp::kInstance && ClientApp::kInstance->InBulletTime();
    // With a bullet-time factor of 0.5, a step of 0.02 adds 0.01. Without a ClientApp instance the
    // step counts in full.
    AliveTime += bulletTime ? _fDlt * ClientApp::BulletTimeBaseDltBy() : _fDlt;
}
