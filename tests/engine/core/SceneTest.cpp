/*
 * Checks loading scenes by build index and by name. A scene is registered with a builder callback
 * that fills it, and LoadSceneAsync returns an operation that becomes done in a later Step. The
 * switch destroys the old scene's objects, except those marked to persist, and signals the unload
 * before the load. A request that matches no registered scene gives null and logs an error.
 */
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneTest, shouldLoadAsynchronouslyAndKeepPersistentObjects) {
    // Both lists are declared before the runtime because the callbacks hold references to them,
    // and recorded objects still write to log while the engine shuts down.
    std::vector<std::string> log;
    std::vector<std::string> notes;
    engine::HeadlessRuntime rt;
    engine::Engine& e = rt.GetEngine();
    e.Scenes().RegisterBuildScene(1, "Lobby",
                                  [&](engine::Scene&) { enginetest::MakeRecorded(log, "LobbyThing"); });
    auto* kept = engine::GameObject::Create("Kept");
    engine::DontDestroyOnLoad(kept);
    engine::Ref<engine::GameObject> dropped(engine::GameObject::Create("Dropped"));

    e.Scenes().SceneLoaded.Connect(
        [&](engine::Scene& s, engine::LoadSceneMode) { notes.push_back("loaded " + s.Name()); });
    e.Scenes().SceneUnloaded.Connect([&](engine::Scene& s) { notes.push_back("unloaded " + s.Name()); });

    // Asked for during a frame, the load finishes at the end of the next one.
    std::shared_ptr<engine::AsyncOperation> op;
    // Asks for the load from inside a frame. The operation is stored through a pointer to the
    // test's local variable, and since this component sits on the persistent object and keeps
    // updating, the null check is what prevents a second load.
    struct Loader : engine::Behaviour {
        std::shared_ptr<engine::AsyncOperation>* op = nullptr;
        void Update() override {
            if (!*op) {
                *op = engine::Engine::Current().Scenes().LoadSceneAsync(1);
            }
        }
    };
    kept->AddComponent<Loader>()->op = &op;
    rt.Step();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(dropped);
    rt.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(dropped);
    EXPECT_NE(engine::GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(e.Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(notes, (std::vector<std::string>{"unloaded Untitled", "loaded Lobby"}));
    EXPECT_EQ(log, (std::vector<std::string>{"LobbyThing.Awake", "LobbyThing.OnEnable"}));
    rt.Step();
    // Entry 2 is the third one: the scene's objects were created at the end of the previous frame,
    // so they start in this one.
    EXPECT_EQ(log.at(2), "LobbyThing.Start");
}

TEST(SceneTest, shouldRefuseAnUnknownBuildIndex) {
    engine::HeadlessRuntime rt;
    engine::LogCapture capture(false);
    EXPECT_EQ(rt.GetEngine().Scenes().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST(SceneTest, shouldLoadABuildSceneByItsName) {
    engine::HeadlessRuntime rt;
    engine::SceneManager& scenes = rt.GetEngine().Scenes();
    int built = -1;
    // The indices come out of order and "Hall" is used twice, so the lookup must choose the lowest
    // index, 0, and not the first registered, 2. Each builder copies i, because the loop variable
    // is gone by the time a builder runs.
    for (int i : {2, 0, 5}) {
        scenes.RegisterBuildScene(i, i == 5 ? "Arena" : "Hall", [&built, i](engine::Scene&) { built = i; });
    }
    EXPECT_EQ(scenes.BuildIndexOf("Arena"), 5);
    EXPECT_EQ(scenes.BuildIndexOf("Hall"), 0) << "the first by index";
    EXPECT_EQ(scenes.BuildIndexOf("Nowhere"), -1);

    auto op = scenes.LoadSceneAsync("Arena");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->BuildIndex(), 5);
    // Asked for outside a frame, the load needs just one Step, against two in the test above.
    rt.Step();
    EXPECT_EQ(built, 5);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Arena");

    engine::LogCapture capture(false);
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scene 'Nowhere' is not in the build"));
}

}  // namespace
