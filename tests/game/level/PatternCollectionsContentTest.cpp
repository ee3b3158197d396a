// The shipped follow-up patterns ("Prefabs/MapSections/PatternCollections/") as the pattern code and the
// character's checkers read them, and the shipped backgrounds: every pattern on a child of its template's
// root (its parent goes when it is dropped), an end marker, a trigger ground unit, enemy born points on
// the ground, reborn points over the ground, the catch floor and the side walls along its whole length,
// the stop walls behind them, follow-ups that exist; the start patterns built the same way around the
// born point; every background a streamer of a segment of its own look.
#include "core/data/PublicConst.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/level/MapBackGroundCharger.h"
#include "game/level/MapPatternEnemyBornPostion.h"
#include "game/level/MapPatternUnitBase.h"
#include "tests/game/level/MapRunRig.h"

#include <set>
#include <tuple>

namespace {

using engine::Vec3;
const Vec3 kDown{0, -1, 0};

// Adds nothing to the run rig. The tests use its runtime `rt` to step frames and its Errors() to
// pick errors out of a captured log.
class ShippedMaps : public map_run_rig::MapRun {};

bool OnTagged(const Vec3& from, const Vec3& dir, const char* layer, const char* tag, float distance) {
    return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(from, dir, layer, tag, distance);
}

// A level's first pattern (`start`) holds the character's born point on its ground; a follow-up has none.
void CheckPattern(engine::GameObject* copy, bool start) {
    // A failed ASSERT returns from this function only, so the callers still destroy the copy and
    // step, and the next pattern gets its turn.
    ASSERT_EQ(copy->GetComponent<MapPatternBase>(), nullptr) << "not on the root: its parent is dropped";
    MapPatternBase* pattern = copy->GetComponentInChildren<MapPatternBase>();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->transform()->Parent(), copy->transform());
    // The tag search covers the whole scene, not just `copy`, so the counts below hold only when
    // no other pattern with a born point is alive.
    const auto bornPoint =
        engine::GameObject::FindGameObjectsWithTag(PublicConst::cStrTag_MapTagPlayerBornPostion);
    if (start) {
        ASSERT_EQ(bornPoint.size(), 1u) << "the level's first pattern has the born point";
        // The ray starts 0.05 above the point and runs 0.5 down, so the ground may lie at most
        // 0.45 below the point.
        EXPECT_TRUE(OnTagged(bornPoint[0]->transform()->Position() + Vec3{0, 0.05f, 0}, kDown,
                             PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerGround, 0.5f))
            << "the born point stands on the ground";
    } else {
        EXPECT_TRUE(bornPoint.empty()) << "the level's first pattern has the born point";
    }
    // Must come before the marker, the follow-up list, the units and the point lists are read, so
    // that the checks see the pattern as its own initialisation leaves it.
    pattern->InitThisPartenBase(true);
    const engine::Transform* marker = pattern->NextPatternStartPostion.Get();
    ASSERT_NE(marker, nullptr) << "the end marker";
    // The marker's world z equals the length only because the copy starts at z 0. The walk along
    // the floor and walls below counts from 0 for the same reason.
    const float length = marker->Position().z;
    EXPECT_GT(length, 60.0f);
    ASSERT_TRUE(pattern->kNextGeneratePatternCollections);
    EXPECT_FALSE(pattern->kNextGeneratePatternCollections->empty());
    for (const std::string& name : *pattern->kNextGeneratePatternCollections) {
        EXPECT_NE(engine::Resources::LoadTemplate(MapPatternBase::kPatternCollectionsFolder + name), nullptr)
            << name;
    }

    int triggers = 0;
    for (const auto& ref : pattern->kMyAllPartenUnit) {
        const MapPatternUnitBase* unit = ref.Get();
        ASSERT_NE(unit, nullptr);
        SCOPED_TRACE(unit->gameObject()->Name());
        // An ASSERT, because the collider is dereferenced further down in this loop.
        ASSERT_TRUE(unit->MyCollider) << "every unit a block with a collider";
        EXPECT_TRUE(unit->IsGround());
        EXPECT_EQ(UT_Helper::GetLayerNameByInt(unit->gameObject()->Layer()), PublicConst::cStrLayer_Checker);
        EXPECT_TRUE(unit->MyCollider->IsTrigger());
        if (unit->NeedCheck2CreateAnotherGroup) {
            ++triggers;
            // The span that calls for the follow-up must start inside the pattern and end in its
            // first half: for a length of 120, at z 60 or earlier.
            EXPECT_GE(unit->NeedCheckCreateAnotherGroupPostionBackward_Z(), 0.0f);
            EXPECT_LE(unit->NeedCheckCreateAnotherGroupPostionForward_Z(), length / 2)
                << "the follow-up comes while the character is early in this one";
        }
        // The ray starts at the reborn point itself, with no lift. A point 1 above the ground
        // passes with 0.5 to spare, while one level with the ground or 2 above it is out of
        // bounds.
        for (const Vec3& p : unit->CouldUseRebornPoints()) {
            EXPECT_TRUE(
                OnTagged(p, kDown, PublicConst::cStrLayer_Checker, PublicConst::cStrTag_CheckerGround, 1.5f))
                << "reborn point over the ground at z " << p.z;
        }
        // The checker is a trigger, so the body to stand on is a separate collider on the default
        // layer. Its surface must lie within 0.5 above or below the centre of the checker's
        // bounds. `hit` is only there because the call needs it.
        engine::Vec3 hit;
        EXPECT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayer(
            unit->MyCollider->GetBounds().center + Vec3{0, 0.5f, 0}, kDown, PublicConst::cStrLayer_Default,
            hit, 1.0f))
            << "solid ground under the checker";
        // Only direct children are looked at, and a unit without enemy points passes. The
        // pattern's total is checked after the loop.
        for (const engine::Transform* child : unit->transform()->Children()) {
            if (child->gameObject()->CompareTag(PublicConst::cStrTag_EnemyBornPoint)) {
                EXPECT_NE(child->gameObject()->GetComponent<MapPatternEnemyBornPostion>(), nullptr);
            }
        }
    }
    EXPECT_EQ(triggers, 1) << "one follow-up per pattern";
    const std::vector<Vec3> born = pattern->GetAllEnemyBornPoints();
    EXPECT_GE(born.size(), 3u);
    for (const Vec3& p : born) {
        // Starting 0.5 up and reaching 1.2 down, the ray accepts ground up to 0.7 below the enemy
        // point.
        EXPECT_TRUE(OnTagged(p + Vec3{0, 0.5f, 0}, kDown, PublicConst::cStrLayer_Checker,
                             PublicConst::cStrTag_CheckerGround, 1.2f))
            << "enemy born point on the ground at z " << p.z;
    }
    EXPECT_GE(pattern->GetMyAllMainRebornPoints().size(), 4u);
    // Samples stand at z 0.5, 3.0, 5.5 and so on; for a length of 120 the last is at 118. The
    // floor ray starts above the ground, so it counts on the tag to pick the catch floor out from
    // the ground checkers on the same layer.
    for (float z = 0.5f; z < length; z += 2.5f) {
        EXPECT_TRUE(OnTagged({0, 1, z}, kDown, PublicConst::cStrLayer_Checker,
                             PublicConst::cStrTag_CheckerFallBelow, 100.0f))
            << "catch floor at z " << z;
        // Two heights, so that a wall too low to reach 30 fails as surely as a missing one.
        for (float y : {1.0f, 30.0f}) {
            EXPECT_TRUE(OnTagged({0, y, z}, {-1, 0, 0}, PublicConst::cStrLayer_Obstacles,
                                 PublicConst::cStrTag_LeftWall, 10.0f))
                << "left wall at z " << z;
            EXPECT_TRUE(OnTagged({0, y, z}, {1, 0, 0}, PublicConst::cStrLayer_Obstacles,
                                 PublicConst::cStrTag_RightWall, 10.0f))
                << "right wall at z " << z;
            // The moving barrier's wall steps stop at the first "Wall" either side.
            for (const float side : {-1.0f, 1.0f}) {
                engine::Vec3 hit;
                // An ASSERT, since `hit` is read next and means nothing after a miss.
                ASSERT_TRUE(UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(
                    {0, y, z}, {side, 0, 0}, PublicConst::cStrLayer_Obstacles, "Wall", hit, 10.0f))
                    << "stop wall at z " << z << " on side " << side;
                // `side` gives the sign: the faces must be at x -4.5 on the left and 4.5 on the
                // right, within 0.001.
                EXPECT_NEAR(hit.x, side * 4.5f, 1e-3f);
            }
        }
    }
}

TEST_F(ShippedMaps, shouldBuildEveryFollowUpPatternAsThePatternCodeAndTheCheckersRead) {
    // The capture has to exist before the templates load, or their messages would be missed.
    engine::LogCapture log(false);
    const std::vector<engine::GameObject*> templates =
        engine::Resources::LoadAllTemplates("Prefabs/MapSections/PatternCollections");
    EXPECT_TRUE(Errors(log).empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
    std::set<std::string> names;
    for (engine::GameObject* t : templates) {
        // A set, so two templates sharing a name count once towards the minimum below.
        names.insert(t->Name());
    }
    EXPECT_GE(names.size(), 3u);
    EXPECT_TRUE(names.contains("MAP_F_01")) << "the built-in fallback follows on too";
    for (engine::GameObject* t : templates) {
        SCOPED_TRACE(t->Name());
        engine::GameObject* copy = engine::Instantiate(t);
        CheckPattern(copy, false);
        // Copies are made without a position of their own, so two alive together would overlap and
        // the rays could hit the wrong one. The step lets the destruction take effect before the
        // next copy is made.
        engine::Destroy(copy);
        rt.Step();
    }
}

// The start patterns the map loader places: the level tables' built-in fallback and the first chapter's.
TEST_F(ShippedMaps, shouldBuildEveryStartPatternLikeTheFollowUpsWithTheBornPoint) {
    for (const char* name : {"MAP_F_01", "MAP_S_01"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so a warning is charged to the template that caused it.
        engine::LogCapture log(false);
        engine::GameObject* t = engine::Resources::LoadTemplate(std::string("Prefabs/MapSections/") + name);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
        EXPECT_EQ(t->Name(), name);
        engine::GameObject* copy = engine::Instantiate(t);
        CheckPattern(copy, true);
        engine::Destroy(copy);
        rt.Step();
    }
}

TEST_F(ShippedMaps, shouldShipBackgroundsThatStreamSegmentsOfTheirOwnLook) {
    // Mesh name plus red, green and blue of a segment's first part; alpha is left out.
    std::set<std::tuple<std::string, float, float, float>> looks;
    for (const char* name : {"MapBGSection", "MapBGSection_Dunes", "MapBGSection_Towers"}) {
        SCOPED_TRACE(name);
        // The checks read the template directly; nothing is instantiated, so no frame has to be
        // stepped.
        engine::GameObject* bg = engine::Resources::LoadTemplate(std::string("Prefabs/MapSections/") + name);
        ASSERT_NE(bg, nullptr);
        MapBackGroundCharger* charger = bg->GetComponent<MapBackGroundCharger>();
        ASSERT_NE(charger, nullptr);
        EXPECT_GT(charger->kSrcInstance.fMyLength, 0.0f);
        engine::GameObject* segment = charger->kSrcInstance.kSrcInstance.Get();
        ASSERT_NE(segment, nullptr);
        ASSERT_GT(segment->transform()->ChildCount(), 0);
        for (const engine::Transform* part : segment->transform()->Children()) {
            EXPECT_NE(part->gameObject()->GetComponent<engine::Renderer>(), nullptr)
                << part->gameObject()->Name();
            // Parts must have their origins between 0 and the segment's length, measured from the
            // segment's own start. Only origins are compared, not how far a part's mesh extends.
            EXPECT_GE(part->LocalPosition().z, 0.0f);
            EXPECT_LE(part->LocalPosition().z, charger->kSrcInstance.fMyLength);
        }
        engine::Renderer* look =
            segment->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
        ASSERT_NE(look, nullptr);
        const engine::Color c = look->SharedMaterial()->GetColor();
        // emplace reports false for a combination already in the set, so a background repeating
        // both mesh and colour of an earlier one fails; differing in either is enough.
        EXPECT_TRUE(looks.emplace(look->MeshName(), c.r, c.g, c.b).second) << "a look of its own";
    }
}

}  // namespace
