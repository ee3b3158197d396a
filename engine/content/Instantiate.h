// Deep copies of a template or a live object. Every registered component is copied through its field
// binding; references that point inside the copied tree are pointed at the copies, others stay. The
// copy's root is named "<name>(Clone)". Awake and OnEnable of the whole copy run, parent first, when
// the copy is complete (or when an enclosing Engine::DeferActivation ends); Start runs on the next frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// At the original's world position and rotation, at the root of the active scene.
GameObject* Instantiate(const GameObject* original);
// Under `parent`: with the original's local pose, or, with worldPositionStays, its world pose.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
// At a world position and rotation, optionally under a parent.
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// The copy's component that corresponds to `original` (the whole object is copied).
Component* InstantiateComponent(const Component* original, Transform* parent = nullptr);

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace engine
