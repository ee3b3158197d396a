#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneList.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

using content_test::TestLinker;
using content_test::TestPart;
using content_test::TestRecorder;

TEST(SceneLoad, shouldBuildSceneFromItsFileOnALaterFrame) {
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    TestRecorder::Log().clear();
    engine::SceneManager& scenes = rt.GetEngine().Scenes();
    ASSERT_EQ(engine::SceneList::RegisterBuildScenes(scenes), 2);
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 2);

    auto op = scenes.LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);

    rt.Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(scenes.ActiveScene().Name(), "Arena");
    EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 1);
    engine::GameObject* player = engine::GameObject::Find("Player");
    engine::GameObject* watcher = engine::GameObject::Find("Watcher");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(watcher, nullptr);
    auto* linker = watcher->GetComponent<TestLinker>();
    ASSERT_NE(linker, nullptr);
    engine::GameObject* body = player->transform()->Find("Body")->gameObject();
    EXPECT_EQ(linker->sibling.Get(), body->GetComponent<TestPart>());
    EXPECT_EQ(linker->child.Get(), body);
    EXPECT_EQ(linker->otherTemplate.Get(), engine::Resources::LoadTemplate("Prefabs/Plain"));
    EXPECT_EQ(watcher->transform()->Position(), engine::Vec3(0, 0, 5));
    EXPECT_EQ(TestRecorder::Log(), (std::vector<std::string>{"player.Awake", "player.OnEnable"}));

    rt.Step();
    EXPECT_EQ(TestRecorder::Log().back(), "player.Start");

    // The next load replaces the scene.
    scenes.LoadSceneAsync(0);
    rt.Step();
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);
    EXPECT_NE(engine::GameObject::Find("StartMarker"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(SceneLoad, shouldKeepTemplatesAcrossSceneLoads) {
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;
    engine::SceneList::RegisterBuildScenes(rt.GetEngine().Scenes());
    engine::GameObject* plain = engine::Resources::LoadTemplate("Prefabs/Plain");
    rt.GetEngine().Scenes().LoadSceneAsync(0);
    rt.Step();
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Plain"), plain);
}

}  // namespace
