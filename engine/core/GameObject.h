// A named object in a scene: tag, layer, active flag, a transform, ordered components and children.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class RectTransform;
class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // As Create, under a parent (local pose zero).
    static GameObject* Create(std::string name, Transform* parent);

    std::string TypeName() const override { return "GameObject"; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // The scene of the object's root.
    Scene* GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Attaches a component made elsewhere (the content registry does this).
    Component* AttachComponent(std::unique_ptr<Component> component);

    // The first component that is a T (exact or derived), in component order.
    template <class T>
    T* GetComponent() const {
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyNotified_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyNotified_) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Self first, then the children depth-first; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_->Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g;
             g = g->transform_->Parent() ? g->transform_->Parent()->gameObject() : nullptr) {
            if (includeInactive || g->activeInHierarchy_) {
                if (T* t = g->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    // GetComponent<RectTransform>() without a look at each component: layout asks for it up every
    // chain of parents many times a frame.
    RectTransform* GetRectTransform() const;
    const std::vector<Component*>& Components() const { return components_; }
    // Whether a component here hears its trigger colliders; the physics world tests trigger pairs
    // only for such objects.
    bool HasTriggerHandler() const { return triggerHandlers_ > 0; }

    // An active object by name anywhere, or by a path from a root ("Root/Child").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    GameObject() = default;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyNotified_) {
                out.push_back(t);
            }
        }
        for (Transform* child : transform_->Children()) {
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;      // cached: self and every parent active
    Transform* transform_ = nullptr;      // always the first component
    std::vector<Component*> components_;  // owned by the object table
    int triggerHandlers_ = 0;             // components that are trigger handlers
    RectTransform* rect_ = nullptr;       // the first RectTransform attached, until it goes
    Scene* scene_ = nullptr;              // set on roots only
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
