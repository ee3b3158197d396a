#include "core/app/OpenAppFirstWaitHelper.h"

#include "core/app/GameSceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <memory>

void OpenAppFirstWaitHelper::Start() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    fStartTime = engine::Time::RealtimeSinceStartup();
    // The boot scene, and this component with it, is gone when the load is announced: the listener
    // keeps its own start time and removes itself.
    auto slot = std::make_shared<std::uint64_t>(0);
    *slot = scenes.SceneLoaded.Connect([slot, start = fStartTime](engine::Scene&, engine::LoadSceneMode) {
        engine::Log::Info("OpenAppFirstWaitHelper 异步加载第一个场景完成~");
        if (engine::Engine* e = engine::Engine::TryCurrent()) {
            e->Scenes().SceneLoaded.Disconnect(*slot);
        }
        engine::Log::Warning("加载大厅场景耗时:{}S", engine::Time::RealtimeSinceStartup() - start);
    });
    scenes.LoadSceneAsync(GameSceneManager::StartSceneIndex);
    engine::Log::Warning("OpenAppFirstWaitHelper 正在加载大厅场景~");
}
