// The running engine: owns the objects, scenes, clocks, layers, random numbers and subsystems, and
// runs one frame at a time in a fixed order (see docs/ARCHITECTURE.md).
#pragma once

#include "engine/core/BehaviourList.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The screen the game draws to, in pixels (the window's drawable size, or a phone-shaped default).
struct ScreenState {
    int width = 1080;
    int height = 1920;
};

struct EngineOptions {
    RealClock* clock = nullptr;  // not owned; the steady clock when empty
    std::uint32_t seed = 0;      // engine random seed; 0 takes one from the real clock
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    // One frame with the given unscaled step in seconds.
    void Frame(double unscaledDelta);

    ObjectTable& Objects() { return objects_; }
    SceneManager& Scenes() { return scenes_; }
    TimeState& TimeData() { return time_; }
    LayerTable& Layers() { return layers_; }
    RandomState& Rng() { return rng_; }
    ScreenState& ScreenData() { return screen_; }
    const RealClock& Clock() const { return *clock_; }

    // Subsystems: owned here, reached by type.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systemIndex_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The system of type T, made on first use (state of one run that the engine keeps for a facade).
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) {
            return *s;
        }
        return *AddSystem(std::make_unique<T>());
    }

    // Destroy at the end of the frame, or after `delay` seconds of scaled time.
    void Destroy(Object* obj, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* obj);

    // Asks the runner to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Tells every behaviour the application quits, then destroys every object. Runs once.
    void Shutdown();

    // While one of these lives, creation and enable hooks wait; they run, parent first, when the
    // outermost one ends. Content loading fills fields before any hook sees them.
    class DeferActivation {
    public:
        DeferActivation();
        ~DeferActivation();
        DeferActivation(const DeferActivation&) = delete;
        DeferActivation& operator=(const DeferActivation&) = delete;
    };

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        WalkObjects([&](GameObject* g) {
            if (!found && (includeInactive || g->ActiveInHierarchy())) {
                found = g->GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        WalkObjects([&](GameObject* g) {
            if (includeInactive || g->ActiveInHierarchy()) {
                for (T* t : g->GetComponents<T>()) {
                    out.push_back(t);
                }
            }
            return true;
        });
        return out;
    }
    // Depth-first over the active scene, then the kept objects; f returns false to stop.
    template <class F>
    void WalkObjects(F&& f) {
        for (Scene* s : {&scenes_.ActiveScene(), &scenes_.PersistentScene()}) {
            for (GameObject* root : s->GetRootGameObjects()) {
                if (!WalkFrom(root, f)) {
                    return;
                }
            }
        }
    }

    std::size_t BehaviourCount() const { return behaviours_.Size(); }
    // How many behaviours a frame steps in that hook: live, started, and of a type that implements it.
    std::size_t SteppedCount(Behaviour::StepHook hook) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class SceneManager;

    template <class F>
    bool WalkFrom(GameObject* g, F& f) {
        if (!f(g)) {
            return false;
        }
        for (Transform* c : g->transform()->Children()) {
            if (!WalkFrom(c->gameObject(), f)) {
                return false;
            }
        }
        return true;
    }

    // Hierarchy and activation.
    GameObject* NewGameObject(std::string name, Transform* parent);
    Component* Attach(GameObject* go, std::unique_ptr<Component> component);
    void RefreshActivation(GameObject* go);
    void UpdateActiveFlags(GameObject* go);
    void RunActivationHooks(GameObject* go);
    void UpdateLive(Behaviour* b);
    void SetLive(Behaviour* b, bool live);
    void Relist(Behaviour* b);
    void AddRoot(Scene& scene, GameObject* go, int index = -1);
    void NotifyTransformChanged(Transform& t);
    void RemoveRoot(GameObject* go);

    // Destruction.
    void TickDelayedDestroys();
    void FlushDestroyQueue();
    void DestroyNow(Object* obj);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c, bool detach);
    void DestroyScene(Scene& scene);

    // Per-frame walks.
    void CompactBehaviours();
    void RunStarts();
    template <class F>
    void StepAll(BehaviourList& list, Behaviour::StepHook hook, const char* name, F&& call);

    EngineOptions options_;
    SteadyClock steady_;
    RealClock* clock_ = nullptr;
    ObjectTable objects_;
    TimeState time_;
    LayerTable layers_;
    RandomState rng_;
    ScreenState screen_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;

    // Behaviours by creation number. Only the behaviours a walk calls are on its list, so idle ones
    // cost nothing per frame; Relist keeps the lists in step with each behaviour's state.
    BehaviourList behaviours_;             // every behaviour
    BehaviourList awaitingStart_;          // live, Start not run yet
    BehaviourList fixedUpdates_;           // live, started, FixedUpdate implemented (so far as known)
    BehaviourList updates_;                // the same for Update
    BehaviourList lateUpdates_;            // the same for LateUpdate
    std::uint64_t nextCreationOrder_ = 0;  // creation number of the next behaviour
    std::unordered_map<std::type_index, std::uint8_t> idleHooksByType_;  // learned per type, this run
    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
        double remaining;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferredActivations_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

// Shorthands for game code.
void Destroy(Object* obj, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    Destroy(static_cast<Object*>(ref.Get()), delay);
}
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
