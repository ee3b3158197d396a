// Finding a panel's parts: the component on a child reached by path, as every panel does when created.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace panel_parts {

// The component C on the child at `path` below `parent`; empty when the child or the component is missing.
template <class C>
engine::Ref<C> ChildComponent(const engine::Transform* parent, const char* path) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return engine::Ref<C>(t ? t->gameObject()->GetComponent<C>() : nullptr);
}

// Finds a part as ChildComponent does into `out`; a missing one logs `error`. Chained with &&, the
// set-up stops at the first part missing.
template <class C>
bool FindPart(engine::Ref<C>& out, const engine::Transform* parent, const char* path, const char* error) {
    out = ChildComponent<C>(parent, path);
    if (!out) {
        engine::Log::Error("{}", error);
        return false;
    }
    return true;
}

}  // namespace panel_parts
