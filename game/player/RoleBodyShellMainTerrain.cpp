// The character's checker step (the rays on the level's "Checker" colliders that start its moves), the
// ray lengths, and the frame steps of the terrain: the joystick's sideways speed, the out-of-world rescue
// and the speed zones on "SChecker".
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/TuningValues.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/InputControlerMain.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;
using WALL_KIND = PublicConst::MAIN_ROLE_RUN_IN_WALL_KIND;

const engine::Vec3 kForward{0.0f, 0.0f, 1.0f};
const engine::Vec3 kLeft{-1.0f, 0.0f, 0.0f};
const engine::Vec3 kRight{1.0f, 0.0f, 0.0f};
const engine::Vec3 kDown{0.0f, -1.0f, 0.0f};

constexpr float kGroundRayLift = 0.5f;    // the step-off ray starts this far above the feet
constexpr float kGroundRayLength = 1.2f;  // and reaches this far down
constexpr float kBigJumpRayLift = 0.2f;
constexpr float kLowRayLift = 0.15f;  // slide-up, trap and catch-floor rays
constexpr float kClimbRayLift = 0.1f;
constexpr float kSideWallRayShift = 0.05f;  // the side-wall ray starts this far to the other side
constexpr float kLandingRayLift = 0.05f;
constexpr float kZoneRayLift = 0.05f;
constexpr float kClimbTopRayLength = 0.5f;

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

float StepOf(float _fSpeed) {
    return std::fabs(_fSpeed) * engine::Time::FixedDeltaTime();
}

bool HitTag(const engine::Vec3& _vSrc, const engine::Vec3& _vDir, const char* _strTag, float _fLength) {
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(_vSrc, _vDir, PublicConst::cStrLayer_Checker,
                                                                 _strTag, _fLength);
}

bool RunningState(STATE _kState) {
    return _kState == STATE::MAIN_ROLE_ANI_STATE_RUN || _kState == STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE ||
           _kState == STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR ||
           _kState == STATE::MAIN_ROLE_ANI_STATE_UPSLIDE || _kState == STATE::MAIN_ROLE_ANI_STATE_SLASHROLL;
}

bool AirState(STATE _kState) {
    return _kState == STATE::MAIN_ROLE_ANI_STATE_FALL || _kState == STATE::MAIN_ROLE_ANI_STATE_JUMP;
}

}  // namespace

// ---- Ray lengths ----------------------------------------------------------------------------------------

float RoleBodyShellMain::GetBigJumpCheckDistance() const {
    return std::max(StepOf(LastZSpeed), fZCheckDistanceMinForBigJump);
}

float RoleBodyShellMain::GetDownCheckDistance() const {
    return std::max(StepOf(LastZSpeed), fZCheckDistanceMinDownSlider);
}

float RoleBodyShellMain::GetUpCheckDistance() const {
    return std::max(StepOf(LastZSpeed), fZCheckDistanceMinUpSlider);
}

float RoleBodyShellMain::GetTrapCheckDistanceZ() const {
    return std::max(StepOf(LastZSpeed), fZCheckDistanceMinTrap);
}

float RoleBodyShellMain::GetTrapCheckDistanceX() const {
    return std::max(StepOf(LastXSpeed), fXCheckDistanceMinTrap);
}

float RoleBodyShellMain::GetCheckClimbDistance() const {
    return std::max(2.0f * StepOf(LastZSpeed), fMinCimbDistanceForCheck);
}

float RoleBodyShellMain::GetCurrentCheckWalkInWallXDistanceWhenNotInWall() const {
    return std::max(2.0f * StepOf(LastXSpeed), fMinWalkInWallCheckDistance);
}

float RoleBodyShellMain::GetGroundCheckDistanceByLastSpeed() const {
    return std::max(2.0f * StepOf(LastYSpeed), fMinOn2GroundChecker);
}

float RoleBodyShellMain::TimeTriggerCheckerCheckBaseDistance() const {
    return fTimeTriggerCheckerCheckBaseDistance * ClientApp::CurrentGameTimeScale();
}

// ---- The checker step -------------------------------------------------------------------------------------

STATE RoleBodyShellMain::CurrentMoveState() const {
    const AnimatorHelperMainPlayer* states = MyAnimatorHelperMain();
    return states ? states->MyCurrentMRAS : STATE::MAIN_ROLE_ANI_STATE_INVALID;
}

void RoleBodyShellMain::ChargeMyMoveCoreAction() {
    const STATE state = CurrentMoveState();
    if (RunningState(state) && OnGround_) {
        ChargeGroundChecks();
        ChargeTrapCheck();
    } else if (AirState(state)) {
        ChargeAirChecks();
    }
    ChargeWallCheck();
    ChargeClimbCheck();
    ChargeLandingCheck();
}

void RoleBodyShellMain::ChargeGroundChecks() {
    const engine::Vec3 p = CurrentPos();
    if (!HitTag(p + engine::Vec3{0.0f, kGroundRayLift, 0.0f}, kDown, PublicConst::cStrTag_CheckerGround,
                kGroundRayLength)) {
        OnGround_ = false;
        TriggerStepEmptyJump();
        return;
    }
    if (HitTag(p + engine::Vec3{0.0f, kBigJumpRayLift, 0.0f}, kForward, PublicConst::cStrTag_CheckerBigJump,
               GetBigJumpCheckDistance())) {
        OnGround_ = false;
        TriggerBigJump();
        return;
    }
    const engine::Collider* body = MyCollider();
    const float halfHeight = body ? body->GetBounds().extents.y : 0.0f;
    if (HitTag(p + engine::Vec3{0.0f, halfHeight, 0.0f}, kForward, PublicConst::cStrTag_CheckerDownSlider,
               GetDownCheckDistance())) {
        TriggerDownSlider();
        return;
    }
    if (HitTag(p + engine::Vec3{0.0f, kLowRayLift, 0.0f}, kForward, PublicConst::cStrTag_CheckerUpSlider,
               GetUpCheckDistance())) {
        TriggerUpSlider();
        return;
    }
    engine::Vec3 start;
    if (!InClimbing_ && GetClimbWallWalkingStartPoint(p + engine::Vec3{0.0f, kClimbRayLift, 0.0f}, start,
                                                      GetCheckClimbDistance())) {
        SetClimbWall(true, start);
        FadeToState(STATE::MAIN_ROLE_ANI_STATE_CLIMB);
        if (OnGround_) {
            kClimbLeaveGroundDelay_.Kill();
            kClimbLeaveGroundDelay_ = UT_Helper::SequenceSingleOP(
                [this] { OnGround_ = false; }, fSetNotNoGroundTimeDelayAfterEnterClimtFromGround, this);
        }
    }
}

void RoleBodyShellMain::ChargeTrapCheck() {
    // Invincibility (after a hurt, in some states, in fever time) keeps traps off.
    if (!OnGround_ || InInvincibleStatus()) {
        return;
    }
    const engine::Vec3 from = CurrentPos() + engine::Vec3{0.0f, kLowRayLift, 0.0f};
    const float sideways = GetTrapCheckDistanceX();
    if (HitTag(from, kForward, PublicConst::cStrTag_CheckerTrap, GetTrapCheckDistanceZ()) ||
        HitTag(from, kLeft, PublicConst::cStrTag_CheckerTrap, sideways) ||
        HitTag(from, kRight, PublicConst::cStrTag_CheckerTrap, sideways)) {
        TriggerTrapHurt();
    }
}

void RoleBodyShellMain::ChargeAirChecks() {
    if (InWallWalking_) {
        return;
    }
    const engine::Vec3 p = CurrentPos();
    if (!InClimbing_) {
        engine::Vec3 start;
        if (Now() > fNextTimeEnterWalkIntoWallTime) {
            const float length = GetCurrentCheckWalkInWallXDistanceWhenNotInWall();
            if (LastXSpeed < 0.0f &&
                GetInWallWalkingStartPoint(p + engine::Vec3{kSideWallRayShift, 0.0f, 0.0f}, kLeft, start,
                                           length)) {
                SetWalkIntoWall(true, true, start);
            }
            if (LastXSpeed > 0.0f && !InWallWalking_ &&
                GetInWallWalkingStartPoint(p + engine::Vec3{-kSideWallRayShift, 0.0f, 0.0f}, kRight, start,
                                           length)) {
                SetWalkIntoWall(true, false, start);
            }
        }
        if (InWallWalking_) {
            if (MainRoleSpeedControlerX* x = MySpeedControlerX()) {
                x->OpenSelfX(false, InWallWalkingLeft_, -1.0f, -1.0f);
            }
            ClearStepEmptyInfo(false);
            if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
                states->CrossFade2RunInWall(InWallWalkingLeft_
                                                ? WALL_KIND::MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT
                                                : WALL_KIND::MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT,
                                            AnimatorHelperMainPlayer::cfStateFadeOffSet,
                                            AnimatorHelperMainPlayer::cfStateFadeDuration);
            }
            return;
        }
        if (GetClimbWallWalkingStartPoint(p + engine::Vec3{0.0f, kClimbRayLift, 0.0f}, start,
                                          GetCheckClimbDistance())) {
            RemoveLeaveWallUpPostionCharger(true);
            SetClimbWall(true, start);
            ClearStepEmptyInfo(false);
            FadeToState(STATE::MAIN_ROLE_ANI_STATE_CLIMB);
        }
    }
    if (!InWallWalking_ && !InClimbing_ &&
        HitTag(p + engine::Vec3{0.0f, kLowRayLift, 0.0f}, kDown, PublicConst::cStrTag_CheckerFallBelow,
               GetFallBellowCheckDistance())) {
        TriggerBelowGroundReborn();
    }
}

void RoleBodyShellMain::ChargeWallCheck() {
    if (!InWallWalking_) {
        return;
    }
    const engine::Vec3 p = CurrentPos();
    if (!HitTag(p, InWallWalkingLeft_ ? kLeft : kRight, PublicConst::cStrTag_CheckerWalkingWall,
                GetCurrentCheckWalkInWallXDistanceWhenInWall())) {
        SetWalkIntoWall(false, InWallWalkingLeft_, p);
        FadeToState(STATE::MAIN_ROLE_ANI_STATE_FALL);
    }
}

void RoleBodyShellMain::ChargeClimbCheck() {
    if (!InClimbing_) {
        return;
    }
    const engine::Vec3 p = CurrentPos();
    if (!HitTag(p, kForward, PublicConst::cStrTag_CheckerClimb, kClimbTopRayLength)) {
        SetClimbWall(false, p);
        FadeToState(STATE::MAIN_ROLE_ANI_STATE_FALL);
        if (RolePhyHelper* phy = MyPhyHelperBase()) {
            phy->SetSpeed(fDownSpeedWhenClimbOver);
        }
    }
}

void RoleBodyShellMain::ChargeLandingCheck() {
    if (OnGround_) {
        return;
    }
    const float now = Now();
    if (now < fCheckOnGroundTime || LastYSpeed > 0.0f || now < fBighJumpCheckOnGroundTime ||
        now < fCheckLeaveWall2GroundTimeStart) {
        return;
    }
    engine::Vec3 hit;
    if (!UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(
            CurrentPos() + engine::Vec3{0.0f, kLandingRayLift, 0.0f}, kDown, PublicConst::cStrLayer_Checker,
            PublicConst::cStrTag_CheckerGround, hit, GetGroundCheckDistanceByLastSpeed())) {
        return;
    }
    OnGround_ = true;
    RemoveLeaveWallUpPostionCharger(true);
    ClearStepEmptyInfo(true);
    ClearBigJumpInfo(true);
    transform()->SetPosition(hit);
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->CrossFade2Run(PublicConst::MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f,
                              AnimatorHelperMainPlayer::cfRunFadeDuration);
    }
}

// ---- Frame steps
// ----------------------------------------------------------------------------------------------

bool RoleBodyShellMain::UseSpeedDynamicalControlForXJoy() const {
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (save && save->LoadFinished() && save->MyGameSaveData()) {
        return save->MyGameSaveData()->bJoyUseDynamicalSpeedRule;
    }
    return PublicConst::kInstance && PublicConst::kInstance->bJoyUseDynamicalSpeedRule;
}

float RoleBodyShellMain::CurrentJoyXDirSpeed() const {
    const MainRoleSpeedControlerX* controler = MySpeedControlerX();
    const float preset = controler ? controler->fSpeedPreSet : 0.0f;
    const InputControlerMain* joystick = MyJoyStickControler();
    if (!joystick || !UseSpeedDynamicalControlForXJoy()) {
        return preset;
    }
    const float x = std::fabs(joystick->GetXInput());
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (save && save->LoadFinished() && save->MyGameSaveData()) {
        const cGameSaveData& data = *save->MyGameSaveData();
        return data.fJoySpeedControler_A * x * x + data.fJoySpeedControler_B * x + data.fJoySpeedControler_C;
    }
    if (const PublicConst* tuning = PublicConst::kInstance) {
        return tuning->fJoySpeedControler_A * x * x + tuning->fJoySpeedControler_B * x +
               tuning->fJoySpeedControler_C;
    }
    return preset;
}

void RoleBodyShellMain::OnLoopChangeCurrentXMovementJoySpeed() {
    if (MainRoleSpeedControlerX* x = MySpeedControlerX()) {
        x->fSpeedPreSet = CurrentJoyXDirSpeed();
    }
}

void RoleBodyShellMain::OnLoopCheckDropTooLowOrTooHigh() {
    const float now = Now();
    if (now - fLastTimeCheckFallTooLow < kCheckFallTooLowInterval) {
        return;
    }
    fLastTimeCheckFallTooLow = now;
    if (CurrentMoveState() != STATE::MAIN_ROLE_ANI_STATE_FALL) {
        return;
    }
    const float y = MyLogicPostion().y;
    if (std::fabs(y) <= TuningValues().fYOfTheBiggestOfTheWorld) {
        return;
    }
    if (y > 0.0f) {
        engine::Log::Error("{}", kRiseTooHighText);
    }
    engine::Log::Error("{}", kOutOfWorldText);
    TriggerBelowGroundReborn();
}

void RoleBodyShellMain::OnLoopCheckTimeScaleCheckerTrigger() {
    ClientApp* app = ClientApp::kInstance;
    if (!app || app->InBulletTime()) {
        return;
    }
    if (iAddByTimeAddjustmentSID != 0 && !app->FindTimeScallPublic(iAddByTimeAddjustmentSID)) {
        iAddByTimeAddjustmentSID = 0;
    }
    if (iSubByTimeAddjustmentSID != 0 && !app->FindTimeScallPublic(iSubByTimeAddjustmentSID)) {
        iSubByTimeAddjustmentSID = 0;
    }
    const engine::Vec3 from = CurrentPos() + engine::Vec3{0.0f, kZoneRayLift, 0.0f};
    const float length = TimeTriggerCheckerCheckBaseDistance();
    if (iAddByTimeAddjustmentSID == 0 && UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
                                             from, kForward, PublicConst::cStrLayer_SChecker,
                                             PublicConst::cStrTag_SCheckerTimeScaleAddBy, length)) {
        iAddByTimeAddjustmentSID =
            app->AddTimeScale<cSystemTimeScaleByUnit>(CheckerTimeScaleAddBy(), DurationForTimeScaleAddBy());
        return;
    }
    if (iSubByTimeAddjustmentSID == 0 && UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(
                                             from, kForward, PublicConst::cStrLayer_SChecker,
                                             PublicConst::cStrTag_SCheckerTimeScaleSubBy, length)) {
        iSubByTimeAddjustmentSID =
            app->AddTimeScale<cSystemTimeScaleByUnit>(CheckerTimeScaleSubBy(), DurationForTimeScaleSubBy());
    }
}
