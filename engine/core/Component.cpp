/*
 * Answers a component's questions through its owner, with null, empty or false when it has none,
 * and passes changes of the enabled flag to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::Name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->Name() : kNone;
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is already stored; without an engine or owner nothing else happens.
    if (Engine* e = Engine::TryCurrent(); e && gameObject()) {
        e->UpdateLive(this);
    }
}

}  // namespace engine
