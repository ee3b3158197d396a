/*
 * Loads scenes from JSON files through the engine's frame loop and checks the list of build scenes
 * that names them. A load is only requested at first; stepping the runtime builds the objects,
 * links their references and runs their creation hooks, with Start one frame behind. Templates
 * live outside the scenes and so outlast a scene change. The list test writes its own build.json
 * with faulty entries and checks what is kept and what is logged.
 */
#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneList.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using content_test::TestLinker;
using content_test::TestPart;
using content_test::TestRecorder;

TEST(SceneLoad, shouldBuildSceneFromItsFileOnALaterFrame) {
    content_test::RegisterTestComponents();
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    // The recorder's list is static and shared by every test in the program, so entries from
    // earlier tests have to go first.
    TestRecorder::Log().clear();
    engine::SceneManager& scenes = rt.GetEngine().Scenes();
    ASSERT_EQ(engine::SceneList::RegisterBuildScenes(scenes), 2);
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 2);

    auto op = scenes.LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // The request alone builds nothing: the operation is open and Player cannot be found until the
    // next Step.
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
    // References between objects of the scene are already resolved in the frame that completes the
    // load.
    EXPECT_EQ(linker->sibling.Get(), body->GetComponent<TestPart>());
    EXPECT_EQ(linker->child.Get(), body);
    EXPECT_EQ(linker->otherTemplate.Get(), engine::Resources::LoadTemplate("Prefabs/Plain"));
    EXPECT_EQ(watcher->transform()->Position(), engine::Vec3(0, 0, 5));
    // Awake and OnEnable run in the frame that builds the scene; Start is not in the log until the
    // Step below.
    EXPECT_EQ(TestRecorder::CreationLog(), (std::vector<std::string>{"player.Awake", "player.OnEnable"}));

    rt.Step();
    EXPECT_EQ(TestRecorder::CreationLog().back(), "player.Start");

    // The next load replaces the scene.
    scenes.LoadSceneAsync(0);
    rt.Step();
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);
    EXPECT_NE(engine::GameObject::Find("StartMarker"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(SceneLoad, shouldKeepTemplatesAcrossSceneLoads) {
    content_test::RegisterTestComponents();
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;
    engine::SceneList::RegisterBuildScenes(rt.GetEngine().Scenes());
    engine::GameObject* plain = engine::Resources::LoadTemplate("Prefabs/Plain");
    rt.GetEngine().Scenes().LoadSceneAsync(0);
    rt.Step();
    // The same pointer comes back, so the scene change neither destroyed the template nor made the
    // cache load a second one.
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Plain"), plain);
}

}  // namespace

namespace {

TEST(SceneList, shouldSkipBadEntriesWithAWarningEach) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "swiftblade-scenelist-test";
    std::filesystem::create_directories(dir / "Scenes");
    // Only this list is written, not the scene files it names. Without a name an entry takes its
    // file's stem, so index 0 becomes A, and index 7 becomes Hall and clashes with the name given
    // to index 4. Indices 0, 4 and 5 remain.
    std::ofstream(dir / "Scenes/build.json") << R"({"scenes": [
        {"index": 0, "file": "Scenes/A.json"},
        {"index": 0, "file": "Scenes/B.json"},
        {"index": -1, "file": "Scenes/C.json"},
        {"index": 2},
        {"index": 3, "file": "../outside.json"},
        {"index": 4, "file": "Scenes/D.json", "name": "Hall"},
        {"index": 5, "file": "Scenes/D.json", "name": "Yard"},
        {"index": 6, "file": "Scenes/E.json", "name": "Yard"},
        {"index": 7, "file": "Scenes/Hall.json"}
    ]})";
    engine::ScopedAssetsRoot root(dir);
    engine::LogCapture log(false);
    auto list = engine::SceneList::Read();
    ASSERT_EQ(list.scenes.size(), 3u);
    EXPECT_EQ(list.scenes[0].SceneName(), "A");
    EXPECT_EQ(list.scenes[1].SceneName(), "Hall");
    EXPECT_EQ(list.scenes[2].SceneName(), "Yard");  // one file under two names
    EXPECT_EQ(list.scenes[2].file, "Scenes/D.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);  // twice, -1, no file, two names taken
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);    // the refused path
    EXPECT_TRUE(log.Contains("Scenes/build.json: /scenes/1: build index 0 is listed twice"));
    // The path counts positions in the array, not build indices: position 7 holds the entry with
    // index 6.
    EXPECT_TRUE(log.Contains("/scenes/7: scene name Yard is taken"));
    std::filesystem::remove_all(dir);
}

}  // namespace
