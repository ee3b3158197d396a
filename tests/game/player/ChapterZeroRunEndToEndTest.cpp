// Chapter 0 played as a player starts it, on a fresh data directory, through the real frame loop: the lobby's
// start button enters the chapter, the in-level screens announce the level map (the course), the
// character is born on the map's born point, and the start key starts a run forward.
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/player/InputCache.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kLobbyEnterButton = "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";
constexpr float kRunSpeed = 18.0f;  // the forward controller's preset

class ChapterZeroRun : public save_file_test::SaveDirFixture {
protected:
    // The first start on the fresh directory creates the save (and enters the chapter by itself); the
    // game then stays in the lobby at its next start, where the player presses the start button.
    void CreateTheSave() {
        engine::HeadlessRuntime rt(1.0 / 60.0, 7);
        ASSERT_TRUE(GameBoot::Prepare(rt.GetEngine(), false));
        rt.RunFor(4.0);
        rt.GetEngine().Shutdown();
        ASSERT_FALSE(FilesWith("GameDataThreadSave").empty());
        engine::Preferences::Reload();
    }

    static RoleBodyShellMain* Character() { return CurrentCharacter(); }
};

TEST_F(ChapterZeroRun, shouldBeBornOnTheBornPointAndRunForwardAtTheRunSpeedOnceTheStartKeyIsPressed) {
    CreateTheSave();

    engine::LogCapture capture(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    // The in-level screens announce the first level's map (the course) once the character has entered.
    int announced = 0;
    const auto counter = EventManager::Register<EventDefine::E_AnnounceLevelMapResBeforeFight>(
        [&announced](EventDefine::E_AnnounceLevelMapResBeforeFight e) {
            ++announced;
            EXPECT_EQ(e.kMapPatternPrefabName, kTestCourse);
            EXPECT_EQ(e.kMapBGPrefabName, kTestCourseBackground);
        });
    const auto hook = LayTheTestCourseOnEntry();
    ASSERT_TRUE(GameBoot::Prepare(rt.GetEngine(), false));

    ASSERT_TRUE(StepUntil(rt, 5.0, [] { return UILobby::Instance() && UILobby::Instance()->SelfActived(); }))
        << "the lobby opens at the second start";
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, GameSceneManager::StartSceneIndex);
    ASSERT_TRUE(engine::UiSystem::Get().Click(kLobbyEnterButton));

    ASSERT_TRUE(StepUntil(rt, 2.0, [] { return Character() && Character()->MainPlayerReallyStarted; }))
        << "the character is placed once the map is ready";
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, 3);
    EXPECT_EQ(announced, 1);
    RoleBodyShellMain* hero = Character();
    EXPECT_NE(InputCache::kInstance, nullptr) << "the chapter keeps taps for the melee";
    ASSERT_NE(hero->MyBulletTargetScript(), nullptr) << "bullets find the character's hit box";
    EXPECT_NE(hero->MyBulletTarget(), nullptr);
    engine::GameObject* born = engine::GameObject::FindWithTag(PublicConst::cStrTag_MapTagPlayerBornPostion);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->transform()->Parent()->Name(), kTestCourse) << "the born point is the map's own";
    const engine::Vec3 bornAt = born->transform()->Position();
    EXPECT_EQ(GameSceneManager::kInstance->GetMainPlayerBornPostion(), bornAt);
    EXPECT_NEAR(engine::math::Distance(hero->CurrentPos(), bornAt), 0.0f, 0.05f);

    // Standing on the course until the start key: the loading panel goes, the character does not move.
    ASSERT_TRUE(StepUntil(rt, 2.0, [] {
        return UILoading::Instance() && !UILoading::Instance()->SelfActived();
    })) << "the loading panel closes after the map is ready";
    EXPECT_FALSE(hero->RunStarted);
    EXPECT_TRUE(hero->OnGround());
    EXPECT_NEAR(engine::math::Distance(hero->CurrentPos(), bornAt), 0.0f, 0.05f);

    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(rt, *hero));
    ASSERT_NE(hero->MySpeedControlerZ(), nullptr);
    EXPECT_EQ(hero->MySpeedControlerZ()->fSpeedPreSet, kRunSpeed);

    // Frame by frame, the distance run is the run speed times the physics time since the start.
    const engine::Vec3 from = hero->CurrentPos();
    const float fixedFrom = engine::Time::FixedTime();
    for (int f = 0; f < 120; ++f) {
        rt.Step();
        const engine::Vec3 at = hero->CurrentPos();
        const float ran = kRunSpeed * (engine::Time::FixedTime() - fixedFrom);
        ASSERT_NEAR(at.z - from.z, ran, 1e-3f) << "frame " << f;
        ASSERT_NEAR(at.x, from.x, 1e-4f) << "frame " << f;
        ASSERT_NEAR(at.y, bornAt.y, 0.05f) << "on the ground, frame " << f;
    }
    EXPECT_GT(hero->CurrentPos().z - from.z, 30.0f) << "two seconds of running";
    EXPECT_NEAR(hero->LastZSpeed, kRunSpeed, 1e-3f) << "units per second over the last step";
    EXPECT_TRUE(hero->OnGround());

    rt.GetEngine().Shutdown();
    EventManager::Remove(hook);
    EventManager::Remove(counter);
    for (const engine::LogLine& l : capture.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
