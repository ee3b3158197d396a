// The enemy's animator helper on the shipped ranged shooter: its show-time start, the switch its show
// state makes on leaving, the state tables after a switch, the alive time, the controller type by name
// and the reset a pooled enemy gets.
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "core/foundation/scene/RoleStateBehaviourBase.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include "tests/game/enemies/states/EnemyStatesFixture.h"

namespace {

using namespace enemy_states;
using KIND = PublicConst::ENEMY_STATE_TYPE;
using AC = PublicConst::ENEMY_ANIMATORCONTROLLER_TYPE;

// Adds nothing to its base; the class gives these tests a suite name of their own.
class EnemyHelper : public EnemyStatesArena {};

TEST_F(EnemyHelper, shouldStartInShowTimeAndLeaveItForTheRangedControllerWhenTheShowEnds) {
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->CurrentRunIndex, 0)
        << "the authored controller counts as show time from the first life";
    EXPECT_EQ(enemy->CurrentAnimatorIndex(), 0);
    std::vector<KIND> seen;
    // Runs until the show is left. The limit of 100 frames makes a show that never ends fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 100 && helper->CurrentRunIndex == 0; ++i) {
        rt_.Step();
        // Notes a state when it differs from the last one noted, so a state held for many frames
        // appears once. SHOW_WAIT is still listed twice below, as it comes both before and after
        // SHOW.
        if (seen.empty() || seen.back() != helper->MyCurrentS) {
            seen.push_back(helper->MyCurrentS);
        }
    }
    EXPECT_EQ(seen, (std::vector<KIND>{KIND::ENEMY_STATE_TYPE_E_HIDE, KIND::ENEMY_STATE_TYPE_E_SHOW_WAIT,
                                       KIND::ENEMY_STATE_TYPE_E_SHOW, KIND::ENEMY_STATE_TYPE_E_SHOW_WAIT}));
    EXPECT_EQ(helper->CurrentRunIndex, 1);
    // CurrentRunIndex changes as soon as the switch is asked for, but the animator takes up the
    // new controller at its next step. The type and the state can be checked only after that.
    rt_.Step();
    EXPECT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged);
    EXPECT_EQ(helper->MyCurrentS, KIND::ENEMY_STATE_TYPE_E_ATTACK) << "the shooter opens fire once shown";
    EXPECT_THAT(Animator(enemy)->GetInteger("ATTACK_COUNTER"),
                ::testing::AllOf(::testing::Ge(1), ::testing::Le(3)))
        << "a series of the authored length";
}

TEST_F(EnemyHelper, shouldNeverHandOutAScriptOfAControllerThatNoLongerRuns) {
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    rt_.Step();
    EXPECT_EQ(helper->GetNameByPESN(KIND::ENEMY_STATE_TYPE_E_SHOW), "E_SHOW");
    ASSERT_NE(helper->FindRoleStateBehaviourBaseByName("E_SHOW"), nullptr);
    rt_.RunFor(2.0);  // the show is over: the ranged controller runs
    ASSERT_EQ(helper->CurrentRunIndex, 1);
    // State scripts belong to the controller that runs. After the switch the old state has neither
    // a script nor a name, so callers must expect null and an empty string.
    EXPECT_EQ(helper->FindRoleStateBehaviourBaseByName("E_SHOW"), nullptr);
    EXPECT_EQ(helper->GetNameByPESN(KIND::ENEMY_STATE_TYPE_E_SHOW), "");
    EXPECT_EQ(helper->GetNameByPESN(KIND::ENEMY_STATE_TYPE_E_ATTACK), "E_ATTACK");
    EXPECT_EQ(helper->GetPESNByName("E_ATTACK_PAUSE"), KIND::ENEMY_STATE_TYPE_E_ATTACK_PAUSE);
    RoleStateBehaviourBase* idle = helper->FindRoleStateBehaviourBaseByName("E_IDLE");
    ASSERT_NE(idle, nullptr);
    // A switch made outside the step: the next lookup already sees the angry controller's scripts.
    enemy->Change2Angry();
    rt_.Step();
    // The ranged and the angry controller both have an E_IDLE, so finding one by name says nothing
    // about whose it is. It has to be among the behaviours the animator holds now, which a stale
    // table entry would not be.
    RoleStateBehaviourBase* angryIdle = helper->FindRoleStateBehaviourBaseByName("E_IDLE");
    const auto live = Animator(enemy)->GetBehaviours<RoleStateBehaviourBase>();
    EXPECT_NE(std::find(live.begin(), live.end(), angryIdle), live.end());
    EXPECT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry);
}

TEST_F(EnemyHelper, shouldRunTheControllerSwitchedToLastWhenTheShowsOwnSwitchIsStillWaiting) {
    // The show's exit asks for the ranged controller inside the step; the angry switch of the next
    // frame comes before the animator's next step and must be the one that runs.
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    for (int i = 0; i < 100 && helper->CurrentRunIndex == 0; ++i) {
        rt_.Step();
    }
    // The moment the test needs: the index already says ranged while the animator still runs the
    // show-time controller.
    ASSERT_EQ(helper->CurrentRunIndex, 1);
    ASSERT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime)
        << "the show's switch is waiting";
    // Past the alive time at which a fighting enemy turns angry. With the index at 1 the next
    // frame asks for the angry controller, index 3, on top of the waiting ranged one.
    helper->AliveTime = 61.0f;
    rt_.Step(3);
    EXPECT_EQ(helper->CurrentRunIndex, 3);
    EXPECT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry);
    EXPECT_EQ(helper->MyCurrentS, KIND::ENEMY_STATE_TYPE_E_IDLE);
}

// A state, whether bullet time is on, and the alive time expected after one second of running.
struct AliveCase {
    const char* name;
    KIND state;
    bool bulletTime;
    float expectedPerSecond;
};

class EnemyAliveTime : public EnemyStatesArena, public ::testing::WithParamInterface<AliveCase> {};

TEST_P(EnemyAliveTime, shouldGrowOnlyOutsideDeathAndHideAndSlowerInBulletTime) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    // A running animator would write its own state over MyCurrentS.
    Animator(enemy)->SetEnabled(false);  // the state is the test's
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    helper->MyCurrentS = GetParam().state;
    BulletTime(GetParam().bulletTime);
    rt_.RunFor(1.0);
    EXPECT_NEAR(helper->AliveTime, GetParam().expectedPerSecond, 1e-3f);
}

// Bullet time slows the growth to 0.15 for each second. The Hide row has it switched on as well
// and still expects 0, so the state decides before any scaling matters.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyAliveTime,
                         ::testing::ValuesIn(std::vector<AliveCase>{
                             {"Idle", KIND::ENEMY_STATE_TYPE_E_IDLE, false, 1.0f},
                             {"IdleInBulletTime", KIND::ENEMY_STATE_TYPE_E_IDLE, true, 0.15f},
                             {"Show", KIND::ENEMY_STATE_TYPE_E_SHOW, false, 1.0f},
                             {"ShowWait", KIND::ENEMY_STATE_TYPE_E_SHOW_WAIT, false, 1.0f},
                             {"Death", KIND::ENEMY_STATE_TYPE_E_DEATH, false, 0.0f},
                             {"Hide", KIND::ENEMY_STATE_TYPE_E_HIDE, true, 0.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHelper, shouldTurnAngryOnceAfterItsAliveTimeInAFightingControllerOnly) {
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    rt_.Step();
    helper->AliveTime = 61.0f;
    rt_.Step();
    EXPECT_EQ(helper->CurrentRunIndex, 0) << "never from show time";
    // The alive time set during the show is kept, so the enemy turns angry as soon as the show
    // hands over to the ranged controller, without another wait.
    rt_.RunFor(2.0);
    EXPECT_EQ(helper->CurrentRunIndex, 3) << "the first frame in the ranged controller";
    EXPECT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry);
}

struct NameCase {
    const char* name;
    AC type;
};

class EnemyControllerType : public EnemyStatesArena, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EnemyControllerType, shouldKnowTheControllerByItsNameWithOrWithoutTheCopySuffix) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    // The smallest controller that will do, with one layer and one state. Its name is the part
    // that matters, as the type is read from that.
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"layers": [{"states": [{"name": "A"}]}]})"), GetParam().name, "test");
    Animator(enemy)->SetController(controller);
    EXPECT_EQ(Helper(enemy)->GetCurrentRunTimeAnimatorControllerType(), GetParam().type);
}

// The copy suffix must not change the answer. An empty name and an unknown one both give Invalid.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyControllerType,
                         ::testing::ValuesIn(std::vector<NameCase>{
                             {"RC_ShowTime", AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime},
                             {"RC_Ranged", AC::ENEMY_ANIMATORCONTROLLER_TYPE_Ranged},
                             {"RC_Near(Clone)", AC::ENEMY_ANIMATORCONTROLLER_TYPE_Near},
                             {"RC_Angry(Clone)", AC::ENEMY_ANIMATORCONTROLLER_TYPE_Angry},
                             {"", AC::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid},
                             {"RC_Other", AC::ENEMY_ANIMATORCONTROLLER_TYPE_Invalid},
                         }),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Drops what GoogleTest would not accept in a test name:
                             // "RC_Near(Clone)" becomes "RCNearClone". The cast to unsigned char
                             // is needed because isalnum is undefined for negative values.
                             name.erase(
                                 std::remove_if(
                                     name.begin(), name.end(),
                                     [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                 name.end());
                             // The row with the empty name would otherwise produce an empty
                             // suffix, which is not allowed.
                             return name.empty() ? std::string("Empty") : name;
                         });

TEST_F(EnemyHelper, shouldStartAPooledEnemyOverInShowTimeWithItsParametersBackToTheirDefaults) {
    Hero({0, 0, 0});
    SimpleGameObjPool* pool = Pool();
    ASSERT_NE(pool, nullptr);
    auto take = [&] {
        engine::GameObject* go = pool->PopCacheGameObjByStrKey("Enemy_RangedShooter");
        go->transform()->SetParent(nullptr);
        go->transform()->SetPosition({0, 0, 30});
        go->SetActive(true);
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        stepper_->enemies = {engine::Ref<EnemyRoleBase>(enemy)};
        return enemy;
    };
    EnemyRoleBase* enemy = take();
    AnimatorHelperEnemyRoleBase* helper = Helper(enemy);
    rt_.RunFor(2.0);
    ASSERT_EQ(helper->CurrentRunIndex, 1);
    // Both parameters are moved off their defaults before the death, so that the checks after
    // reuse can tell a real reset from values that never changed.
    Animator(enemy)->SetInteger("ATTACK_COUNTER", 2);  // in the middle of a series
    Animator(enemy)->SetBool("IDLE_2_MOVE", true);
    enemy->KillSelf(PublicConst::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE);
    // Long enough for the dead enemy to go back to its pool. The reset is checked there, before it
    // is taken out again.
    rt_.RunFor(2.0);
    ASSERT_TRUE(enemy->InPool);
    EXPECT_EQ(helper->CurrentRunIndex, 0);
    EXPECT_FLOAT_EQ(helper->AliveTime, 0.0f);
    EXPECT_EQ(helper->MyCurrentS, KIND::ENEMY_STATE_TYPE_E_HIDE);
    EnemyRoleBase* again = take();
    ASSERT_EQ(again, enemy);
    EXPECT_TRUE(Animator(enemy)->Enabled());
    // The show-time controller is in place only after the animator has stepped, so the controller,
    // state and parameters are read after this frame.
    rt_.Step();
    EXPECT_EQ(helper->GetCurrentRunTimeAnimatorControllerType(), AC::ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime);
    EXPECT_EQ(Animator(enemy)->GetCurrentAnimatorStateInfo().name, "E_HIDE");
    // The parameter's default. It shows that the series broken off in the last life, set to 2
    // above, has not survived.
    EXPECT_EQ(Animator(enemy)->GetInteger("ATTACK_COUNTER"), -999);
    EXPECT_FALSE(Animator(enemy)->GetBool("IDLE_2_MOVE"));
    // Takes the second life through the whole show once more, which proves that the reset left the
    // helper able to make the switch to the ranged controller again.
    rt_.RunFor(2.0);
    EXPECT_EQ(helper->CurrentRunIndex, 1);
    EXPECT_THAT(Animator(enemy)->GetInteger("ATTACK_COUNTER"),
                ::testing::AllOf(::testing::Ge(1), ::testing::Le(3)))
        << "the new life's opening series";
}

}  // namespace
