// A map unit's points as its pattern offers them: four reborn points around the middle of its collider
// (only for ground, only those flagged, read from the collider as it stands), its enemy born points by
// tag in child order, and what it shows: its own mesh, the renderer switch and the debug markers.
#include "core/data/PublicConst.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/level/MapPatternUnitBase.h"
#include "tests/game/level/MapRunRig.h"

#include <ostream>

namespace {

using engine::Vec3;

// Gives each test one pattern that has not been set up yet. The tests add units below it and then
// call InitThisPartenBase themselves, because the set-up is what gathers the units; tags,
// colliders and flags it depends on have to be in place before. Frames last the rig's 0.02 s.
class MapUnits : public map_run_rig::MapRun {
protected:
    void SetUp() override {
        MapRun::SetUp();
        piece = engine::GameObject::Create("Piece");
        pattern = engine::GameObject::Create("Pattern", piece->transform())->AddComponent<MapPatternBase>();
    }
    // A unit under the pattern with a box of `size` centred at `at`.
    MapPatternUnitBase* Unit(const Vec3& at, const Vec3& size, const char* tag = "CheckerGround") {
        engine::GameObject* go = engine::GameObject::Create("Unit", pattern->transform());
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go->AddComponent<MapPatternUnitBase>();
    }
    static engine::GameObject* Child(MapPatternUnitBase* unit, const char* name, const Vec3& local,
                                     const char* tag) {
        engine::GameObject* go = engine::GameObject::Create(name, unit->transform());
        go->SetTag(tag);
        go->transform()->SetLocalPosition(local);
        return go;
    }

    engine::GameObject* piece = nullptr;
    MapPatternBase* pattern = nullptr;
};

TEST_F(MapUnits, shouldPutTheRebornPointsAThirdOfTheWayOutAndOneAboveTheTop) {
    MapPatternUnitBase* unit = Unit({5, 1, 100}, {30, 2, 60});
    pattern->InitThisPartenBase(true);
    ASSERT_TRUE(unit->Inited);
    // Offsets are taken from the middle: a third of the box to each side, 30 / 3 = 10 and 60 / 3 =
    // 20, and one above the top, 2 / 2 + 1 = 2. Added to the middle (5, 1, 100) they give the
    // world points below, such as (5, 3, 120).
    EXPECT_EQ(unit->kRebornPointForward, Vec3(0, 2, 20)) << "20 ahead and 2 above the middle";
    EXPECT_EQ(unit->kRebornPointBackward, Vec3(0, 2, -20));
    EXPECT_EQ(unit->kRebornPointLeft, Vec3(-10, 2, 0));
    EXPECT_EQ(unit->kRebornPointRight, Vec3(10, 2, 0));
    EXPECT_EQ(unit->CouldUseRebornPoints(),
              (std::vector<Vec3>{{5, 3, 120}, {5, 3, 80}, {-5, 3, 100}, {15, 3, 100}}));
    // The band in which a trigger unit reacts has its edges at the same z as the backward and
    // forward points: 100 - 20 and 100 + 20.
    EXPECT_FLOAT_EQ(unit->NeedCheckCreateAnotherGroupPostionBackward_Z(), 80.0f);
    EXPECT_FLOAT_EQ(unit->NeedCheckCreateAnotherGroupPostionForward_Z(), 120.0f);

    // Only the offset was stored at the set-up; the middle is read now, so 110 + 20 gives 130 with
    // no new set-up.
    unit->transform()->SetPosition({5, 1, 110});
    EXPECT_EQ(unit->RebornPointForward(), Vec3(5, 3, 130)) << "read from the collider when asked";
}

// The four flags stand for forward, backward, left and right, which is also the order of the
// points. A flag counts only when it is exactly 1, so a 2 offers nothing, and a unit without the
// ground tag offers nothing whatever its flags.
struct FlagsCase {
    std::string name;
    cVector4Int flags;
    const char* tag;
    std::vector<Vec3> points;  // unit of 30 x 2 x 60 centred at the origin
    friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

class MapUnitFlags : public MapUnits, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(MapUnitFlags, shouldOfferTheFlaggedPointsOfAGroundUnitOnly) {
    const FlagsCase& c = GetParam();
    MapPatternUnitBase* unit = Unit({0, 0, 0}, {30, 2, 60}, c.tag);
    unit->bCouldUseRebornPostion = c.flags;
    pattern->InitThisPartenBase(true);
    EXPECT_EQ(unit->IsGround(), std::string(c.tag) == PublicConst::cStrTag_CheckerGround);
    EXPECT_EQ(unit->CouldUseRebornPoints(), c.points);
    EXPECT_EQ(pattern->GetMyAllMainRebornPoints(), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapUnitFlags,
    ::testing::ValuesIn(std::vector<FlagsCase>{
        {"all", {1, 1, 1, 1}, "CheckerGround", {{0, 2, 20}, {0, 2, -20}, {-10, 2, 0}, {10, 2, 0}}},
        {"forwardAndLeft", {1, 0, 1, 0}, "CheckerGround", {{0, 2, 20}, {-10, 2, 0}}},
        {"backwardAndRight", {0, 1, 0, 1}, "CheckerGround", {{0, 2, -20}, {10, 2, 0}}},
        {"noneFlagged", {0, 0, 0, 0}, "CheckerGround", {}},
        {"notAFlagOfOne", {2, 0, 0, 0}, "CheckerGround", {}},
        {"notGround", {1, 1, 1, 1}, "Untagged", {}},
        {"wallNotGround", {1, 0, 1, 0}, "LeftWall", {}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(MapUnits, shouldOfferNoPointsWithoutACollider) {
    engine::GameObject* go = engine::GameObject::Create("Bare", pattern->transform());
    go->SetTag("CheckerGround");
    go->transform()->SetPosition({1, 2, 3});
    auto* unit = go->AddComponent<MapPatternUnitBase>();
    // The set-up copes with a unit that has no collider: a single point falls back to the unit's
    // own position while the list stays empty, so a caller must go by the list to know whether
    // there is a point to use.
    pattern->InitThisPartenBase(true);
    EXPECT_TRUE(unit->CouldUseRebornPoints().empty());
    EXPECT_EQ(unit->RebornPointForward(), Vec3(1, 2, 3)) << "its own position";
}

TEST_F(MapUnits, shouldGatherTheActiveUnitsOfThePatternInOrderItsOwnObjectIncluded) {
    auto* own = pattern->gameObject()->AddComponent<MapPatternUnitBase>();
    MapPatternUnitBase* first = Unit({0, 0, 10}, {3, 1, 3});
    MapPatternUnitBase* hidden = Unit({0, 0, 20}, {3, 1, 3});
    hidden->gameObject()->SetActive(false);
    MapPatternUnitBase* last = Unit({0, 0, 30}, {3, 1, 3});
    pattern->InitThisPartenBase(true);
    const std::vector<engine::Ref<MapPatternUnitBase>> expected{own, first, last};
    // The search starts with the pattern's own object and goes on to its children in child order,
    // leaving out the inactive one. The order matters to callers, as the units' points are joined
    // in it.
    EXPECT_EQ(pattern->kMyAllPartenUnit, expected);
    EXPECT_EQ(first->kMyHoster.Get(), pattern);
    EXPECT_FALSE(hidden->Inited);
    // Points of every unit, in unit order (the pattern's own object has no collider).
    EXPECT_EQ(pattern->GetMyAllMainRebornPoints().size(), 8u);
    EXPECT_EQ(pattern->GetMyAllMainRebornPoints().front(), first->RebornPointForward());
}

TEST_F(MapUnits, shouldOfferThePointsOnlyWhileThePatternIsSetUpAndInPlay) {
    MapPatternUnitBase* unit = Unit({0, 0, 0}, {30, 2, 60});
    unit->bCouldUseEnemyBornPostion = true;
    Child(unit, "Born", {1, 0, 0}, "EnemyBornPoint");
    EXPECT_TRUE(pattern->GetMyAllMainRebornPoints().empty()) << "not set up";
    EXPECT_TRUE(pattern->GetAllEnemyBornPoints().empty());
    pattern->InitThisPartenBase(true);
    EXPECT_EQ(pattern->GetMyAllMainRebornPoints().size(), 4u);
    EXPECT_EQ(pattern->GetAllEnemyBornPoints().size(), 1u);
    // Only the flag is changed, with no drop and no new set-up: the lists check it when asked and
    // do not keep what they gave before.
    pattern->ValidFlag = false;
    EXPECT_TRUE(pattern->GetMyAllMainRebornPoints().empty()) << "out of play";
    EXPECT_TRUE(pattern->GetAllEnemyBornPoints().empty());
}

TEST_F(MapUnits, shouldOfferTheDirectChildrenTaggedAsEnemyBornPointsInChildOrder) {
    MapPatternUnitBase* offering = Unit({0, 0, 50}, {7, 0.2f, 40});
    offering->bCouldUseEnemyBornPostion = true;
    Child(offering, "A", {-2, 0.1f, 5}, "EnemyBornPoint");
    Child(offering, "Plain", {0, 0.1f, 6}, "Untagged");
    engine::GameObject* b = Child(offering, "B", {2, 0.1f, -5}, "EnemyBornPoint");
    engine::GameObject* deeper = engine::GameObject::Create("Deeper", b->transform());
    deeper->SetTag("EnemyBornPoint");
    deeper->transform()->SetLocalPosition({0, 0, 1});
    // Its child below has the right tag, but bCouldUseEnemyBornPostion is left at its default, so
    // the pattern does not take the point up.
    MapPatternUnitBase* silent = Unit({0, 0, 100}, {7, 0.2f, 40});
    Child(silent, "C", {0, 0.1f, 0}, "EnemyBornPoint");
    pattern->InitThisPartenBase(true);

    // Child order, not order along z: A at 50 + 5 = 55 comes before B at 50 - 5 = 45. Plain lacks
    // the tag, and Deeper has it but is a grandchild.
    EXPECT_EQ(offering->MyEnemyBornPostion(), (std::vector<Vec3>{{-2, 0.1f, 55}, {2, 0.1f, 45}}));
    const std::vector<Vec3>& points = pattern->GetAllEnemyBornPoints();
    EXPECT_EQ(points, (std::vector<Vec3>{{-2, 0.1f, 55}, {2, 0.1f, 45}})) << "only the offering unit";
    // Both calls return a reference to the same list, so a caller that needs the points beyond the
    // next call must take a copy.
    EXPECT_EQ(&pattern->GetAllEnemyBornPoints(), &points) << "one shared list";
}

TEST_F(MapUnits, shouldHideAMeshAuthoredHiddenAndNeverSwitchItBackOn) {
    MapPatternUnitBase* shown = Unit({0, 0, 10}, {7, 0.2f, 20});
    auto* shownMesh = shown->gameObject()->AddComponent<engine::Renderer>();
    MapPatternUnitBase* hidden = Unit({0, 0, 30}, {7, 0.2f, 20});
    hidden->bOpenMeshRenderer = false;
    auto* hiddenMesh = hidden->gameObject()->AddComponent<engine::Renderer>();
    HeroAt(30);
    pattern->InitThisPartenBase(true);
    EXPECT_TRUE(shownMesh->Enabled());
    EXPECT_FALSE(hiddenMesh->Enabled());
    // 0.9 s, then 1.1 s with the ten below: either side of the one-second delay.
    rt.Step(45);
    EXPECT_FALSE(shown->kOpenCliseRendererAssistant) << "a second after the set-up";
    rt.Step(10);
    RendererCloseOpenDistanceFromTransformAssistant* assistant = shown->kOpenCliseRendererAssistant.Get();
    ASSERT_NE(assistant, nullptr);
    EXPECT_FLOAT_EQ(assistant->fDistanceLimit, 100.0f);
    EXPECT_EQ(assistant->DstTransform.Get(), hero->transform());
    EXPECT_FALSE(hidden->kOpenCliseRendererAssistant) << "the switch would show it near the character";

    // 490 from the shown unit, past the limit of 100; the 120 frames give the switch 2.4 s to act.
    HeroAt(500);
    for (int i = 0; i < 120; ++i) {
        pattern->OnUpdate();
        rt.Step();
    }
    EXPECT_FALSE(shownMesh->Enabled()) << "far from the character";
    // Ten from either unit, well inside the limit. A switch on the hidden one would turn its mesh
    // on here, which is why it gets none.
    HeroAt(20);
    for (int i = 0; i < 120; ++i) {
        pattern->OnUpdate();
        rt.Step();
    }
    EXPECT_TRUE(shownMesh->Enabled());
    EXPECT_FALSE(hiddenMesh->Enabled());
}

TEST_F(MapUnits, shouldAddNoRendererSwitchWhileTheClassWideSwitchIsOff) {
    MapPatternUnitBase::sbAddOpenCliseRendererAssistant = false;
    MapPatternUnitBase* unit = Unit({0, 0, 10}, {7, 0.2f, 20});
    pattern->InitThisPartenBase(true);
    rt.Step(60);
    // The switch is static and outlives the test, so it has to go back on for the others. That
    // waits for the 60 frames, 1.2 s, because the assistant would be added a second after the
    // set-up.
    MapPatternUnitBase::sbAddOpenCliseRendererAssistant = true;
    EXPECT_FALSE(unit->kOpenCliseRendererAssistant);
    EXPECT_EQ(unit->GetComponent<RendererCloseOpenDistanceFromTransformAssistant>(), nullptr);
}

std::vector<std::string> ChildNames(const engine::Transform* t) {
    std::vector<std::string> out;
    for (const engine::Transform* c : t->Children()) {
        out.push_back(c->gameObject()->Name());
    }
    return out;
}

TEST_F(MapUnits, shouldShowTheMarkersASecondLaterAtTheFlaggedPointsOfGroundOnly) {
    MapPatternUnitBase* ground = Unit({0, 0, 0}, {30, 2, 60});
    ground->bShowRebornPoints = ground->bShowBoundCenter = true;
    ground->bCouldUseRebornPostion = {1, 0, 1, 0};
    MapPatternUnitBase* wall = Unit({20, 0, 0}, {1, 10, 60}, "LeftWall");
    // Asks for markers too, so that only its tag keeps them away.
    wall->bShowRebornPoints = true;
    pattern->InitThisPartenBase(true);
    rt.Step(45);
    EXPECT_TRUE(ChildNames(ground->transform()).empty());
    rt.Step(10);
    EXPECT_EQ(ChildNames(ground->transform()),
              (std::vector<std::string>{"BoundCenter", "REBORN_FORWARD", "REBORN_LEFT"}));
    EXPECT_EQ(ground->transform()->Find("BoundCenter")->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(ground->transform()->Find("REBORN_FORWARD")->Position(), Vec3(0, 2, 20));
    EXPECT_EQ(ground->transform()->Find("REBORN_LEFT")->Position(), Vec3(-10, 2, 0));
    EXPECT_TRUE(ChildNames(wall->transform()).empty()) << "no reborn markers off the ground";
}

TEST_F(MapUnits, shouldSetUpEachUnitOnceHoweverOftenItsPatternIsSetUp) {
    MapPatternUnitBase* unit = Unit({0, 0, 0}, {30, 2, 60});
    pattern->InitThisPartenBase(true);
    unit->transform()->SetLocalScale({2, 1, 1});  // offsets stay as they were first taken
    pattern->InitThisPartenBase(true);
    pattern->InitThisPartenBase(false);
    // Taken again after the scaling, the box would be 60 wide and the offset -20; the first value
    // of -10 shows that a repeated set-up leaves the unit's offsets alone, even when forced.
    EXPECT_EQ(unit->kRebornPointLeft, Vec3(-10, 2, 0));
    // 1.2 s, past the one-second delay, so a second assistant from a repeated set-up would have
    // been added by now.
    rt.Step(60);
    EXPECT_EQ(unit->gameObject()->GetComponents<RendererCloseOpenDistanceFromTransformAssistant>().size(),
              1u);
}

}  // namespace
