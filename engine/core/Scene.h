// Scenes by build index, loaded asynchronously; objects marked to be kept survive a load.
#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    int buildIndex_ = -1;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;  // in sibling order
};

enum class LoadSceneMode { Single, Additive };

// The running state of an asynchronous load.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    int BuildIndex() const { return buildIndex_; }
    // Called once, after the scene has been swapped in.
    void OnCompleted(std::function<void(AsyncOperation&)> cb) { completed_.push_back(std::move(cb)); }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    long requestFrame_ = 0;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // A scene that can be loaded by its index; the builder creates its objects.
    void RegisterBuildScene(int buildIndex, std::string name, Builder builder);
    bool HasBuildScene(int buildIndex) const { return builds_.count(buildIndex) > 0; }
    int SceneCountInBuildSettings() const { return static_cast<int>(builds_.size()); }

    // Replaces the active scene at the end of the next frame. Unknown index: logged, nullptr.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The same for the build scene of that name (the first by index if two share it).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Build index of the scene of that name; -1 when the build has none.
    int BuildIndexOf(std::string_view name) const;
    Scene& ActiveScene() { return *active_; }
    // Where objects kept across loads live.
    Scene& PersistentScene() { return *persistent_; }
    bool IsLoading() const { return !pending_.empty(); }

    Signal<Scene&, LoadSceneMode> SceneLoaded;
    Signal<Scene&> SceneUnloaded;

private:
    friend class Engine;
    // Runs at the end of a frame: swaps in every load whose frame has come.
    void ProcessLoads(long frameCount);
    void SwapIn(int buildIndex);
    std::unique_ptr<Scene> MakeScene(int buildIndex, std::string name);

    struct BuildEntry {
        std::string name;
        Builder builder;
    };
    std::map<int, BuildEntry> builds_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    int nextHandle_ = 1;
};

}  // namespace engine
