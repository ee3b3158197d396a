// Ray queries by layer name and tag against a few box colliders along +Z.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Places unit boxes in a fresh headless world and checks what the UT_Helper ray queries report
// about them. The tests share two named layers, a box factory and a hit-name joiner, and query
// right after placing the boxes, without stepping a frame. A unit box reaches half a unit either
// side of its centre, so expected hit points and lengths lie 0.5 before the z given to the
// factory. Besides hits, the tests pin down the empty outcomes: false, a zeroed point, a cleared
// record or an empty list.
const engine::Vec3 kO{0, 0, 0};
const engine::Vec3 kFwd{0, 0, 3};  // not unit length: the helpers normalise it

// Compares by component within 1e-4, since hit points come out of float arithmetic and need not be
// bit-exact.
void ExpectVec(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// GoogleTest builds a new fixture for each test, so boxes and the runtime belong to one test. The
// runtime is a member and thus exists before SetUp reaches for the current engine.
class RayQueries : public ::testing::Test {
protected:
    engine::HeadlessRuntime rt{0.02};

    void SetUp() override {
        // Must run before any Box call, because Box finds its layer through these names. Index 8
        // is also what the mask test expects as 1u << 8.
        engine::Engine::Current().Layers().SetName(8, "Ground");
        engine::Engine::Current().Layers().SetName(9, "Wall");
    }
    // A unit box centred at (x, 0, z) on the layer, with the tag.
    static engine::BoxCollider* Box(const std::string& name, float z, const char* layer,
                                    const char* tag = "Untagged", float x = 0.0f) {
        // Returns the collider rather than the object, so a caller can make it a trigger or go
        // through gameObject() to change layer or position afterwards. The layer name has to be
        // registered already.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, 0, z});
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
    static std::string Names(const std::vector<engine::RaycastHit>& hits) {
        std::string names;
        for (const auto& h : hits) {
            // The space goes in front of every name but the first, so "a w b" has no trailing
            // blank and an empty hit list gives an empty string.
            names += (names.empty() ? "" : " ") + h.gameObject()->Name();
        }
        return names;
    }
};

TEST_F(RayQueries, shouldGiveTheNearestPointOnTheNamedLayerOrZero) {
    Box("wall", 5, "Wall");
    Box("ground", 10, "Ground");
    // A value no query here would return, so a zero after a miss shows that the helper wrote it
    // and did not just leave the point alone.
    engine::Vec3 point{7, 7, 7};
    EXPECT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(kO, kFwd, "Ground", point));
    // The wall at 5 is nearer but on another layer, so the ray passes it and meets the ground
    // box's near face at 10 - 0.5 = 9.5.
    ExpectVec(point, {0, 0, 9.5f});
    point = {7, 7, 7};
    // Length 9 ends short of the face at 9.5. It also shows that the length is in world units:
    // scaled by kFwd's length of 3 it would reach 27 and hit.
    EXPECT_FALSE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(kO, kFwd, "Ground", point, 9.0f));
    ExpectVec(point, engine::math::kZero);
    EXPECT_FALSE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(kO, {0, 0, -1}, "Wall", point));
    ExpectVec(point, engine::math::kZero);
}

TEST_F(RayQueries, shouldCastTheDefaultLengthOf999) {
    // The near face is at 997.5, inside 999, while the other box starts at 999.5, just outside.
    // They sit on different layers so that the nearer one cannot answer for the farther, and each
    // of the two helpers has its own default tested.
    Box("far", 998.0f, "Ground");
    Box("too far", 1000.0f, "Wall");
    engine::Vec3 point;
    EXPECT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(kO, kFwd, "Ground", point));
    const std::vector<std::string> wall{"Wall"};
    EXPECT_FALSE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayers(kO, kFwd, &wall, point));
}

TEST_F(RayQueries, shouldCastOnEveryNamedLayerAndOnNoneForAnAbsentList) {
    Box("wall", 5, "Wall");
    Box("ground", 10, "Ground");
    const std::vector<std::string> both{"Ground", "Wall"};
    engine::Vec3 point;
    EXPECT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayers(kO, kFwd, &both, point));
    // The nearest hit over both layers wins, 5 - 0.5 = 4.5, although "Ground" comes first in the
    // list: the order of names does not matter.
    ExpectVec(point, {0, 0, 4.5f});
    // A null list and an empty one both select no layer, rather than meaning every layer.
    EXPECT_FALSE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayers(kO, kFwd, nullptr, point));
    EXPECT_TRUE(UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(kO, kFwd, nullptr, 100).empty());
    const std::vector<std::string> none;
    EXPECT_TRUE(UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(kO, kFwd, &none, 100).empty());
}

TEST_F(RayQueries, shouldSelectNoLayerAndLogForANameNoLayerBears) {
    // Has to exist before the first lookup, because the error count at the end covers the whole
    // test.
    engine::LogCapture log(false);
    EXPECT_EQ(UT_Helper::LayerMaskOfName("NoSuchLayer"), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"NoSuchLayer\""));
    const std::vector<std::string> names{"Ground", "NoSuchLayer"};
    // An unknown name adds no bit and does not spoil the others: "Ground" alone leaves 1 << 8 =
    // 256.
    EXPECT_EQ(UT_Helper::LayerMaskOfNames(&names), 1u << 8);

    // Something on layer 31 (the bit an index of -1 would shift to) and on every named layer is right
    // ahead: an unknown or empty name still hits nothing.
    Box("odd", 5, "Default")->gameObject()->SetLayer(31);
    Box("wall", 6, "Wall");
    engine::Vec3 point{1, 1, 1};
    EXPECT_FALSE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(kO, kFwd, "NoSuchLayer", point));
    ExpectVec(point, engine::math::kZero);
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer(kO, kFwd, "", 10));
    EXPECT_TRUE(UT_Helper::GetAllHitByGivenSrcPointDirAndLayer(kO, kFwd, "NoSuchLayer", 10).empty());
    // The control: the wall is within reach, so the misses above come from the names and not from
    // the placing of the boxes.
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer(kO, kFwd, "Wall", 10));
    // One error per failed lookup: the single mask, the list of names, the first-hit query, the
    // empty name and the all-hits query. The "Wall" query adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
}

TEST_F(RayQueries, shouldTakeTheFirstHitCarryingTheTagInTheEnginesOrder) {
    // Each box in front of the expected one fails one condition: this one has the layer but not
    // the tag, the next has the tag but not the layer. The last box meets both and is simply
    // farther away.
    Box("plain", 3, "Ground");
    Box("other layer", 4, "Wall", "Enemy");
    Box("tagged", 6, "Ground", "Enemy");
    Box("tagged too", 8, "Ground", "Enemy");
    engine::Vec3 point{1, 1, 1};
    EXPECT_TRUE(
        UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(kO, kFwd, "Ground", "Enemy", point, 50));
    // 6 - 0.5 = 5.5, the nearest box that has both layer and tag. The untagged hit at 2.5 does not
    // end the search.
    ExpectVec(point, {0, 0, 5.5f});
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(kO, kFwd, "Ground", "Enemy", 50));
    // Length 5 still reaches the untagged box at 2.5 but stops before the tagged face at 5.5, so a
    // hit without the tag does not count.
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(kO, kFwd, "Ground", "Enemy", 5));
    EXPECT_FALSE(
        UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(kO, kFwd, "Ground", "Boss", point, 50));
    // The point still held 5.5 from the earlier hit, so zero here proves that a failed tag search
    // clears it.
    ExpectVec(point, engine::math::kZero);
}

TEST_F(RayQueries, shouldHitTriggersAsThePhysicsDefaultSays) {
    // The box starts at 4.5, well within length 10, so the trigger flag is the one thing that
    // could keep it from being hit.
    Box("trigger", 5, "Ground")->SetIsTrigger(true);
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer(kO, kFwd, "Ground", 10));
}

TEST_F(RayQueries, shouldTryEachDirectionInTurn) {
    // Stands at x = 5 beside the origin, with its near face at x = 4.5.
    Box("right", 0, "Wall", "Untagged", 5);
    // The first two directions miss and the third hits, so the helper must go on after a miss. The
    // third has length 2, so directions in a list need not be unit length either.
    const std::vector<engine::Vec3> dirs{{0, 0, 1}, {-1, 0, 0}, {2, 0, 0}};
    const std::vector<engine::Vec3> misses{{0, 0, 1}, {0, 1, 0}};
    const std::vector<engine::Vec3> empty;
    EXPECT_TRUE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(kO, &dirs, "Wall", 10));
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(kO, &dirs, "Ground", 10));
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(kO, &misses, "Wall", 10));
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(kO, &empty, "Wall", 10));
    EXPECT_FALSE(UT_Helper::IfExistHitByGivenSrcPointDirAndLayer_Dirs(kO, nullptr, "Wall", 10));
}

TEST_F(RayQueries, shouldListEveryHitInTheEnginesOrder) {
    // Created out of order on purpose: "a b" can then only come from sorting by distance, not from
    // the order of creation.
    Box("b", 8, "Ground");
    Box("a", 4, "Ground");
    Box("w", 6, "Wall");
    EXPECT_EQ(Names(UT_Helper::GetAllHitByGivenSrcPointDirAndLayer(kO, kFwd, "Ground", 20)), "a b");
    const std::vector<std::string> both{"Wall", "Ground"};
    EXPECT_EQ(Names(UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(kO, kFwd, &both, 20)), "a w b");
    // Length 7 takes in the faces at 3.5 and 5.5 and leaves out b, whose face is at 7.5.
    EXPECT_EQ(Names(UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(kO, kFwd, &both, 7)), "a w");
    // Starts at z = 5, behind a (3.5 to 4.5) and ahead of w, so a drops out of the list.
    const engine::Ray ray{{0, 0, 5}, {0, 0, 1}};
    EXPECT_EQ(Names(UT_Helper::GetAllHitByGivenSrcPointDirAndLayers(ray, &both, 20)), "w b");
}

TEST_F(RayQueries, shouldCopyTheFirstListedHitOrClearTheRecord) {
    Box("a", 4, "Ground");
    Box("b", 8, "Ground");
    const std::vector<std::string> ground{"Ground"};
    engine::RaycastHit hit;
    EXPECT_TRUE(UT_Helper::GetFirstHitByGivenSrcPointDirAndLayers(kO, kFwd, &ground, 20, hit));
    EXPECT_EQ(hit.gameObject()->Name(), "a");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // Reuses the record that still describes "a", so the checks below show that a miss resets
    // object, distance and point.
    EXPECT_FALSE(UT_Helper::GetFirstHitByGivenSrcPointDirAndLayers(kO, {0, 0, -1}, &ground, 20, hit));
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectVec(hit.point, engine::math::kZero);
}

TEST_F(RayQueries, shouldAskWhetherTheWayToTheDestinationIsBlocked) {
    Box("wall", 5, "Wall");
    // A ray length below zero means the way to the destination only.
    EXPECT_TRUE(UT_Helper::IfWouldCollid(kO, {0, 0, 10}, "Wall", -1.0f, false));
    // The destination at 4 lies before the wall's face at 4.5, so the way there is free.
    EXPECT_FALSE(UT_Helper::IfWouldCollid(kO, {0, 0, 4}, "Wall", -1.0f, false));
    // A positive ray length replaces the distance to the destination: 10 reaches past the point at
    // 4 and meets the wall.
    EXPECT_TRUE(UT_Helper::IfWouldCollid(kO, {0, 0, 4}, "Wall", 10.0f, false));
    EXPECT_FALSE(UT_Helper::IfWouldCollid(kO, {0, 0, 10}, "Ground", -1.0f, false));
    EXPECT_FALSE(UT_Helper::IfWouldCollid(kO, {0, 0, 10}, "", -1.0f, false));
    // Height omitted: the source rises to the destination's height first (above the wall here).
    EXPECT_FALSE(UT_Helper::IfWouldCollid(kO, {0, 3, 10}, "Wall", -1.0f, true));
    // The reverse case: the source drops from 3 to the destination's height 0, so the ray meets
    // the wall, whose top is at 0.5.
    EXPECT_TRUE(UT_Helper::IfWouldCollid({0, 3, 0}, {0, 0, 10}, "Wall", -1.0f, true));
}

TEST_F(RayQueries, shouldFindNoWayBetweenPointsOnOneVerticalLineWithHeightOmitted) {
    Box("floor", 0, "Ground")->gameObject()->transform()->SetPosition({0, -5, 0});
    // Both points share x = 1 and z = 2, so nothing is left once y is dropped. The result is a
    // zero vector, which gives no direction to cast along.
    EXPECT_EQ(UT_Helper::ComputePlaneDirOmitY({1, 0, 2}, {1, -9, 2}), engine::math::kZero);
    EXPECT_FALSE(UT_Helper::IfWouldCollid({1, 0, 2}, {1, -9, 2}, "Ground", -1.0f, true));
    // With height kept, the ray runs 9 units straight down and crosses the floor's top face at
    // -4.5.
    EXPECT_TRUE(UT_Helper::IfWouldCollid({0, 0, 0}, {0, -9, 0}, "Ground", -1.0f, false));
}

TEST_F(RayQueries, shouldGiveTheWorldPointUnderTheScreenTouch) {
    Box("ground", 5, "Ground");
    engine::GameObject* camObj = engine::GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Half the pixel size in both axes is the middle of the view, so the ray leaves straight ahead
    // along +Z whatever the resolution.
    const engine::Vec2 centre{cam->PixelWidth() / 2.0f, cam->PixelHeight() / 2.0f};
    ExpectVec(UT_Helper::GetFirstWorldCollidPosByScreenTouch(cam, centre, "Ground", 100), {0, 0, 4.5f});
    // The helper returns just the point, so zero stands for no hit. Here the length of 3 ends
    // before the face at 4.5; below, the layer has no box, then there is no camera.
    ExpectVec(UT_Helper::GetFirstWorldCollidPosByScreenTouch(cam, centre, "Ground", 3), engine::math::kZero);
    ExpectVec(UT_Helper::GetFirstWorldCollidPosByScreenTouch(cam, centre, "Wall", 100), engine::math::kZero);
    ExpectVec(UT_Helper::GetFirstWorldCollidPosByScreenTouch(nullptr, centre, "Ground", 100),
              engine::math::kZero);
}

}  // namespace
