// One timed weapon entry of an enemy's move state: the weapon to hold for a while, the "MOVE_ANI"
// value that goes with it, and optionally a new preset direction or new speed coefficients for the
// running mover.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

struct cEnemyStateMoveWeaponChange2AttackUnit {
    int iIndexOfWeapon = 0;
    float fLen = 0.0f;  // seconds it lasts; its absolute value counts
    float fStateParemeterVal = 0.0f;
    bool b2ChangeStateParemeter = true;
    bool bAddjustForENEMY_MOVE_TYPE_DIR_PRE_SET = false;
    PublicConst::ENEMY_MOVE_TYPE_DIR_PRE_SET_T kDstNewPreSetT =
        PublicConst::ENEMY_MOVE_TYPE_DIR_PRE_SET_T::ENEMY_MOVE_TYPE_DIR_PRE_SET_T_NOT_CHANGE;
    engine::Vec3 kMoveDir{0.0f};  // whole numbers
    bool bAddjustSpeederSpeedAbs = false;
    float fNewSpeedA = 0.0f;
    float fNewSpeedB = 0.0f;
    float fNewSpeedC = 0.0f;

    SB_RECORD(cEnemyStateMoveWeaponChange2AttackUnit, iIndexOfWeapon, fLen, fStateParemeterVal,
              b2ChangeStateParemeter, bAddjustForENEMY_MOVE_TYPE_DIR_PRE_SET, kDstNewPreSetT, kMoveDir,
              bAddjustSpeederSpeedAbs, fNewSpeedA, fNewSpeedB, fNewSpeedC)
};
