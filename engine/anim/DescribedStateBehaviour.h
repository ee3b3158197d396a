// Registers a state behaviour whose fields are described with SB_RECORD: the fields a controller gives
// it are read through that description, with unknown keys and wrong kinds reported against the file.
#pragma once

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/content/JsonFields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

template <class T>
void RegisterDescribedStateBehaviour(const std::string& typeName) {
    StateBehaviourRegistry::Instance().Register<T>(
        typeName, [](StateMachineBehaviour& b, const nlohmann::json& fields, const std::string& source) {
            JsonDiagnostics diagnostics(source);
            FromJson(fields, static_cast<T&>(b), diagnostics);
        });
}

}  // namespace engine
