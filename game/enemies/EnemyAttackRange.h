// The reach of an enemy's near attack: trigger zones placed on the enemy template (boxes and upright or
// lying cylinders), looked up by attack id. A near attack hurts the character only while its position
// lies inside one of the zones of that attack.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One zone: a box trigger tested by its world bounds, or a capsule trigger tested as the cylinder it
// spans end to end.
class cEnemyAttackRangeUnitBase {
public:
    using ENEMY_ATTACK_RANGE_UNIT_TYPE = PublicConst::ENEMY_ATTACK_RANGE_UNIT_TYPE;

    engine::Ref<engine::Transform> kDstLogicZone;  // the zone object
    ENEMY_ATTACK_RANGE_UNIT_TYPE eWST = ENEMY_ATTACK_RANGE_UNIT_TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX;
    bool InitSuccessfull = false;  // the zone's collider was found
    engine::Ref<engine::BoxCollider> kMyBoxCollider;
    engine::Ref<engine::CapsuleCollider> kMyCapsuleCollider;

    SB_RECORD(cEnemyAttackRangeUnitBase, kDstLogicZone, eWST)

    // Puts the zone on "Default" and makes its collider an enabled trigger.
    void InitMySelf();
    // Bounds included. A cylinder zone is the capsule's centre, its axis by `direction`, its full height
    // and its radius in world space: height × the object's scale along the axis, radius × the larger
    // scale across it (as the physics sizes the trigger), without the rounded ends' narrowing.
    bool IfPointInMyRange(const engine::Vec3& _vPoint) const;

private:
    bool InsideBox(const engine::Vec3& _vPoint) const;
    bool InsideCylinder(const engine::Vec3& _vPoint) const;
};

// The range of one attack: the union of its zones.
class cSingleEnemyAttackRange {
public:
    std::string kTips;  // a note for the authors only
    std::int32_t iAttackID = 0;
    std::vector<std::shared_ptr<cEnemyAttackRangeUnitBase>> kAttackRangeList;

    SB_RECORD(cSingleEnemyAttackRange, kTips, iAttackID, kAttackRangeList)

    void InitEnemyAttackRange();
    bool IfInMyRange(const engine::Vec3& _vPoint) const;
};
