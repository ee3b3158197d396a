/*
 * Passes creation, attachment and activation to the current engine, and finds objects by name,
 * path or tag. Searches cover the active scene, then the persistent one, and return only objects
 * active in the hierarchy. Calls that go through Engine::Current need a running engine, or the
 * program aborts.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().NewGameObject(std::move(name), nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewGameObject(std::move(name), parent);
}

// Changes this object alone; children keep their layers. An index out of range is logged and the
// old layer stays.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerTable::kCount) {
        Log::Error("{}: layer {} out of range", name_, layer);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again runs no hooks. Under an inactive parent the own flag changes,
    // but the object stays inactive.
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Engine::Current().RefreshActivation(this);
}

Scene* GameObject::GetScene() const {
    // Only roots carry scene_, so a child climbs to its root. transform_ is null only at the very
    // end of destruction.
    return transform_ ? transform_->Root()->gameObject()->scene_ : scene_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    return Engine::Current().Attach(this, std::move(component));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/A/B/C" gives the root name "A" and the rest "B/C"; "A/" leaves the rest empty and
        // means the root itself.
        std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* found = nullptr;
        for (Scene* s : {&e.Scenes().ActiveScene(), &e.Scenes().PersistentScene()}) {
            for (GameObject* root : s->GetRootGameObjects()) {
                // Roots may share a name, so each match is tried until one leads to an active
                // object.
                if (found || root->Name() != rootName) {
                    continue;
                }
                Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
                if (t && t->gameObject()->ActiveInHierarchy()) {
                    found = t->gameObject();
                }
            }
        }
        return found;
    }
    GameObject* found = nullptr;
    e.WalkObjects([&](GameObject* g) {
        if (g->ActiveInHierarchy() && g->Name() == nameOrPath) {
            found = g;
        }
        // Returning false ends the walk at the first match, in depth-first order.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().WalkObjects([&](GameObject* g) {
        if (g->ActiveInHierarchy() && g->CompareTag(tag)) {
            found = g;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().WalkObjects([&](GameObject* g) {
        if (g->ActiveInHierarchy() && g->CompareTag(tag)) {
            out.push_back(g);
        }
        return true;
    });
    return out;
}

// Reads the pointer that Attach and DestroyComponent keep current, so the usual case needs no
// search.
RectTransform* GameObject::GetRectTransform() const {
    if (!rect_) {
        return nullptr;
    }
    const Component* first = rect_;
    // One whose OnDestroy has run is no longer found; another may be.
    return first->destroyNotified_ ? GetComponent<RectTransform>() : rect_;
}

}  // namespace engine
