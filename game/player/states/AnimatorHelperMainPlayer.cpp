/*
 * Translates between state values and controller state names, and starts cross-fades by value.
 * InitMyAllStateBehaviourScripts fills two tables from the state scripts; the CrossFade2 family
 * then looks up the name there and hands it to the base helper, so a fade asked for before the
 * tables are built has no name to go to. States with a blend parameter of their own set it first
 * and fade second.
 */
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/MainPlayerStateBehaivorBase.h"

namespace {
using MRAS = PublicConst::MAIN_ROLE_ANI_STATE;
// GetNameByMRAS returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

void AnimatorHelperMainPlayer::Awake() {
    AnimatorHelper::Awake();
    kMyShellMain_ = GetComponent<RoleBodyShellMain>();
}

RoleBodyShellMain* AnimatorHelperMainPlayer::kMainPlayerShell() const {
    return kMyShellMain_.Get();
}

void AnimatorHelperMainPlayer::InitMyAllStateBehaviourScripts() {
    // The base must file its scripts first, because the loop below checks each script against that
    // map. The tables are cleared before the animator test, so without an animator both end up
    // empty instead of keeping old entries.
    AnimatorHelper::InitMyAllStateBehaviourScripts();
    MyCurrentMRAS = MRAS::MAIN_ROLE_ANI_STATE_IDLE;
    MyLastMRAS = MRAS::MAIN_ROLE_ANI_STATE_IDLE;
    kStateEnum2Name_.clear();
    kStateName2Enum_.clear();
    const engine::Animator* animator = MyAnimator();
    if (!animator) {
        return;
    }
    // In the controller's order, so that the first state of a value names it.
    const auto& filed = MyAllStateBehaviourScripts();
    for (MainPlayerStateBehaivorBase* script : animator->GetBehaviours<MainPlayerStateBehaivorBase>()) {
        // A script counts only if it is the one the base filed under its name; nameless scripts
        // and those whose name went to another script are left out of both tables.
        auto it = filed.find(script->kMyStateName);
        if (script->kMyStateName.empty() || it == filed.end() || it->second != script) {
            continue;
        }
        // An existing key is kept by emplace. If scripts named A and B both claim CLIMB, in that
        // order, CLIMB names A while A and B both map to CLIMB, so going from B to its value and
        // back gives A.
        kStateEnum2Name_.emplace(script->kMyState, script->kMyStateName);
        kStateName2Enum_.emplace(script->kMyStateName, script->kMyState);
    }
}

MRAS AnimatorHelperMainPlayer::GetMRASByName(std::string_view _kName) const {
    auto it = kStateName2Enum_.find(_kName);
    return _kName.empty() || it == kStateName2Enum_.end() ? MRAS::MAIN_ROLE_ANI_STATE_INVALID : it->second;
}

// The reference can point into the table, so it must not be kept across another
// InitMyAllStateBehaviourScripts, which clears it.
const std::string& AnimatorHelperMainPlayer::GetNameByMRAS(MRAS _kState) const {
    auto it = kStateEnum2Name_.find(_kState);
    return _kState == MRAS::MAIN_ROLE_ANI_STATE_INVALID || it == kStateEnum2Name_.end() ? kNoName
                                                                                        : it->second;
}

// This sets a starting value: while the run state plays, MainPlayerStateBH_RUN eases the same
// parameter on each update.
void AnimatorHelperMainPlayer::SetRunBlendVal(MAIN_ROLE_RUN_KIND _kKind) {
    float value = 0.0f;
    switch (_kKind) {
        case MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_LEFT:
            value = PublicConst::cfParemeterInAnimator_fRunBlend_L;
            break;
        case MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_MIDDLE:
            value = PublicConst::cfParemeterInAnimator_fRunBlend_M;
            break;
        case MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_RIGHT:
            value = PublicConst::cfParemeterInAnimator_fRunBlend_R;
            break;
    }
    SetAnimatorStateParemeter_f(PublicConst::cStrParemeterInAnimator_fRunBlend, value);
}

void AnimatorHelperMainPlayer::SetRunInWallBlendVal(MAIN_ROLE_RUN_IN_WALL_KIND _kKind) {
    // Any kind other than right counts as left. MainPlayerStateBH_RUNINWALL reads this parameter
    // back on entry to learn the wall's side.
    const bool right = _kKind == MAIN_ROLE_RUN_IN_WALL_KIND::MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT;
    SetAnimatorStateParemeter_f(PublicConst::cStrParemeterInAnimator_fRunInWallBlend,
                                right ? PublicConst::cfParemeterInAnimator_fRunInWallBlend_R
                                      : PublicConst::cfParemeterInAnimator_fRunInWallBlend_L);
}

void AnimatorHelperMainPlayer::SetSlashRollBlendVal(MAIN_ROLE_SLASHROLL_KIND _kKind) {
    const bool right = _kKind == MAIN_ROLE_SLASHROLL_KIND::MAIN_ROLE_SLASHROLL_KIND_RIGHT;
    SetAnimatorStateParemeter_f(PublicConst::cStrParemeterInAnimator_fSlashRoll,
                                right ? PublicConst::cfParemeterInAnimator_fSlashRoll_R
                                      : PublicConst::cfParemeterInAnimator_fSlashRoll_L);
}

void AnimatorHelperMainPlayer::ChangeNearAttackUpParemter2(float _fValue) {
    SetAnimatorStateParemeter_f(PublicConst::cStrParemeterfUpBlendTreeForNearAttack, _fValue);
}

void AnimatorHelperMainPlayer::ChangeNearAttackUpParemter2Default() {
    ChangeNearAttackUpParemter2(PublicConst::cStrParemeterfUpBlendTreeForNearAttack_Normal);
}

// A state missing from the table becomes the empty name, so ignoring such a request is left to
// CrossFade2DstState.
void AnimatorHelperMainPlayer::CrossFade2(MRAS _kState, float _fOffSet, float _fDuration) {
    CrossFade2DstState(GetNameByMRAS(_kState), _fOffSet, _fDuration, 0);
}

void AnimatorHelperMainPlayer::CrossFade2IDLE(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_IDLE, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2BELOWSLIDE(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_BELOWSLIDE, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2UPSLIDE(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_UPSLIDE, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2JUMP(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_JUMP, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2CLIMB(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_CLIMB, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2RUNATTNEAR(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2RUNATTFAR(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_RUNATTFAR, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2Fall(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_FALL, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2Death(float _fOffSet, float _fDuration) {
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_DEATH, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2Run(MAIN_ROLE_RUN_KIND _kKind, float _fOffSet, float _fDuration) {
    SetRunBlendVal(_kKind);
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_RUN, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2RunInWall(MAIN_ROLE_RUN_IN_WALL_KIND _kKind, float _fOffSet,
                                                   float _fDuration) {
    // The side has to be written before the fade, since the state's entry reads it; the other way
    // round it could see the side of the previous wall run.
    SetRunInWallBlendVal(_kKind);
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_RUNINWALL, _fOffSet, _fDuration);
}

void AnimatorHelperMainPlayer::CrossFade2SlashRoll(MAIN_ROLE_SLASHROLL_KIND _kKind, float _fOffSet,
                                                   float _fDuration) {
    SetSlashRollBlendVal(_kKind);
    CrossFade2(MRAS::MAIN_ROLE_ANI_STATE_SLASHROLL, _fOffSet, _fDuration);
}
