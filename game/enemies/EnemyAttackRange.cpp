/*
 * Decides whether a world point lies inside an enemy's attack area, a list of zones that each take
 * their shape from a box or capsule collider turned into a trigger. InitEnemyAttackRange has to
 * run first: it makes each zone cache its collider and raise InitSuccessfull, and until then a
 * zone answers false for every point. IfInMyRange asks the zones in order and stops at the first
 * that holds the point, so overlapping zones act as one union.
 */
#include "game/enemies/EnemyAttackRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

void cEnemyAttackRangeUnitBase::InitMySelf() {
    engine::Transform* zone = kDstLogicZone.Get();
    if (!zone) {
        engine::Log::Error("kDstLogicZone 为空");
        return;
    }
    engine::GameObject* go = zone->gameObject();
    // A negative index from the layer lookup falls back to layer 0.
    go->SetLayer(std::max(engine::LayerMask::NameToLayer("Default"), 0));
    if (eWST == ENEMY_ATTACK_RANGE_UNIT_TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX) {
        kMyBoxCollider = go->GetComponent<engine::BoxCollider>();
        if (engine::BoxCollider* box = kMyBoxCollider.Get()) {
            box->SetEnabled(true);
            box->SetIsTrigger(true);
            InitSuccessfull = true;
        } else {
            engine::Log::Error("ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX 没有找到 BoxCollider:" + go->Name());
        }
    } else if (eWST == ENEMY_ATTACK_RANGE_UNIT_TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER) {
        kMyCapsuleCollider = go->GetComponent<engine::CapsuleCollider>();
        if (engine::CapsuleCollider* capsule = kMyCapsuleCollider.Get()) {
            capsule->SetEnabled(true);
            capsule->SetIsTrigger(true);
            InitSuccessfull = true;
        } else {
            engine::Log::Error("ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER 没有找到 CapsuleCollider:" +
                               go->Name());
        }
    }
    // Also catches a type that is neither box nor cylinder, which no branch above reports.
    if (!InitSuccessfull) {
        engine::Log::Error("初始化 攻击区域 错误~！");
    }
}

bool cEnemyAttackRangeUnitBase::IfPointInMyRange(const engine::Vec3& _vPoint) const {
    if (!InitSuccessfull) {
        return false;
    }
    // InitMySelf raises the flag only for a box or a cylinder, so anything but a box is tested as
    // a cylinder.
    return eWST == ENEMY_ATTACK_RANGE_UNIT_TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX ? InsideBox(_vPoint)
                                                                                  : InsideCylinder(_vPoint);
}

bool cEnemyAttackRangeUnitBase::InsideBox(const engine::Vec3& _vPoint) const {
    const engine::BoxCollider* box = kMyBoxCollider.Get();
    return box && box->GetBounds().Contains(_vPoint);
}

// Splits the offset from the centre into a part along the axis and a part across it, so the ends
// are flat, not rounded like the capsule's. With height 2, radius 0.5, unit scale and Direction 1,
// the offset (0.4, 0.9, 0) is inside: 0.9 is within 1, and 0.16 within 0.25.
bool cEnemyAttackRangeUnitBase::InsideCylinder(const engine::Vec3& _vPoint) const {
    const engine::CapsuleCollider* capsule = kMyCapsuleCollider.Get();
    if (!capsule) {
        return false;
    }
    const engine::Transform* t = capsule->transform();
    const int axisIndex = std::clamp(capsule->Direction(), 0, 2);
    // The object's axes in world space, each as long as the scale along it.
    engine::Vec3 axes[3] = {t->TransformVector({1.0f, 0.0f, 0.0f}), t->TransformVector({0.0f, 1.0f, 0.0f}),
                            t->TransformVector({0.0f, 0.0f, 1.0f})};
    const float axisLength = glm::length(axes[axisIndex]);
    // An axis scaled to zero has no direction, and the division below would break.
    if (axisLength <= 0.0f) {
        return false;
    }
    const engine::Vec3 axis = axes[axisIndex] / axisLength;
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axisIndex) {
            // The larger cross scale widens the radius: scales 2 and 3 turn radius 0.5 into 1.5.
            across = std::max(across, glm::length(axes[i]));
        }
    }
    const float halfHeight = capsule->Height() * axisLength * 0.5f;
    const float radius = capsule->Radius() * across;
    const engine::Vec3 d = _vPoint - t->TransformPoint(capsule->Center());
    const float along = glm::dot(d, axis);
    if (std::abs(along) > halfHeight) {
        return false;
    }
    const engine::Vec3 side = d - axis * along;
    return glm::dot(side, side) <= radius * radius;
}

void cSingleEnemyAttackRange::InitEnemyAttackRange() {
    for (const std::shared_ptr<cEnemyAttackRangeUnitBase>& zone : kAttackRangeList) {
        // An empty slot is skipped so that the zones after it still get initialised.
        if (!zone) {
            engine::Log::Warning("InitEnemyAttackRange 存在空");
            continue;
        }
        zone->InitMySelf();
    }
}

bool cSingleEnemyAttackRange::IfInMyRange(const engine::Vec3& _vPoint) const {
    return std::any_of(kAttackRangeList.begin(), kAttackRangeList.end(),
                       [&](const std::shared_ptr<cEnemyAttackRangeUnitBase>& zone) {
                           return zone && zone->IfPointInMyRange(_vPoint);
                       });
}
