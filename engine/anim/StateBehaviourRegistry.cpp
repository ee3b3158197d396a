/*
 * Turns type names into state behaviours through stored factories. A type has to be registered
 * before Create names it; Create runs the factory, then passes the new object and the caller's
 * fields to the type's filler, if it has one.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

StateBehaviourRegistry& StateBehaviourRegistry::Instance() {
    static StateBehaviourRegistry registry;
    return registry;
}

void StateBehaviourRegistry::Register(const std::string& typeName, Factory factory, Filler filler) {
    // Registering a name again replaces its factory and its filler together.
    entries_[typeName] = Entry{std::move(factory), std::move(filler)};
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const std::string& typeName,
                                                                      const nlohmann::json* fields,
                                                                      const std::string& source) const {
    auto it = entries_.find(typeName);
    if (it == entries_.end()) {
        Log::Error("{}: unknown state behaviour type '{}'", source, typeName);
        return nullptr;
    }
    auto instance = it->second.factory();
    // Null or empty fields skip the filler, so the values set by the factory stay.
    if (fields && !fields->empty()) {
        if (it->second.filler) {
            it->second.filler(*instance, *fields, source);
        } else {
            Log::Warning("{}: state behaviour '{}' takes no fields", source, typeName);
        }
    }
    return instance;
}

}  // namespace engine
