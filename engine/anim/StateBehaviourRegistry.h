// Makes state behaviours from the type names that controllers give.
#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // Fills a new instance from the fields the controller gives it.
    using Filler =
        std::function<void(StateMachineBehaviour&, const nlohmann::json&, const std::string& source)>;

    static StateBehaviourRegistry& Instance();

    void Register(const std::string& typeName, Factory factory, Filler filler = {});
    template <class T>
    void Register(const std::string& typeName, Filler filler = {}) {
        Register(
            typeName, [] { return std::make_unique<T>(); }, std::move(filler));
    }
    bool Has(const std::string& typeName) const { return entries_.count(typeName) > 0; }
    // Null (and an error logged) for an unknown type.
    std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName, const nlohmann::json* fields,
                                                  const std::string& source) const;

private:
    struct Entry {
        Factory factory;
        Filler filler;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace engine
