/*
 * Runs the life of objects and the frame that steps them. Creation and activation go through
 * Attach and RefreshActivation to UpdateLive, which sets a behaviour's live flag; Relist then puts
 * it on the lists that Frame walks. Destroy only queues, and FlushDestroyQueue does the freeing
 * after LateUpdate and again after scene loads. Game hooks run inside Guarded and may call back
 * into these methods, so flags are set before a hook runs and loops use indexes or Ref handles.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {
constexpr std::uint8_t Bit(Behaviour::StepHook hook) {
    return static_cast<std::uint8_t>(hook);
}
constexpr std::uint8_t kStepHooks = Bit(Behaviour::StepHook::FixedUpdate) | Bit(Behaviour::StepHook::Update) |
                                    Bit(Behaviour::StepHook::LateUpdate);
constexpr std::uint8_t kAwaitingStart = 8;  // the start list's bit, beside the step hooks' bits
// A shared bit would make Relist take waiting for Start and one of the step hooks for the same
// list.
static_assert((kStepHooks & kAwaitingStart) == 0);

// Runs one hook; an exception is logged here so one faulty component does not end the frame.
template <class F>
void Guarded(const char* hook, const Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("{}.{} ({}) threw: {}", c->TypeName(), hook, c->Name(), ex.what());
    } catch (...) {
        Log::Error("{}.{} ({}) threw an unknown exception", c->TypeName(), hook, c->Name());
    }
}
}  // namespace

// previous_ takes the engine that was current before the body replaces it. The destructor puts it
// back, so nested engines must end in reverse order of creation.
Engine::Engine(EngineOptions options) : options_(options), previous_(current_) {
    current_ = this;
    // Only the pointer is kept, so a clock passed in must outlive the engine.
    clock_ = options_.clock ? options_.clock : &steady_;
    time_.startupRealTime = clock_->Seconds();
    std::uint32_t seed = options_.seed;
    if (seed == 0) {
        // Microseconds on the steady clock, with fmod keeping the value inside 32 bits for the
        // cast. The low bit is forced on so the seed is never 0: 2.5 s gives 2500000, which
        // becomes 2500001.
        seed = static_cast<std::uint32_t>(std::fmod(steady_.Seconds() * 1e6, 4294967295.0)) | 1u;
    }
    rng_.Seed(seed);
}

Engine::~Engine() {
    // Objects go before the systems, because freeing an object calls OnObjectDestroyed on each
    // system. current_ is restored last, so hooks and system destructors can still reach this
    // engine through Current.
    Shutdown();
    systems_.clear();
    systemIndex_.clear();
    current_ = previous_;
}

// Aborts when no engine exists, so the reference is always valid; TryCurrent is the way to ask
// without that risk.
Engine& Engine::Current() {
    if (!current_) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current_;
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before any hook runs, so a Shutdown call from a hook, or the destructor's call after an
    // explicit one, returns at once.
    shutDown_ = true;
    // Behaviours made by these hooks are told too.
    behaviours_.Walk([](Behaviour* b) {
        if (b->IsAwake()) {
            Guarded("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
        }
    });
    FlushDestroyQueue();
    DestroyScene(scenes_.ActiveScene());
    DestroyScene(scenes_.PersistentScene());
    // Takes what OnDestroy hooks queued while the two scenes were torn down.
    FlushDestroyQueue();
}

// ---- creation and activation ----

GameObject* Engine::NewGameObject(std::string name, Transform* parent) {
    GameObject* go = objects_.Add(std::unique_ptr<GameObject>(new GameObject()));
    go->name_ = std::move(name);
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = go;
    go->transform_ = objects_.Add(std::move(t));
    // The Transform is always component 0. It is marked awoken without an Awake call, so
    // RunActivationHooks passes over it.
    go->components_.push_back(go->transform_);
    go->transform_->awoken_ = true;
    // Only a root is on a scene's list and has scene_ set; a child is reached through its parent.
    // The parent's layer is copied once, here, and does not follow later changes.
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->layer_ = parent->gameObject()->layer_;
    } else {
        AddRoot(scenes_.ActiveScene(), go);
    }
    RefreshActivation(go);
    return go;
}

// Registers the component fully before Awake, so Awake can already find it on its object. On an
// inactive object neither Awake nor OnEnable runs here; RunActivationHooks runs them when the
// object becomes active.
Component* Engine::Attach(GameObject* go, std::unique_ptr<Component> component) {
    if (!component) {
        return nullptr;
    }
    component->gameObject_ = go;
    Component* c = objects_.Add(std::move(component));
    go->components_.push_back(c);
    if (dynamic_cast<ITriggerHandler*>(c)) {
        ++go->triggerHandlers_;
    }
    // The first RectTransform attached stays the cached one; DestroyComponent picks a successor
    // when it goes.
    if (!go->rect_) {
        go->rect_ = dynamic_cast<RectTransform*>(c);
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // The number is the behaviour's key in every list, and Insert and Remove must be given the
        // same one, so it never changes after this.
        b->creationOrder_ = nextCreationOrder_++;
        behaviours_.Insert(b, b->creationOrder_);
        // A type already known to leave a step hook at its default starts with that bit set, so
        // Relist never lists the new instance for it.
        if (auto it = idleHooksByType_.find(std::type_index(typeid(*b))); it != idleHooksByType_.end()) {
            b->idleHooks_ = it->second;
        }
    }
    if (deferDepth_ > 0) {
        // Held as a Ref because the object may be destroyed before the deferral ends.
        deferredActivations_.push_back(Ref<GameObject>(go));
    } else if (go->activeInHierarchy_) {
        // Set first, so an Awake that toggles its own object cannot be run a second time by
        // RunActivationHooks. UpdateLive follows even when Awake threw, and reads the state as
        // Awake left it.
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            UpdateLive(b);
        }
    }
    return c;
}

// The active flags of the whole subtree change at once, even under deferral; only the hooks wait.
void Engine::RefreshActivation(GameObject* go) {
    UpdateActiveFlags(go);
    if (deferDepth_ > 0) {
        deferredActivations_.push_back(Ref<GameObject>(go));
        return;
    }
    RunActivationHooks(go);
}

// Works from the top down, since each child reads its parent's finished flag. A child with
// activeSelf_ true under an inactive parent gets false.
void Engine::UpdateActiveFlags(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    go->activeInHierarchy_ = parentActive && go->activeSelf_ && !go->transform_->destroyNotified_;
    for (Transform* child : go->transform_->children_) {
        UpdateActiveFlags(child->gameObject());
    }
}

// Brings the hooks in line with flags already set by UpdateActiveFlags, this object before its
// children. It serves both directions: on an inactive object no Awake runs, but UpdateLive still
// delivers OnDisable.
void Engine::RunActivationHooks(GameObject* go) {
    // Indexes, not iterators: a hook may add components or children.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        if (c->destroyNotified_) {
            continue;
        }
        if (go->activeInHierarchy_ && !c->awoken_) {
            c->awoken_ = true;
            Guarded("Awake", c, [c] { c->Awake(); });
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            UpdateLive(b);
        }
    }
    // The children as they are now, on a stack shared by every level of this walk (and by walks a
    // hook starts; the main thread runs one engine at a time), so showing a pooled object allocates
    // nothing once the stack has grown.
    static std::vector<Ref<GameObject>> kActivationStack;
    // This level owns slots from up to to. With from 5 and three children it uses 5 to 7; nested
    // walks push from 8 on and shrink back to 8 before returning.
    const std::size_t from = kActivationStack.size();
    for (Transform* child : go->transform_->children_) {
        kActivationStack.emplace_back(child->gameObject());
    }
    const std::size_t to = kActivationStack.size();
    for (std::size_t i = from; i < to; ++i) {
        // Read by index each time, since nested walks may reallocate the stack. A child destroyed
        // by a sibling's hook gives null, and one moved to another parent is skipped.
        GameObject* child = kActivationStack[i].Get();
        if (child && child->transform_->parent_ == go->transform_) {
            RunActivationHooks(child);
        }
    }
    kActivationStack.resize(from);
}

// The one place that compares the wanted state with live_. When nothing changed no hook runs, so
// it can be called freely after any change of state.
void Engine::UpdateLive(Behaviour* b) {
    if (deferDepth_ > 0) {
        deferredActivations_.push_back(Ref<GameObject>(b->gameObject()));
        return;
    }
    bool want = b->awoken_ && b->enabled_ && b->gameObject()->activeInHierarchy_ && !b->destroyNotified_;
    if (want == b->live_) {
        return;
    }
    // The state flips before the hook. If OnEnable calls SetActive(false) on its object, the
    // nested UpdateLive sees live_ true and runs OnDisable properly.
    SetLive(b, want);
    if (want) {
        Guarded("OnEnable", b, [b] { b->OnEnable(); });
    } else {
        Guarded("OnDisable", b, [b] { b->OnDisable(); });
    }
}

void Engine::SetLive(Behaviour* b, bool live) {
    b->live_ = live;
    Relist(b);
}

// Puts a behaviour on exactly the walks that would call it now.
void Engine::Relist(Behaviour* b) {
    std::uint8_t want = 0;
    if (b->live_) {
        // Before Start the behaviour is on the waiting list alone; afterwards it is on the step
        // lists its type is not known to leave idle.
        want = b->started_ ? static_cast<std::uint8_t>(kStepHooks & ~b->idleHooks_) : kAwaitingStart;
    }
    // Just the bits that differ. On starting, listed_ is 8 and want holds the step bits, so it
    // leaves the waiting list and joins the step lists in one pass. listed_ must always mirror
    // real membership, or Insert and Remove would go wrong.
    const std::uint8_t change = want ^ b->listed_;
    if (change == 0) {
        return;
    }
    const std::pair<std::uint8_t, BehaviourList*> lists[] = {
        {kAwaitingStart, &awaitingStart_},
        {Bit(Behaviour::StepHook::FixedUpdate), &fixedUpdates_},
        {Bit(Behaviour::StepHook::Update), &updates_},
        {Bit(Behaviour::StepHook::LateUpdate), &lateUpdates_}};
    for (auto [bit, list] : lists) {
        if (change & bit) {
            if (want & bit) {
                list->Insert(b, b->creationOrder_);
            } else {
                list->Remove(b, b->creationOrder_);
            }
        }
    }
    b->listed_ = want;
}

Engine::DeferActivation::DeferActivation() {
    ++Engine::Current().deferDepth_;
}

Engine::DeferActivation::~DeferActivation() {
    Engine& e = Engine::Current();
    // The depth reaches 0 before the hooks run, so UpdateLive acts at once and does not queue
    // again.
    if (--e.deferDepth_ > 0) {
        return;
    }
    // Hooks may defer again; take the list as it grows.
    for (std::size_t i = 0; i < e.deferredActivations_.size(); ++i) {
        GameObject* go = e.deferredActivations_[i].Get();
        if (go && !go->transform_->destroyNotified_) {
            e.UpdateActiveFlags(go);
            e.RunActivationHooks(go);
        }
    }
    e.deferredActivations_.clear();
}

// A negative index or one at or past the end appends; with three roots, 1 inserts before the
// second and 3 appends. Nothing checks for an earlier entry, so a root must leave its old list
// through RemoveRoot first.
void Engine::AddRoot(Scene& scene, GameObject* go, int index) {
    go->scene_ = &scene;
    if (index < 0 || index >= static_cast<int>(scene.roots_.size())) {
        scene.roots_.push_back(go);
    } else {
        scene.roots_.insert(scene.roots_.begin() + index, go);
    }
}

void Engine::NotifyTransformChanged(Transform& t) {
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        systems_[si]->OnTransformChanged(t);
    }
}

// A null scene_ means the object is no root, and nothing happens. The other roots keep their
// order.
void Engine::RemoveRoot(GameObject* go) {
    if (!go->scene_) {
        return;
    }
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    go->scene_ = nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) {
        return;
    }
    // The whole tree moves: passing a child also keeps its root and all siblings.
    GameObject* root = obj->transform_->Root()->gameObject();
    if (root->scene_ == &scenes_.PersistentScene()) {
        return;
    }
    RemoveRoot(root);
    AddRoot(scenes_.PersistentScene(), root);
}

// ---- destruction ----

void Engine::Destroy(Object* obj, float delay) {
    // destroyQueued_ keeps an object from entering the queue twice.
    if (!obj || obj->destroyQueued_) {
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    if (delay > 0.0f) {
        // The flag stays clear while the delay runs, so an immediate Destroy can still overtake
        // it. When the entry falls due the Ref is then null and Destroy ignores it.
        delayedDestroys_.push_back({Ref<Object>(obj), delay});
        return;
    }
    obj->destroyQueued_ = true;
    destroyQueue_.emplace_back(obj);
}

// Counts down in scaled time, so a time scale of 0 holds every delay. The current frame counts
// too: a delay of 0.25 given in Update is due the same frame if deltaTime is 0.25.
void Engine::TickDelayedDestroys() {
    if (delayedDestroys_.empty()) {
        return;
    }
    double dt = time_.deltaTime;
    std::vector<DelayedDestroy> due;
    for (auto& d : delayedDestroys_) {
        d.remaining -= dt;
    }
    // The small margin stops rounding from holding a due entry for one more frame; the stable
    // partition keeps entries in the order they were requested.
    auto split = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                       [](const DelayedDestroy& d) { return d.remaining > 1e-6; });
    due.assign(split, delayedDestroys_.end());
    delayedDestroys_.erase(split, delayedDestroys_.end());
    for (auto& d : due) {
        Destroy(d.target.Get(), 0.0f);
    }
}

void Engine::FlushDestroyQueue() {
    // OnDestroy may destroy more; a bounded number of rounds keeps a cycle from hanging the frame.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        // The batch is moved out, so an OnDestroy that queues more fills a fresh vector, not the
        // one being iterated. Whatever is left after 64 rounds waits for the next flush.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            // Null when the object already went, for example with its parent earlier in the batch.
            if (Object* o = ref.Get()) {
                DestroyNow(o);
            }
        }
    }
}

void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponent(c, true);
    }
}

// Order matters: OnDisable, OnDestroy, the systems, the lists, then the memory. detach is false
// when DestroyGameObject has already emptied the component list.
void Engine::DestroyComponent(Component* c, bool detach) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
            SetLive(b, false);
            Guarded("OnDisable", b, [b] { b->OnDisable(); });
        }
    }
    // OnDestroy is owed only to a component that had Awake, and only once; DestroyGameObject may
    // have run it already.
    if (c->awoken_ && !c->destroyNotified_) {
        c->destroyNotified_ = true;
        Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    c->destroyNotified_ = true;
    // By index: a system may be added during a walk (the physics world comes on first use).
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnObjectDestroyed(*c);
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        SetLive(b, false);  // off every walk, also if OnDisable made it live again
        behaviours_.Remove(b, b->creationOrder_);
    }
    if (detach) {
        GameObject* go = c->gameObject_;
        auto& list = go->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        if (go->rect_ == c) {
            go->rect_ = nullptr;
            for (auto it = list.begin(); it != list.end() && !go->rect_; ++it) {
                go->rect_ = dynamic_cast<RectTransform*>(*it);
            }
        }
    }
    if (dynamic_cast<ITriggerHandler*>(c)) {
        // Reads the owner, which is why DestroyGameObject frees the object itself last.
        --c->gameObject_->triggerHandlers_;
    }
    objects_.Remove(c);
}

void Engine::DestroyGameObject(GameObject* go) {
    // Makes Destroy calls on this object from its own hooks do nothing, also when it goes as a
    // child or with its scene.
    go->destroyQueued_ = true;
    // Children first; a parent is still whole while its children's OnDestroy runs.
    std::vector<Ref<GameObject>> children;
    // Copied to Refs because the children's hooks and their detaching change children_ during the
    // loop.
    for (Transform* child : go->transform_->children_) {
        children.emplace_back(child->gameObject());
    }
    for (auto& ref : children) {
        if (GameObject* child = ref.Get()) {
            DestroyGameObject(child);
        }
    }
    // Every OnDisable on the object runs before the first OnDestroy, so components are still whole
    // while the others switch off.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i]); b && b->live_) {
            SetLive(b, false);
            Guarded("OnDisable", b, [b] { b->OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        if (c->awoken_ && !c->destroyNotified_ && c != go->transform_) {
            c->destroyNotified_ = true;
            Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
    }
    // Late children (made inside OnDestroy) go too.
    while (!go->transform_->children_.empty()) {
        DestroyGameObject(go->transform_->children_.back()->gameObject());
    }
    go->transform_->DetachFromParent();
    RemoveRoot(go);
    go->activeInHierarchy_ = false;
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnObjectDestroyed(*go);
    }
    // Moved out after the systems were told of the object, so they could still see its components.
    // They are then freed in reverse order of attachment, and the Transform after them, since
    // hooks and systems may still use it.
    auto components = std::move(go->components_);
    go->components_.clear();
    go->rect_ = nullptr;
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (*it != go->transform_) {
            DestroyComponent(*it, false);
        }
    }
    go->transform_->destroyNotified_ = true;
    objects_.Remove(go->transform_);
    go->transform_ = nullptr;
    objects_.Remove(go);
}

void Engine::DestroyScene(Scene& scene) {
    // A copy, because RemoveRoot erases from roots_ as each tree goes. This destroys at once,
    // without the queue.
    auto roots = scene.roots_;
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs) {
        if (GameObject* go = r.Get()) {
            DestroyGameObject(go);
        }
    }
}

// ---- the frame ----

void Engine::CompactBehaviours() {
    for (BehaviourList* list : {&behaviours_, &awaitingStart_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        list->Compact();
    }
}

std::size_t Engine::SteppedCount(Behaviour::StepHook hook) const {
    switch (hook) {
        case Behaviour::StepHook::FixedUpdate:
            return fixedUpdates_.Size();
        case Behaviour::StepHook::Update:
            return updates_.Size();
        case Behaviour::StepHook::LateUpdate:
            return lateUpdates_.Size();
    }
    return 0;
}

template <class F>
void Engine::StepAll(BehaviourList& list, Behaviour::StepHook hook, const char* name, F&& call) {
    list.Walk([&](Behaviour* b) {
        Guarded(name, b, [&] { call(b); });
        // The default ran: no behaviour of this type implements the hook, so none is stepped in it again.
        if (list.AtCursor(b) && (b->idleHooks_ & Bit(hook))) {
            // Kept under the exact type, so Attach spares later instances even the first call.
            // Instances already listed each drop out after their own first call.
            idleHooksByType_[std::type_index(typeid(*b))] |= Bit(hook);
            Relist(b);
        }
    });
}

void Engine::RunStarts() {
    // Behaviours made by a Start wait for the next pass.
    awaitingStart_.Walk(
        [this](Behaviour* b) {
            // Marked and relisted before the hook, so a Start that throws is not repeated and the
            // behaviour is stepped from then on.
            b->started_ = true;
            Relist(b);
            Guarded("Start", b, [b] { b->Start(); });
        },
        nextCreationOrder_);
}

void Engine::Frame(double unscaledDelta) {
    TimeState& t = time_;
    // A negative step becomes 0 and a long stall is cut to maximumDeltaTime, so one slow frame
    // cannot make the game leap ahead.
    float step = static_cast<float>(std::clamp(unscaledDelta, 0.0, static_cast<double>(t.maximumDeltaTime)));
    t.unscaledDeltaTime = step;
    t.deltaTime = step * t.timeScale;
    t.frameDelta = t.deltaTime;
    t.unscaledTime += step;
    t.time += t.deltaTime;
    ++t.frameCount;
    CompactBehaviours();

    // 1. input
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnInput();
    }

    // 2. physics steps on the scaled clock
    RunStarts();
    t.fixedAccumulator += t.deltaTime;
    // Bounds the steps of one frame: a maximum of 0.25 and a fixed step of 0.125 allow 3.
    // fixedDeltaTime must be above zero, as it divides here.
    int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
    // With 0.625 accumulated and a fixed step of 0.25, two steps run and 0.125 carries over. The
    // margin keeps rounding from pushing a due step into the next frame.
    for (int i = 0; i < maxSteps && t.fixedAccumulator >= t.fixedDeltaTime - 1e-7; ++i) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        // Code that reads deltaTime inside FixedUpdate gets the fixed step; the frame's value
        // comes back after each step.
        t.deltaTime = t.fixedDeltaTime;
        StepAll(fixedUpdates_, Behaviour::StepHook::FixedUpdate, "FixedUpdate",
                [](Behaviour* b) { b->FixedUpdate(); });
        for (std::size_t si = 0; si < systems_.size(); ++si) {
            EngineSystem* s = systems_[si].get();
            s->OnFixedStep(t.fixedDeltaTime);
        }
        t.inFixedTimeStep = false;
        t.deltaTime = t.frameDelta;
    }
    // Reached when the cap cut the loop short, as a time scale above 1 can do: at scale 4 a 0.25
    // frame adds 1.0, three steps of 0.125 leave 0.625, and that is dropped.
    if (t.fixedAccumulator > t.fixedDeltaTime) {
        t.fixedAccumulator = 0;  // dropped steps are not owed later
    }

    // 3. starts, then updates
    RunStarts();
    StepAll(updates_, Behaviour::StepHook::Update, "Update", [](Behaviour* b) { b->Update(); });

    // 4. animators, then tweens and delayed actions
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnAnimate(t.deltaTime);
    }
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnTweens();
    }
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnAudio(t.unscaledDeltaTime);
    }

    // 5. after-update
    StepAll(lateUpdates_, Behaviour::StepHook::LateUpdate, "LateUpdate",
            [](Behaviour* b) { b->LateUpdate(); });

    // 6. destroys, then scene loads
    TickDelayedDestroys();
    FlushDestroyQueue();
    scenes_.ProcessLoads(t.frameCount);
    // Carries out destroys queued during the loads, before anything is drawn.
    FlushDestroyQueue();

    // 7. drawing
    for (std::size_t si = 0; si < systems_.size(); ++si) {
        EngineSystem* s = systems_[si].get();
        s->OnRender();
    }
}

// Does nothing without an engine, so it may be called during teardown; DontDestroyOnLoad below
// aborts instead.
void Destroy(Object* obj, float delay) {
    if (Engine* e = Engine::TryCurrent()) {
        e->Destroy(obj, delay);
    }
}

void DontDestroyOnLoad(GameObject* obj) {
    Engine::Current().DontDestroyOnLoad(obj);
}

}  // namespace engine
