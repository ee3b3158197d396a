// The character's melee on the shipped controller through the real frame loop: cached taps into the
// three-step combo with its blends, shakes and SP, the refill after its pause, the tutorial gate, the
// near-lock rule, the strike's box and knock-back, the step-in charger and the block's refusals.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "engine/core/Log.h"
#include "game/player/InputCache.h"
#include "tests/game/player/states/StatesFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using engine::Vec3;
using states_test::MRAS;
using SHAKE = PublicConst::CAMERA_SHAKE_TYPE;
using LOCK = RoleBodyShellMain::NEAR_LOCK_CHOICE;

// Drives the character through cached taps and whole frames, and records what each strike
// announces. The three vectors fill from event handlers while frames run, so a test reads them
// after stepping and compares them in order.
class MeleeTest : public states_test::CharacterStatesTest {
protected:
    void SetUp() override {
        CharacterStatesTest::SetUp();
        engine::GameObject::Create("InputCache")->AddComponent<InputCache>();
        // Skipping the story opens the gate that would leave taps in the cache, and a refill speed
        // of zero keeps SP values exact. Tests of the gate or the refill set these back
        // themselves.
        body().bOmitSlashStory = true;
        body().fRecoverSPSpeedPerSecond = 0.0f;
        // The blend is read at the moment of the shake, so shakes[i] and blends[i] describe the
        // same strike even if the animator changes later.
        ids_.push_back(EventManager::Register<E_Shake>([this](E_Shake e) {
            shakes.push_back(e.type);
            blends.push_back(rig.states->GetAnimatorStateParemeter_f("fNearAttackBlend"));
            EXPECT_FALSE(e.ImmediatelyTriggered);
        }));
        // This event comes for refused strikes as well, with bUsed false, so the vector gets one
        // entry per attempt while shakes gets one per strike played.
        ids_.push_back(
            EventManager::Register<E_UIMainRoleEnergyChangeEvent>([this](E_UIMainRoleEnergyChangeEvent e) {
                used.push_back(e.bUsed);
                EXPECT_FLOAT_EQ(e.fSingleBlockUseSP, body().fSingleBlockUseSP);
            }));
        rt.Step();
    }
    void TearDown() override {
        // The handlers capture this fixture and read the rig, so they are removed before the base
        // class tears down and no later event can reach them.
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        CharacterStatesTest::TearDown();
    }
    RoleBodyShellMain& body() const { return *rig.body; }
    MRAS State() const { return rig.states->MyCurrentMRAS; }
    static void Tap() { EventManager::Call(E_JoyClicked(engine::Vec2{0.0f, 0.0f})); }
    // Frames until the character has taken the cached tap; false when it never does.
    bool Taken() {
        for (int f = 0; f < 90; ++f) {
            if (InputCache::kInstance->AllCacheUnits().empty()) {
                return true;
            }
            rt.Step();
        }
        return false;
    }
    // Frames until the strike's clip has ended.
    void StrikeEnds() {
        for (int f = 0; f < 90 && State() == MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR; ++f) {
            rt.Step();
        }
    }

    std::vector<SHAKE> shakes;
    std::vector<float> blends;  // "fNearAttackBlend" at each shake
    std::vector<bool> used;     // the SP bar's strike attempts

private:
    std::vector<std::uint64_t> ids_;
};

// ---- The combo and its SP -----------------------------------------------------------------------------

struct ComboCase {
    std::string name;
    // Sets both the maximum and the current SP, so a case starts with a full bar.
    float sp;
    // With -1 the next strike has no cool-down to wait for; with 5 a tap that follows directly is
    // refused.
    float coolDown;  // fBlockColdTimeLen
    bool bulletTime;
    int taps;
    bool restBetween;  // a frame without a tap between two strikes
    std::vector<SHAKE> shakes;
    std::vector<float> blends;
    std::vector<bool> used;
    float spAfter;
    bool refillPaused;  // the SP pause still runs after the last tap (a refused one comes after it)
};

std::ostream& operator<<(std::ostream& os, const ComboCase& c) {
    return os << c.name;
}

class ComboTest : public MeleeTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboTest, shouldStrikeTheComboStepsAndSpendSPAsTheTapsCome) {
    const ComboCase& c = GetParam();
    if (c.bulletTime) {
        // The ClientApp has to exist before the event is sent, as the bullet-time state is taken
        // up through it.
        engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        EventManager::Call(E_BulletTimeTriggered(true));
    }
    body().MaxSp = body().CurrentSP = c.sp;
    body().fBlockColdTimeLen = c.coolDown;
    for (int t = 0; t < c.taps; ++t) {
        // Waiting for the clip to end and then running two frames with an empty cache is what
        // sends the combo back to its first step. Before the first tap no strike is playing, so
        // only the two frames pass.
        if (c.restBetween) {
            StrikeEnds();
            rt.Step(2);
        }
        Tap();
        ASSERT_TRUE(Taken()) << "tap " << t;
        rt.Step();
    }
    EXPECT_EQ(shakes, c.shakes);
    EXPECT_EQ(blends, c.blends);
    EXPECT_EQ(used, c.used);
    EXPECT_FLOAT_EQ(body().CurrentSP, c.spAfter);
    EXPECT_EQ(body().InClodAfterBlockBeforeRSP(), c.refillPaused);
    // A refused tap plays nothing.
    EXPECT_EQ(State() == MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR, c.used.back());
    if (c.bulletTime) {
        EventManager::Call(E_BulletTimeTriggered(false));
    }
}

const SHAKE k1 = SHAKE::PLAYER_CLOSE_COMBAT_ONE;
const SHAKE k2 = SHAKE::PLAYER_CLOSE_COMBAT_TWO;
const SHAKE k3 = SHAKE::PLAYER_CLOSE_COMBAT_THREE;

// A paid strike costs 50 SP. Four taps take 1000 to 800, and the blend runs 0, 0.5, 1 and back to
// 0 as the fourth tap starts the combo again. With 60 SP the first strike leaves 10, too little
// for the second, so that attempt is recorded as false without a shake or a cost. A cool-down
// refusal looks the same but leaves 950. With a rest between them, two strikes are both first
// steps and leave 900.
INSTANTIATE_TEST_SUITE_P(
    Melee, ComboTest,
    ::testing::ValuesIn(std::vector<ComboCase>{
        {"threeTapsThenAFourthStartsAgain",
         1000,
         -1,
         false,
         4,
         false,
         {k1, k2, k3, k1},
         {0, 0.5f, 1, 0},
         {true, true, true, true},
         800,
         true},
        {"sixtySPPayOneStrikeOfFifty", 60, -1, false, 2, false, {k1}, {0}, {true, false}, 10, false},
        {"bulletTimeStrikesCostNothing",
         60,
         -1,
         true,
         3,
         false,
         {k1, k2, k3},
         {0, 0.5f, 1},
         {true, true, true},
         60,
         false},
        {"theCoolDownRefusesTheNext", 1000, 5, false, 2, false, {k1}, {0}, {true, false}, 950, false},
        {"aFrameWithoutATapRestartsTheCombo",
         1000,
         -1,
         false,
         2,
         true,
         {k1, k1},
         {0, 0},
         {true, true},
         900,
         true},
    }),
    [](const auto& info) { return info.param.name; });

// The strike takes 50 SP down to exactly 0, so whatever is there afterwards comes from the refill.
// The negative speed must still add 10 SP a second.
TEST_F(MeleeTest, shouldRefillSPOnlyAfterThePauseOfAPaidStrikeAndNoFurtherThanTheMaximum) {
    body().MaxSp = 100.0f;
    body().CurrentSP = 50.0f;
    body().fRecoverSPSpeedPerSecond = -10.0f;  // its absolute value
    Tap();
    ASSERT_TRUE(Taken());
    // The strike's frame has run 0.02 s of the 0.1 s pause.
    EXPECT_FLOAT_EQ(body().CurrentSP, 0.0f);
    // Three more frames make 0.08 s since the strike, just short of the 0.1 s pause.
    rt.Step(3);
    EXPECT_FLOAT_EQ(body().CurrentSP, 0.0f) << "still in the pause";
    EXPECT_TRUE(body().InClodAfterBlockBeforeRSP());
    rt.Step(26);  // 0.6 s since the strike: 0.5 s of refill
    // 0.5 s at 10 SP a second gives 5. The tolerance of 0.25 is a little more than the 0.2 SP that
    // one frame adds.
    EXPECT_NEAR(body().CurrentSP, 5.0f, 0.25f);
    EXPECT_FALSE(body().InClodAfterBlockBeforeRSP());
    // 600 frames are 12 s, enough for 120 SP, so the bar would pass 100 if the refill did not stop
    // at the maximum.
    rt.Step(600);
    EXPECT_FLOAT_EQ(body().CurrentSP, 100.0f);
}

// The gate comes before the SP check: the tap is neither used up nor reported as an attempt,
// unlike a tap refused for lack of SP, which leaves the cache and records false.
TEST_F(MeleeTest, shouldKeepTapsCachedAndStrikeNotBeforeTheMeleeStoryWasShown) {
    body().bOmitSlashStory = false;  // no save: the story counts as never shown
    Tap();
    rt.Step(5);
    EXPECT_EQ(InputCache::kInstance->AllCacheUnits().size(), 1u);
    EXPECT_TRUE(shakes.empty());
    EXPECT_TRUE(used.empty());
    EXPECT_FLOAT_EQ(body().CurrentSP, 100.0f);
    EXPECT_NE(State(), MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR);
}

// Both indices start away from zero so that the reset shows. The tap stays in the cache, so a
// state that can strike may still take it while it is held there.
TEST_F(MeleeTest, shouldRestartTheComboAndLeaveTheTapInAStateThatCannotStrike) {
    Enter("JUMP");
    body().iCurrentSlashAttackIndex = 2;
    body().CurretnSlashAttackUsingIndex = 1;
    Tap();
    rt.Step();
    EXPECT_EQ(body().iCurrentSlashAttackIndex, 0);
    EXPECT_EQ(body().CurretnSlashAttackUsingIndex, 0);
    EXPECT_EQ(InputCache::kInstance->AllCacheUnits().size(), 1u);
    EXPECT_TRUE(shakes.empty());
}

// ---- The near lock ----------------------------------------------------------------------------------------

struct LockCase {
    std::string name;
    bool anyCandidate;
    bool lockValid;
    bool bulletTime;
    LOCK choice;
};

std::ostream& operator<<(std::ostream& os, const LockCase& c) {
    return os << c.name;
}

// The choice is a static function of three flags, so these cases need no character, scene or
// frames.
class NearLockTest : public ::testing::TestWithParam<LockCase> {};

// The flags are weighed in order. Without a candidate in the box even a valid lock is dropped;
// with one, a valid lock is kept whether or not bullet time runs. Bullet time matters only for an
// invalid lock, where it turns the drop into a search for the boss.
TEST_P(NearLockTest, shouldKeepOnlyAValidLockAndLookForTheBossInBulletTime) {
    const LockCase& c = GetParam();
    EXPECT_EQ(RoleBodyShellMain::ChooseNearLock(c.anyCandidate, c.lockValid, c.bulletTime), c.choice);
}

INSTANTIATE_TEST_SUITE_P(Melee, NearLockTest,
                         ::testing::ValuesIn(std::vector<LockCase>{
                             {"noEnemyInTheBox", false, true, false, LOCK::DROP},
                             {"noEnemyInTheBoxInBulletTime", false, false, true, LOCK::DROP},
                             {"aValidLock", true, true, false, LOCK::KEEP},
                             {"aValidLockInBulletTime", true, true, true, LOCK::KEEP},
                             {"anInvalidLockIsDropped", true, false, false, LOCK::DROP},
                             {"anInvalidLockInBulletTimeSeeksTheBoss", true, false, true, LOCK::FIND_BOSS},
                         }),
                         [](const auto& info) { return info.param.name; });

// ---- The strike's box and its hit
// ----------------------------------------------------------------------------

struct BoxCase {
    std::string name;
    // Added to 1 to get the scale, so 0 is the normal size and 0.5 is one and a half times that
    // size.
    float growth;  // fSlashAttackValidScallBy
    Vec3 point;    // relative to the character
    bool inside;
};

std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
    return os << c.name;
}

class SlashBoxTest : public MeleeTest, public ::testing::WithParamInterface<BoxCase> {};

// The points lie 0.1 to either side of the edges, so a small shift of the box fails a case. The
// first point is 5 units up and still counts as inside, since height plays no part.
TEST_P(SlashBoxTest, shouldReachFromBehindTheCharacterToAheadScaledByTheGrowth) {
    const BoxCase& c = GetParam();
    body().fSlashAttackValidScallBy = c.growth;
    EXPECT_EQ(body().SlashDamageBox().Contains(body().MyLogicPostion() + c.point), c.inside);
}

// Grown by half, the width of 3 becomes 4.5, so 2.2 to the side is within the new half of 2.25.
// The point at 4.9 shows that the growth goes forward: scaling the front edge of 3 alone would
// stop at 4.5, while a depth of 6 counted from 1 behind reaches 5. A growth of -2 leaves a box of
// no size, which does not hold even the character's own position.
INSTANTIATE_TEST_SUITE_P(Melee, SlashBoxTest,
                         ::testing::ValuesIn(std::vector<BoxCase>{
                             {"justAhead", 0, {0, 5, 2.9f}, true},
                             {"pastItsDepth", 0, {0, 0, 3.1f}, false},
                             {"justBehind", 0, {0, 0, -0.9f}, true},
                             {"tooFarBehind", 0, {0, 0, -1.1f}, false},
                             {"besideWithinHalfTheWidth", 0, {1.4f, 0, 0}, true},
                             {"besidePastHalfTheWidth", 0, {-1.6f, 0, 0}, false},
                             {"grownByHalf", 0.5f, {2.2f, 0, 4.9f}, true},
                             {"shrunkToNothing", -2, {0, 0, 0}, false},
                         }),
                         [](const auto& info) { return info.param.name; });

// With false the growths add up: 0.5 and 0.5 make 1, so the scale is 2 and the size of 3 by 4
// becomes 6 by 8. With true the earlier growth is discarded, so the field becomes -2 and not -1.
// The field keeps that raw value; the floor of zero applies only when the scale is read.
TEST_F(MeleeTest, shouldScaleTheBoxByNoLessThanZeroAndTakeTheSkillsGrowth) {
    EventManager::Call(E_AddjustMainPlayerNearAttackScallBy(0.5f, false));
    EventManager::Call(E_AddjustMainPlayerNearAttackScallBy(0.5f, false));
    EXPECT_FLOAT_EQ(body().SlashAttackValidScallBy(), 2.0f);
    EXPECT_EQ(body().SlashAttackValidScallAddjusted(), (Vec3{6, 0, 8}));
    EventManager::Call(E_AddjustMainPlayerNearAttackScallBy(-2.0f, true));
    EXPECT_FLOAT_EQ(body().fSlashAttackValidScallBy, -2.0f);
    EXPECT_FLOAT_EQ(body().SlashAttackValidScallBy(), 0.0f);
}

TEST_F(MeleeTest, shouldHandTheHitEnemiesTheStepsKnockBackOrBulletTimesOrNone) {
    std::vector<E_AttackedByNearWeaponFromPlayer> hits;
    int phone = 0;
    const auto a = EventManager::Register<E_AttackedByNearWeaponFromPlayer>(
        [&hits](E_AttackedByNearWeaponFromPlayer e) { hits.push_back(e); });
    const auto b = EventManager::Register<E_PhoneShake>([&phone](E_PhoneShake e) {
        // Any other kind of shake adds 100, so the total of 4 at the end proves both the count and
        // the kind.
        phone += e.type == PublicConst::PHONE_SHAKE_TYPE::HIT_ENEMY_IN_MELEE ? 1 : 100;
    });
    auto step = std::make_shared<cSlashNearAttackPunchBackParemeters>();
    step->fTimeLen = 0.3f;
    step->fSpeed = 5.0f;
    // The empty first entry and the two-entry length give one index for each case: 1 has settings,
    // 0 is null and 4 is outside the list.
    body().kSlashNearAttackPunchBackParemeters = {nullptr, step};
    body().kBulletTimePunchBackParemeter.fSpeed = 9.0f;

    // Index 1 has settings, so the silence here can only come from the empty target list.
    body().AnnounceSlashHit({}, 1);
    EXPECT_TRUE(hits.empty()) << "nobody hit, nothing told";
    // The id 7 is given twice but must be told once, so the set holds two ids.
    body().AnnounceSlashHit({7, 9, 7}, 1);
    body().AnnounceSlashHit({7}, 0);
    body().AnnounceSlashHit({7}, 4);
    engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    EventManager::Call(E_BulletTimeTriggered(true));
    // The same index as the first hit, yet bullet time replaces the step's settings and sends -1
    // as the index.
    body().AnnounceSlashHit({7}, 1);
    EventManager::Call(E_BulletTimeTriggered(false));

    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].kTargetSID->size(), 2u);
    EXPECT_EQ(hits[0].kAttackerPosStart, body().MyLogicPostion());
    // Each row is speed, length and index. Missing settings give a zero knock-back but still
    // announce the hit with its index, as with 0 and 4. The 0.125 in the last row is the length
    // the bullet-time settings already had, as only their speed is set here.
    const std::vector<std::vector<float>> expected{{5, 0.3f, 1}, {0, 0, 0}, {0, 0, 4}, {9, 0.125f, -1}};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].fPunchBackSpeed, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(hits[i].fPunchBackLen, expected[i][1]) << i;
        EXPECT_EQ(hits[i].iSlashAttackIndex, static_cast<int>(expected[i][2])) << i;
    }
    EXPECT_EQ(phone, 4);
    // These handlers hold references to local variables, so they must be gone before the test
    // returns.
    EventManager::Remove(a);
    EventManager::Remove(b);
}

// Fever time: strikes are free and leave the SP pause alone, and the hits and step-ins take the fever
// settings instead of the step's.
TEST_F(MeleeTest, shouldStrikeForFreeWithTheFeverKnockBackAndStepInInFeverTime) {
    EventManager::Call(E_Check2EnterFeverTime());
    ASSERT_TRUE(body().InFeverTime());
    // 60 SP would pay for only one strike of 50, so a second success with the bar still at 60
    // shows that neither was charged.
    body().MaxSp = body().CurrentSP = 60.0f;
    Tap();
    ASSERT_TRUE(Taken());
    rt.Step();
    Tap();
    ASSERT_TRUE(Taken());
    EXPECT_EQ(used, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(body().CurrentSP, 60.0f);
    EXPECT_FALSE(body().InClodAfterBlockBeforeRSP());

    std::vector<E_AttackedByNearWeaponFromPlayer> hits;
    const auto id = EventManager::Register<E_AttackedByNearWeaponFromPlayer>(
        [&hits](E_AttackedByNearWeaponFromPlayer e) { hits.push_back(e); });
    body().kFeverNearAttackPunchBackParemeters.fSpeed = 6.0f;
    // The list of step settings is not filled here, so the speed of 6 can come only from the fever
    // settings.
    body().AnnounceSlashHit({7}, 1);
    EventManager::Remove(id);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].fPunchBackSpeed, 6.0f);
    EXPECT_FLOAT_EQ(hits[0].fPunchBackLen, 0.125f);
    EXPECT_EQ(hits[0].iSlashAttackIndex, 1) << "the step's index stays";

    body().kFeverNearAttackStepParemeters.fTimeLen = 0.4f;
    body().kFeverNearAttackStepParemeters.fSpeed = -5.0f;
    // The fever settings are chosen before the index is used, so 9 is accepted although this test
    // fills no list.
    body().AE_StepInSlashAttack(9);  // no list needed
    const auto charger =
        body().MySpeedPluginsChargerManager()->GetSpeedChargerUnitByID(body().iSpeedChargerForSlashStepIn);
    ASSERT_NE(charger, nullptr);
    EXPECT_FLOAT_EQ(charger->CurrentSpeed(0.0f, 0.0f), 5.0f) << "its size";
}

// ---- The step-in
// --------------------------------------------------------------------------------------------

std::shared_ptr<cSlashNearAttackStepParemeters> Step(float timeLen, float speed) {
    auto s = std::make_shared<cSlashNearAttackStepParemeters>();
    s->fTimeLen = timeLen;
    s->fSpeed = speed;
    return s;
}

// A negative speed in the settings counts by its size, so the character still moves forwards. 15
// frames are 0.3 s, enough for the 0.2 s step to end, after which the charger is gone and the
// recorded id is back to 0, meaning none. The tolerance of 0.15 allows for about one frame of
// movement, which is 0.12.
TEST_F(MeleeTest, shouldStepInAtTheStepsSpeedForItsTimeThenStop) {
    body().kSlashNearAttackStepParemeters = {Step(0.2f, -6.0f)};
    const float from = body().CurrentPos().z;
    body().AE_StepInSlashAttack(0);
    const std::int32_t sid = body().iSpeedChargerForSlashStepIn;
    ASSERT_NE(sid, 0);
    SpeedPluginsChargerManager* plugins = body().MySpeedPluginsChargerManager();
    ASSERT_NE(plugins->GetSpeedChargerUnitByID(sid), nullptr);
    rt.Step(15);
    EXPECT_EQ(plugins->GetSpeedChargerUnitByID(sid), nullptr);
    EXPECT_EQ(body().iSpeedChargerForSlashStepIn, 0);
    EXPECT_NEAR(body().CurrentPos().z - from, 1.2f, 0.15f) << "6 units a second for 0.2 s, straight ahead";
}

// The end of a step may clear the recorded id only if that id is still its own. The first step
// would end 10 frames after its start; the second begins at frame 5 and lasts 20. At frame 15 the
// first one's time is over while the second is halfway through, so a careless clear would show
// there. At frame 30 the second has ended too.
TEST_F(MeleeTest, shouldLetANewerStepInOutliveTheEndOfTheOneItReplaced) {
    body().kSlashNearAttackStepParemeters = {Step(0.2f, 4.0f), Step(0.4f, 4.0f)};
    body().AE_StepInSlashAttack(0);
    const std::int32_t first = body().iSpeedChargerForSlashStepIn;
    rt.Step(5);
    body().AE_StepInSlashAttack(1);
    const std::int32_t second = body().iSpeedChargerForSlashStepIn;
    SpeedPluginsChargerManager* plugins = body().MySpeedPluginsChargerManager();
    EXPECT_EQ(plugins->GetSpeedChargerUnitByID(first), nullptr) << "replaced";
    rt.Step(10);  // past the first one's end
    EXPECT_NE(plugins->GetSpeedChargerUnitByID(second), nullptr);
    EXPECT_EQ(body().iSpeedChargerForSlashStepIn, second);
    rt.Step(15);
    EXPECT_EQ(plugins->GetSpeedChargerUnitByID(second), nullptr);
    EXPECT_EQ(body().iSpeedChargerForSlashStepIn, 0);
}

struct StepRefusal {
    std::string name;
    int index;
    bool byPosition;  // bThisTimeExcutedSlashMoveByPostion
    // Null means the refusal must be silent: the test then requires an empty log.
    const char* warning;
};

std::ostream& operator<<(std::ostream& os, const StepRefusal& c) {
    return os << c.name;
}

class StepRefusalTest : public MeleeTest, public ::testing::WithParamInterface<StepRefusal> {};

TEST_P(StepRefusalTest, shouldNotStepInWithoutItsSettingsOrWhenMovedByPosition) {
    const StepRefusal& c = GetParam();
    // One valid and one empty entry, so index 1 is within the list but null and index 2 is outside
    // it. The case moved by position uses the valid index 0, which leaves the flag as its only
    // reason to refuse.
    body().kSlashNearAttackStepParemeters = {Step(0.2f, 4.0f), nullptr};
    body().bThisTimeExcutedSlashMoveByPostion = c.byPosition;
    engine::LogCapture log(false);
    body().AE_StepInSlashAttack(c.index);
    EXPECT_EQ(body().iSpeedChargerForSlashStepIn, 0);
    if (c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Melee, StepRefusalTest,
                         ::testing::ValuesIn(std::vector<StepRefusal>{
                             {"outsideTheList", 2, false, "!!AE_StepInSlashAttack"},
                             {"anEmptyEntry", 1, false, "!!AE_StepInSlashAttack 1"},
                             {"movedByPosition", 0, true, nullptr},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(MeleeTest, shouldStepInWithTheBulletTimeSettingsInBulletTime) {
    engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    EventManager::Call(E_BulletTimeTriggered(true));
    body().kBulletTimeSlashStepIn.fTimeLen = 0.5f;
    body().kBulletTimeSlashStepIn.fSpeed = -3.0f;
    body().AE_StepInSlashAttack(7);  // no list needed
    const auto charger =
        body().MySpeedPluginsChargerManager()->GetSpeedChargerUnitByID(body().iSpeedChargerForSlashStepIn);
    ASSERT_NE(charger, nullptr);
    EXPECT_FALSE(charger->IfAfftedByBulletTime) << "the step keeps its speed in bullet time";
    EXPECT_EQ(charger->MySetDir, (Vec3{0, 0, 1}));
    // The running step has a settings object of its own, which must have taken over the length set
    // above.
    EXPECT_FLOAT_EQ(body().kBulletTimeSlashStepInRunningUnit.fTimeLen, 0.5f);
    EventManager::Call(E_BulletTimeTriggered(false));
}

// The step lasts 1 s and no frame is run inside the loop, so the charger can only have been
// removed by the move itself, during the call. The id is kept after this early end, unlike after a
// normal one, so a nonzero id does not prove that a step is running; it has to be looked up in the
// manager.
TEST_F(MeleeTest, shouldClearTheStrikeWhenABigJumpOrASlideStarts) {
    body().kSlashNearAttackStepParemeters = {Step(1.0f, 4.0f)};
    for (const char* move : {"bigJump", "slideUnder", "slideUp"}) {
        body().AE_StepInSlashAttack(0);
        const std::int32_t sid = body().iSpeedChargerForSlashStepIn;
        body().iCurrentSlashAttackIndex = 2;
        if (std::string(move) == "bigJump") {
            body().TriggerBigJump();
        } else if (std::string(move) == "slideUnder") {
            body().TriggerDownSlider();
        } else {
            body().TriggerUpSlider();
        }
        EXPECT_EQ(body().iCurrentSlashAttackIndex, 0) << move;
        EXPECT_EQ(body().MySpeedPluginsChargerManager()->GetSpeedChargerUnitByID(sid), nullptr) << move;
        EXPECT_EQ(body().iSpeedChargerForSlashStepIn, sid) << move << ": the id stays recorded";
        EXPECT_FALSE(body().kLockedEnemyNear);
    }
}

// ---- The block's and the swing's refusals
// -------------------------------------------------------------------------

TEST_F(MeleeTest, shouldLogAndSkipABlockOrSwingWithoutItsSettings) {
    engine::LogCapture log(false);
    body().kMySlashBlock->fDestroyBulletLastTimeLen = -1.0f;
    body().AE_Block(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ActivateBlockDestroyBullet 失败,时间有问题"));
    rt.Step();
    EXPECT_FALSE(body().CouldDestroyBulletCauseOfBlockSkill());
    body().kMySlashBlock.reset();
    body().AE_Block(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AE_Block 3 索引字段为空"));

    // The three swing calls get one check further each time: no entry at the index, then a null
    // entry, then valid settings with no effects manager in the scene to play them. Only the last
    // is logged as an error.
    body().AE_SlashSwingEffect(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AE_SlashSwingEffect ~~"));
    auto swing = std::make_shared<cSlashNearAttackEffectParemeters>();
    swing->kEffectName = "Effect_SlashSwing_1";
    body().kSlashNearAttackEffect = {nullptr, swing};
    body().AE_SlashSwingEffect(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AE_SlashSwingEffect 1~~"));
    body().AE_SlashSwingEffect(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AE_SlashSwingEffect 2")) << "no effects manager";
}

}  // namespace
