// The enemy state scripts run one at a time in a test controller on the shipped shooter: the idle
// wait, an attack series, the attack pause, the move's end, the facing window, the distance refresh
// and the self-bomb, the death look by kind, the near/ranged switch and the move's weapon entries.
#include "game/enemies/states/EnemyRoleStateBehaviour_E_ATTACK.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_DEATH.h"
#include "game/enemies/states/EnemyRoleStateBehaviour_E_IDLE.h"
#include "game/player/GunBase.h"
#include "tests/game/enemies/states/EnemyStatesFixture.h"

#include <fmt/format.h>

#include <set>

namespace {

using namespace enemy_states;
using DEATH = PublicConst::ENEMY_DEATH_KIND;

// Drives the enemy state scripts frame by frame and reads what they did from the animator
// parameters, which carry the data between script and test. Most tests place the hero, spawn an
// enemy, swap in a small JSON controller through RunStates and then step. That order matters,
// because the controller's default state enters only at the next step, so a script instance is
// fetched after it. Where one script method matters by itself, the test calls it directly between
// steps. The near/ranged test installs no controller and watches the enemy switch between its own.
class EnemyStates : public EnemyStatesArena {
protected:
    // Game seconds (frames × step) until the bool parameter turns true; -1 when it does not in `limit`.
    float SecondsUntil(EnemyRoleBase* enemy, const char* parameter, float limit) {
        // The step comes before the check, so a parameter raised by the very first frame gives 0,
        // not 0.02. The result is thus one step shorter than the time that ran, which the callers'
        // slack of 0.03 covers.
        for (float t = 0.0f; t <= limit; t += 0.02f) {
            rt_.Step();
            if (Animator(enemy)->GetBool(parameter)) {
                return t;
            }
        }
        // A negative value cannot be mistaken for a hit in the first frame, which returns 0.
        return -1.0f;
    }
    // Builds the JSON of a single state with a single script. The fields go in unchanged, so they
    // must be a complete JSON object, braces included. The state loops, so it keeps running past
    // its length.
    static std::string OneState(const char* type, const std::string& fields, float length = 1.0f) {
        return fmt::format(
            R"([{{"name": "S", "length": {}, "loop": true, "behaviours": [{{"type": "{}", "fields": {}}}]}}])",
            length, type, fields);
    }
};

// ---- idle -------------------------------------------------------------------------------------------

struct IdleCase {
    const char* name;
    // Bounds of the draw in game seconds, written into the script's fields as they are.
    float min, max;
    bool bulletTime;
    float expectedMin, expectedMax;  // frame seconds
};

class EnemyIdleWait : public EnemyStates, public ::testing::WithParamInterface<IdleCase> {};

// The wait runs in game time while SecondsUntil counts frames, so slow motion stretches the
// measured wait without changing the drawn one.
TEST_P(EnemyIdleWait, shouldWaitADrawnWhileOfGameTimeBeforeAskingToMove) {
    const IdleCase& c = GetParam();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    BulletTime(c.bulletTime);
    RunStates(enemy,
              OneState("EnemyRoleStateBehaviour_E_IDLE",
                       fmt::format(R"({{"kMyState": 0, "fMinIDLETimeLen": {}, "fMaxIDLETimeLen": {}}})",
                                   c.min, c.max)));
    // The limit of 30 leaves ample room for the longest expected wait, about 6.67 s in bullet
    // time.
    const float waited = SecondsUntil(enemy, "IDLE_2_MOVE", 30.0f);
    // A wait that never ended comes back as -1 and fails here, since even the lowest bound is 0.5
    // - 0.03 = 0.47.
    EXPECT_GE(waited, c.expectedMin - 0.03f);
    EXPECT_LE(waited, c.expectedMax + 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyIdleWait,
                         ::testing::ValuesIn(std::vector<IdleCase>{
                             {"Defaults", 0.5f, 3.0f, false, 0.5f, 3.0f},
                             {"OneSecond", 1.0f, 1.0f, false, 1.0f, 1.0f},
                             {"OneSecondInBulletTime", 1.0f, 1.0f, true, 1.0f / 0.15f, 1.0f / 0.15f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- attack series ------------------------------------------------------------------------------------

class EnemyAttackSeries : public EnemyStates, public ::testing::WithParamInterface<int> {};

// For a draw of 2 the counter reads 2, then 1, then -999 on the third entry, which also raises
// ATTACK_2_IDLE. For a draw of 0 the first entry already ends the series, so the loop below never
// runs and the list is just -999.
TEST_P(EnemyAttackSeries, shouldEnterOnceMoreThanItsDrawAndCountDownToTheEndOfTheSeries) {
    const int n = GetParam();
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    RunStates(
        enemy,
        OneState("EnemyRoleStateBehaviour_E_ATTACK",
                 fmt::format(R"({{"kMyState": 1, "iAttackCounterMin": {0}, "iAttackCounterMax": {0}}})", n)));
    rt_.Step();  // the first entry
    // The script instance belongs to the running controller. It is kept so that the test can enter
    // the state again by hand.
    auto* attack = Animator(enemy)->GetBehaviour<EnemyRoleStateBehaviour_E_ATTACK>();
    ASSERT_NE(attack, nullptr);
    std::vector<int> counters{Animator(enemy)->GetInteger("ATTACK_COUNTER")};
    // The cap of 10 entries only stops a series that fails to end; the longest one here has four.
    while (!Animator(enemy)->GetBool("ATTACK_2_IDLE") && counters.size() < 10) {
        const float pause = Animator(enemy)->GetFloat("ATTACK_PAUSE");
        // The pause is checked after every entry that does not end the series. The entry that ends
        // it is checked for -1 after the loop.
        EXPECT_GE(pause, 0.3f);
        EXPECT_LE(pause, 1.0f);
        attack->OnStateEnter(*Animator(enemy), {}, 0);  // the controller comes back after the pause
        counters.push_back(Animator(enemy)->GetInteger("ATTACK_COUNTER"));
    }
    std::vector<int> expected;
    for (int c = n; c > 0; --c) {
        expected.push_back(c);
    }
    // -999 is also the parameter's default in the test controller, so a finished series leaves the
    // counter as it was before the first one.
    expected.push_back(-999);
    EXPECT_EQ(counters, expected);
    EXPECT_FLOAT_EQ(Animator(enemy)->GetFloat("ATTACK_PAUSE"), -1.0f) << "no pause after the last";
}

INSTANTIATE_TEST_SUITE_P(Draws, EnemyAttackSeries, ::testing::Values(0, 1, 2, 3));

// Only kMyState is given, so the draw uses the script's own default range.
TEST_F(EnemyStates, shouldDrawSeriesOfOneToThreeAttacksAndSkipItsWorkWhenAskedToOmit) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    RunStates(enemy, OneState("EnemyRoleStateBehaviour_E_ATTACK", R"({"kMyState": 1})"));
    rt_.Step();
    auto* attack = Animator(enemy)->GetBehaviour<EnemyRoleStateBehaviour_E_ATTACK>();
    std::set<int> draws;
    // With three equally likely values, 60 draws miss one of them with a chance of less than one
    // in a billion, so the exact set can be expected.
    for (int i = 0; i < 60; ++i) {
        // The next entry draws a new series only from this value. Without the reset it would count
        // the previous series down.
        Animator(enemy)->SetInteger("ATTACK_COUNTER", -999);
        attack->OnStateEnter(*Animator(enemy), {}, 0);
        draws.insert(Animator(enemy)->GetInteger("ATTACK_COUNTER"));
    }
    EXPECT_EQ(draws, (std::set<int>{1, 2, 3}));
    Animator(enemy)->SetBool("OMIT_ATTACK", true);
    // A working entry would count this 2 down to 1, so an unchanged 2 proves that nothing was
    // done.
    Animator(enemy)->SetInteger("ATTACK_COUNTER", 2);
    attack->OnStateEnter(*Animator(enemy), {}, 0);
    EXPECT_EQ(Animator(enemy)->GetInteger("ATTACK_COUNTER"), 2);
}

struct PauseCase {
    const char* name;
    bool bulletTime;
    // Steps of 0.02 s each.
    int frames;
    float expected;
};

class EnemyAttackPause : public EnemyStates, public ::testing::WithParamInterface<PauseCase> {};

// The first step enters the state and already counts, so ten steps take off ten times 0.02 and
// leave 0.5 - 0.2 = 0.3.
TEST_P(EnemyAttackPause, shouldCountThePauseDownInGameTime) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    BulletTime(GetParam().bulletTime);
    RunStates(enemy, OneState("EnemyRoleStateBehaviour_E_ATTACK_PAUSE", R"({"kMyState": 6})"));
    // Set after the test controller is in place, since that brings its own parameter with a
    // default of -1, and before the state enters.
    Animator(enemy)->SetFloat("ATTACK_PAUSE", 0.5f);
    rt_.Step(GetParam().frames);
    EXPECT_NEAR(Animator(enemy)->GetFloat("ATTACK_PAUSE"), GetParam().expected, 1e-4f);
}

// Bullet time takes 0.15 of each step, so ten steps leave 0.47. Thirty normal steps take 0.6 and
// leave -0.1, which shows that the pause is not held at zero.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyAttackPause,
                         ::testing::ValuesIn(std::vector<PauseCase>{
                             {"Normal", false, 10, 0.3f},
                             {"BulletTime", true, 10, 0.5f - 10 * 0.02f * 0.15f},
                             {"PastItsEnd", false, 30, -0.1f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- move
// ---------------------------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // Bare JSON members without braces; the test puts them behind kMyState in one object.
    const char* fields;
    float heroDistance;
    float endsMin, endsMax;  // game seconds; -1 never within the limit
};

class EnemyMoveEnd : public EnemyStates, public ::testing::WithParamInterface<MoveCase> {};

// The script can end the move by elapsed time, by closeness to the character, or by both together.
// The cases switch these on and off through the fields.
TEST_P(EnemyMoveEnd, shouldEndTheMoveByItsTimeOrDistanceCondition) {
    const MoveCase& c = GetParam();
    // The hero stands on the z axis in front of the enemy's z of 20, so a distance of 5 puts it at
    // 15 and one of 30 at -10.
    Hero({0, 0, 20 - c.heroDistance});
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    RunStates(enemy, OneState("EnemyRoleStateBehaviour_E_MOVE",
                              std::string(R"({"kMyState": 2, )") + c.fields + "}"));
    const float ended = SecondsUntil(enemy, "MOVE_2_ATTACK", 5.0f);
    // A negative bound asks for the opposite result: the move must still be going on after the 5 s
    // limit, which SecondsUntil reports as -1.
    if (c.endsMin < 0.0f) {
        EXPECT_LT(ended, 0.0f);
        return;
    }
    EXPECT_GE(ended, c.endsMin - 0.03f);
    EXPECT_LE(ended, c.endsMax + 0.03f);
}

// By default either condition is enough, so a close character ends the move at once although its
// time has not run out. With bUseMoveStopConditionAnd both are needed: if the distance condition
// is off, the passed second alone does not end the move, and if it is on and already met, the move
// ends when the second is up.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyMoveEnd,
    ::testing::ValuesIn(std::vector<MoveCase>{
        {"Defaults", R"("fC": 1, "kMoveDir": [0, 0, 1])", 30, 1.0f, 3.0f},
        // A mover that gets nowhere is dropped and asked for again each frame; the time still runs.
        {"StandingStill", R"("fC": 0, "kMoveDir": [0, 0, 1])", 30, 1.0f, 3.0f},
        {"CloseCharacter", R"("fC": 1, "kMoveDir": [0, 0, 1], "bUseMoveDistanceCondition": true)", 5, 0.0f,
         0.05f},
        {"FarCharacterNoTime",
         R"("fC": 1, "kMoveDir": [0, 0, 1], "bUseMoveTimeLenCondition": false, "bUseMoveDistanceCondition": true)",
         50, -1, -1},
        {"BothWithoutDistance",
         R"("fC": 1, "kMoveDir": [0, 0, 1], "fMoveTimeLenConditionMin": 1, "fMoveTimeLenConditionMax": 1, "bUseMoveStopConditionAnd": true)",
         5, -1, -1},
        {"BothWithCloseCharacter",
         R"("fC": 1, "kMoveDir": [0, 0, 1], "fMoveTimeLenConditionMin": 1, "fMoveTimeLenConditionMax": 1, "bUseMoveStopConditionAnd": true, "bUseMoveDistanceCondition": true)",
         5, 1.0f, 1.0f},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Three entries of two seconds each make a cycle of six. The first takes effect on entry and the
// list starts over after the last, so the changes fall at about 2, 4, 6 and 8 s.
TEST_F(EnemyStates, shouldSwitchToTheGunOfEachTimedEntryInTurnWhileMoving) {
    Hero({0, 0, 0});
    // Two guns join the enemy's weapon list, so that the entries with an index up to 2 find a gun
    // to switch to.
    EnemyRoleBase* enemy = Spawn({0, 0, 20}, false, [](EnemyRoleBase& e) {
        for (const char* name : {"Gun_1", "Gun_2"}) {
            engine::GameObject* gun = engine::GameObject::Create(name);
            gun->transform()->SetParent(e.transform());
            e.MyAllWeapon.emplace_back(gun->AddComponent<GunBase>());
        }
    });
    // The time condition is off so that the move outlasts the whole cycle, and fC is 0. The middle
    // entry's length of -2 is expected to last as long as a 2.
    RunStates(enemy, OneState("EnemyRoleStateBehaviour_E_MOVE", R"({"kMyState": 2, "fC": 0,
        "bUseMoveTimeLenCondition": false, "kEnemyStateMoveWeaponChangeInfo": [
          {"iIndexOfWeapon": 0, "fLen": 2, "fStateParemeterVal": 10},
          {"iIndexOfWeapon": 1, "fLen": -2, "fStateParemeterVal": 11},
          {"iIndexOfWeapon": 2, "fLen": 2, "fStateParemeterVal": 12}]})"));
    enemy->ShowMyWeapon(2);  // it holds another one when the move starts
    rt_.Step();
    // Taken right after the entry: index 0 shows that the first entry replaced the gun 2 chosen
    // above.
    std::vector<int> held{enemy->iCurrentIndex};
    std::vector<float> ani{Animator(enemy)->GetFloat("MOVE_ANI")};
    // This offset puts the samples at about 3, 5, 7 and 9 s, one second away from every change, so
    // a frame of rounding cannot alter them. They find the entries 1, 2, 0 and 1.
    rt_.RunFor(1.0);  // sampled between the changes
    for (int i = 0; i < 4; ++i) {
        rt_.RunFor(2.0);
        held.push_back(enemy->iCurrentIndex);
        ani.push_back(Animator(enemy)->GetFloat("MOVE_ANI"));
    }
    EXPECT_EQ(held, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(ani, (std::vector<float>{10, 11, 12, 10, 11}));
}

// ---- facing, distance, self-bomb -------------------------------------------------------------------------

struct FaceCase {
    const char* name;
    // Length of the turning window in seconds; -1 keeps it open for the whole state.
    float timeLen;
    bool turnsLate;  // still turning after 2.5 s
};

class EnemyFacingWindow : public EnemyStates, public ::testing::WithParamInterface<FaceCase> {};

// The hero stands at the enemy's own z and 20 units along x, so a finished turn shows as a facing
// x close to 1. The idle time of 99 keeps the state from asking to move during the test.
TEST_P(EnemyFacingWindow, shouldTurnTowardTheCharacterOnlyWhileItsTimeLasts) {
    Hero({20, 0, 20});
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    RunStates(
        enemy,
        OneState("EnemyRoleStateBehaviour_E_IDLE",
                 fmt::format(R"({{"kMyState": 0, "bNeedSetFace2MainPlayer": true, "fChangeFace2Lerp": 0.5,
                                  "fFaceLerpTimeLen": {}, "fMinIDLETimeLen": 99, "fMaxIDLETimeLen": 99}})",
                             GetParam().timeLen)));
    rt_.RunFor(1.0);
    EXPECT_GT(enemy->CurrentFace2().x, 0.99f) << "turned toward the character";
    rt_.RunFor(1.5);
    // At 2.5 s the two-second window is over. The facing is thrown back to an x of 0, so only a
    // script that still turns can bring it above 0.5 in the next half second.
    enemy->SetFace2({0, 0, -1});
    rt_.RunFor(0.5);
    EXPECT_EQ(enemy->CurrentFace2().x > 0.5f, GetParam().turnsLate);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyFacingWindow,
                         ::testing::ValuesIn(std::vector<FaceCase>{
                             {"TwoSeconds", 2.0f, false},
                             {"WholeState", -1.0f, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A thirtieth of a second is about 0.033 s and a frame is 0.02 s, so the distance is refreshed in
// every second frame. The assertions follow this rhythm, and an extra step between them would
// shift the later ones.
TEST_F(EnemyStates, shouldRefreshTheDistanceAtMostEveryThirtiethAndSelfBombWithinTwoUnits) {
    Hero({0, 0, 10});
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    RunStates(
        enemy,
        OneState(
            "EnemyRoleStateBehaviour_E_IDLE",
            R"({"kMyState": 0, "bUseSelfBombAtt": true, "fMinIDLETimeLen": 99, "fMaxIDLETimeLen": 99})"));
    rt_.Step();
    EXPECT_NEAR(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 10.0f, 0.1f);
    auto* idle = Animator(enemy)->GetBehaviour<EnemyRoleStateBehaviour_E_IDLE>();
    // Entering again writes the placeholder distance and HP but does not bring the next refresh
    // forward, as the following step shows.
    idle->OnStateEnter(*Animator(enemy), {}, 0);
    EXPECT_FLOAT_EQ(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 99999.0f) << "right after the entry";
    EXPECT_EQ(Animator(enemy)->GetInteger("MY_HP"), 99999);
    rt_.Step();  // 0.02 s after the last refresh: not yet
    EXPECT_FLOAT_EQ(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 99999.0f);
    EXPECT_EQ(Animator(enemy)->GetInteger("MY_HP"), 30) << "the HP every frame";
    rt_.Step();
    EXPECT_NEAR(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 10.0f, 0.1f);
    // The enemy is at z 20, so the real distance becomes 1.5 at once. The parameter still says 10
    // for one more frame.
    rig_.go->transform()->SetPosition({0, 0, 18.5f});
    rt_.Step();
    EXPECT_NEAR(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 10.0f, 0.1f);
    // The bomb goes by the refreshed distance, not by the positions, so it waits for the same
    // frame as the parameter.
    EXPECT_FALSE(enemy->bBomberBombed);
    rt_.Step();
    EXPECT_NEAR(Animator(enemy)->GetFloat("DISTANCE_FROM_PLAYER"), 1.5f, 0.1f);
    EXPECT_TRUE(enemy->bBomberBombed);
}

// ---- death and switching --------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    DEATH kind;
    bool effect;
    float ani;
    // Compared only when the effect plays.
    float delay;
};

class EnemyDeathLook : public EnemyStates, public ::testing::WithParamInterface<DeathCase> {};

// Checks the choice twice: first as the plan of a script object outside any controller, then
// through a controller that enters the death state and leaves it again.
TEST_P(EnemyDeathLook, shouldPickTheDeathAnimationAndShowNoEffectForAFallOrBeingLeftBehind) {
    EnemyRoleStateBehaviour_E_DEATH death;
    // Three different values, so that the delay in the plan tells which field it was read from.
    death.fDeathEffectDelay_RangeAttacked2 = 0.4f;
    death.fDeathEffectDelay_NearAttacked2 = 0.7f;
    death.fDeathEffectDelay_FallAttacked2 = 0.9f;
    const auto plan = death.PlanFor(GetParam().kind);
    EXPECT_EQ(plan.bPlayEffect, GetParam().effect);
    EXPECT_FLOAT_EQ(plan.fDeathAni, GetParam().ani);
    if (plan.bPlayEffect) {
        EXPECT_FLOAT_EQ(plan.fEffectDelay, GetParam().delay);
    }
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    // The any-state transition fires once MY_HP is below 1. No script runs in E_IDLE to write that
    // parameter and its default is 99999, so the test decides when the death begins.
    RunStates(
        enemy, R"([{"name": "E_IDLE", "length": 1, "loop": true},
        {"name": "E_DEATH", "length": 1, "behaviours": [{"type": "EnemyRoleStateBehaviour_E_DEATH", "fields": {"kMyState": 3}}],
         "transitions": [{"to": "E_IDLE", "hasExitTime": true, "exitTime": 1}]}])",
        R"([{"to": "E_DEATH", "conditions": [{"parameter": "MY_HP", "mode": "Less", "threshold": 1}]}])");
    rt_.Step();
    // The kind of death is set before the step that enters the state, because the animation is
    // chosen there.
    enemy->KillSelf(GetParam().kind);
    Animator(enemy)->SetInteger("MY_HP", 0);
    rt_.Step();
    EXPECT_FLOAT_EQ(Animator(enemy)->GetFloat("DEATH_ANI"), GetParam().ani);
    // The death state is 1 s long and leaves at its end, so 1.1 s takes the enemy just past the
    // exit.
    rt_.RunFor(1.1);
    EXPECT_FALSE(Animator(enemy)->Enabled()) << "leaving the death switches the animator off";
    // The body counts as hidden if either its renderer is off or its object is inactive.
    EXPECT_FALSE(enemy->MyBodyRenderer()->Enabled() &&
                 enemy->MyBodyRenderer()->gameObject()->ActiveInHierarchy());
}

// Only the near kill uses animation 1. The self-bomb plays its effect with a delay of -1, which is
// none of the three values set in the test.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDeathLook,
                         ::testing::ValuesIn(std::vector<DeathCase>{
                             {"Range", DEATH::ENEMY_DEATH_KIND_RANGE, true, 0.0f, 0.4f},
                             {"Near", DEATH::ENEMY_DEATH_KIND_NEAR, true, 1.0f, 0.7f},
                             {"Fall", DEATH::ENEMY_DEATH_KIND_FALL, false, 0.0f, 0.0f},
                             {"Behind", DEATH::ENEMY_DEATH_KIND_BEHIND, false, 0.0f, 0.0f},
                             {"SelfBombed", DEATH::ENEMY_DEATH_KIND_SELF_BOMBED, true, 0.0f, -1.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchCase {
    const char* name;
    float heroDistance;
    // Controller expected first: 1 is the ranged one, 2 the near one.
    int index;
};

class EnemyNearOrRanged : public EnemyStates, public ::testing::WithParamInterface<SwitchCase> {};

// Checks the first choice and then the switch back, so each case passes through both controllers
// from a different side.
TEST_P(EnemyNearOrRanged, shouldTakeTheNearControllerWhileTheCharacterIsCloseAndTheRangedOneElse) {
    Hero({0, 0, 30 - GetParam().heroDistance});
    Bullets();
    EnemyRoleBase* enemy = Spawn({0, 0, 30});
    rt_.RunFor(1.5);  // the show
    // Waits for at most 360 frames, or 7.2 s, and stops early once the expected controller runs.
    for (int i = 0; i < 360 && Helper(enemy)->CurrentRunIndex != GetParam().index; ++i) {
        rt_.Step();  // the ranged controller's opening series finishes first
    }
    // Half a second more shows that the choice holds and was not just passed through.
    rt_.RunFor(0.5);
    EXPECT_EQ(Helper(enemy)->CurrentRunIndex, GetParam().index);
    // Sends the hero to the other side of the limit: to z -100, far from the enemy's starting z of
    // 30, or to 25, only 5 units from it.
    rig_.go->transform()->SetPosition({0, 0, GetParam().index == 2 ? -100.0f : 25.0f});
    // Leaves as soon as the controller changes, at the latest after 200 frames or 4 s.
    for (int i = 0; i < 200 && Helper(enemy)->CurrentRunIndex == GetParam().index; ++i) {
        rt_.Step();  // an attack under way finishes first
    }
    EXPECT_EQ(Helper(enemy)->CurrentRunIndex, GetParam().index == 2 ? 1 : 2) << "and back";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyNearOrRanged,
                         ::testing::ValuesIn(std::vector<SwitchCase>{
                             {"Close", 10.0f, 2},
                             {"Far", 40.0f, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
