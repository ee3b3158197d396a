// The bomb manager's waiting list: when explosions count down and go off, what a clear drops, what an
// unknown id logs, and requests made while the list is walked.
#include "core/app/ClientApp.h"
#include "core/app/SystemTimeScaleUnit.h"
#include "engine/core/Log.h"
#include "game/combat/bombs/BombRunningVisualObjOps.h"
#include "tests/game/combat/bombs/BombArena.h"

#include <gtest/gtest.h>

namespace {

using namespace EventDefine;
using bomb_arena::BombArena;

constexpr std::int32_t kFar = 100;  // hits nothing: no kind of target is named
// Seconds that one step takes off a delay at normal speed. The delays and step counts in these
// tests are matched to it, so a different frame length in the arena would call for new numbers.
constexpr float kFrame = 0.02f;

class BombWaiting : public BombArena {
protected:
    void SetUp() override {
        BombArena::SetUp();
        AddIni(kFar, 1.0f, {});
    }
    // Null when nothing waits at that index, so tests assert on it before reading a field. The
    // list keeps ownership: the pointer must not be used after a step or a clear that may drop the
    // entry.
    const cBombRunningVisualObj* Waiting(std::size_t i = 0) const {
        return i < bombs->kAllWaittingBombing.size() ? bombs->kAllWaittingBombing[i].get() : nullptr;
    }
};

TEST_F(BombWaiting, shouldSetOffADelayOfZeroAtTheNextStepAndAnnounceItOnce) {
    Request(kFar, {1, 2, 3}, 0.0f);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_FALSE(Waiting()->BombedAlready);
    EXPECT_TRUE(explosions.events.empty()) << "not before the manager's step";
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 1u);
    // The heard event still reaches the explosion although the manager's list has already let it
    // go.
    const cBombRunningVisualObj& bomb = *explosions.events[0].kBomber;
    EXPECT_TRUE(bomb.BombedAlready);
    EXPECT_LT(bomb.fDelayTimeLen, 0.0f) << "a positive step was taken off";
    EXPECT_EQ(bomb.MyPostion, (engine::Vec3{1, 2, 3}));
    ASSERT_NE(bomb.BombIni, nullptr);
    EXPECT_EQ(bomb.BombIni->iBombIniID, kFar);
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty());
    // Further steps would reveal an explosion that stayed in the list and was announced again.
    rt.Step(3);
    EXPECT_EQ(explosions.events.size(), 1u);
}

TEST_F(BombWaiting, shouldGiveEveryExplosionAnIdentityOfItsOwn) {
    Request(kFar, {}, 1.0f);
    Request(kFar, {}, 1.0f);
    ASSERT_EQ(bombs->kAllWaittingBombing.size(), 2u);
    EXPECT_NE(Waiting(0)->RunningSID, Waiting(1)->RunningSID);
}

TEST_F(BombWaiting, shouldNotCountDownWhileTheGameTimeScaleIsZero) {
    ClientApp::kInstance->AddTimeScale<cSystemTimeScaleByUnit>(0.0f, 1000.0f);
    Request(kFar, {}, 0.0f);
    rt.Step(10);
    EXPECT_TRUE(explosions.events.empty());
    ASSERT_NE(Waiting(), nullptr);
    // Being at zero is not enough to go off: the delay has to fall below it, and steps at scale
    // zero take nothing off.
    EXPECT_FLOAT_EQ(Waiting()->fDelayTimeLen, 0.0f);
}

// The scene index the scene manager holds decides: the two lobbies and "no scene" keep every delay.
class BombWaitingOutsideGameScenes : public BombWaiting, public ::testing::WithParamInterface<int> {};

TEST_P(BombWaitingOutsideGameScenes, shouldKeepTheDelaysAndCountOnInAGameScene) {
    // Only the index is written. No load is announced, so the waiting list is not cleared and the
    // delay alone is under test.
    scene->CurrentSceneIndex = GetParam();
    Request(kFar, {}, 0.05f);
    // Twenty frames are 0.4 s, eight times the delay, so any counting outside a game scene would
    // show.
    rt.Step(20);
    EXPECT_TRUE(explosions.events.empty());
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_FLOAT_EQ(Waiting()->fDelayTimeLen, 0.05f);
    scene->CurrentSceneIndex = 4;
    // Two frames leave 0.05 - 0.04 = 0.01 s; the third brings the delay to -0.01 and sets it off.
    rt.Step(2);
    EXPECT_TRUE(explosions.events.empty());
    rt.Step();
    EXPECT_EQ(explosions.events.size(), 1u) << "0.05 s is over in the third frame";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BombWaitingOutsideGameScenes, ::testing::Values(1, 2, -1));

TEST_F(BombWaiting, shouldCountDownAtTheBulletTimeSpeedInBulletTime) {
    EventManager::Call(E_BulletTimeTriggered(true));
    ASSERT_TRUE(ClientApp::kInstance->InBulletTime());
    const float step = kFrame * ClientApp::BulletTimeBaseDltBy();
    // The half frame keeps the test off the boundary, where rounding could decide the frame: 3.5 -
    // 3 leaves 0.5 of a step, and the fourth takes it to -0.5.
    Request(kFar, {}, 3.5f * step);  // three bullet-time frames leave half of one
    rt.Step(3);
    EXPECT_TRUE(explosions.events.empty());
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_NEAR(Waiting()->fDelayTimeLen, 0.5f * step, 1e-6f);
    rt.Step();
    EXPECT_EQ(explosions.events.size(), 1u);
}

TEST_F(BombWaiting, shouldDropEveryWaitingExplosionAtASceneLoadAndCountLaterOnesNormally) {
    Request(kFar, {}, 0.0f);
    Request(kFar, {}, 0.5f);
    // The event alone is sent and no scene is loaded, so the manager and its list can still be
    // inspected afterwards.
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty()) << "at once";
    rt.Step(30);
    EXPECT_TRUE(explosions.events.empty()) << "dropped without going off";
    // Shows that the clear leaves nothing behind that blocks or shortens later delays: 0.03 s
    // still has 0.01 left after one frame and is below zero after the second.
    Request(kFar, {}, 0.03f);
    rt.Step();
    EXPECT_TRUE(explosions.events.empty());
    rt.Step();
    EXPECT_EQ(explosions.events.size(), 1u);
}

TEST_F(BombWaiting, shouldClearAfterTheDelayOfTheLatestRequestOnly) {
    // Ten seconds is far beyond the steps run here, so only the clear can empty the list.
    Request(kFar, {}, 10.0f);
    EventManager::Call(E_ClearAllUsingBombing(0.05f));
    EventManager::Call(E_ClearAllUsingBombing(0.2f));  // replaces the first
    // Five frames are 0.1 s, past the first clear's 0.05 but short of the second's 0.2. Had both
    // stayed pending, the list would be empty by now; ten more frames reach 0.3 s.
    rt.Step(5);
    EXPECT_EQ(bombs->kAllWaittingBombing.size(), 1u);
    rt.Step(10);
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty());
}

TEST_F(BombWaiting, shouldLogBothErrorsForAnUnknownIdAndAddNothing) {
    engine::LogCapture log(false);
    Request(77, {}, 0.0f);
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到爆炸对应ID77"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到对应爆炸的配置:77"));
}

TEST_F(BombWaiting, shouldLogAMissingConfigurationList) {
    // The list itself is absent here, which is not the same as empty. SetUp did add this id, so
    // the lookup fails for want of a list, and the error about the id still follows the one about
    // the list.
    bombs->kBombIniRunningData.reset();
    engine::LogCapture log(false);
    Request(kFar, {}, 0.0f);
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kBombIniRunningData 为空"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到对应爆炸的配置:100"));
}

TEST_F(BombWaiting, shouldWalkExplosionsRequestedDuringTheWalkInTheSamePass) {
    int chained = 0;
    const std::uint64_t id =
        EventManager::Register<E_AnnounceTargetsBeBombed>([&](E_AnnounceTargetsBeBombed) {
            // The handler runs inside the manager's walk, so this request grows the list being
            // walked. The counter lets only the first explosion ask for another; without it each
            // zero-delay explosion would request the next and the pass would not end.
            if (chained++ == 0) {
                Request(kFar, {0, 0, 5}, 0.0f);  // an obstacle it blew up goes off in turn
            }
        });
    Request(kFar, {}, 0.0f);
    rt.Step();
    // The handler captures a local by reference, so it must go before the test returns; doing it
    // ahead of the assertion covers an early exit too.
    EventManager::Remove(id);
    ASSERT_EQ(explosions.events.size(), 2u) << "both in the one frame";
    EXPECT_EQ(explosions.events[1].kBomber->MyPostion, (engine::Vec3{0, 0, 5}));
    EXPECT_TRUE(bombs->kAllWaittingBombing.empty());
}

TEST_F(BombWaiting, shouldKeepNothingFromBeforeAClearDuringTheWalkButWhatCameAfterIt) {
    const std::uint64_t id =
        EventManager::Register<E_AnnounceTargetsBeBombed>([&](E_AnnounceTargetsBeBombed e) {
            // Only the explosion at z = 0 clears and requests, so the handler acts once in this
            // test.
            if (e.kBomber->MyPostion.z == 0.0f) {
                EventManager::Call(E_BeforeCallLoadGameLevel(3));
                Request(kFar, {0, 0, 9}, 5.0f);
            }
        });
    // Requested first so that it is walked first: its announcement clears the list while the
    // second entry is still to come.
    Request(kFar, {}, 0.0f);
    Request(kFar, {0, 0, 1}, 5.0f);  // waits, but the clear drops it
    rt.Step();
    EventManager::Remove(id);
    ASSERT_EQ(bombs->kAllWaittingBombing.size(), 1u);
    EXPECT_EQ(Waiting()->MyPostion, (engine::Vec3{0, 0, 9}));
    // The entry added after the clear loses this frame's step too: 5.0 - 0.02 = 4.98.
    EXPECT_NEAR(Waiting()->fDelayTimeLen, 5.0f - kFrame, 1e-5f) << "walked in the same pass";
}

TEST_F(BombWaiting, shouldGoOffAtOnceWhenToldAndBeAnnouncedAtTheNextStep) {
    AddIni(101, 1.0f, {}, bomb_arena::SHAKE::BOMB_SHAKE_CAMERA_1);
    Request(101, {}, 5.0f);
    // Owned by the waiting list, so it is valid only until the step below announces the explosion
    // and drops it.
    cBombRunningVisualObj* bomb = bombs->kAllWaittingBombing[0].get();
    // Going off and being announced are separate: this call fires the shakes and leaves the delay
    // at -1, while the announcement waits for the manager's walk.
    BombRunningVisualObjOps::ExcuteBombIMME(*bomb);
    EXPECT_TRUE(bomb->BombedAlready);
    EXPECT_FLOAT_EQ(bomb->fDelayTimeLen, -1.0f);
    EXPECT_EQ(cameraShakes.events.size(), 1u) << "it went off now";
    BombRunningVisualObjOps::ExcuteBombIMME(*bomb);
    EXPECT_EQ(cameraShakes.events.size(), 1u) << "once";
    EXPECT_TRUE(explosions.events.empty());
    rt.Step();
    EXPECT_EQ(explosions.events.size(), 1u);
    EXPECT_EQ(cameraShakes.events.size(), 1u);
}

TEST_F(BombWaiting, shouldStillBuildTheConfigurationsAfterAHoleInTheList) {
    auto later = std::make_shared<cBombIniInfo>();
    later->iBombIniID = 5;
    later->kBombTargetsLayers = std::vector<std::string>{"Player"};
    // Assigned directly because AddIni would build the target sets itself and hide whether the
    // refresh does. The null comes first, so a refresh that stopped at it would leave the later
    // record's set empty.
    bombs->kBombIniRunningData = std::vector<std::shared_ptr<cBombIniInfo>>{nullptr, later};
    engine::LogCapture log(false);
    bombs->OnRefreshBombIniRunningData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "爆炸管理器中出现问题 $%^&*GH"));
    EXPECT_EQ(later->SetTargetsLayers, (std::set<std::string>{"Player"}));
}

TEST_F(BombWaiting, shouldEmptyTheListInTextModeAndStopWithoutAText) {
    bombs->bUseIniFromTxt = true;
    {
        engine::LogCapture log(false);
        bombs->OnRefreshBombIniRunningData();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "$%^&*(gh"));
        // The entry from SetUp is still there: without a text the refresh stops before it touches
        // the list.
        EXPECT_FALSE(bombs->kBombIniRunningData->empty()) << "nothing changed";
    }
    engine::TextAsset* text = engine::Resources::LoadText("Tables/LevelWaves");  // any text will do
    ASSERT_NE(text, nullptr);
    bombs->kTxtIniData = text;
    bombs->OnRefreshBombIniRunningData();
    EXPECT_TRUE(bombs->kBombIniRunningData->empty());
}

}  // namespace
