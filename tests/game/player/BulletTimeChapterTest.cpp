// Bullet time in chapter 0, through the real frame loop: a swipe on the joystick near an enemy bullet
// that the bullets manager fired from a real template. The story gates, the game time and the
// character's speed in and after bullet time, the early end, a pending pause and the forced entry.
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/looks/RoleEffectPlayerMain.h"
#include "tests/game/player/BulletTimeChapterFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using bullet_time_test::BulletTimeChapter;
using bullet_time_test::kMarkedBullet;
using bullet_time_test::kPlainBullet;
using bullet_time_test::kRunSpeed;
using bullet_time_test::STATE;

constexpr float kBulletTimeFactor = 0.15f;  // game time's and the animation's factor in bullet time
constexpr float kFrame = 1.0f / 60.0f;

// ---- The gates of the swipe ------------------------------------------------------------------------------

struct GateCase {
    const char* name;
    std::vector<std::int32_t> stories;  // shown before the swipe
    const char* bullet;                 // fired at the character; none when null
    float ahead;                        // from this far ahead (the box reaches 10)
    bool omitStory;                     // bOmitBulletTimeStory
    bool rolls;
    bool bulletTime;
};

void PrintTo(const GateCase& _kCase, std::ostream* _kOut) {
    *_kOut << _kCase.name;
}

const GateCase kGateCases[] = {
    {"beforeTheSwipeStory", {}, kMarkedBullet, 7, false, false, false},
    {"beforeTheBulletTimeStory", {101}, kMarkedBullet, 7, false, true, false},
    {"bulletTimeStorySkippedByTheScene", {101}, kMarkedBullet, 7, true, true, true},
    {"markedBulletInTheBox", {101, 103}, kMarkedBullet, 7, false, true, true},
    {"unmarkedBulletInTheBox", {101, 103}, kPlainBullet, 7, false, true, false},
    {"markedBulletBeyondTheBox", {101, 103}, kMarkedBullet, 16, false, true, false},
    {"noBullet", {101, 103}, nullptr, 0, false, true, false},
};

class BulletTimeGates : public BulletTimeChapter, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BulletTimeGates, shouldRollAndOpenBulletTimeOnlyWhenTheGatesAndTheBulletAllowIt) {
    const GateCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories(c.stories);
    hero->bOmitBulletTimeStory = c.omitStory;
    if (c.bullet) {
        ASSERT_NE(FireAtCharacter(c.bullet, c.ahead), nullptr);
    }
    Swipe(400);
    EXPECT_EQ(State() == STATE::MAIN_ROLE_ANI_STATE_SLASHROLL, c.rolls);
    if (c.rolls) {
        EXPECT_FLOAT_EQ(hero->MyAnimatorHelperBase()->GetAnimatorStateParemeter_f("fSlashRoll"), 1.0f)
            << "a stroke to the right rolls right";
    }
    EXPECT_EQ(hero->InBulletTime(), c.bulletTime);
    EXPECT_EQ(ClientApp::kInstance->InBulletTime(), c.bulletTime);
}

INSTANTIATE_TEST_SUITE_P(Swipes, BulletTimeGates, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- One bullet time from the swipe to its end
// ---------------------------------------------------------------

TEST_F(BulletTimeChapter, shouldSlowTheGameForThreeSecondsAndGiveTheCharacterItsSpeedBackAfter) {
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 7), nullptr);
    engine::ParticleSystem* trail =
        engine::GameObject::Find("FX_Duck_Smoke")->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(trail->IsPlaying());

    Swipe(-400);
    ASSERT_TRUE(hero->InBulletTime());
    const float entered = hero->fEnterBulletTime;
    rt->Step();
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_SLASHROLL);
    EXPECT_FLOAT_EQ(hero->MyAnimatorHelperBase()->GetAnimatorStateParemeter_f("fSlashRoll"), 0.0f);
    EXPECT_TRUE(trail->IsPlaying()) << "the roll's dust trail";
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), kBulletTimeFactor);
    EXPECT_NEAR(ClientApp::TimeDltByTimeScall(), kFrame * kBulletTimeFactor, 1e-6f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the engine's clock is not slowed";
    EXPECT_FLOAT_EQ(AnimatorSpeed(), kBulletTimeFactor);
    EXPECT_FLOAT_EQ(hero->MyAnimatorHelperBase()->GetAnimatorStateParemeter_f("fUpBlendTreeForNearAttack"),
                    0.5f);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed * 0.1f, 1e-3f) << "the character's own run is cut by 90 %";
    // The screen-wide look fades in over one second.
    engine::GameObject* look = hero->transform()->Find("Volume_BulletTime")->gameObject();
    auto* volume = look->GetComponent<engine::PostProcessVolume>();
    EXPECT_TRUE(look->ActiveSelf());
    EXPECT_LT(volume->Weight(), 1.0f);
    rt->Step(60);
    EXPECT_FLOAT_EQ(volume->Weight(), 1.0f);
    EXPECT_TRUE(hero->InBulletTime());

    // Real time runs the timeout: bullet time lasts three seconds.
    ASSERT_TRUE(StepUntil(*rt, 4.0, [this] { return !hero->InBulletTime(); }));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - entered, 3.0f, 2 * kFrame);
    EXPECT_FALSE(ClientApp::kInstance->InBulletTime());
    EXPECT_FLOAT_EQ(ClientApp::CurrentTimeScall(), 1.0f);
    EXPECT_FLOAT_EQ(AnimatorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(hero->MyAnimatorHelperBase()->GetAnimatorStateParemeter_f("fUpBlendTreeForNearAttack"),
                    0.0f);
    rt->Step(2);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed, 1e-3f) << "the run is at full speed again";
    EXPECT_NE(State(), STATE::MAIN_ROLE_ANI_STATE_SLASHROLL);
    EXPECT_FALSE(trail->IsPlaying());
    rt->Step(60);
    EXPECT_FLOAT_EQ(volume->Weight(), 0.0f) << "and out again";
    EXPECT_FALSE(look->ActiveSelf());
}

// The chapter's character carries its looks: the hurt effect it is authored with spawns on its body,
// an empty name spawns nothing, and the hurt flash reaches its body material.
TEST_F(BulletTimeChapter, shouldPlayTheAuthoredHurtEffectOnTheBodyAndFlashTheBodyMaterial) {
    RoleEffectPlayerMain* looks = hero->MyEffectPlayer();
    ASSERT_NE(looks, nullptr);
    const auto hurtEffects = [this] {
        int n = 0;
        for (const engine::Transform* c : hero->transform()->Children()) {
            n += c->Name().rfind("Effect_MainPlayerHurt", 0) == 0 && c->gameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    looks->PlayOnHurtEffect(hero->MyWorldCenterPos(), true);
    EXPECT_EQ(hurtEffects(), 1);
    looks->kOnHurtEffect2Play.clear();
    looks->PlayOnHurtEffect(hero->MyWorldCenterPos(), true);
    EXPECT_EQ(hurtEffects(), 1) << "none for an empty name";

    looks->OpenHurtEffect();
    ASSERT_TRUE(looks->MyAttackMaterial().has_value());
    ASSERT_EQ(looks->MyAttackMaterial()->size(), 1u);
    EXPECT_FLOAT_EQ(looks->MyAttackMaterial()->front()->GetFloat("_AttackSwitch"), 1.0f);
    EXPECT_FLOAT_EQ(looks->MyAttackMaterial()->front()->GetFloat("_FevertimeSwitch"), 0.0f) << "as authored";
}

TEST_F(BulletTimeChapter, shouldIgnoreASwipeDuringBulletTime) {
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 7), nullptr);
    Swipe(400);
    ASSERT_TRUE(hero->InBulletTime());
    ASSERT_TRUE(StepUntil(*rt, 3.0, [this] { return State() != STATE::MAIN_ROLE_ANI_STATE_SLASHROLL; }));
    const float entered = hero->fEnterBulletTime;
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 7), nullptr);
    Swipe(400);
    EXPECT_NE(State(), STATE::MAIN_ROLE_ANI_STATE_SLASHROLL) << "no second roll";
    EXPECT_EQ(hero->fEnterBulletTime, entered) << "bullet time is not begun again";
}

// ---- Early end, pause, forced entry
// ---------------------------------------------------------------------------

// A level section that ends in bullet time ends it, and with it the slowdown of the character's run
// (which would otherwise keep it at a tenth of its speed for the rest of the three seconds).
TEST_F(BulletTimeChapter, shouldGiveTheRunItsFullSpeedBackWhenALevelSectionEndsBulletTime) {
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 7), nullptr);
    Swipe(400);
    ASSERT_TRUE(hero->InBulletTime());
    rt->Step(30);
    EventManager::Call(EventDefine::E_FinishSingleLevel(0));
    EXPECT_FALSE(hero->InBulletTime());
    EXPECT_FALSE(ClientApp::kInstance->InBulletTime());
    EXPECT_FLOAT_EQ(AnimatorSpeed(), 1.0f);
    rt->Step(2);
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed, 1e-3f);
}

// Entering drops the speed zones' requests but keeps a pending pause, which resumes as usual.
TEST_F(BulletTimeChapter, shouldDropTheSpeedZonesButKeepAPendingPauseOnEntering) {
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    ClientApp* app = ClientApp::kInstance;
    const std::int32_t zone = app->AddTimeScale<cSystemTimeScaleByUnit>(2.0f, 100.0f);
    app->PauseGame();
    rt->Step();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

    EventManager::Call(EventDefine::E_ForceTriggerBulletTime());
    ASSERT_TRUE(hero->InBulletTime()) << "the run's state holds while paused";
    EXPECT_EQ(app->FindTimeScallPublic(zone), nullptr) << "the speed zone ends";
    EXPECT_TRUE(app->Paused());
    rt->Step();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "still paused";
    app->ResumeGame();
    rt->Step();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A forced bullet time asked for while the character cannot roll waits for the next accepted swipe,
// which then needs no bullet.
TEST_F(BulletTimeChapter, shouldKeepAForcedBulletTimeForTheNextSwipeTheCharacterCanTake) {
    ShowStories({101});
    EventManager::Call(EventDefine::E_ForceTriggerBulletTime());
    EXPECT_FALSE(hero->InBulletTime()) << "standing, not running: no roll";
    EXPECT_TRUE(hero->bForceEnter2BulletTimeFlag);

    ASSERT_NO_FATAL_FAILURE(StartRunning());
    Swipe(400);
    EXPECT_TRUE(hero->InBulletTime()) << "without a bullet and before the bullet-time story";
    EXPECT_FALSE(hero->bForceEnter2BulletTimeFlag);
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_SLASHROLL);
}

// Fever time leaves the swipe alone: no roll, no bullet time, and no forced one kept for later.
TEST_F(BulletTimeChapter, shouldNeitherRollNorOpenBulletTimeInFeverTime) {
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    EventManager::Call(EventDefine::E_Check2EnterFeverTime());
    ASSERT_TRUE(hero->InFeverTime());
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 7), nullptr);
    Swipe(400);
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN);
    EXPECT_FALSE(hero->InBulletTime());
    EventManager::Call(EventDefine::E_ForceTriggerBulletTime());
    EXPECT_FALSE(hero->bForceEnter2BulletTimeFlag);
    EXPECT_FALSE(hero->InBulletTime());
}

// Without bActivateBulletTime no bullet is looked for and bullet time does not time out: a forced one
// lasts until the chapter ends.
TEST_F(BulletTimeChapter, shouldRunAForcedBulletTimeUntilTheChapterEndsWhenTheSceneTurnsTheTimeoutOff) {
    hero->bActivateBulletTime = false;
    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    EventManager::Call(EventDefine::E_ForceTriggerBulletTime());
    ASSERT_TRUE(hero->InBulletTime());
    rt->Step(240);
    EXPECT_TRUE(hero->InBulletTime()) << "past three seconds";
    EventManager::Call(EventDefine::E_ChapterFinish());
    EXPECT_FALSE(hero->InBulletTime());
    EXPECT_FALSE(ClientApp::kInstance->InBulletTime());
}

// The tuning panel's size: the box stands 0.1 below the feet and reaches its length ahead, so a bullet
// that far off now counts.
TEST_F(BulletTimeChapter, shouldResizeTheEscapeBoxFromTheTuningPanel) {
    engine::Transform* box = hero->MyBulletEscapeChecker()->transform();
    EXPECT_TRUE(box->gameObject()->ActiveSelf());
    EXPECT_NE(hero->MyBulletEscapeCheckerRenderer(), nullptr);
    EventManager::Call(EventDefine::E_MainRoleBulletTimeColliderAdjustEvent(6.0f, 4.0f, 24.0f));
    EXPECT_EQ(box->LocalScale(), engine::Vec3(6, 4, 24));
    EXPECT_EQ(box->LocalPosition(), engine::Vec3(0, 1.9f, 12));

    ASSERT_NO_FATAL_FAILURE(StartRunning());
    ShowStories({101, 103});
    ASSERT_NE(FireAtCharacter(kMarkedBullet, 16), nullptr);
    Swipe(400);
    EXPECT_TRUE(hero->InBulletTime());
}

}  // namespace
