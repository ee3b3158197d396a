/*
 * Copies an object tree in two passes. CopyTree creates the objects and bare components and
 * records each original's id with its copy in a RefRemap; Copy then fills in the fields, using
 * that map to redirect references. The public functions differ in where they place the finished
 * root. Each holds an Engine::DeferActivation from before the first object is created until it
 * returns, so no hook sees a half-copied tree.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Links an original component to its empty copy, with the registered type that copies the fields
// in the second pass.
struct CopiedComponent {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

// First pass: the objects and empty components, so every reference target exists before fields are copied.
GameObject* CopyTree(const GameObject* from, Transform* parent, RefRemap& remap,
                     std::vector<CopiedComponent>& out) {
    GameObject* to = GameObject::Create(from->Name(), parent);
    to->SetTag(from->Tag());
    to->SetLayer(from->Layer());
    Transform* t = to->transform();
    t->SetLocalPosition(from->transform()->LocalPosition());
    t->SetLocalRotation(from->transform()->LocalRotation());
    t->SetLocalScale(from->transform()->LocalScale());
    to->SetActive(from->ActiveSelf());
    // The transform is entered separately, because the component loop below skips it: each new
    // object already has one.
    remap[from->GetInstanceID()] = to;
    remap[from->transform()->GetInstanceID()] = t;
    for (const Component* c : from->Components()) {
        // Components and children queued for destruction are left out. They get no entry in the
        // map, so a reference to one keeps pointing at the original.
        if (c == from->transform() || c->IsDestroyQueued()) {
            continue;
        }
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (!type) {
            Log::Warning("Instantiate {}: component {} is not registered and is not copied", from->Name(),
                         c->TypeName());
            continue;
        }
        Component* copy = to->AttachComponent(type->create());
        if (auto* b = dynamic_cast<const Behaviour*>(c)) {
            // The cast holds because the copy was created from the registered type of the
            // original, which is a Behaviour here.
            static_cast<Behaviour*>(copy)->SetEnabled(b->Enabled());
        }
        remap[c->GetInstanceID()] = copy;
        out.push_back({c, copy, type});
    }
    for (const Transform* child : from->transform()->Children()) {
        if (!child->gameObject()->IsDestroyQueued()) {
            CopyTree(child->gameObject(), t, remap, out);
        }
    }
    return to;
}

GameObject* Copy(const GameObject* original, Transform* parent, RefRemap& remap) {
    std::vector<CopiedComponent> components;
    // Built apart and parented last: the parent may lie inside the original's own tree.
    GameObject* root = CopyTree(original, nullptr, remap, components);
    // Passing false keeps the local pose copied from the original, which now counts relative to
    // the new parent.
    if (parent) {
        root->transform()->SetParent(parent, false);
    }
    // Must wait until CopyTree has returned: a field may refer to an object later in the tree, and
    // its map entry has to exist by then.
    for (const CopiedComponent& c : components) {
        c.type->copy(*c.from, *c.to, remap);
    }
    // Only the root is renamed; children keep their names. Copying "Enemy(Clone)" gives
    // "Enemy(Clone)(Clone)".
    root->SetName(original->Name() + "(Clone)");
    return root;
}

bool CheckOriginal(const GameObject* original) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is empty");
        return false;
    }
    return true;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) {
    if (!CheckOriginal(original)) {
        return nullptr;
    }
    Engine::DeferActivation defer;
    RefRemap remap;
    GameObject* root = Copy(original, nullptr, remap);
    // Copy leaves the original's local pose on a root without a parent. With unrotated, unscaled
    // parents, an original at local x 2 under a parent at x 10 would land at 2; this puts it at
    // 12.
    root->transform()->SetPositionAndRotation(original->transform()->Position(),
                                              original->transform()->Rotation());
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!CheckOriginal(original)) {
        return nullptr;
    }
    Engine::DeferActivation defer;
    RefRemap remap;
    GameObject* root = Copy(original, parent, remap);
    if (worldPositionStays) {
        root->transform()->SetPositionAndRotation(original->transform()->Position(),
                                                  original->transform()->Rotation());
    }
    return root;
}

GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    if (!CheckOriginal(original)) {
        return nullptr;
    }
    Engine::DeferActivation defer;
    RefRemap remap;
    GameObject* root = Copy(original, parent, remap);
    // Done after parenting, so the values are taken as a world pose. Set earlier, they would have
    // become local to the parent.
    root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
    // CheckOriginal logs for a missing object, so the inner test adds a message only when the
    // component itself is null.
    if (!original || !CheckOriginal(original->gameObject())) {
        if (!original) {
            Log::Error("Instantiate: the component to copy is empty");
        }
        return nullptr;
    }
    Engine::DeferActivation defer;
    RefRemap remap;
    GameObject* root = Copy(original->gameObject(), parent, remap);
    // Under a parent the local pose from Copy stays; without one the copy takes the original's
    // world pose.
    if (!parent) {
        root->transform()->SetPositionAndRotation(original->transform()->Position(),
                                                  original->transform()->Rotation());
    }
    // The map leads from the original component to its counterpart. There is no entry when
    // CopyTree skipped the component, and the result is then nullptr although the object was
    // copied.
    auto it = remap.find(original->GetInstanceID());
    return it == remap.end() ? nullptr : static_cast<Component*>(it->second);
}

}  // namespace engine
