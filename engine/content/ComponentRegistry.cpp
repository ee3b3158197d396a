/*
 * Keeps component descriptions by content name, with a second table from C++ type to name. A
 * lookup by type goes through the name table, so both kinds end at the same description. The first
 * lookup also registers the engine's own types.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Tables {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};

Tables& State() {
    static Tables tables;
    return tables;
}

// The engine's own components are there before anyone looks a type up.
void EnsureEngineTypes() {
    // The static makes this run once. RegisterEngineComponents must not call Find, which would
    // re-enter this initialiser while it is still running.
    static const bool done = (RegisterEngineComponents(), true);
    (void)done;
}
}  // namespace

void ComponentRegistry::RegisterType(ComponentType type) {
    if (type.name.empty() || !type.create) {
        Log::Error("a component type needs a name and a factory to be registered");
        return;
    }
    // A hand-written entry may leave out what its type does not need.
    if (!type.read) {
        type.read = [](const nlohmann::json& j, Component&, JsonDiagnostics& d) { ReadNoFields(j, d); };
    }
    if (!type.write) {
        type.write = [](const Component&) { return nlohmann::json::object(); };
    }
    if (!type.copy) {
        type.copy = [](const Component&, Component&, const RefRemap&) {};
    }
    Tables& s = State();
    // A type registered under two names maps to the later one here, while both names can still be
    // found.
    s.nameByType[type.type] = type.name;
    std::string name = type.name;
    // Replacing an entry assigns it in place, so pointers from Find stay valid but then show the
    // new description.
    s.byName.insert_or_assign(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineTypes();
    auto& byName = State().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    EnsureEngineTypes();
    Tables& s = State();
    auto it = s.nameByType.find(type);
    return it == s.nameByType.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& c) {
    const ComponentType* t = Of(c);
    return t ? t->name : c.TypeName();
}

void ComponentRegistry::ReadNoFields(const nlohmann::json& j, JsonDiagnostics& d) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "type" && it.key() != "enabled") {
            d.WarnAt(it.key(), "unknown key");
        }
    }
}

}  // namespace engine
