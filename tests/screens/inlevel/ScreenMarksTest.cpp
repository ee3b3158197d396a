// The screen marks over chapter 0, through the real frame loop: the lock icon opened by the chapter's
// entry follows the enemy the running character has locked, shrinks with its distance, stays its second
// after the lock drops, hides in the chosen player states and at once when its enemy goes back to its
// pool; the reticle steered by joystick drags within its band and turned into a world point by a ray;
// the bullet-time circles placed and cancelled by their events, and cancelled by the end of bullet time.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/Joystick.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "screens/inlevel/ScreenMarks.h"
#include "screens/inlevel/UIAimingFocus.h"
#include "screens/inlevel/UIBulletTimeEnemyLockSystem.h"
#include "screens/inlevel/UIEnemyLockSystemUnit.h"
#include "screens/inlevel/UILockTarget.h"
#include "tests/game/ChapterZeroScenario.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace EventDefine;
using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

float Distance(const engine::Vec2& _a, const engine::Vec2& _b) {
    return std::hypot(_a.x - _b.x, _a.y - _b.y);
}

// Each test creates its own enemy through the helper below or by prefab name. The two fixture
// pointers are filled in SetUp and read without null checks afterwards, because gtest skips the
// test body when SetUp fails fatally.
class ScreenMarks : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        // Needed although the base SetUp has run: a fatal assertion inside it returns only from
        // the base function, so this one would carry on with no character.
        ASSERT_NE(hero, nullptr);
        const engine::GameObject* obj = engine::GameObject::Find("UIRoot/UILockTarget");
        ASSERT_NE(obj, nullptr);
        lock = obj->GetComponent<UILockTarget>();
        ASSERT_NE(lock, nullptr);
        enemies = EnemiesManager::kEnemyManagerInstance();
        ASSERT_NE(enemies, nullptr);
        EmptyTheChapterLevels();
        EventManager::Call(E_MainPlayerStartSelectWeapon(1011000));
    }
    // A shooter ahead inside the aiming ring, past its half second, and the run started and locked on it.
    EnemyRoleBase* LockOnAShooterAhead(float _fAhead = 66.0f) {
        // The default of 66 leaves the shooter more than 40 ahead after the run has begun, which
        // the scale check in the first test demands.
        const engine::Vec3 at = hero->MyLogicPostion() + engine::Vec3{0, 0, _fAhead};
        EnemyRoleBase* shooter = enemies->CreateSingleEnemyByPrefabName(at, "Enemy_RangedShooter");
        // ASSERT macros need a function returning void, so a failure is reported as null and each
        // caller has to assert on the result.
        if (!shooter) {
            return nullptr;
        }
        // The wait comes before the start key, so the shooter is past its half second, with a
        // tenth to spare, when the run begins.
        rt->RunFor(0.6);
        PressTheStartKey(*rt, *hero);
        // Both conditions must hold in the same frame. A locked enemy alone would not do, since
        // the tests read the icon's open time and position straight after this returns.
        if (!StepUntil(*rt, 1.0,
                       [&] { return hero->LockEnemyForAutoAim.Get() == shooter && lock->IconShown(); })) {
            return nullptr;
        }
        return shooter;
    }
    // Gives the icon's place in the same screen space as ScreenOf, so the two can be compared by
    // plain distance.
    engine::Vec2 IconScreen() const { return screen_marks::ScreenPointOf(lock->MyLockICON()->Rect()); }
    static engine::Vec2 ScreenOf(const engine::Transform* _kNode) {
        return screen_marks::WorldToScreen(screen_marks::SceneCamera(), _kNode->Position());
    }

    UILockTarget* lock = nullptr;
    EnemiesManager* enemies = nullptr;
};

TEST_F(ScreenMarks, lockIconShouldFollowTheLockedEnemyShrinkWithDistanceAndStayItsSecondAfterTheLockDrops) {
    EXPECT_TRUE(lock->SelfActived()) << "the chapter's entry opened the panel";
    EXPECT_FALSE(lock->IconShown()) << "no lock, no icon";
    EnemyRoleBase* shooter = LockOnAShooterAhead();
    ASSERT_NE(shooter, nullptr);
    // The open time is the realtime at which the icon's second starts, and it goes back to -1 once
    // the icon is hidden. A value of zero or more therefore proves that it was recorded.
    const float shownAt = lock->LastOpenTime();
    EXPECT_GE(shownAt, 0.0f);

    // Long enough for the glide to catch up, yet short of a second, because the drop of the lock
    // further down must still fall within the second counted from shownAt.
    rt->RunFor(0.5);
    const engine::Transform* node = shooter->BulletTargetTrans();
    // The tolerance is wide because the icon glides and may trail its moving enemy by a few
    // pixels.
    EXPECT_LT(Distance(IconScreen(), ScreenOf(node)), 12.0f) << "the icon glides over its enemy";
    // Only the distance along z counts for the scale; sideways and height offsets are left out.
    const float d = node->Position().z - hero->MyLogicPostion().z;
    ASSERT_GT(d, 40.0f);
    const engine::Vec3 scale = lock->MyLockICON()->transform()->LocalScale();
    // The scale is 40 divided by the distance: at 50 ahead it is about 0.8, at 60 about 0.67.
    // Under 40 the formula would give more than 1, so the assertion above keeps the check where
    // the icon is really shrunk.
    EXPECT_NEAR(scale.x, 40.0f / (d + 0.001f), 0.02f);
    EXPECT_NEAR(scale.y, scale.x, 1e-5f);

    // Far beyond the ring: the lock drops, and the icon keeps its second.
    shooter->MyLogicPos(shooter->MyLogicPos() + engine::Vec3{0, 0, 300});
    ASSERT_TRUE(StepUntil(*rt, 0.5, [&] { return hero->LockEnemyForAutoAim.Get() != shooter; }));
    // One more frame lets the panel see the dropped lock before the icon is checked.
    rt->Step();
    const float shownFor = engine::Time::RealtimeSinceStartup() - shownAt;
    // Guards the next check: had the drop taken longer, the icon could be gone rightly and the
    // failure would mislead.
    ASSERT_LT(shownFor, 1.0f);
    EXPECT_TRUE(lock->IconShown()) << "shown less than a second ago";
    // Less than a second has passed since the icon opened, so 1.2 s more is enough for its second
    // to run out.
    EXPECT_TRUE(StepUntil(*rt, 1.2, [&] { return !lock->IconShown(); }));
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - shownAt, 1.0f) << "not before its second";
    EXPECT_FLOAT_EQ(lock->LastOpenTime(), -1.0f);
}

TEST_F(ScreenMarks, lockIconShouldHideInTheChosenPlayerStatesAndAtOnceWhenTheSwitchIsOff) {
    EnemyRoleBase* shooter = LockOnAShooterAhead();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(lock->IconShouldShow());
    AnimatorHelperMainPlayer* states = hero->MyAnimatorHelperMain();
    // The state is written straight into the animator helper and IconShouldShow is asked with no
    // frame in between, so nothing in the frame loop can change the state before it is read.
    for (const STATE hidden : {STATE::MAIN_ROLE_ANI_STATE_SLASHROLL, STATE::MAIN_ROLE_ANI_STATE_CLIMB,
                               STATE::MAIN_ROLE_ANI_STATE_DEATH}) {
        states->MyCurrentMRAS = hidden;
        EXPECT_FALSE(lock->IconShouldShow()) << static_cast<int>(hidden);
    }
    states->MyCurrentMRAS = STATE::MAIN_ROLE_ANI_STATE_RUN;
    EXPECT_TRUE(lock->IconShouldShow());

    // One frame is enough here, unlike a dropped lock, which leaves the icon up until its second
    // is over.
    hero->bAimShowBaseSwitch = false;
    rt->Step();
    EXPECT_FALSE(lock->IconShown()) << "the master switch hides it whatever the time";
    hero->bAimShowBaseSwitch = true;
    // Switching it back on brings the icon back in one frame, without the test locking the enemy
    // anew.
    rt->Step();
    EXPECT_TRUE(lock->IconShown());
}

TEST_F(ScreenMarks, lockIconShouldHideAtOnceWhenItsEnemyGoesBackToItsPool) {
    EnemyRoleBase* shooter = LockOnAShooterAhead();
    ASSERT_NE(shooter, nullptr);
    // Read before the enemy is returned, so that the check after the step can show the icon went
    // early and not because its second ran out.
    const float shownAt = lock->LastOpenTime();
    shooter->ForceReturnSelfRightNow();
    ASSERT_TRUE(shooter->InPoolAndUsePoolFlag());
    // Going back to the pool does not destroy the enemy, so its node can still be fetched and
    // compared with the panel's target.
    const engine::Transform* node = shooter->BulletTargetTrans();
    rt->Step();
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - shownAt, 1.0f);
    EXPECT_FALSE(lock->IconShown()) << "nothing is left to point at";
    EXPECT_NE(lock->CurrentLockTarget(), node) << "the pooled enemy is never pointed at";
    // Further frames show that the icon stays away and does not come back for the pooled enemy.
    rt->RunFor(0.3);
    EXPECT_FALSE(lock->IconShown());
}

TEST_F(ScreenMarks, lockIconShouldHideAtOnceOutsideAGameScene) {
    ASSERT_NE(LockOnAShooterAhead(), nullptr);
    // Only the index is changed and no scene is loaded, so the lock and the enemy stay as they
    // were and the index alone must hide the icon.
    GameSceneManager::kInstance->CurrentSceneIndex = 2;
    rt->Step();
    EXPECT_FALSE(lock->IconShown());
    // Put back so that the teardown sees the chapter's index again. The check above is an EXPECT,
    // which does not return, so this line runs even when it fails.
    GameSceneManager::kInstance->CurrentSceneIndex = GameSceneManager::FirstSwitchSceneGameCoreSceneIndex;
}

// Adds a started run and direct access to the stick. The tests write the joystick's fields
// themselves instead of sending touches.
class Reticle : public ScreenMarks {
protected:
    void SetUp() override {
        ScreenMarks::SetUp();
        aim = UIAimingFocus::kInstance;
        ASSERT_NE(aim, nullptr);
        joystick = UIFunctionManager::kInstance()->kMyJoyStick.Get();
        ASSERT_NE(joystick, nullptr);
        // A fatal failure inside StartTheRun returns only from that function; the wrapper passes
        // it on so that SetUp stops too.
        ASSERT_NO_FATAL_FAILURE(StartTheRun());
    }
    // The stick held at (h, v) for a frame.
    void Hold(float _fH, float _fV) {
        // Both fields stay set after the frame, so successive calls form one unbroken drag until a
        // test clears bDragging.
        joystick->bDragging = true;
        joystick->input = {_fH, _fV};
        rt->Step();
    }
    float Y() const { return aim->MyAimingScreenPos().y; }
    float X() const { return aim->MyAimingScreenPos().x; }

    UIAimingFocus* aim = nullptr;
    Joystick* joystick = nullptr;
};

TEST_F(Reticle, shouldKeepMovingUpWhileTheStickIsHeldAtTheTopAndNeverPastTheBand) {
    rt->Step();
    // The first frame of a drag moves nothing by itself but gives later frames a stick position to
    // compare with, so the movement is measured from the next call on.
    Hold(0.0f, 0.95f);
    EXPECT_FLOAT_EQ(aim->LastJoyYPos(), 0.95f) << "the drag's first frame records the stick";
    for (int i = 0; i < 4; ++i) {
        const float y = Y();
        Hold(0.0f, 0.95f);
        // Each frame aims 50 px higher, capped at the band's top, and covers 0.3 of the way. From
        // y = 600 the goal is 650 and the reticle lands on 615; with 10 px left to the top it
        // moves only 3.
        const float goal = std::min(y + 50.0f, aim->fYMax);
        EXPECT_NEAR(Y(), y + (goal - y) * 0.3f, 0.5f) << "frame " << i;
    }
    // Far from the edge a frame gains 15 px. Within the last 50 px the gap shrinks to 0.7 of
    // itself each frame, so ten frames bring 50 px down to about 1.4, inside the 2 px allowed
    // below.
    for (int i = 0; i < 120; ++i) {
        Hold(0.0f, 0.95f);
    }
    EXPECT_LE(Y(), aim->fYMax + 0.5f);
    EXPECT_GT(Y(), aim->fYMax - 2.0f);
    // More frames than on the way up, since the reticle now has to cross the whole band from its
    // top.
    for (int i = 0; i < 200; ++i) {
        Hold(0.0f, -0.95f);
    }
    EXPECT_GE(Y(), aim->fYMin - 0.5f);
    EXPECT_LT(Y(), aim->fYMin + 2.0f);
}

TEST_F(Reticle, shouldStayForASmallTiltAndEaseItsXTowardTheCharacter) {
    // Starts the drag with a centred stick, so the two small tilts that follow are also small
    // changes from frame to frame.
    Hold(0.0f, 0.0f);
    const engine::Vec3 start = aim->MyAimingScreenPos();
    Hold(0.1f, 0.0f);
    Hold(0.15f, 0.05f);
    EXPECT_NEAR(Y(), start.y, 0.01f) << "a small tilt and change leave it";
    EXPECT_NEAR(X(), start.x, 0.01f);

    const float heroX = hero->GetMyScreenPos().x;
    const float x = X();
    Hold(0.8f, 0.3f);
    // The character's screen x is read again after the step, because it may have moved during that
    // frame.
    EXPECT_NEAR(X(), x + (hero->GetMyScreenPos().x - x) * aim->fLerpValX, 1.0f)
        << "x eases toward the character whatever the tilt";
    (void)heroX;

    joystick->bDragging = false;
    // One frame without dragging wipes both recorded stick values, so an old position is not
    // carried into the next drag.
    rt->Step();
    EXPECT_FLOAT_EQ(aim->LastJoyYPos(), UIAimingFocus::cfNoDrag);
    EXPECT_FLOAT_EQ(aim->LastJoyXPos(), UIAimingFocus::cfNoDrag);
}

TEST_F(Reticle, shouldTurnItsScreenPointIntoAWorldPointByARay) {
    const engine::Camera* camera = screen_marks::SceneCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 screen = aim->MyAimingScreenPos();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // With nothing in the way, the argument is the distance along the ray at which the point is
    // taken.
    const engine::Vec3 far = aim->GetMyAimingCenterWorldPos(30.0f);
    const engine::Vec3 expected = ray.GetPoint(30.0f);
    EXPECT_NEAR(far.x, expected.x, 1e-3f);
    EXPECT_NEAR(far.z, expected.z, 1e-3f);

    // An obstacle under the reticle is hit first.
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Obstacles"));
    // Centred 20 along the ray and scaled by 4, so a hit on its near side falls somewhat short of
    // 20, within the 15 to 21 accepted below.
    wall->transform()->SetPosition(ray.GetPoint(20.0f));
    wall->transform()->SetLocalScale({4.0f, 4.0f, 4.0f});
    wall->AddComponent<engine::BoxCollider>();
    rt->Step(2);
    // The ray is built again from the current reticle, since camera and reticle may have moved
    // during the two frames.
    const engine::Vec3 s2 = aim->MyAimingScreenPos();
    const engine::Ray ray2 = camera->ScreenPointToRay({s2.x, s2.y});
    // The reach of 60 goes well beyond the wall, so a ray that missed it would give a point far
    // outside the accepted range.
    const engine::Vec3 hit = aim->GetMyAimingCenterWorldPos(60.0f);
    // Projecting the hit on the ray's direction gives its distance from the ray's origin.
    const float along = glm::dot(hit - ray2.origin, ray2.direction);
    EXPECT_LT(along, 21.0f) << "stopped at the obstacle";
    EXPECT_GT(along, 15.0f);
}

TEST_F(ScreenMarks, bulletTimeCirclesShouldFollowAndShrinkAndBeCancelledByTheirEventsAndTheEndOfBulletTime) {
    UIBulletTimeEnemyLockSystem* circles = UIBulletTimeEnemyLockSystem::kInstance;
    ASSERT_NE(circles, nullptr);
    ASSERT_EQ(circles->AllChildren().size(), 4u);
    const engine::Vec3 at = hero->MyLogicPostion() + engine::Vec3{2, 0, 30};
    EnemyRoleBase* shooter = enemies->CreateSingleEnemyByPrefabName(at, "Enemy_RangedShooter");
    ASSERT_NE(shooter, nullptr);
    engine::Transform* node = shooter->BulletTargetTrans();

    // The same event ends bullet time further down. Sent first, it makes the test begin with no
    // circle placed.
    EventManager::Call(E_BulletTimeTriggered(false));
    // The vector is an offset added to the target's position, so the circle is expected one unit
    // above the node.
    EventManager::Call(E_LockEnemyCycleEvent(engine::Ref<engine::Transform>(node), engine::Vec3{0, 1, 0}));
    UIEnemyLockSystemUnit* unit = circles->AllChildren()[0].Get();
    ASSERT_TRUE(unit->Shown());
    // Requests take the first free circle in child order, so once the first is in use the second
    // is next.
    EXPECT_EQ(circles->FindEmpty(), circles->AllChildren()[1].Get());
    rt->RunFor(0.5);
    // Computed after the wait, from the node's present position, because the target and the camera
    // may have moved.
    const engine::Vec2 aimed =
        screen_marks::WorldToScreen(screen_marks::SceneCamera(), node->Position() + engine::Vec3{0, 1, 0});
    EXPECT_LT(Distance(screen_marks::ScreenPointOf(unit->gameObject()->GetComponent<engine::RectTransform>()),
                       aimed),
              1.0f)
        << "it follows its target";
    // Half a second in, the circle must be partway: smaller than its starting scale but still
    // above a tenth of it.
    const float shrunk = unit->transform()->LocalScale().x;
    EXPECT_LT(shrunk, unit->SrcScall().x);
    EXPECT_GT(shrunk, 0.1f * unit->SrcScall().x);

    // A cancel for another object leaves it; one for its target hides it.
    EventManager::Call(E_CanncleEnemyCycleEvent(node->gameObject()->GetInstanceID() + 1));
    EXPECT_TRUE(unit->Shown());
    EventManager::Call(E_CanncleEnemyCycleEvent(node->gameObject()->GetInstanceID()));
    EXPECT_FALSE(unit->Shown());

    // Placed again, it shrinks away by itself; the end of bullet time cancels the others.
    EventManager::Call(E_LockEnemyCycleEvent(engine::Ref<engine::Transform>(node), engine::Vec3{}));
    // A second request for the same target is not merged with the first: it takes a circle of its
    // own.
    EventManager::Call(E_LockEnemyCycleEvent(engine::Ref<engine::Transform>(node), engine::Vec3{}));
    EXPECT_TRUE(circles->AllChildren()[0]->Shown());
    EXPECT_TRUE(circles->AllChildren()[1]->Shown());
    rt->RunFor(UIEnemyLockSystemUnit::cfDuration + 0.2);
    EXPECT_FALSE(circles->AllChildren()[0]->Shown()) << "shrunk away";
    // A circle that has shrunk away is free again, so this request gets the first one back.
    EventManager::Call(E_LockEnemyCycleEvent(engine::Ref<engine::Transform>(node), engine::Vec3{}));
    EXPECT_TRUE(circles->AllChildren()[0]->Shown());
    EventManager::Call(E_BulletTimeTriggered(false));
    EXPECT_FALSE(circles->AllChildren()[0]->Shown()) << "bullet time's end cancels it";

    // Every circle in use: the next request is refused with a warning.
    engine::LogCapture log(false);
    // The end of bullet time has freed the circles. Four requests fill the four children and the
    // fifth finds FindEmpty returning null, which logs the warning.
    for (int i = 0; i < 5; ++i) {
        EventManager::Call(E_LockEnemyCycleEvent(engine::Ref<engine::Transform>(node), engine::Vec3{}));
    }
    EXPECT_EQ(circles->FindEmpty(), nullptr);
    EXPECT_TRUE(log.Contains("UIEnemyLockSystemUnit 用完了~"));

    // A target back in its pool is never followed.
    shooter->ForceReturnSelfRightNow();
    // All four circles were in use on this target a moment ago, so one frame must hide every one
    // of them.
    rt->Step();
    for (const engine::Ref<UIEnemyLockSystemUnit>& each : circles->AllChildren()) {
        EXPECT_FALSE(each->Shown());
    }
}

}  // namespace
