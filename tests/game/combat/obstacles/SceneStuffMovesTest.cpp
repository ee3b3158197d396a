// The obstacle's move steps: the length each stop kind gives (a wall found by a ray on "Obstacles"
// tagged "Wall"), the refusals and their logs, the chain looping or stopping, and the first step
// measured where the obstacle was placed rather than where its pool parked it.
#include "engine/physics/BoxCollider.h"
#include "game/combat/obstacles/cSceneStuffMoveRunningTimeUnit.h"
#include "tests/game/combat/obstacles/ObstacleFixture.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace obstacle_test;
using STOP = E_SCENE_STUFF_MOVE_STOP_TYPE;

// The direction is stored as given, not normalised, so a test can pass a vector longer than one,
// or a zero one, and see how the running unit deals with it.
std::shared_ptr<cSceneStuffMoveIniUnit> Step(const engine::Vec3& dir, STOP stop, float value, float speed) {
    auto step = std::make_shared<cSceneStuffMoveIniUnit>();
    step->kMoveDir = dir;
    step->kStopType = stop;
    step->fStopValue = value;
    step->fMoveSpeed = speed;
    return step;
}

// Steps are tested here on a bare transform through cSceneStuffMoveRunningTimeUnit alone;
// MoveChain below adds the obstacle that strings them together.
class MoveScene : public ObstacleScene {
protected:
    // A wall whose face toward the origin stands at x = faceX (on the -x side), tagged as given.
    static void Wall(float faceX, const char* tag = "Wall", int layer = kObstaclesLayer) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(layer);
        wall->SetTag(tag);
        // The box is one unit thick and placed by its centre, so the centre lies half a unit
        // behind the face: faceX = -10 puts it at -10.5 and the box spans x from -11 to -10. It is
        // centred on y = 0 and z = 0, where a ray along x from the origin meets it.
        wall->transform()->SetPosition({faceX - 0.5f, 0.0f, 0.0f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 10.0f, 10.0f});
    }
    engine::Transform* Mover(const engine::Vec3& at = {0.0f, 0.0f, 0.0f}) {
        // The object's name matters: the fallback warning ends with it, and the
        // noWallMovesOneSecond case expects "Mover" there.
        engine::GameObject* go = engine::GameObject::Create("Mover");
        go->transform()->SetPosition(at);
        return go->transform();
    }
};

// ---- Step lengths -----------------------------------------------------------------------------------

struct LengthCase {
    const char* name;
    STOP stop;
    float value;
    float speed;
    std::optional<float> wallFace;  // a "Wall" at that x on the -x side
    // Read only when wallFace holds a value; without one no wall is built.
    const char* wallTag;
    float length;
    // Text that a Warning log must contain. If its first character is the terminator, the test
    // demands that no warning was logged at all.
    const char* warning;
};

class StepLength : public MoveScene, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(StepLength, shouldLastAsItsStopKindSays) {
    const LengthCase& c = GetParam();
    if (c.wallFace) {
        Wall(*c.wallFace, c.wallTag);
    }
    // The mover stands at the origin and heads toward -x, so a wall face at x = -10 is 10 units
    // ahead of it.
    cSceneStuffMoveRunningTimeUnit unit(Step({-1.0f, 0.0f, 0.0f}, c.stop, c.value, c.speed), Mover());
    ASSERT_TRUE(unit.StartMove());
    EXPECT_TRUE(unit.bStartMove);
    // Read before any tick, while LeftLifeTimeLen still holds the whole length of the step.
    EXPECT_FLOAT_EQ(unit.LeftLifeTimeLen, c.length);
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

// Lengths that come from a distance are divided by the speed plus 0.001: 10 units at speed 5 take
// 10 / 5.001 s, a little under 2. A wall step first takes its stop value off the distance to the
// wall, so 10 - 1 = 9 units at speed 2 take 9 / 2.001 s. With no hit tagged exactly "Wall", as
// with "LeftWall", the step falls back to 1 s and logs a warning.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StepLength,
    ::testing::ValuesIn(std::vector<LengthCase>{
        {"distanceOverSpeed",
         STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_DISTANCE,
         10.0f,
         5.0f,
         {},
         "",
         10.0f / 5.001f,
         ""},
        {"timeWhateverTheSpeed", STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 2.0f, 7.0f, {}, "", 2.0f, ""},
        {"noneIsEndless",
         STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_NONE,
         0.0f,
         1.0f,
         {},
         "",
         std::numeric_limits<float>::max(),
         ""},
        {"wallKeepsItsDistance", STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL, 1.0f, 2.0f, -10.0f, "Wall",
         9.0f / 2.001f, ""},
        {"noWallMovesOneSecond",
         STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL,
         1.0f,
         2.0f,
         {},
         "",
         1.0f,
         "GetMyMoveLifeLen 计算撞墙距离失败~~，默认它移动1S:Mover"},
        {"untaggedObstacleIsNoWall", STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL, 1.0f, 2.0f, -10.0f, "LeftWall",
         1.0f, "GetMyMoveLifeLen 计算撞墙距离失败"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The box at -4 is nearer but has another tag, so it must be passed over, and of the two walls the
// one at -10 must win over -20. That leaves 10 - 0.5 = 9.5 units. The direction has length 2,
// which must not scale the measured distance.
TEST_F(MoveScene, shouldTakeTheNearestWallTaggedHitAlongTheRay) {
    Wall(-10.0f);
    Wall(-4.0f, "Untagged");
    Wall(-20.0f);
    cSceneStuffMoveRunningTimeUnit unit(
        Step({-2.0f, 0.0f, 0.0f}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL, 0.5f, 1.0f), Mover());
    ASSERT_TRUE(unit.StartMove());
    EXPECT_FLOAT_EQ(unit.LeftLifeTimeLen, 9.5f / 1.001f);
}

// The 0.25 s shrink to 0.125, then 0.0625, and the third tick overshoots by 0.0625. That last tick
// is still moved in full, so z ends at 2 * 0.3125 = 0.625 and not at the 0.5 that speed times stop
// value would give. The direction's length of 4 plays no part. The tick lengths are exact in
// binary, so no rounding blurs which tick ends the step.
TEST_F(MoveScene, shouldMoveByTheNormalisedDirectionAlsoOnTheLastTickAndThenStop) {
    engine::Transform* mover = Mover({1.0f, 0.0f, 0.0f});
    cSceneStuffMoveRunningTimeUnit unit(
        Step({0.0f, 0.0f, 4.0f}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 0.25f, 2.0f), mover);
    ASSERT_TRUE(unit.StartMove());
    EXPECT_FALSE(unit.OnUpdate(0.125f));
    EXPECT_FALSE(unit.OnUpdate(0.0625f));
    EXPECT_TRUE(unit.OnUpdate(0.125f));
    EXPECT_FLOAT_EQ(mover->Position().z, 2.0f * (0.125f + 0.0625f + 0.125f));
    EXPECT_FLOAT_EQ(mover->Position().x, 1.0f);
    EXPECT_FALSE(unit.bStartMove);
    // Ending a step resets the unit: the time left becomes -1, and both the host and the step are
    // let go. A later OnUpdate therefore reports the step as over and moves nothing.
    EXPECT_FLOAT_EQ(unit.LeftLifeTimeLen, -1.0f);
    EXPECT_TRUE(unit.Hoster.IsNull());
    EXPECT_EQ(unit.MoveIni, nullptr);
    EXPECT_TRUE(unit.OnUpdate(1.0f)) << "a stopped unit is over";
    EXPECT_FLOAT_EQ(mover->Position().z, 0.625f);
}

// The step starts with the largest float as its time left. Taking 1000 from that changes nothing,
// as neighbouring floats are far wider apart there, so the count never runs down, while the
// position still gains 1000 units a tick.
TEST_F(MoveScene, shouldNeverEndANoneStep) {
    engine::Transform* mover = Mover();
    cSceneStuffMoveRunningTimeUnit unit(
        Step({1.0f, 0.0f, 0.0f}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_NONE, 0.0f, 1.0f), mover);
    ASSERT_TRUE(unit.StartMove());
    for (int i = 0; i < 100; ++i) {
        ASSERT_FALSE(unit.OnUpdate(1000.0f));
    }
    EXPECT_FLOAT_EQ(mover->Position().x, 100000.0f);
}

TEST_F(MoveScene, shouldRefuseAStepWithoutItsPartsAndNotStart) {
    cSceneStuffMoveRunningTimeUnit noStep(nullptr, Mover());
    EXPECT_FALSE(noStep.StartMove());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "$%^&*(GetMyMoveLifeLen 1"));
    cSceneStuffMoveRunningTimeUnit noHoster(Step({1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 1, 1),
                                            nullptr);
    // The length is asked for directly here, to pin down -1 as the answer for a step that cannot
    // be measured.
    EXPECT_FLOAT_EQ(noHoster.GetMyMoveLifeLen(), -1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "$%^&*(GetMyMoveLifeLen 2"));
    EXPECT_FALSE(noHoster.StartMove());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StartMove1"));
    // The value 9 is cast in to stand for a stop kind that the length calculation does not handle.
    auto unknown = Step({1, 0, 0}, static_cast<STOP>(9), 1, 1);
    cSceneStuffMoveRunningTimeUnit odd(unknown, Mover());
    // Earlier refusals in this test have already logged GetMyMoveLifeLen lines; unless they are
    // cleared, the check for their absence below would fail.
    log.Clear();
    EXPECT_FALSE(odd.StartMove());
    EXPECT_FALSE(log.Contains("GetMyMoveLifeLen")) << "an unknown kind is refused without its own log";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StartMove2"));
    EXPECT_FALSE(odd.bStartMove);
    // A refused start also drops the step, so the unit does not keep it for a second try.
    EXPECT_EQ(odd.MoveIni, nullptr);
}

// ---- The chain on the obstacle -------------------------------------------------------------------------

class MoveChain : public MoveScene {
protected:
    // This hides MoveScene::Mover, so inside MoveChain tests the name yields an obstacle and not a
    // bare transform. The chain is not started here; tests call RestartMoveAfterPlaced or
    // StartANewMove themselves. The callback moves the steps out, so it can hand them over only
    // once.
    SceneStuffObjBase* Mover(std::vector<std::shared_ptr<cSceneStuffMoveIniUnit>> steps, bool loop) {
        return Make({0, 0, 0}, [&](SceneStuffObjBase& s) {
            s.bCouldAutoMove = true;
            s.bLoopMove = loop;
            s.kMoveUnitsInfo = std::move(steps);
            s.fDefaultLifeTime = 1000.0f;
        });
    }
    static float X(const SceneStuffObjBase* s) { return s->transform()->Position().x; }
    // A pooled obstacle with one wall step toward a wall at x = -10, parked more than a ray's length from
    // it: measured there, the step would be the 1 s default.
    SceneStuffObjBase* ParkedBeforeAWall() {
        // Seen from the parking spot at x = 2000 the wall face is 2010 units away; from the origin
        // it is 10, which gives 9 / 2.001 s. The two results differ enough to tell where the
        // measuring took place.
        Wall(-10.0f);
        return Make(
            {2000.0f, 0, 0},
            [](SceneStuffObjBase& s) {
                s.bCouldAutoMove = true;
                s.kMoveUnitsInfo = {Step({-1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL, 1.0f, 2.0f)};
            },
            true);
    }
};

// A zero vector has no direction to move along, so the step cannot be measured. The refusal
// travels up from the unit to the obstacle, leaving a log at each stage, and the chain ends up
// stopped, with index -1 and no running unit, although it is set to loop.
TEST_F(MoveChain, shouldRefuseAZeroDirectionWithItsThreeLogs) {
    SceneStuffObjBase* stuff =
        Mover({Step({0, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 1.0f, 1.0f)}, true);
    stuff->RestartMoveAfterPlaced();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "$%^&*(GetMyMoveLifeLen 3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StartMove2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REBORN开启移动失败4：Stuff"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REBORN开启移动失败：Stuff"));
    EXPECT_EQ(stuff->kMyRunningMoveUnit, nullptr);
    EXPECT_EQ(stuff->iCurrentMoveIndex, -1);
}

// The list has two entries, the second one null. Index -1 lies below it, 2 is one past its end,
// and 1 is in range but empty; each has its own numbered log, so the checks cannot pass on each
// other's message. Index 0 then shows that the refusals do not block a valid start.
TEST_F(MoveChain, shouldRefuseIndicesOutsideTheListAndMissingEntries) {
    SceneStuffObjBase* stuff =
        Mover({Step({1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 1.0f, 1.0f), nullptr}, true);
    EXPECT_FALSE(stuff->StartANewMove(-1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REBORN开启移动失败1：Stuff"));
    EXPECT_FALSE(stuff->StartANewMove(2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REBORN开启移动失败2：Stuff"));
    EXPECT_FALSE(stuff->StartANewMove(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REBORN开启移动失败3：Stuff"));
    EXPECT_TRUE(stuff->StartANewMove(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Stuff移动时间:1"));
}

TEST_F(MoveChain, shouldLogAChainWithoutSteps) {
    SceneStuffObjBase* stuff = Mover({}, true);
    stuff->RestartMoveAfterPlaced();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "想移动但是没有配置移动信息:Stuff"));
    EXPECT_EQ(stuff->iCurrentMoveIndex, -1);
}

struct ChainCase {
    const char* name;
    bool loop;
    int steps;                 // two steps: +x then -x; one step: +x
    // Runs parallel to indices: the test loops over the size of xs and reads both at the same
    // place, so the two lists must be equally long.
    std::vector<float> xs;     // x after each tick of 0.125 s
    std::vector<int> indices;  // the running index after each tick
};

class ChainRuns : public MoveChain, public ::testing::WithParamInterface<ChainCase> {};

// With a stop value of 0.1875, the first tick leaves 0.0625 s and the second overshoots. Both move
// the full 4 * 0.125 = 0.5 units, so a step covers 1 unit. The index changes on the tick that ends
// a step, but the next step moves only from the tick after.
TEST_P(ChainRuns, shouldRunItsStepsInOrder) {
    const ChainCase& c = GetParam();
    // Each step lasts 0.25 s at 4 units/s: two ticks of 0.125 s, the second one ending it.
    std::vector<std::shared_ptr<cSceneStuffMoveIniUnit>> steps{
        Step({1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 0.1875f, 4.0f)};
    if (c.steps == 2) {
        steps.push_back(Step({-1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 0.1875f, 4.0f));
    }
    SceneStuffObjBase* stuff = Mover(steps, c.loop);
    stuff->RestartMoveAfterPlaced();
    ASSERT_EQ(stuff->iCurrentMoveIndex, 0);
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        stuff->OnUpdateCall(0.125f);
        EXPECT_FLOAT_EQ(X(stuff), c.xs[i]) << "tick " << i;
        EXPECT_EQ(stuff->iCurrentMoveIndex, c.indices[i]) << "tick " << i;
    }
}

// In the looping pair, tick 2 reaches x = 1 and switches to index 1, tick 4 is back at 0 and
// switches to index 0, and tick 6 repeats tick 2. Without looping, the end of the last step sets
// the index to -1 and x stays put from then on. A single looping step keeps index 0 and adds up:
// 0.5, 1, 1.5, 2.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainRuns,
    ::testing::ValuesIn(std::vector<ChainCase>{
        {"nonLoopingTwoStepsStopForGood",
         false,
         2,
         {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f},
         {0, 1, 1, -1, -1, -1}},
        {"loopingTwoStepsGoBackAndForth", true, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, {0, 1, 1, 0, 0, 1}},
        {"loopingOneStepRestartsItself", true, 1, {0.5f, 1.0f, 1.5f, 2.0f}, {0, 0, 0, 0}},
        {"nonLoopingOneStepRunsOnce", false, 1, {0.5f, 1.0f, 1.0f}, {0, -1, -1}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveChain, shouldMeasureTheFirstWallStepWherePlacedNotWhereParked) {
    SceneStuffObjBase* stuff = ParkedBeforeAWall();
    Spawn(stuff, {0, 0, 0});
    ASSERT_NE(stuff->kMyRunningMoveUnit, nullptr);
    EXPECT_FLOAT_EQ(stuff->kMyRunningMoveUnit->LeftLifeTimeLen, 9.0f / 2.001f);
    // A measurement at the parking spot would have found no wall and logged its fallback, so
    // silence shows that none was made there.
    EXPECT_FALSE(log.Contains("GetMyMoveLifeLen"));
}

TEST_F(MoveChain, shouldMeasureOnTheFirstTickWhenNobodyRestartsItAfterPlacing) {
    SceneStuffObjBase* stuff = ParkedBeforeAWall();
    // Activated by hand instead of through Spawn, so the restart stays pending and the first tick
    // has to carry it out.
    stuff->gameObject()->SetActive(true);
    EXPECT_TRUE(stuff->MoveRestartPending());
    EXPECT_EQ(stuff->kMyRunningMoveUnit, nullptr) << "nothing is measured at the parking spot";
    stuff->transform()->SetPosition({0, 0, 0});
    stuff->OnUpdateCall(0.5f);
    ASSERT_NE(stuff->kMyRunningMoveUnit, nullptr);
    // The first tick both measures and moves: the full 9 / 2.001 s already lacks the 0.5 s of this
    // tick, and x has gone 2 * 0.5 = 1 unit toward the wall.
    EXPECT_FLOAT_EQ(stuff->kMyRunningMoveUnit->LeftLifeTimeLen, 9.0f / 2.001f - 0.5f);
    EXPECT_FLOAT_EQ(X(stuff), -1.0f);
    EXPECT_FALSE(stuff->MoveRestartPending());
}

TEST_F(MoveChain, shouldRestartAtStepZeroOnEveryActivationAndClearOnReturn) {
    SceneStuffObjBase* stuff = Make(
        {0, 0, 0},
        [](SceneStuffObjBase& s) {
            s.bCouldAutoMove = true;
            s.kMoveUnitsInfo = {Step({1, 0, 0}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME, 0.1f, 1.0f),
                                Step({0, 0, 1}, STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_NONE, 0.0f, 1.0f)};
        },
        true);
    Spawn(stuff, {0, 0, 0});
    // One tick of 0.125 s outlasts the first step's 0.1 s, so the chain goes on to the endless
    // second step. The respawn below then has to return to index 0 from a different one.
    stuff->OnUpdateCall(0.125f);
    ASSERT_EQ(stuff->iCurrentMoveIndex, 1);
    stuff->KillMySelf(false);
    EXPECT_EQ(stuff->kMyRunningMoveUnit, nullptr);
    EXPECT_EQ(stuff->iCurrentMoveIndex, -1);
    Spawn(stuff, {5, 0, 0});
    EXPECT_EQ(stuff->iCurrentMoveIndex, 0);
    ASSERT_NE(stuff->kMyRunningMoveUnit, nullptr);
    EXPECT_EQ(stuff->kMyRunningMoveUnit->MoveIni, stuff->kMoveUnitsInfo[0])
        << "the step is shared, not copied";
}

}  // namespace
