// The character's movement actions over the terrain: the step-off and big jumps, the slides, the trap
// hurt, the climb and its pull-ups, the wall run and its push-off, and the catch-floor rescue; each moves
// the body with position curves and timed forward boosts and switches the body kinematic while a curve
// carries it.
#include "core/app/GameSceneManager.h"
#include "core/data/TuningValues.h"
#include "core/foundation/motion/PostionDltControler.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <cmath>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

constexpr float kJumpCurveLife = 999.0f;            // a jump's curve lives until the landing removes it
constexpr float kStepEmptyFailSafeDelay = 998.93f;  // ends a step-off jump whose landing never came
constexpr float kBigJumpFailSafeDelay = 998.9f;     // and a big jump
constexpr float kBigJumpLandingGate = 0.75f;        // no landing this long after a big jump starts
constexpr float kNextWallGate = 0.075f;             // no side wall this long after leaving one
constexpr float kStartPointBack = 0.1f;             // a climb or wall run starts this far short of it

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

void KillFailSafe(std::optional<engine::Sequence>& _kFailSafe) {
    if (_kFailSafe) {
        _kFailSafe->Kill();
        _kFailSafe.reset();
    }
}

}  // namespace

// ---- Shared pieces -------------------------------------------------------------------------------------

std::int32_t RoleBodyShellMain::AddYPostionCurve(float _fA, float _fB, float _fC, float _fLife) {
    auto curve = PostionDltControlerAXXBXC::Generate_PostionDltControlerAXXBXC(
        _fA, _fB, _fC, engine::Time::FixedTime(), _fLife);
    PostionChargerManager.AllY.push_back(curve);
    return curve->SID();
}

std::int32_t RoleBodyShellMain::AddXPostionCurve(float _fA, float _fB, float _fC, float _fLife) {
    auto curve = PostionDltControlerAXXBXC::Generate_PostionDltControlerAXXBXC(
        _fA, _fB, _fC, engine::Time::FixedTime(), _fLife);
    PostionChargerManager.AllX.push_back(curve);
    return curve->SID();
}

RoleSpeedControlerBase::SpeedUpSubUnit RoleBodyShellMain::AddForwardBoost(float _fPer, float _fDuration) {
    RoleSpeedControlerBase::SpeedUpSubUnit unit =
        RoleSpeedControlerBase::cSpeedUpSubUnit::Generate_cSpeedUpSubUnit(_fPer, _fDuration,
                                                                          engine::Time::FixedTime());
    if (RoleSpeedControlerBase* z = SpeedControlerZ()) {
        z->AddSingleUnitOfSpeedUpSub(unit);
    }
    return unit;
}

void RoleBodyShellMain::TakeForwardBoostOff(RoleSpeedControlerBase::SpeedUpSubUnit& _kUnit) {
    if (!_kUnit) {
        return;
    }
    if (RoleSpeedControlerBase* z = SpeedControlerZ()) {
        z->DelSingleUnitOfSpeedUpSub(_kUnit->GetMySID());
    }
    _kUnit.reset();
}

void RoleBodyShellMain::SetKinematic(bool _bYes) {
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->SetRigbodyIsK(_bYes);
    }
}

void RoleBodyShellMain::FadeToState(STATE _kState) {
    AnimatorHelperMainPlayer* states = MyAnimatorHelperMain();
    if (!states) {
        return;
    }
    const float offset = AnimatorHelperMainPlayer::cfStateFadeOffSet;
    const float duration = AnimatorHelperMainPlayer::cfStateFadeDuration;
    switch (_kState) {
        case STATE::MAIN_ROLE_ANI_STATE_JUMP:
            states->CrossFade2JUMP(offset, duration);
            break;
        case STATE::MAIN_ROLE_ANI_STATE_FALL:
            states->CrossFade2Fall(offset, duration);
            break;
        case STATE::MAIN_ROLE_ANI_STATE_CLIMB:
            states->CrossFade2CLIMB(offset, duration);
            break;
        case STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE:
            states->CrossFade2BELOWSLIDE(offset, duration);
            break;
        case STATE::MAIN_ROLE_ANI_STATE_UPSLIDE:
            states->CrossFade2UPSLIDE(offset, duration);
            break;
        default:
            break;
    }
}

bool RoleBodyShellMain::RunMayGoOn() const {
    return !bCallDeathAlready && fCurrentHP > 0.0f && !bEnteredFinsiedChapter && RunStarted &&
           !bPlayerStopped_;
}

void RoleBodyShellMain::OpenForwardIfRunGoesOn() {
    if (RunMayGoOn()) {
        OpenCloseZSpeeder(true, true, -1.0f, -1.0f);
    }
}

// ---- Jumps ----------------------------------------------------------------------------------------------

void RoleBodyShellMain::TriggerStepEmptyJump() {
    const PublicConst& tuning = TuningValues();
    TakeForwardBoostOff(kCurrentStepJumpSpeedAddUnit);
    KillFailSafe(kStepEmptyRigbodyIsKDelayClose);
    fCheckOnGroundTime = Now() + tuning.cf_StepEmptyJumpTimeLen * 0.5f;
    SetKinematic(true);
    iCurrentStepEmptyYPostionChangerHSID = AddYPostionCurve(
        tuning.cfA_StepEmptyJump, tuning.cfB_StepEmptyJump, tuning.cfC_StepEmptyJump, kJumpCurveLife);
    PostionChargerManager.PauseResumeAllY(false);
    kStepEmptyRigbodyIsKDelayClose =
        UT_Helper::SequenceSingleOP([this] { ClearStepEmptyInfo(true); }, kStepEmptyFailSafeDelay, this);
    FadeToState(STATE::MAIN_ROLE_ANI_STATE_JUMP);
    kCurrentStepJumpSpeedAddUnit =
        AddForwardBoost(tuning.cf_EmptyJumpZSpeedAdd, 2.0f * tuning.cf_StepEmptyJumpTimeLen);
}

void RoleBodyShellMain::TriggerBigJump() {
    ClearNearAttackInfo();
    KillFailSafe(kBigJumpDelayClose);
    fBighJumpCheckOnGroundTime = Now() + kBigJumpLandingGate;
    SetKinematic(true);
    iBigJumpYPostionChangerHSID = AddYPostionCurve(PublicConst::cfA_BigJump, PublicConst::cfB_BigJump,
                                                   PublicConst::cfC_BigJump, kJumpCurveLife);
    PostionChargerManager.PauseResumeAllY(false);
    kBigJumpDelayClose =
        UT_Helper::SequenceSingleOP([this] { ClearBigJumpInfo(true); }, kBigJumpFailSafeDelay, this);
    FadeToState(STATE::MAIN_ROLE_ANI_STATE_JUMP);
}

void RoleBodyShellMain::ClearStepEmptyInfo(bool _bResetRigbodyIsK) {
    TakeForwardBoostOff(kCurrentStepJumpSpeedAddUnit);
    EndJump(kStepEmptyRigbodyIsKDelayClose, iCurrentStepEmptyYPostionChangerHSID, fCheckOnGroundTime,
            _bResetRigbodyIsK);
}

void RoleBodyShellMain::ClearBigJumpInfo(bool _bResetRigbodyIsK) {
    EndJump(kBigJumpDelayClose, iBigJumpYPostionChangerHSID, fBighJumpCheckOnGroundTime, _bResetRigbodyIsK);
}

void RoleBodyShellMain::EndJump(std::optional<engine::Sequence>& _kFailSafe, std::int32_t& _iCurve,
                                float& _fLandingGate, bool _bResetRigbodyIsK) {
    if (!_kFailSafe) {
        return;
    }
    KillFailSafe(_kFailSafe);
    if (_bResetRigbodyIsK) {
        SetKinematic(false);
    }
    PostionChargerManager.RemoveSingleY(_iCurve);
    _iCurve = 0;
    _fLandingGate = -1.0f;
}

// ---- Slides and traps -------------------------------------------------------------------------------------

void RoleBodyShellMain::TriggerDownSlider() {
    if (SlideGapPassed(fLastTimeTriggerDownSlider, fMinPauseBetweenBelowSlider)) {
        ClearNearAttackInfo();
        FadeToState(STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE);
    }
}

void RoleBodyShellMain::TriggerUpSlider() {
    if (SlideGapPassed(fLastTimeTriggerUpSlider, fMinPauseBetweenUpSlider)) {
        ClearNearAttackInfo();
        FadeToState(STATE::MAIN_ROLE_ANI_STATE_UPSLIDE);
    }
}

bool RoleBodyShellMain::SlideGapPassed(float& _fLastTime, float _fMinPause) {
    const float now = Now();
    // -1 is "never", whatever the clock reads.
    if (_fLastTime >= 0.0f && now - _fLastTime < _fMinPause) {
        return false;
    }
    _fLastTime = now;
    return true;
}

void RoleBodyShellMain::TriggerTrapHurt() {
    if (InInvincibleStatus()) {
        return;
    }
    TakeHurtCommon(std::fabs(fTrapHurtPer * fMaxHP));
}

// ---- Climb ------------------------------------------------------------------------------------------------

void RoleBodyShellMain::SetClimbWall(bool _bYes, const engine::Vec3& _vStart) {
    if (_bYes) {
        InClimbing_ = true;
        transform()->SetPosition(_vStart);
        SetKinematic(true);
        OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
        XSpeederValidLeft = XSpeederValidRight = false;
        return;
    }
    InClimbing_ = false;
    // A climb begun on the ground that ends before its delay leaves the ground now, not later while
    // the character may already run on the top.
    if (kClimbLeaveGroundDelay_.IsActive()) {
        kClimbLeaveGroundDelay_.Kill();
        OnGround_ = false;
    }
    SetKinematic(false);
    OpenForwardIfRunGoesOn();
    XSpeederValidLeft = XSpeederValidRight = true;
}

void RoleBodyShellMain::AE_OnClimbWallMove(int /*_iUnused*/) {
    if (!InClimbing_) {
        return;
    }
    const PublicConst& tuning = TuningValues();
    AddYPostionCurve(tuning.cfA_ClimbMoveJump, tuning.cfB_ClimbMoveJump, tuning.cfC_ClimbMoveJump,
                     tuning.cf_ClimbMoveTimeLen);
}

bool RoleBodyShellMain::GetClimbWallWalkingStartPoint(const engine::Vec3& _vSrc, engine::Vec3& _vStart,
                                                      float _fLength) {
    engine::Vec3 hit;
    if (!UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(
            _vSrc, {0.0f, 0.0f, 1.0f}, PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerClimb, hit,
            _fLength)) {
        return false;
    }
    _vStart = hit + engine::Vec3{0.0f, 0.0f, -kStartPointBack};
    return true;
}

// ---- Wall run ---------------------------------------------------------------------------------------------

bool RoleBodyShellMain::GetInWallWalkingStartPoint(const engine::Vec3& _vSrc, const engine::Vec3& _vDir,
                                                   engine::Vec3& _vStart, float _fLength) {
    engine::Vec3 hit;
    if (!UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(
            _vSrc, _vDir, PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerWalkingWall, hit,
            _fLength)) {
        return false;
    }
    _vStart = hit - _vDir * kStartPointBack;
    return true;
}

void RoleBodyShellMain::SetWalkIntoWall(bool _bEnter, bool _bLeft, const engine::Vec3& _vStart) {
    if (_bEnter) {
        RemoveLeaveWallUpPostionCharger(true);
        InWallWalkingLeft_ = _bLeft;
        transform()->SetPosition(_vStart);
        InWallWalking_ = true;
        SetKinematic(true);
        XSpeederValidLeft = !_bLeft;
        XSpeederValidRight = _bLeft;
        return;
    }
    const PublicConst& tuning = TuningValues();
    TakeForwardBoostOff(kCurrentLeaveWallJumpSpeedAddUnit);
    InWallWalking_ = false;
    const float now = Now();
    fNextTimeEnterWalkIntoWallTime = now + kNextWallGate;
    SetKinematic(true);
    iLeaveWallUpPostionCharger =
        AddYPostionCurve(tuning.cfA_LeaveWalkInWalJump, tuning.cfB_LeaveWalkInWalJump,
                         tuning.cfC_LeaveWalkInWalJump, kJumpCurveLife);
    kCurrentLeaveWallJumpSpeedAddUnit =
        AddForwardBoost(tuning.cf_LeaveWallJumpZSpeedAdd, 2.0f * tuning.cf_LeaveWalkInWalJumpTimeLen);
    fCheckLeaveWall2GroundTimeStart = now + tuning.cf_LeaveWalkInWalJumpTimeLen * 0.5f;
    // Pushed away from the wall: to the right off a left wall, to the left off a right one.
    const float away = _bLeft ? 1.0f : -1.0f;
    AddXPostionCurve(away * PublicConst::cfA_LeaveWalkInWalJumpX, away * PublicConst::cfB_LeaveWalkInWalJumpX,
                     away * PublicConst::cfC_LeaveWalkInWalJumpX, PublicConst::cf_LeaveWalkInWalJumpTimeLenX);
    XSpeederValidLeft = XSpeederValidRight = false;
    UT_Helper::SequenceSingleOP([this] { XSpeederValidLeft = XSpeederValidRight = true; },
                                PublicConst::cf_LeaveWalkInWalJumpTimeLenX, this);
}

void RoleBodyShellMain::RemoveLeaveWallUpPostionCharger(bool _bResetRigbodyIsK) {
    TakeForwardBoostOff(kCurrentLeaveWallJumpSpeedAddUnit);
    if (iLeaveWallUpPostionCharger == 0) {
        return;
    }
    PostionChargerManager.RemoveSingleY(iLeaveWallUpPostionCharger);
    iLeaveWallUpPostionCharger = 0;
    if (_bResetRigbodyIsK) {
        SetKinematic(false);
    }
}

// ---- Rescue
// -------------------------------------------------------------------------------------------------

void RoleBodyShellMain::TriggerBelowGroundReborn() {
    PostionChargerManager.ClearAllY();
    OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
    if (const GameSceneManager* scenes = GameSceneManager::kInstance) {
        transform()->SetPosition(scenes->FindNeanestRebornPoint(CurrentPos()));
    }
    UT_Helper::SequenceSingleOP([this] { OpenForwardIfRunGoesOn(); }, kReopenForwardAfterRebornDelay, this);
    SetKinematic(false);
}
