// The follow rig in a game scene built in code: its place above and behind the character, the move that
// arrives within the frame, the turn toward the look point, the side-wall probes, the pointer-follow
// test mode, the tuning panel's values, and that it stands still in a lobby or without a character.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/TestManager.h"
#include "game/player/camera/CameraFollowingCenter.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using engine::Vec3;

// Measures where the follow rig stands and looks after frames of the headless runtime. Build makes
// the app object, the scene manager, the character and then the rig at a remote start place, so a
// rig found beside the character got there by its own update. Wall obstacles and the test-mode
// settings go in after Build and before the first step, since that step already moves the rig. The
// parameterised suites reuse the same fixture with one row of numbers per test. These offsets are
// what Build hands to the rig, and the expected positions are derived from them.
constexpr float kHight = 4.5f;
constexpr float kDistance = 8.5f;
constexpr float kLook = 2.6f;
constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A game scene with the app object, a character standing at `at` and the rig somewhere else.
class FollowRig : public ::testing::Test {
protected:
    // Scene index 3 stands for a game scene in these tests and 1 for a lobby. The offsets are set
    // last, on the finished component, so they replace whatever it set up for itself while being
    // added.
    void Build(const Vec3& at, int sceneIndex = 3, bool withCharacter = true) {
        character_rig::NameLayers();
        app = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>()->CurrentSceneIndex =
            sceneIndex;
        if (withCharacter) {
            hero = character_rig::Build(at);
        }
        engine::GameObject* holder = engine::GameObject::Create("CameraRig");
        holder->transform()->SetPosition(kRigStart);
        rig = holder->AddComponent<CameraFollowingCenter>();
        rig->AddjustCameraParemeters(kHight, kDistance, kLook, 40.0f);
    }
    // A side wall: its face toward the course at x = `face`, tall and long.
    static void Wall(const char* tag, float face) {
        // The given x is the wall's inner face, so the box centre lies half a thickness further
        // out: a left face at -2 puts the centre at -2.25 and the box from -2.5 to -2. With y 30
        // and height 60 the wall spans 0 to 60, and 200 units each way along z.
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->SetLayer(character_rig::kObstaclesLayer);
        go->SetTag(tag);
        const float half = 0.25f;
        // Any tag other than LeftWall is built as a right wall, with its thickness growing toward
        // positive x.
        const bool left = std::string(tag) == "LeftWall";
        go->transform()->SetPosition({left ? face - half : face + half, 30.0f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->SetSize({2 * half, 60.0f, 400.0f});
    }
    void MoveHero(const Vec3& to) { hero.go->transform()->SetPosition(to); }
    Vec3 RigAt() const { return rig->transform()->Position(); }

    // Far from the targets used here on every axis: a character at (1, 0, 7) calls for the rig at
    // (1, 4.5, -1.5). A rig that did not move therefore cannot pass for one that arrived.
    static inline const Vec3 kRigStart{20.0f, 20.0f, -50.0f};
    engine::HeadlessRuntime rt{1.0 / 60.0};
    ClientApp* app = nullptr;
    character_rig::Rig hero;
    CameraFollowingCenter* rig = nullptr;
};

TEST_F(FollowRig, shouldStandAboveAndBehindTheCharactersFeetAndTurnTowardThePointAboveThem) {
    Build({1.0f, 0.0f, 7.0f});
    rt.Step();
    // Fatal, because the position checks below mean nothing if the rig follows no character.
    ASSERT_EQ(rig->playerTran.Get(), hero.go->transform()) << "bound on the first frame with a character";
    ExpectNear(RigAt(), {1.0f, kHight, 7.0f - kDistance});  // no smoothing: there within the frame

    // The first turn goes a fifth of the way from straight ahead toward the look point.
    const Vec3 toLook = engine::math::Normalized(Vec3{0.0f, kLook - kHight, kDistance});
    // From the rig the look point lies 1.9 down and 8.5 ahead, normalized about (0, -0.218,
    // 0.976). A fifth of the way there from (0, 0, 1) gives about (0, -0.044, 0.999) once
    // normalized again.
    const Vec3 firstTurn =
        engine::math::Normalized(engine::math::kForward + (toLook - engine::math::kForward) * 0.2f);
    ExpectNear(rig->transform()->Forward(), firstTurn);

    // Unlike the position, the turn closes in over many frames, hence two seconds of run time and
    // the looser tolerance.
    rt.RunFor(2.0);
    ExpectNear(rig->transform()->Forward(), toLook, 1e-3f);
    EXPECT_TRUE(std::isfinite(rig->ve.x) && std::isfinite(rig->ve.y) && std::isfinite(rig->ve.z));
}

TEST_F(FollowRig, shouldKeepUpWithTheCharacterEveryFrameAlsoWhilePaused) {
    Build({0.0f, 0.0f, 0.0f});
    rt.Step();
    // The character moves on all three axes each frame; at frame 30 it is at (3, 1.5, 9) and the
    // rig must be at (3, 6, 0.5). A rig that lagged even one frame would be 0.3 off in z.
    for (int f = 1; f <= 30; ++f) {
        const Vec3 at{0.1f * f, 0.05f * f, 0.3f * f};
        MoveHero(at);
        rt.Step();
        // Makes sure nothing else, such as the character's own movement, shifted it during the
        // step; otherwise the rig would be compared with the wrong place.
        ExpectNear(hero.go->transform()->Position(), at);
        ExpectNear(RigAt(), {at.x, at.y + kHight, at.z - kDistance});
    }
    app->PauseGame();
    // One step lets the pause reach the frame time; the assertion after it proves that the next
    // move really happens in a frame of zero length.
    rt.Step();
    ASSERT_EQ(engine::Time::DeltaTime(), 0.0f);
    MoveHero({-1.0f, 2.0f, 40.0f});
    rt.Step();
    ExpectNear(RigAt(), {-1.0f, 2.0f + kHight, 40.0f - kDistance});  // a frame of no time still arrives
    // A division by the zero frame time would show here as an infinite or NaN component.
    EXPECT_TRUE(std::isfinite(rig->ve.x) && std::isfinite(rig->ve.y) && std::isfinite(rig->ve.z));
}

struct WallCase {
    const char* name;
    float heroX;
    // An empty value means that no wall is built on that side.
    std::optional<float> leftFace, rightFace;
    float expectedX;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowRigWalls : public FollowRig, public ::testing::WithParamInterface<WallCase> {};

TEST_P(FollowRigWalls, shouldKeepClearOfTheSideWallsWithinReach) {
    const WallCase& c = GetParam();
    Build({c.heroX, 0.0f, 10.0f});
    // The walls must stand before the first step, because the rig looks for them in the same frame
    // in which it takes its place.
    if (c.leftFace) {
        Wall("LeftWall", *c.leftFace);
    }
    if (c.rightFace) {
        Wall("RightWall", *c.rightFace);
    }
    rt.Step();
    EXPECT_NEAR(RigAt().x, c.expectedX, kEps);
    // The walls may shift x alone; the distance behind the character stays as set.
    EXPECT_NEAR(RigAt().z, 10.0f - kDistance, kEps);
}

// Two walls in reach give the midpoint of their faces, whatever the character's x. A single wall
// is kept 4 units away: a right face at 3 gives -1, a left face at -3 gives 1, a right face at 5
// gives 1. Faces 5.5 or more from the character count as out of reach, while one 3 away still
// counts.
INSTANTIATE_TEST_SUITE_P(Cases, FollowRigWalls,
                         ::testing::ValuesIn(std::vector<WallCase>{
                             {"bothWallsMeanTheMiddle", 0.5f, -2.0f, 2.0f, 0.0f},
                             {"onlyTheRightWallKeepsItsDistance", 1.0f, std::nullopt, 3.0f, -1.0f},
                             {"onlyTheLeftWallKeepsItsDistance", -1.5f, -3.0f, std::nullopt, 1.0f},
                             {"wallsOutOfReachLeaveTheCharactersX", 0.5f, -6.0f, 6.0f, 0.5f},
                             {"oneWallInReachTheOtherNot", 2.0f, -9.0f, 5.0f, 1.0f},
                         }));

TEST_F(FollowRig, shouldNotTakeAnObstacleWithoutTheWallTagForAWall) {
    Build({1.0f, 0.0f, 10.0f});
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->SetLayer(character_rig::kObstaclesLayer);
    // Centre 2.5 and width 1 put the near face at x = 2, one unit from the character and on the
    // walls' layer. Taken for a right wall it would push the rig to 2 - 4 = -2, so staying at 1
    // shows that the tag decides.
    block->transform()->SetPosition({2.5f, 30.0f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 60.0f, 400.0f});
    rt.Step();
    EXPECT_NEAR(RigAt().x, 1.0f, kEps);
}

struct TestModeCase {
    float heroX;
    float expectedX;
};

void PrintTo(const TestModeCase& c, std::ostream* os) {
    *os << "x" << c.heroX;
}

class FollowRigTestMode : public FollowRig, public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(FollowRigTestMode, shouldFollowOnlyAShareOfTheCharactersXBeyondTheDeadZone) {
    const TestModeCase& c = GetParam();
    Build({c.heroX, 0.0f, 0.0f});
    rig->XFollowMin = 1.0f;
    rig->XFollowCoefficient = 0.5f;
    // The switch is static and would carry over into later tests, so it is on for just the one
    // step and off again before anything is checked.
    TestManager::TESTKEY = true;
    rt.Step();
    TestManager::TESTKEY = false;
    EXPECT_NEAR(RigAt().x, c.expectedX, kEps);
    EXPECT_NEAR(rig->XFollowNum, c.expectedX, kEps);
}

// Outside the dead zone of 1 the rig takes half of the excess and keeps the sign: (3 - 1) * 0.5 =
// 1, and -3 gives -1. Inside it, and exactly on its edge at -1, x stays 0.
INSTANTIATE_TEST_SUITE_P(Cases, FollowRigTestMode,
                         ::testing::ValuesIn(std::vector<TestModeCase>{
                             {3.0f, 1.0f}, {-3.0f, -1.0f}, {0.5f, 0.0f}, {-1.0f, 0.0f}}));

TEST_F(FollowRig, shouldStandStillInALobbySceneAndWithoutACharacter) {
    // A character is present here, so the scene index alone must keep the rig from binding and
    // moving.
    Build({1.0f, 0.0f, 7.0f}, 1);
    rt.RunFor(0.5);
    ExpectNear(RigAt(), kRigStart);
    EXPECT_FALSE(rig->playerTran);

    GameSceneManager::kInstance->CurrentSceneIndex = 3;
    // Now the scene is a game scene but the character is gone: both the app's reference and the
    // object are removed, leaving nothing to bind to.
    app->kCurrentMainPlayer.Reset();
    engine::Destroy(hero.go);
    rt.RunFor(0.5);
    ExpectNear(RigAt(), kRigStart);
}

TEST_F(FollowRig, shouldTakeHeightDistanceAndLookHeightFromTheTuningPanelButNotTheFieldOfView) {
    Build({0.0f, 0.0f, 0.0f});
    // Taken while the rig is alive, so its own listener is part of the count. Other objects may
    // listen for the same event, which is why the end compares with this number less one and not
    // with zero.
    const std::size_t loadListeners = EventManager::ListenerCount<EventDefine::E_LoadDataFinished>();
    EventManager::Call(EventDefine::E_CameraAdjustment(3.0f, 6.0f, 1.5f, 55.0f));
    EXPECT_FLOAT_EQ(rig->hight, 3.0f);
    EXPECT_FLOAT_EQ(rig->distance, 6.0f);
    EXPECT_FLOAT_EQ(rig->fLookAtHeightOfPlayer, 1.5f);
    // The new offsets show in the position at the next frame: the character at the origin gives
    // (0, 3, -6).
    rt.Step();
    ExpectNear(RigAt(), {0.0f, 3.0f, -6.0f});

    // The step lets the destruction take effect. After it the rig must have given up its instance
    // and both of its registrations, or a later event would call into a destroyed object.
    engine::Destroy(rig->gameObject());
    rt.Step();
    EXPECT_EQ(CameraFollowingCenter::kInstance(), nullptr);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_CameraAdjustment>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_LoadDataFinished>(), loadListeners - 1);
}

}  // namespace
