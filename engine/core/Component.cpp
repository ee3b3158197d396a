#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->Name() : kNone;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

std::string Component::TypeName() const {
    // The demangled class name without namespaces.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    auto lt = name.find('<');
    auto colon = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (Engine* e = Engine::TryCurrent(); e && gameObject()) {
        e->UpdateLive(this);
    }
}

}  // namespace engine
