// What the enemy does for its state scripts: the move state's mover and the angry switch.
#include "core/app/ClientApp.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_MOVE.h"

#include <limits>

AnimatorHelperEnemyRoleBase* EnemyRoleBase::MyAnimatorHelper() const {
    return MyEnemyAnimatorHelper_.Get();
}

std::int32_t EnemyRoleBase::DoMoveFromStateBehaviourBase(EnemyRoleStateBehaviour_E_MOVE* _kMoveState) {
    using MOVE = PublicConst::ENEMY_MOVE_TYPE;
    // The stop comes ahead of the checks below, so a call that ends up returning 0 has asked for
    // it too.
    StopAllMoveFromStateBehaviourBase();
    if (!_kMoveState) {
        engine::Log::Error("EnemyRoleStateBehaviour_E_MOVE 为空~！");
        return 0;
    }
    if (!ClientApp::kInstance || !ClientApp::kInstance->kCurrentMainPlayer) {
        return 0;
    }
    const EnemyRoleStateBehaviour_E_MOVE& m = *_kMoveState;
    const float by = engine::Random::Range(m.fSpeedByMin, m.fSpeedByMax);
    // Without the time condition the length is the largest float, so time does not end the move in
    // practice; with it, limits of 1 and 3 draw a length between 1 and 3.
    const float length = m.bUseMoveTimeLenCondition
                             ? engine::Random::Range(m.fMoveTimeLenConditionMin, m.fMoveTimeLenConditionMax)
                             : std::numeric_limits<float>::max();
    std::shared_ptr<SpeedChargerUnitAt2_Bt_C> mover;
    // A move type without a case here leaves the mover empty and ends in the 0 below.
    switch (m.kMoveType) {
        case MOVE::ENEMY_MOVE_TYPE_DIR_PRE_SET:
            mover = StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET(
                m.fA, m.fB, m.fC, by, length, GetPresetMoveTypeMoveDir(m.kMoveChildType_1, m.kMoveDir));
            break;
        case MOVE::ENEMY_MOVE_TYPE_DIR_2_PLAYER:
            mover = StartMoveBy_ENEMY_MOVE_TYPE_DIR_2_PLAYER(m.fA, m.fB, m.fC, by, length);
            break;
        case MOVE::ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER:
            mover = StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER(m.fA, m.fB, m.fC, by, length);
            break;
        default:
            break;
    }
    if (!mover) {
        return 0;
    }
    // The id is filed and returned, not the pointer; 0 is what callers get when no mover was
    // started.
    kAllMoveFromBehaviour.push_back(mover->SID());
    return mover->SID();
}

void EnemyRoleBase::OnLoopChange2Angry() {
    using KIND = PublicConst::ENEMY_STATE_TYPE;
    const AnimatorHelperEnemyRoleBase* helper = MyAnimatorHelper();
    if (fHPCurrent <= 0.0f || !ValidInUpdate() || !helper) {
        return;
    }
    const int index = helper->CurrentRunIndex;
    const KIND state = helper->MyCurrentS;
    // These run indexes and states hold the switch back without touching AliveTime. Time spent in
    // E_SHOW still counts, so an enemy past its limit turns angry on the first call after the
    // block ends.
    if (index == 0 || index == 3 || state == KIND::ENEMY_STATE_TYPE_E_DEATH ||
        state == KIND::ENEMY_STATE_TYPE_E_HIDE || state == KIND::ENEMY_STATE_TYPE_E_SHOW) {
        return;
    }
    // Strictly greater: with a limit of 30, an AliveTime of exactly 30 does not switch yet.
    if (helper->AliveTime > fTimeLenLimit2Angry) {
        Change2Angry();
    }
}
