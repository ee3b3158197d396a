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
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    if (type.name.empty()) {
        Log::Error("a component type needs a name to be registered");
        return;
    }
    Tables& s = State();
    s.nameByType[type.type] = type.name;
    std::string name = type.name;
    s.byName.insert_or_assign(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& byName = State().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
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
