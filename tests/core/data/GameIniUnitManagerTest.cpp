/*
 * Covers a component that loads enemy records from asset files once an event says updating is
 * over. The fixture attaches it to a new object and runs one frame; a test then raises
 * E_UpdateGameFinished or calls the loader itself. Results are judged by lookups, the Inited flag
 * and captured log lines.
 */
#include "core/data/GameIniUnitManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::LogLevel;

std::filesystem::path Fixtures() {
    // __FILE__ holds the path given to the compiler, so if that path is relative the tests must
    // run from the directory it is relative to.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

class GameIniUnitManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<UnitSectionIniMonoHosterEnemyIni>();
        object_ = engine::GameObject::Create("GameIniUnitManager");
        manager_ = object_->AddComponent<GameIniUnitManager>();
        rt_.Step();
    }
    // Declared before the runtime, so the assets root is set before the runtime starts and is
    // released after the runtime has gone.
    engine::ScopedAssetsRoot root_{Fixtures()};
    engine::HeadlessRuntime rt_;
    engine::GameObject* object_ = nullptr;
    GameIniUnitManager* manager_ = nullptr;
};

TEST_F(GameIniUnitManagerTest, shouldLoadTheEnemyRecordsOnceTheUpdatingStateEnds) {
    EXPECT_EQ(GameIniUnitManager::kInstance, manager_);
    EXPECT_EQ(manager_->GetEnemyIniByID(5), nullptr);
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_UpdateGameFinished{});
    EXPECT_TRUE(manager_->Inited);
    ASSERT_NE(manager_->GetEnemyIniByID(5), nullptr);
    EXPECT_EQ(manager_->GetEnemyIniByID(5)->kPrefabName, "Slime");
    ASSERT_NE(manager_->GetEnemyIniByID(7), nullptr);
    EXPECT_EQ(manager_->GetEnemyIniByID(7)->type, PublicConst::ENEMY_BORN_TYPE::ENEMY_BORN_TYPE_DELAY);
    EXPECT_EQ(manager_->GetEnemyIniByID(8), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "加载 LoadEnemyIniUnitsFromResources 完成 :3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cIniUnitWrap warn 2:cEnemyIniUnit"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameIniUnitManager ini finished~!"));
}

TEST_F(GameIniUnitManagerTest, shouldRefuseASecondLoad) {
    engine::LogCapture log(false);
    EventManager::Call(EventDefine::E_UpdateGameFinished{});
    const auto first = manager_->MyEnemyIni;
    // Drops the lines of the first load, so the error checked below must come from the second
    // event.
    log.Clear();
    EventManager::Call(EventDefine::E_UpdateGameFinished{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadEnemyIniUnits error INITED ALREADY~~"));
    EXPECT_EQ(manager_->MyEnemyIni, first);
}

TEST_F(GameIniUnitManagerTest, shouldStayUnloadedWithoutAHolder) {
    // Replaces the fixture's root while in scope, so the load finds no assets and both the flag
    // and the lookups stay as they were before loading.
    engine::ScopedAssetsRoot elsewhere(Fixtures() / "missing");
    engine::LogCapture log(false);
    manager_->InitIniUnits();
    EXPECT_FALSE(manager_->Inited);
    EXPECT_EQ(manager_->GetEnemyIniByID(5), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadIniUnitBase FAILED2 :cEnemyIniUnit"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadEnemyIniUnitsFromResources FAILED1 :空"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadEnemyIniUnitsFromResources error~~"));
}

TEST_F(GameIniUnitManagerTest, shouldAnswerNoneWithoutAHolderAListOrAPath) {
    engine::LogCapture log(false);
    EXPECT_FALSE(GameIniUnitManager::LoadIniUnitBase<cEnemyIniUnit>("Prefabs/IniUnits/NoHolder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadIniUnitBase FAILED3 :cEnemyIniUnit"));
    EXPECT_FALSE(GameIniUnitManager::LoadIniUnitBase<cEnemyIniUnit>(""));
    // The two calls above may have logged errors. Clearing them lets the count show that a holder
    // with a null list fails without an error, unlike an absent holder.
    log.Clear();
    EXPECT_FALSE(GameIniUnitManager::LoadIniUnitBase<cEnemyIniUnit>("Prefabs/IniUnits/NullList"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameIniUnitManagerTest, shouldForgetTheInstanceAndItsHandlerWhenDestroyed) {
    engine::Destroy(object_);
    // A frame runs before the checks, so they hold whether destruction happens at once or is put
    // off to the frame.
    rt_.Step();
    EXPECT_EQ(GameIniUnitManager::kInstance, nullptr);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_UpdateGameFinished>(), 0u);
}

}  // namespace
