/*
 * Runs scene changes through a queue: a request only records an operation, and ProcessLoads later
 * carries them out in request order. Each swap takes down the active scene, runs the registered
 * builder on its replacement and announces both steps by events. Only then is the operation marked
 * done and its callbacks run. The persistent scene is made once, and SwapIn replaces only the
 * active one.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager() {
    // Index -1 marks scenes that come from no build entry; an active scene exists before the first
    // load.
    active_ = MakeScene(-1, "Untitled");
    active_->loaded_ = true;
    persistent_ = MakeScene(-1, "DontDestroyOnLoad");
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

std::unique_ptr<Scene> SceneManager::MakeScene(int buildIndex, std::string name) {
    auto s = std::make_unique<Scene>();
    s->buildIndex_ = buildIndex;
    s->name_ = std::move(name);
    s->handle_ = nextHandle_++;
    return s;
}

void SceneManager::RegisterBuildScene(int buildIndex, std::string name, Builder builder) {
    builds_[buildIndex] = BuildEntry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!HasBuildScene(buildIndex)) {
        Log::Error("Scene with build index {} is not in the build and cannot be loaded", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->requestFrame_ = Engine::Current().TimeData().frameCount;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int buildIndex = BuildIndexOf(name);
    if (buildIndex < 0) {
        Log::Error("Scene '{}' is not in the build and cannot be loaded", name);
        return nullptr;
    }
    return LoadSceneAsync(buildIndex);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (const auto& [index, entry] : builds_) {
        if (entry.name == name) {
            return index;
        }
    }
    return -1;
}

void SceneManager::ProcessLoads(long frameCount) {
    // Strictly less, so a load asked for in frame 10 waits until frameCount reaches 11.
    while (!pending_.empty() && pending_.front()->requestFrame_ < frameCount) {
        auto op = pending_.front();
        pending_.erase(pending_.begin());
        SwapIn(op->buildIndex_);
        op->done_ = true;
        // Moved out first, so a callback that changes the operation's list cannot disturb this
        // loop.
        auto callbacks = std::move(op->completed_);
        for (auto& cb : callbacks) {
            cb(*op);
        }
    }
}

void SceneManager::SwapIn(int buildIndex) {
    Engine& engine = Engine::Current();
    // Finishes destructions already asked for while the old scene is still active; the second
    // flush takes any that DestroyScene queues.
    engine.FlushDestroyQueue();
    // active_ stays null from here until MakeScene below, so code run by the teardown must not
    // rely on it.
    std::unique_ptr<Scene> old = std::move(active_);
    engine.DestroyScene(*old);
    engine.FlushDestroyQueue();
    old->loaded_ = false;
    const BuildEntry& entry = builds_.at(buildIndex);
    // The new scene is active before the old one is announced as gone, so objects made by an
    // unloaded handler land in it.
    active_ = MakeScene(buildIndex, entry.name);
    SceneUnloaded.Emit(*old);
    {
        Engine::DeferActivation defer;
        if (entry.builder) {
            try {
                entry.builder(*active_);
            } catch (const std::exception& ex) {
                // A failed build keeps what was made so far: the scene is still marked loaded and
                // SceneLoaded still goes out.
                Log::Error("building scene {} failed: {}", entry.name, ex.what());
            }
        }
    }
    active_->loaded_ = true;
    SceneLoaded.Emit(*active_, LoadSceneMode::Single);
}

}  // namespace engine
