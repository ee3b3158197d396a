// The character's reactions to the level flow: the map ready, a level section or the chapter finished,
// a power-up chosen, stop and resume, and the tuning panels' adjusters.
#include "core/app/GameSceneManager.h"
#include "core/app/ShellScreens.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"

// Moves the character between running and stopped as the level flow asks. Both finish handlers end
// bullet time and close the hurt part first. On the ground they act at once; in the air they push
// the rest into unprocessedEventQueue. bEnteredFinsiedLevelSoPause goes up when a section ends. It
// comes down either at once, when no level-up is due, or in OnSelectPowerUp, which also restarts
// the player. The tuning adjusters copy their event's values straight into the live fields.
void RoleBodyShellMain::OnMapResLoadFinished() {
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->SetRigbodyIsK(false);
        phy->SetGravityEnable(true);
    }
    if (const GameSceneManager* scenes = GameSceneManager::kInstance) {
        transform()->SetPosition(scenes->GetMainPlayerBornPostion());
    }
    // The loading screen closes after fDelayCloseLoadingUITimeLen, but MainPlayerReallyStarted is
    // set below without waiting for it.
    UT_Helper::SequenceSingleOP(
        [] {
            if (ShellScreens* screens = UpwardLink<ShellScreens>::Get()) {
                screens->CloseLoading();
            }
        },
        fDelayCloseLoadingUITimeLen, this);
    MainPlayerReallyStarted = true;
}

void RoleBodyShellMain::OnEnteredFinishedLevelSoPause(std::int32_t _iLevelIndex) {
    // A repeated section event is ignored while the flag is up, so the level-up check is not
    // queued twice.
    if (bEnteredFinsiedLevelSoPause) {
        return;
    }
    bEnteredFinsiedLevelSoPause = true;
    engine::Log::Info("收到完成了一小段关卡");
    ExitBulletTimeIfOn();
    SpecialLevelReturnBlood(_iLevelIndex);
    OnLevelPartEndedForHurtPart();
    // A section finished in the air is handled on landing.
    if (OnGround()) {
        CheckLevelUpAfterFinishedLevel();
    } else {
        unprocessedEventQueue.emplace_back([this] { CheckLevelUpAfterFinishedLevel(); });
    }
}

void RoleBodyShellMain::CheckLevelUpAfterFinishedLevel() {
    MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    // With a level-up due the flag stays up, since OnSelectPowerUp restarts the player only if it
    // finds it set. Without one the player was never stopped here, so lowering the flag is enough.
    if (growth && growth->level_up) {
        StopPlayer();
        growth->OnStartLevelUP();
    } else {
        bEnteredFinsiedLevelSoPause = false;
    }
}

void RoleBodyShellMain::OnChapterFinish() {
    // There is no ground check here: the player stops even in the air. Setting the flag also makes
    // a later OnEnteredChapterFinished return early.
    bEnteredFinsiedChapter = true;
    ExitBulletTimeIfOn();
    PauseGunsAtChapterEnd();
    StopPlayer();
    OnLevelPartEndedForHurtPart();
}

void RoleBodyShellMain::OnEnteredChapterFinished(bool /*_bIsSucorFail*/) {
    engine::Log::Info("收到完成了章节");
    if (bEnteredFinsiedChapter) {
        return;
    }
    bEnteredFinsiedChapter = true;
    ExitBulletTimeIfOn();
    PauseGunsAtChapterEnd();
    OnLevelPartEndedForHurtPart();
    if (OnGround()) {
        StopPlayer();
    } else {
        unprocessedEventQueue.emplace_back([this] { StopPlayer(); });
    }
}

void RoleBodyShellMain::OnSelectPowerUp(std::int32_t /*_iChoice*/) {
    engine::Log::Info("选择了能力提升");
    if (bEnteredFinsiedLevelSoPause) {
        bEnteredFinsiedLevelSoPause = false;
        StartPlayer();
    }
}

void RoleBodyShellMain::OnEventAnnounceStopStartPlayer(bool _bStop) {
    if (_bStop) {
        StopPlayer();
    } else {
        StartPlayer();
    }
}

void RoleBodyShellMain::MainRoleAimingRangeDisplayAdjust(
    const EventDefine::E_MainRoleAimScallAdjustEvent& _kEvent) {
    bRenderAimRange = _kEvent.bRenderAimRange;
    fRLongForAutoAim_2 = _kEvent.fRLongForAutoAim_2;
    fRShortForAutoAim_2 = _kEvent.fRShortForAutoAim_2;
    fEureAngleHalfOfXZ = _kEvent.fEureAngleHalfOfXZ;
    fEureAngleHalfOfYZ = _kEvent.fEureAngleHalfOfYZ;
    fZDltForAimCheckAdd2PlayerPostion = _kEvent.fZDltForAimCheckAdd2PlayerPostion;
    _refreshCurrentAimRangeMesh(false);
}

void RoleBodyShellMain::MainRoleMoveSpeedAdjust(const EventDefine::E_MainRoleMoveSpeedAdjustEvent& _kEvent) {
    if (MainRoleSpeedControlerZ* z = MySpeedControlerZ()) {
        z->SetCurrentSpeedValue(_kEvent.mySpeedControlZ);
        // The preset is written with the current speed so that both hold the tuned value.
        z->fSpeedPreSet = _kEvent.mySpeedControlZ;
    }
    if (MainRoleSpeedControlerX* x = MySpeedControlerX()) {
        x->SetCurrentSpeedValue(_kEvent.mySpeedControlX);
        x->fSpeedPreSet = _kEvent.mySpeedControlX;
    }
}
