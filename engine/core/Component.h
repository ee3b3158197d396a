// Components live on a game object. Behaviour adds the enabled flag and the per-frame hooks.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the component's object.
    const std::string& Name() const;
    bool CompareTag(const std::string& tag) const;
    std::string TypeName() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // True once Awake has run.
    bool IsAwake() const { return awoken_; }

protected:
    Component() = default;

    // Creation: runs once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    // Runs once before the component goes, if Awake ran.
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;  // owner; set before any hook runs
    bool awoken_ = false;               // Awake has run
    bool destroyNotified_ = false;      // OnDestroy has run
};

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    // The hooks the engine steps every frame, as bits. Scoped: a derived class's own names win.
    enum class StepHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };

protected:
    Behaviour() = default;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    // Override these in any section. The defaults are private, so nothing but the engine can call
    // them: when one runs, the type does not implement that hook and the engine stops stepping it.
    virtual void FixedUpdate() { MarkIdle(StepHook::FixedUpdate); }
    virtual void Update() { MarkIdle(StepHook::Update); }
    virtual void LateUpdate() { MarkIdle(StepHook::LateUpdate); }
    void MarkIdle(StepHook hook) { idleHooks_ |= static_cast<std::uint8_t>(hook); }

    bool enabled_ = true;              // own flag
    bool live_ = false;                // OnEnable has run and OnDisable is owed
    bool started_ = false;             // Start has run
    std::uint8_t idleHooks_ = 0;       // step hooks the type is known not to implement
    std::uint8_t listed_ = 0;          // the engine lists it is on (its own bits)
    std::uint64_t creationOrder_ = 0;  // creation number in its engine: the order of every walk
};

}  // namespace engine
