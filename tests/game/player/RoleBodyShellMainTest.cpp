// The main character through the real frame loop (fixed step, fake clock), built in code: its start, HP
// and death, the run switches through the forward controller, and the level flow with the actions it
// puts off until it lands.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/app/ShellScreens.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/InLevelChoicePanels.h"
#include "game/player/MainPlayerLogicView.h"
#include "tests/game/player/CharacterRig.h"
#include "tests/game/player/FakePlayerInventory.h"
#include "tests/game/player/FakePlayerTraining.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using engine::Vec3;
using HPChoice = E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE;

// Seconds per frame. Distances and waits below are worked out from it, so changing the step keeps
// the expectations right.
constexpr float kStep = 0.02f;
// High enough over the ground laid in SetUp that the character still counts as in the air after
// ten steps.
constexpr float kInTheAir = 5.0f;

// Records the character's bus events as strings in order of arrival. The order is part of what is
// tested: a death has to come before the HP event that shows 0.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        character_rig::NameLayers();
        character_rig::Ground();
        // Reads as share, HP and maximum, so 900 of 1000 gives "hp 0.9 900/1000"; " replay"
        // follows only when the event carries that flag.
        Listen<E_MainPlayerHPChanged>([](const E_MainPlayerHPChanged& e) {
            return fmt::format("hp {:g} {:g}/{:g}{}", e.fCurrentPer, e.fCurrntHp, e.fHpMax,
                               e.fReplay ? " replay" : "");
        });
        Listen<E_PhoneShake>([](const E_PhoneShake&) { return std::string("shake"); });
        Listen<E_MainPlayerDie>([](const E_MainPlayerDie&) { return std::string("die"); });
        Listen<E_GameFinishDisplayEvent>([](const E_GameFinishDisplayEvent& e) {
            return fmt::format("finish {}", e.isSucorFail ? "won" : "failed");
        });
        Listen<E_UserEventForUploadTapTap_level_dead>([](const E_UserEventForUploadTapTap_level_dead& e) {
            const auto& a = *e.PublicAttribute;
            return fmt::format("dead chapter {} level {} coins {} atk {} def {} hp {}",
                               e.iCurrentChapterIndex, e.iCurrentLevel, e.iCoinInThisChapter, a.ATK, a.DEF,
                               a.MaxHP);
        });
        Listen<E_MainPlayerEnterSceneLoaded>(
            [](const E_MainPlayerEnterSceneLoaded&) { return std::string("entered"); });
    }
    // The handlers point into this fixture, so they leave the bus before it is destroyed.
    void TearDown() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
    }
    template <class E, class F>
    void Listen(F describe) {
        ids_.push_back(EventManager::Register<E>([this, describe](E e) { events.push_back(describe(e)); }));
    }
    // A started character; the events of its start are dropped.
    character_rig::Rig Started(const Vec3& at = {0, 0, 0}) {
        // Building alone does not start the character; the step does. Clearing afterwards removes
        // the "entered" of the start, which would otherwise lead every expected list.
        character_rig::Rig rig = character_rig::Build(at);
        rt.Step();
        events.clear();
        return rig;
    }
    // A started character high above the ground, off it (as a jump leaves it); it lands when put back
    // on the ground.
    character_rig::Rig InTheAir() {
        character_rig::Rig rig = Started({0, kInTheAir, 0});
        // The flag takes effect at once, and the height keeps the following frames from counting
        // as a landing. To land it, a test moves it down to y = 0 and steps.
        rig.body->SetOnGround(false);
        return rig;
    }
    // Goes through the GM command and not through ChangeHP directly, so it also tests how a lock
    // or an earlier death treats the command.
    static void Kill() { EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_KILL, {})); }

    // Declared first and so destroyed last, after the recorded events and ids.
    engine::HeadlessRuntime rt{kStep};
    std::vector<std::string> events;
    std::vector<std::uint64_t> ids_;
};

// ---- Start --------------------------------------------------------------------------------------------

TEST_F(CharacterTest, shouldPublishItselfBindItsValuesAndFillItsHPWhenItStarts) {
    auto* app = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    MainPlayerLogicView view;
    // Holds the view linked only for this scope, so the next test starts without it.
    UpwardLink<MainPlayerView>::Scoped link(&view);
    character_rig::Rig rig = character_rig::Build({1, 0, 7});
    // Created after the character but before its first step, which is early enough because the
    // slots are bound when it starts.
    FakePlayerInventory equipped;  // the character binds its equipment slots to the inventory
    equipped.hp = 50;
    equipped.attack = 5;
    FakePlayerTraining trained;  // and its training slots to the training totals
    trained.hp = 25;
    EXPECT_TRUE(rig.rigidbody->IsKinematic()) << "no fall before the map is ready";
    EXPECT_FALSE(rig.rigidbody->UseGravity());

    rt.Step();
    EXPECT_EQ(app->kCurrentMainPlayer.Get(), rig.body);
    EXPECT_EQ(app->MainPlayerLogicPostionZ(), 7.0f);
    EXPECT_FLOAT_EQ(rig.body->fMaxHP, 1075.0f);
    // The start fills the HP up to 1000 + 50 + 25 = 1075 and not to the bare 1000, so the slots
    // have to be bound before the HP is filled.
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 1075.0f);
    EXPECT_FLOAT_EQ(rig.sheet->MCHP(), 1075.0f);
    EXPECT_FLOAT_EQ(rig.sheet->MCATK(), 15.0f);
    EXPECT_FLOAT_EQ(rig.sheet->MCDEF(), 2.0f);
    // The attack with the share added: (10 + 5) × (1 + 0.5) = 22.5.
    EXPECT_FLOAT_EQ(rig.sheet->GENDMG(0.5f), 22.5f);
    EXPECT_FLOAT_EQ(rig.sheet->MWPDMG(), 15.0f);
    EXPECT_FLOAT_EQ(rig.sheet->CRITRate(), rig.sheet->BaseRITRate);
    EXPECT_FLOAT_EQ(rig.sheet->CRTDMGRate(), rig.sheet->BaseCRITDMGRate);
    // Exactly one event: filling the HP at the start sends no HP event.
    EXPECT_EQ(events, std::vector<std::string>{"entered"});

    engine::Destroy(rig.go);
    rt.Step();
    // Once the character is destroyed the app answers with no position and not with the last one,
    // 7.
    EXPECT_EQ(app->MainPlayerLogicPostionZ(), std::nullopt);
}

TEST_F(CharacterTest, shouldNameItselfAndStartWithNoHPWithoutAStatSheet) {
    engine::LogCapture log(false);
    // The last argument leaves out the stat sheet, so the start has nothing to read a maximum
    // from.
    character_rig::Rig rig = character_rig::Build({0, 0, 0}, false);
    rt.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "主角色数值系统获取失败"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RoleMain"));
    EXPECT_FLOAT_EQ(rig.body->fMaxHP, 0.0f);
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 0.0f);
    EXPECT_FLOAT_EQ(rig.body->MCATK(), 0.0f);
    events.clear();
    // HP is 0 already, but death has not been called yet, so this first hurt still triggers it.
    rig.body->ChangeHP(-1.0f, false, true);
    // No maximum: the share reads 0, never 0 / 0.
    EXPECT_EQ(events, (std::vector<std::string>{"die", "hp 0 0/0", "shake"}));
}

// ---- HP -----------------------------------------------------------------------------------------------

struct HPChange {
    float change;
    // Only handed on to the HP event.
    bool replay;
    // Switches off the HP event alone: the shake and the death come with or without it.
    bool announce;
};

// A start state, the changes made in turn, and the result. The expected HP also decides whether
// the character has to count as dead.
struct HPCase {
    std::string name;
    float startHP;
    bool locked;
    std::vector<HPChange> changes;
    float expectedHP;
    std::vector<std::string> expectedEvents;
    friend void PrintTo(const HPCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterHP : public CharacterTest, public ::testing::WithParamInterface<HPCase> {};

TEST_P(CharacterHP, shouldChangeHPAsTheLockTheMaximumAndDeathSay) {
    const HPCase& c = GetParam();
    character_rig::Rig rig = Started();
    // A started character stands still. The controller is opened first so that its closing at
    // death can be seen.
    rig.z->OpenSelfZ(true, true, -1.0f, -1.0f);
    rig.body->fCurrentHP = c.startHP;
    rig.body->bHPLocked = c.locked;
    for (const HPChange& change : c.changes) {
        rig.body->ChangeHP(change.change, change.replay, change.announce);
    }
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, c.expectedHP);
    EXPECT_FLOAT_EQ(rig.body->fMaxHP, 1000.0f);
    EXPECT_EQ(events, c.expectedEvents);
    // Ties three effects to reaching 0: the death flag, the closed forward controller and the
    // stopped sideways movement. A case that ends above 0 has to show none of them.
    const bool dead = c.expectedHP <= 0.0f;
    EXPECT_EQ(rig.body->bCallDeathAlready, dead);
    EXPECT_EQ(rig.z->ControlerActivated(), !dead) << "death closes the forward controller";
    EXPECT_EQ(rig.PauseXMove(), dead);
}

// A heal of 800 from 500 stops at 1000 and does not shake, while a hurt of 100 gives 900/1000 =
// 0.9 and does. In "deathOnce" the second hurt leaves the HP at 0 and repeats the HP event and the
// shake, but not "die". A change of 0 still sends the HP event, yet neither shakes nor kills.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterHP,
    ::testing::ValuesIn(std::vector<HPCase>{
        {"lockedKillChangesNothing", 1000, true, {{-5000, false, true}}, 1000, {}},
        {"lockedHealChangesNothing", 500, true, {{100, true, true}}, 500, {}},
        {"hurtShakes", 1000, false, {{-100, false, true}}, 900, {"hp 0.9 900/1000", "shake"}},
        {"silentHurtStillShakes", 1000, false, {{-100, false, false}}, 900, {"shake"}},
        {"healClampsAtTheMaximumWithoutShake",
         500,
         false,
         {{800, true, true}},
         1000,
         {"hp 1 1000/1000 replay"}},
        {"zeroChangeNeitherShakesNorDies", 300, false, {{0, false, true}}, 300, {"hp 0.3 300/1000"}},
        {"deathOnceAndBeforeTheHPEvent",
         100,
         false,
         {{-100, false, true}, {-50, false, true}},
         0,
         {"die", "hp 0 0/1000", "shake", "hp 0 0/1000", "shake"}},
        {"overkillStopsAtZero", 100, false, {{-5000, false, true}}, 0, {"die", "hp 0 0/1000", "shake"}},
        {"silentDeathStillDies", 100, false, {{-100, false, false}}, 0, {"die", "shake"}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(CharacterTest, shouldTakeTheGMHPCommands) {
    character_rig::Rig rig = Started();
    engine::LogCapture log(false);
    EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_CHOICE_LOCK_HP, true));
    // Under the lock the kill must leave no trace: neither HP nor an event.
    Kill();
    EXPECT_FLOAT_EQ(rig.body->fCurrentHP, 1000.0f);
    EXPECT_TRUE(events.empty());

    // The payload is a std::any, so a string gets through to the handler, which logs one error and
    // leaves the lock as it was.
    EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_CHOICE_LOCK_HP, std::string("no")));
    EXPECT_TRUE(rig.body->bHPLocked) << "a lock without a bool keeps the lock";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_CHOICE_LOCK_HP, false));
    // Brings the HP to 400 so the reset has something to restore. The hurt shakes even without its
    // HP event, hence the clear.
    rig.body->ChangeHP(-600.0f, false, false);
    events.clear();
    EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_CHOICE_RESET_HP, {}));
    EXPECT_EQ(events, std::vector<std::string>{"hp 1 1000/1000 replay"});
    // A value outside the enum's named choices. The kill that follows still works, so it did not
    // upset the character.
    EventManager::Call(E_GM_MainPlayerHPEvent(static_cast<HPChoice>(7), {}));
    events.clear();
    Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"die", "hp 0 0/1000", "shake"}));
    events.clear();
    // A dead character must not die twice, and the reset after it must not bring it back.
    Kill();
    EventManager::Call(E_GM_MainPlayerHPEvent(HPChoice::GM_MAIN_HP_CHOICE_RESET_HP, {}));
    EXPECT_TRUE(events.empty()) << "neither command acts on a dead character";
}

// ---- After death --------------------------------------------------------------------------------------

struct DeathCase {
    std::string name;
    // Decides whether the death ends a chapter: the cases use 3 for a game scene and 1 for the
    // lobby.
    std::int32_t sceneIndex;
    bool destroyCharacter;
    std::vector<std::string> expectedLater;
    friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterDeath : public CharacterTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(CharacterDeath, shouldEndTheChapterAsFailedTwoSecondsAfterDeathInAGameSceneOnly) {
    const DeathCase& c = GetParam();
    // The scene index is in place before the character exists, so it holds from the start through
    // the death and the delay.
    engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>()->CurrentSceneIndex =
        c.sceneIndex;
    character_rig::Rig rig = Started();
    Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"die", "hp 0 0/1000", "shake"}));
    events.clear();
    // Destroyed after its death but before the delay is over, to show that the pending chapter end
    // goes with the character.
    if (c.destroyCharacter) {
        engine::Destroy(rig.go);
    }
    // 1.9 and then 0.2 more seconds enclose the two-second delay: nothing may come before it, and
    // what is expected has to be there by 2.1.
    rt.RunFor(1.9);
    EXPECT_TRUE(events.empty());
    rt.RunFor(0.2);
    EXPECT_EQ(events, c.expectedLater);
    if (!c.destroyCharacter) {
        // Reading the character is possible only where it was not destroyed. Its flag shows that
        // it reacts to the very finish event its death sent.
        EXPECT_EQ(rig.body->bEnteredFinsiedChapter, c.sceneIndex >= 3) << "its own chapter-end handling ran";
    }
}

// The failed finish goes out before the death report. The report carries -1 for chapter and level,
// as no level data exists in this test, and the bare sheet's attack of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterDeath,
    ::testing::ValuesIn(std::vector<DeathCase>{
        {"gameScene", 3, false, {"finish failed", "dead chapter -1 level -1 coins 0 atk 10 def 2 hp 1000"}},
        {"lobby", 1, false, {}},
        {"characterGone", 3, true, {}},
    }),
    [](const auto& info) { return info.param.name; });

// ---- Run ----------------------------------------------------------------------------------------------

TEST_F(CharacterTest, shouldStartTheRunOnceThroughTheForwardControllerUntilPaused) {
    character_rig::Rig rig = Started();
    EXPECT_FALSE(rig.z->ControlerActivated());
    EventManager::Call(E_StartKeyTriggered());
    EXPECT_TRUE(rig.body->RunStarted);
    EXPECT_TRUE(rig.z->ControlerActivated());
    EXPECT_FALSE(rig.PauseXMove());
    const float z0 = rig.body->CurrentPos().z;
    rt.Step(10);
    // 10 steps × 18 × 0.02 = 3.6 units; the tolerance covers the rounding that adds up over the
    // steps.
    EXPECT_NEAR(rig.body->CurrentPos().z - z0, 10 * 18.0f * kStep, 1e-3f) << "the preset 18 per second";

    // The stop closes the forward controller and halts the sideways movement but leaves RunStarted
    // set, which is why the start key below has no effect.
    EventManager::Call(E_MainPlayerStopOrResume(true));
    EXPECT_FALSE(rig.z->ControlerActivated());
    EXPECT_TRUE(rig.PauseXMove());
    const float z1 = rig.body->CurrentPos().z;
    rt.Step(5);
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().z, z1);

    EventManager::Call(E_StartKeyTriggered());
    EXPECT_FALSE(rig.z->ControlerActivated()) << "the run starts once";
    // Clears RunStarted without touching the controllers. That is what lets the next start key
    // open the forward controller again.
    EventManager::Call(E_PauseKeyTriggered());
    EXPECT_FALSE(rig.body->RunStarted);
    EXPECT_FALSE(rig.z->ControlerActivated()) << "pausing changes only the flag";
    EventManager::Call(E_StartKeyTriggered());
    EXPECT_TRUE(rig.z->ControlerActivated());

    EventManager::Call(E_MainPlayerStopOrResume(true));
    // Resuming needs no start key: it opens the forward controller and frees the sideways movement
    // by itself.
    EventManager::Call(E_MainPlayerStopOrResume(false));
    EXPECT_TRUE(rig.z->ControlerActivated());
    EXPECT_FALSE(rig.PauseXMove());
}

TEST_F(CharacterTest, shouldTakeTheTuningPanelsSpeedsAndAimValues) {
    character_rig::Rig rig = Started();
    // The first value is the forward speed, the second the sideways one. Both go into the current
    // speed and the preset, so the run started below keeps 30 and does not fall back to 18: 5 × 30
    // × 0.02 = 3 units.
    EventManager::Call(E_MainRoleMoveSpeedAdjustEvent(30.0f, 7.0f));
    EXPECT_FLOAT_EQ(rig.z->CurrentSpeedValue(), 30.0f);
    EXPECT_FLOAT_EQ(rig.z->fSpeedPreSet, 30.0f);
    EXPECT_FLOAT_EQ(rig.x->CurrentSpeedValue(), 7.0f);
    EXPECT_FLOAT_EQ(rig.x->fSpeedPreSet, 7.0f);
    rig.body->StartRun();
    const float z0 = rig.body->CurrentPos().z;
    rt.Step(5);
    EXPECT_NEAR(rig.body->CurrentPos().z - z0, 5 * 30.0f * kStep, 1e-3f);

    EventManager::Call(E_MainRoleAimScallAdjustEvent(true, 80.0f, 60.0f, 30.0f, 20.0f, -2.0f));
    EXPECT_TRUE(rig.body->bRenderAimRange);
    EXPECT_FLOAT_EQ(rig.body->fRLongForAutoAim_2, 80.0f);
    EXPECT_FLOAT_EQ(rig.body->fRShortForAutoAim_2, 60.0f);
    EXPECT_FLOAT_EQ(rig.body->fEureAngleHalfOfXZ, 30.0f);
    EXPECT_FLOAT_EQ(rig.body->fEureAngleHalfOfYZ, 20.0f);
    EXPECT_FLOAT_EQ(rig.body->fZDltForAimCheckAdd2PlayerPostion, -2.0f);
}

TEST_F(CharacterTest, shouldKeepTheSidewaysControllerClosedOnASideTheWallsRefuse) {
    character_rig::Rig rig = Started();
    rig.body->XSpeederValidLeft = false;
    // The second argument asks for the left side, which is marked as refused, so the controller
    // stays closed. The same call for the right opens it with direction +1.
    rig.body->OpenCloseXSpeeder(true, true, -1.0f, -1.0f);
    EXPECT_FALSE(rig.x->ControlerActivated());
    rig.body->OpenCloseXSpeeder(true, false, -1.0f, -1.0f);
    EXPECT_TRUE(rig.x->ControlerActivated());
    EXPECT_FLOAT_EQ(rig.x->CurrentDir().x, 1.0f);
}

// ---- Hit box and ground -------------------------------------------------------------------------------

TEST_F(CharacterTest, shouldAnswerFromItsHitBox) {
    character_rig::Rig rig = Started({2, 0, 10});
    // The box's centre lies 1 above and 0.25 ahead of the foot point, so (2, 0, 10) gives (2, 1,
    // 10.25).
    const Vec3 centre = rig.body->MyWorldCenterPos();
    EXPECT_FLOAT_EQ(centre.x, 2.0f);
    EXPECT_FLOAT_EQ(centre.y, 1.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.25f);
    EXPECT_EQ(rig.body->MyWorldCenterTrans(), rig.hitBox->transform());
    EXPECT_FLOAT_EQ(rig.body->BulletTargetR(), 3.5f / 3.0f);
    EXPECT_FLOAT_EQ(rig.body->BulletTargetDistanceFromMyFootPostion(), 0.25f);
    // The point is 11.5 - 10.25 = 1.25 from the centre and the radius is 3.5 / 3, about 1.167.
    // With the extra 0.2 it reaches 1.367 and takes the point in; without it the point is outside.
    EXPECT_TRUE(rig.body->IfPointInMyBulletTarget({2, 1, 11.5f}, 0.2f));
    EXPECT_FALSE(rig.body->IfPointInMyBulletTarget({2, 1, 11.5f}, 0.0f));
}

// ---- Map ready ------------------------------------------------------------------------------------------

struct CountingScreens final : ShellScreens {
    // Counted and not just flagged, so that closing the loading screen twice would show.
    int closedLoading = 0;
    void OpenLoading() override {}
    void CloseLoading() override { ++closedLoading; }
    void OpenUpdating(float) override {}
    void CloseUpdating() override {}
    bool OpenLobby() override { return false; }
    void AutoStartGameAfterStart(float) override {}
};

TEST_F(CharacterTest, shouldDropOntoTheBornPointAndCloseTheLoadingScreenASecondLater) {
    CountingScreens screens;
    UpwardLink<ShellScreens>::Scoped link(&screens);
    auto* scenes = engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>();
    engine::GameObject* born = engine::GameObject::Create("Born");
    born->transform()->SetPosition({1, 3, 30});
    // Set before the map-ready event, which is when the character takes its position from it.
    scenes->MainPlayerBornPostionTransformGB = born;
    character_rig::Rig rig = Started();

    // Moves the character to the born point and hands it over to physics. The position is read
    // before the next frame, so y is still exactly 3.
    EventManager::Call(E_InitedLevelMapLogicManagementInfo());
    EXPECT_TRUE(rig.body->MainPlayerReallyStarted);
    EXPECT_FALSE(rig.rigidbody->IsKinematic());
    EXPECT_TRUE(rig.rigidbody->UseGravity());
    const Vec3 p = rig.body->CurrentPos();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    EXPECT_FLOAT_EQ(p.z, 30.0f);
    // 0.9 and then 0.2 more seconds enclose the one-second delay before the loading screen closes.
    rt.RunFor(0.9);
    EXPECT_EQ(screens.closedLoading, 0);
    EXPECT_LT(rig.body->CurrentPos().y, 3.0f) << "it falls now";
    rt.RunFor(0.2);
    EXPECT_EQ(screens.closedLoading, 1);
}

// ---- Level flow and the actions put off until landing ----------------------------------------------

TEST_F(CharacterTest, shouldHandleAFinishedSectionOnceAndEndThePauseOnLanding) {
    character_rig::Rig rig = InTheAir();
    engine::LogCapture log(false);
    EventManager::Call(E_FinishSingleLevel(0));
    // Arrives while the first section's pause is still on, so it is dropped: the queue keeps one
    // entry and not two.
    EventManager::Call(E_FinishSingleLevel(1));
    EXPECT_TRUE(rig.body->bEnteredFinsiedLevelSoPause);
    EXPECT_EQ(rig.body->unprocessedEventQueue.size(), 1u);
    rt.Step(10);
    EXPECT_TRUE(rig.body->bEnteredFinsiedLevelSoPause) << "still in the air";
    // Lands the character. The next step runs the queued action, which finds no pending level-up
    // and ends the pause.
    rig.go->transform()->SetPosition({0, 0, 0});
    rt.Step();
    EXPECT_FALSE(rig.body->bEnteredFinsiedLevelSoPause) << "no pending level-up: the pause ends on landing";
    EXPECT_TRUE(rig.body->unprocessedEventQueue.empty());

    // On the ground the pause ends at once.
    EventManager::Call(E_FinishSingleLevel(2));
    // Checked without a step in between: on the ground the action runs inside the event call and
    // is not queued.
    EXPECT_FALSE(rig.body->bEnteredFinsiedLevelSoPause);
    std::size_t lines = 0;
    for (const auto& l : log.Lines()) {
        lines += l.text == "收到完成了一小段关卡" ? 1 : 0;
    }
    // Three sections were sent, but the line is logged only for those handled, 0 and 2.
    EXPECT_EQ(lines, 2u);
}

TEST_F(CharacterTest, shouldRestartOnAPowerUpOnlyWhileASectionPauseIsOn) {
    character_rig::Rig rig = InTheAir();
    // Without a section pause the choice must not set a standing character running.
    EventManager::Call(E_SelectPowerUp(0));
    EXPECT_FALSE(rig.z->ControlerActivated());
    EventManager::Call(E_FinishSingleLevel(0));
    // Ends the pause and starts the run although the character is still in the air, so the choice
    // does not wait for a landing.
    EventManager::Call(E_SelectPowerUp(1));
    EXPECT_FALSE(rig.body->bEnteredFinsiedLevelSoPause);
    EXPECT_TRUE(rig.z->ControlerActivated());
    EXPECT_FALSE(rig.PauseXMove());
}

// Covers where the character is when the finish display arrives and whether the chapter had
// already ended before it.
struct ChapterEndCase {
    std::string name;
    bool inTheAir;
    bool chapterFinishFirst;
    bool runningAtTheDisplay;  // what the forward controller shows right after the finish display
    friend void PrintTo(const ChapterEndCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterChapterEnd : public CharacterTest, public ::testing::WithParamInterface<ChapterEndCase> {};

TEST_P(CharacterChapterEnd, shouldStopForTheChapterEndOnceAndOnTheGround) {
    const ChapterEndCase& c = GetParam();
    character_rig::Rig rig = c.inTheAir ? InTheAir() : Started();
    if (c.chapterFinishFirst) {
        // Stops the character at once and marks the chapter as ended; that mark makes the later
        // display event do no more than log.
        EventManager::Call(E_ChapterFinish());
        EXPECT_TRUE(rig.body->bEnteredFinsiedChapter);
        EXPECT_FALSE(rig.z->ControlerActivated());
        EXPECT_TRUE(rig.PauseXMove());
    }
    // Sets the character running in all three cases, even after the chapter finish stopped it, so
    // a stop seen below can come only from the display event.
    rig.body->StartPlayer();
    engine::LogCapture log(false);
    EventManager::Call(E_GameFinishDisplayEvent(true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "收到完成了章节"));
    EXPECT_TRUE(rig.body->bEnteredFinsiedChapter);
    EXPECT_EQ(rig.z->ControlerActivated(), c.runningAtTheDisplay);
    // Some frames without a landing must not change anything: an airborne character runs on until
    // it touches the ground.
    rt.Step(5);
    EXPECT_EQ(rig.z->ControlerActivated(), c.runningAtTheDisplay);
    // Brings the height to 0 and keeps the distance already run.
    rig.go->transform()->SetPosition({0, 0, rig.body->CurrentPos().z});
    rt.Step();
    // By now the put-off stop has run as well. Only the case whose chapter had ended earlier still
    // runs, because its display event queued no stop.
    EXPECT_EQ(rig.z->ControlerActivated(), c.chapterFinishFirst) << "after landing";
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterChapterEnd,
                         ::testing::ValuesIn(std::vector<ChapterEndCase>{
                             {"displayOnTheGroundStops", false, false, false},
                             {"displayInTheAirStopsOnLanding", true, false, true},
                             {"displayAfterTheChapterFinishOnlyLogs", false, true, true},
                         }),
                         [](const auto& info) { return info.param.name; });

// ---- Choice panels ------------------------------------------------------------------------------------

struct FakeChoicePanels final : InLevelChoicePanels {
    bool open = false;
    // Mutable because the query is const but has to note when it was asked.
    mutable std::vector<float> askedAt;
    bool ChoicePanelOpeningOrOpen() const override {
        askedAt.push_back(engine::Time::RealtimeSinceStartup());
        return open;
    }
    bool GamingRogueUIOpen() const override { return open; }
};

TEST_F(CharacterTest, shouldStopWhileAChoicePanelIsOpenAskingAtMostEvery1234Milliseconds) {
    FakeChoicePanels panels;
    UpwardLink<InLevelChoicePanels>::Scoped link(&panels);
    character_rig::Rig rig = Started();
    rig.body->StartRun();
    // Long enough for at least two questions at an interval of 1.234 seconds, so there is a gap to
    // measure.
    rt.RunFor(3.0);
    EXPECT_TRUE(rig.z->ControlerActivated());
    ASSERT_GE(panels.askedAt.size(), 2u);
    for (std::size_t i = 1; i < panels.askedAt.size(); ++i) {
        const float gap = panels.askedAt[i] - panels.askedAt[i - 1];
        EXPECT_GE(gap, RoleBodyShellMain::kNeedStopCheckInterval - 1e-4f);
        // The check runs once per frame, so a question can come up to one step after the interval
        // is over, but no later. The 1e-4 allows for float rounding.
        EXPECT_LT(gap, RoleBodyShellMain::kNeedStopCheckInterval + kStep + 1e-4f);
    }
    panels.open = true;
    const std::size_t asked = panels.askedAt.size();
    // One interval and one step is room for exactly one more question, and that single answer has
    // to stop the character.
    rt.RunFor(RoleBodyShellMain::kNeedStopCheckInterval + kStep);
    EXPECT_FALSE(rig.z->ControlerActivated());
    EXPECT_EQ(panels.askedAt.size(), asked + 1);
}

}  // namespace
