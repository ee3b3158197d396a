// The checkpoint marker of chapter 0: armed relative to the nearest or farthest live enemy with the
// wave's offset, dying enemies left out, the zero point when nothing lives, one arrival per arming
// when the character reaches it, and hidden at home by a level's or the game's finish.
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelFightFinishCheckManager.h"
#include "tests/game/ChapterZeroScenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Vec3;

class CheckpointMarker : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        marker = LevelFightFinishCheckManager::KInstance;
        ASSERT_NE(marker, nullptr);
        enemies = EnemiesManager::kEnemyManagerInstance();
        ASSERT_NE(enemies, nullptr);
        // The handler counts into this fixture, so its registration must not outlive the test; the
        // returned id is kept so that TearDown can remove it.
        arrivals_ = EventManager::Register<EventDefine::E_MainRoleArriveLevelFinishEvent>(
            [this](EventDefine::E_MainRoleArriveLevelFinishEvent) { ++arrivals; });
    }
    void TearDown() override {
        EventManager::Remove(arrivals_);
        ChapterZeroScenario::TearDown();
    }
    // Puts an enemy at the given z. Its x of 2 and height of 1 are not zero, so a marker that
    // copied the enemy's whole position instead of staying on the axis would show up.
    EnemyRoleBase* EnemyAt(float _fZ, float _fX = 2.0f) {
        EnemyRoleBase* e =
            enemies->CreateSingleEnemyByPrefabName(Vec3(_fX, 1.0f, _fZ), "Enemy_RangedShooter");
        EXPECT_NE(e, nullptr);
        return e;
    }
    float MarkerZ() const { return marker->transform()->Position().z; }

    LevelFightFinishCheckManager* marker = nullptr;
    EnemiesManager* enemies = nullptr;
    int arrivals = 0;

private:
    std::uint64_t arrivals_ = 0;
};

TEST_F(CheckpointMarker, shouldStartHiddenAtHome) {
    EXPECT_FALSE(marker->Armed());
    EXPECT_EQ(marker->transform()->LocalPosition(), Vec3(0.0f));
}

struct PlaceCase {
    bool nearest;
    float z;
};

class CheckpointMarkerPlace : public CheckpointMarker, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CheckpointMarkerPlace, shouldArmOnTheAxisAtTheChosenLiveEnemyPlusTheOffset) {
    EnemyAt(130.0f);
    EnemyAt(120.0f, -3.0f);
    EnemyAt(125.0f);
    // The flag has to be set before the call, which picks the enemy as it arms. With enemies at
    // 130, 120 and 125 and an offset of 5, nearest gives 120 + 5 = 125 and farthest 130 + 5 = 135.
    marker->checkPiontBeUsedFowardOrAfter = GetParam().nearest;
    marker->SetCheckPiontPos(5.0f);
    EXPECT_TRUE(marker->Armed());
    const Vec3 at = marker->transform()->Position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, GetParam().z);
}

INSTANTIATE_TEST_SUITE_P(Flags, CheckpointMarkerPlace,
                         ::testing::Values(PlaceCase{true, 125.0f}, PlaceCase{false, 135.0f}),
                         [](const auto& info) {
                             return std::string(info.param.nearest ? "Nearest" : "Farthest");
                         });

TEST_F(CheckpointMarker, shouldGiveTheWholePositionOfTheNearestAndTheEarlierOnATie) {
    EnemyAt(120.0f, -3.0f);
    EnemyAt(120.0f, 4.0f);
    EnemyAt(140.0f, 1.0f);
    // The two enemies at 120 tie, and the one created first, at x -3, wins. Unlike the armed
    // marker's own position, these answers keep the enemy's x and height.
    EXPECT_EQ(marker->CountFristGrentePos(), Vec3(-3.0f, 1.0f, 120.0f));
    EXPECT_EQ(marker->CountFinalGrentePos(), Vec3(1.0f, 1.0f, 140.0f));
}

TEST_F(CheckpointMarker, shouldLeaveOutADyingEnemyAtTheHeadOfTheList) {
    EnemyRoleBase* dying = EnemyAt(100.0f);
    // Zero health is enough to be left out. This enemy comes first and is nearest, so a search
    // that took its starting value from the first entry unchecked would answer 100.
    dying->fHPCurrent = 0.0f;
    EnemyAt(130.0f);
    EnemyAt(120.0f);
    EXPECT_FLOAT_EQ(marker->CountFristGrentePos().z, 120.0f);
}

TEST_F(CheckpointMarker, shouldCountOnlyEnemiesAheadOfZeroForTheFarthest) {
    EnemyAt(-20.0f);
    // The farthest search accepts only a z above zero, so -20 gives the zero point, the same
    // answer as no enemy at all; the nearest search has no such bound.
    EXPECT_EQ(marker->CountFinalGrentePos(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(marker->CountFristGrentePos().z, -20.0f);
}

TEST_F(CheckpointMarker, shouldAnnounceOneArrivalAtTheOffsetWhenNothingLivesAndHide) {
    const float heroZ = hero->MyLogicPostion().z;
    // No enemy lives, so the offset itself becomes the z. One unit short of the character counts
    // as reached at the first step.
    marker->SetCheckPiontPos(heroZ - 1.0f);
    EXPECT_FLOAT_EQ(MarkerZ(), heroZ - 1.0f) << "the zero point plus the offset";
    rt->Step();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(marker->Armed());
    rt->Step();
    rt->Step();
    EXPECT_EQ(arrivals, 1) << "one arrival per arming";
    // The marker can be armed again after an arrival; 30 units ahead is not reached within one
    // step, so it stays up.
    marker->SetCheckPiontPos(heroZ + 30.0f);
    rt->Step();
    EXPECT_EQ(arrivals, 1) << "not yet reached";
    EXPECT_TRUE(marker->Armed());
}

struct HomeCase {
    const char* name;
    // Held as a function so that the event is sent in the test body after arming, not while the
    // case table is built.
    std::function<void()> fire;
};

class CheckpointMarkerHome : public CheckpointMarker, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(CheckpointMarkerHome, shouldHideAtHomeOnTheFinishes) {
    marker->SetCheckPiontPos(500.0f);
    ASSERT_TRUE(marker->Armed());
    GetParam().fire();
    EXPECT_FALSE(marker->Armed());
    EXPECT_EQ(marker->transform()->LocalPosition(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Events, CheckpointMarkerHome,
    ::testing::Values(
        HomeCase{"LevelFinish", [] { EventManager::Call(EventDefine::E_FinishSingleLevel(1)); }},
        HomeCase{"GameFinish", [] { EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false)); }},
        HomeCase{"LoadFromAGameScene",
                 [] { EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(1)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointMarker, shouldStayArmedWhenALoadStartsFromALobby) {
    marker->SetCheckPiontPos(500.0f);
    GameSceneManager* scenes = GameSceneManager::kInstance;
    // The index is changed by hand without loading a scene, and put back before the checks so that
    // the tear-down finds the value it was set up with.
    const std::int32_t was = scenes->CurrentSceneIndex;
    scenes->CurrentSceneIndex = 1;
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(3));
    scenes->CurrentSceneIndex = was;
    EXPECT_TRUE(marker->Armed());
    EXPECT_FLOAT_EQ(MarkerZ(), 500.0f);
}

}  // namespace
