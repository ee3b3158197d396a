// One description per component type: its name in content, a factory, and the field binding used to
// read it from JSON, write it back and copy it (Instantiate).
//
//   class Mover : public engine::Behaviour {
//   public:
//       float fSpeed = 1.0f;
//       engine::Ref<engine::Transform> target;
//       SB_COMPONENT(Mover, fSpeed, target)
//   };
//   ComponentRegistry::Register<Mover>();   // in its layer's registration function
//
// Registration is always an explicit call made at start-up: a static initialiser in a static library
// would only run when its object file happens to be linked.
#pragma once

#include "engine/content/FieldCopy.h"
#include "engine/content/JsonFields.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

// Field list of a component, as SB_RECORD; the type name is the name used in content.
#define SB_COMPONENT(Type, ...) SB_RECORD(Type, __VA_ARGS__)
#define SB_COMPONENT_DERIVED(Type, Base, ...) SB_RECORD_DERIVED(Type, Base, __VA_ARGS__)
#define SB_COMPONENT_EMPTY(Type) SB_RECORD_EMPTY(Type)
#define SB_COMPONENT_DERIVED_EMPTY(Type, Base) SB_RECORD_DERIVED_EMPTY(Type, Base)

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Reads the fields from a component's JSON (its "type" and "enabled" members are the caller's).
    std::function<void(const nlohmann::json&, Component&, JsonDiagnostics&)> read;
    // The fields as JSON members (no "type").
    std::function<nlohmann::json(const Component&)> write;
    // Copies the fields of one instance into another of the same type.
    std::function<void(const Component&, Component&, const RefRemap&)> copy;
};

// Registers the engine's own component types (cameras, renderers, colliders, audio, animation, UI);
// the registry does this on its first lookup.
void RegisterEngineComponents();

class ComponentRegistry {
public:
    // Registers T under T::kRecordName (or `name`); registering a name again replaces it.
    template <class T>
    static bool Register(std::string_view name = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentType t;
        if constexpr (reflect::Record<T>) {
            t.name = name.empty() ? std::string(T::kRecordName) : std::string(name);
        } else {
            t.name = std::string(name);
        }
        t.type = typeid(T);
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        t.read = [](const nlohmann::json& j, Component& c, JsonDiagnostics& d) {
            static constexpr std::string_view kSkip[] = {"type", "enabled"};
            if constexpr (reflect::Record<T>) {
                json_detail::ReadFields(j, static_cast<T&>(c), d, kSkip);
            } else {
                ReadNoFields(j, d);
            }
        };
        t.write = [](const Component& c) {
            if constexpr (reflect::Record<T>) {
                return json_detail::WriteFields(static_cast<const T&>(c));
            } else {
                return nlohmann::json::object();
            }
        };
        t.copy = [](const Component& from, Component& to, const RefRemap& remap) {
            if constexpr (reflect::Record<T>) {
                CopyFields(static_cast<const T&>(from), static_cast<T&>(to), remap);
            }
        };
        RegisterType(std::move(t));
        return true;
    }
    // For components whose content form is written by hand (private state, clips or controllers by name).
    static void RegisterType(ComponentType type);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
    // The content name of a component: its registered name, else its class name.
    static std::string NameOf(const Component& c);

private:
    static void ReadNoFields(const nlohmann::json& j, JsonDiagnostics& d);
};

}  // namespace engine
