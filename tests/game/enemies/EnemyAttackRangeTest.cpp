// The reach of a near attack: box zones by their world bounds, cylinder zones by the capsule trigger's
// world cylinder (centre, axis, full height, radius, with the object's scale and turn), and the range of
// an attack as the union of its zones.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemyAttackRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TYPE = PublicConst::ENEMY_ATTACK_RANGE_UNIT_TYPE;

// The runtime is a member, so it stands before a test body makes its first object and goes after
// the body ends. Zones hold a transform of such an object, so they are of use only within the
// test.
class AttackZone : public ::testing::Test {
protected:
    // A box of size 2 centred at (0, 1, 5), on the "Enemy" layer until the zone claims it.
    std::shared_ptr<cEnemyAttackRangeUnitBase> BoxZone(const engine::Vec3& _vCentre = {0, 1, 5}) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        // A layer other than 0 makes the later check on the layer mean something: a zone that left
        // it alone would still show 14.
        go->SetLayer(14);
        go->transform()->SetPosition(_vCentre);
        // Half of 2 on each side: around the default centre the box spans x -1 to 1, y 0 to 2 and
        // z 4 to 6. The points in the tests are picked from these bounds.
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        auto zone = std::make_shared<cEnemyAttackRangeUnitBase>();
        zone->kDstLogicZone = go->transform();
        zone->eWST = TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX;
        return zone;
    }

    engine::HeadlessRuntime rt_{0.02};
};

TEST_F(AttackZone, shouldCountAPointOnAFaceOrCornerOfABoxAsInside) {
    auto zone = BoxZone();
    zone->InitMySelf();
    ASSERT_TRUE(zone->InitSuccessfull);
    EXPECT_EQ(zone->kDstLogicZone->gameObject()->Layer(), 0) << "the zone goes on \"Default\"";
    EXPECT_TRUE(zone->kMyBoxCollider->IsTrigger());
    EXPECT_TRUE(zone->IfPointInMyRange({1, 1, 5})) << "on a face";
    EXPECT_TRUE(zone->IfPointInMyRange({-1, 2, 6})) << "on a corner";
    EXPECT_FALSE(zone->IfPointInMyRange({1.01f, 1, 5}));
}

TEST_F(AttackZone, shouldAnswerFalseForAZoneThatIsNotInitialised) {
    auto fresh = BoxZone();
    // This point is the very centre of the box, so only the missing InitMySelf can make the answer
    // false.
    EXPECT_FALSE(fresh->IfPointInMyRange({0, 1, 5})) << "never initialised";

    engine::LogCapture log(false);
    auto noCollider = BoxZone();
    // eWST decides which collider InitMySelf looks for. The box on the object does not stand in
    // for the capsule, and the failed start leaves the zone answering false even at the box's
    // centre.
    noCollider->eWST = TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER;  // the object has no capsule
    noCollider->InitMySelf();
    EXPECT_FALSE(noCollider->IfPointInMyRange({0, 1, 5}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CapsuleCollider"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "初始化 攻击区域 错误~！"));

    cEnemyAttackRangeUnitBase noZone;
    noZone.InitMySelf();
    EXPECT_FALSE(noZone.IfPointInMyRange({0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kDstLogicZone 为空"));
}

TEST_F(AttackZone, shouldMakeARangeTheUnionOfItsZonesAndSkipEmptyEntries) {
    cSingleEnemyAttackRange range;
    // The null sits between the two zones, so the second is reached only if both the start and the
    // query go on past it.
    range.kAttackRangeList = {BoxZone({0, 1, 5}), nullptr, BoxZone({0, 1, 10})};
    engine::LogCapture log(false);
    range.InitEnemyAttackRange();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InitEnemyAttackRange 存在空"));
    EXPECT_TRUE(range.IfInMyRange({0, 1, 4.5f}));
    EXPECT_TRUE(range.IfInMyRange({0, 1, 10.5f}));
    // The boxes span z 4 to 6 and 9 to 11. 7.5 lies in the gap, which one box drawn around both
    // would wrongly take in.
    EXPECT_FALSE(range.IfInMyRange({0, 1, 7.5f}));
    EXPECT_FALSE(cSingleEnemyAttackRange{}.IfInMyRange({0, 0, 0})) << "no zones, no reach";
}

// A capsule trigger of radius 1 and height 2 centred 0.5 above its object at the origin.
struct CylinderCase {
    std::string name;
    // Axis of the capsule before the object's turn: 0 is X, 1 is Y, 2 is Z.
    int direction;
    engine::Vec3 scale;
    engine::Vec3 euler;
    engine::Vec3 point;
    bool inside;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CylinderCase.
void PrintTo(const CylinderCase& _kCase, std::ostream* _os) {
    *_os << _kCase.name;
}

class CylinderZone : public AttackZone, public ::testing::WithParamInterface<CylinderCase> {};

TEST_P(CylinderZone, shouldTestTheCapsulesWorldCylinder) {
    const CylinderCase& c = GetParam();
    engine::GameObject* go = engine::GameObject::Create("Cylinder");
    go->transform()->SetLocalScale(c.scale);
    go->transform()->SetEulerAngles(c.euler);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // At scale one the cylinder runs from y -0.5 to 1.5. With a height of twice the radius the
    // capsule itself is a plain sphere, which is what lets the cases tell a cylinder from a
    // rounded shape.
    capsule->SetCenter({0, 0.5f, 0});
    capsule->SetRadius(1.0f);
    capsule->SetHeight(2.0f);
    capsule->SetDirection(c.direction);
    cEnemyAttackRangeUnitBase zone;
    zone.kDstLogicZone = go->transform();
    zone.eWST = TYPE::ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER;
    zone.InitMySelf();
    ASSERT_TRUE(zone.InitSuccessfull);
    EXPECT_EQ(zone.IfPointInMyRange(c.point), c.inside);
}

const engine::Vec3 kOne{1, 1, 1};
const engine::Vec3 kNoTurn{0, 0, 0};

// Sideways the larger scale counts: {2, 1, 1} gives radius 2, so z 1.9 is inside. Along the axis,
// scale 3 moves the centre to 1.5 and the height to 6, hence y -1.5 to 4.5. The rim point (0.7,
// 1.4, 0.7) is 0.99 from the axis, yet 1.34 from the centre, outside a sphere. (0.75, 0.75)
// sideways is 1.06 out, though a square would hold it.
const CylinderCase kCylinderCases[] = {
    {"centre", 1, kOne, kNoTurn, {0, 0.5f, 0}, true},
    {"onTheSide", 1, kOne, kNoTurn, {1, 0.5f, 0}, true},
    {"pastTheSide", 1, kOne, kNoTurn, {1.01f, 0.5f, 0}, false},
    {"onTheTop", 1, kOne, kNoTurn, {0, 1.5f, 0}, true},
    {"aboveTheTop", 1, kOne, kNoTurn, {0, 1.6f, 0}, false},
    {"belowTheBottom", 1, kOne, kNoTurn, {0, -0.6f, 0}, false},
    {"edgeOfTheTopNotRounded", 1, kOne, kNoTurn, {0.7f, 1.4f, 0.7f}, true},
    {"diagonalPastTheSide", 1, kOne, kNoTurn, {0.75f, 0.5f, 0.75f}, false},
    {"widerBySideScale", 1, {2, 1, 1}, kNoTurn, {0, 0.5f, 1.9f}, true},
    {"sideScaleKeepsHeight", 1, {2, 1, 1}, kNoTurn, {0, 1.6f, 0}, false},
    {"tallerByAxisScale", 1, {1, 3, 1}, kNoTurn, {0, 4.4f, 0}, true},
    {"axisScaleMovesTheCentre", 1, {1, 3, 1}, kNoTurn, {0, -1.6f, 0}, false},
    {"axisScaleKeepsRadius", 1, {1, 3, 1}, kNoTurn, {1.1f, 1.5f, 0}, false},
    {"lyingAlongX", 0, kOne, kNoTurn, {0.99f, 1.4f, 0}, true},
    {"lyingAlongXPastItsEnd", 0, kOne, kNoTurn, {1.1f, 0.5f, 0}, false},
    {"lyingAlongZTurnedToX", 2, kOne, {0, 90, 0}, {0.99f, 0.5f, 0}, true},
    {"lyingAlongZTurnedAwayFromZ", 2, kOne, {0, 90, 0}, {0, 0.5f, 1.2f}, false},
};

// The names become part of the test names, so they must differ and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AttackRange, CylinderZone, ::testing::ValuesIn(kCylinderCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
