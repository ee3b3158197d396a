// Content loaded by path under assets/Resources: templates (documents with one "object") and text
// resources, each loaded once per engine and kept until the engine goes or nothing uses it any more
// (UnloadUnusedAssets).
//
// Templates are built objects that never wake: they hang under an inactive "Resources" object that
// is kept across scene loads, so their components get no hooks until Instantiate copies them.
// FindObjectsOfType(includeInactive = true) therefore sees them too.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class TextAsset;

class Resources final : public EngineSystem {
public:
    // The running engine's resources (added on first use).
    static Resources& Current();

    // A template by path ("Prefabs/MapSections/Start"); nullptr when there is none. A refused path
    // is logged as an error.
    static GameObject* LoadTemplate(std::string_view path);
    // A text resource by path: the first of <path>.txt, .json, .csv, .bytes, or the path itself.
    static TextAsset* LoadText(std::string_view path);
    // Every template in the folder and its subfolders, in path order.
    static std::vector<GameObject*> LoadAllTemplates(std::string_view folder);

    // Load<GameObject>, Load<TextAsset>, or Load<SomeComponent> (that component on a template's root).
    template <class T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return LoadTemplate(path);
        } else {
            GameObject* root = LoadTemplate(path);
            return root ? root->GetComponent<T>() : nullptr;
        }
    }

    // Releases every template and text resource nothing uses any more. In use is what a described
    // field of a component of a live object refers to (a template's root, any part of it, or a text),
    // what a field of a template in use refers to, and a template whose load is still in progress.
    // Released texts go at once, templates with the frame's destroy queue; a later load reads the
    // file again. Returns how many were released.
    static std::size_t UnloadUnusedAssets();

    // The path a loaded template root or text resource was loaded from; empty for anything else.
    std::string PathOf(const Object* obj) const;

    void OnObjectDestroyed(Object& obj) override;

private:
    GameObject* Template(std::string_view path, bool quietIfNotTemplate);
    TextAsset* Text(std::string_view path);
    Transform* Holder();
    std::size_t UnloadUnused();
    // The resource a referred-to object belongs to (a template root or a text); null for anything else.
    Object* ResourceOf(Object* obj) const;

    std::map<std::string, Ref<GameObject>, std::less<>> templates_;
    std::map<std::string, Ref<TextAsset>, std::less<>> texts_;
    std::map<InstanceId, std::string> pathById_;
    Ref<GameObject> holder_;
    std::vector<InstanceId> loading_;  // roots of templates whose references are being resolved
};

}  // namespace engine
