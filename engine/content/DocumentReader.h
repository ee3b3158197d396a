// Builds the objects of one scene or template document, then points the references read from it at
// their targets. What cannot be read is logged with the file and JSON path, and building goes on.
// Hooks do not run while a document is built: call it inside Engine::DeferActivation (a scene
// build already is), so every field and reference is set before any Awake.
#pragma once

#include "engine/content/DocumentPath.h"
#include "engine/content/JsonFields.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class DocumentReader final : private JsonRefContext {
public:
    explicit DocumentReader(std::string displayName);

    // A scene document: every object under "objects" becomes a root of the active scene.
    std::vector<GameObject*> BuildScene(const nlohmann::json& doc);
    // A template document: the object under "object", built under `parent` and named `defaultName`
    // unless the document names it.
    GameObject* BuildTemplate(const nlohmann::json& doc, Transform* parent, const std::string& defaultName);
    // Resolves every reference read so far. Template references may load further templates.
    void ResolveReferences();

    const JsonDiagnostics& Diagnostics() const { return diag_; }

private:
    GameObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string* defaultName);
    void ReadLayer(const nlohmann::json& layer, GameObject* go);
    void ReadComponent(const nlohmann::json& j, GameObject* go);
    void ReadRef(const nlohmann::json& value, std::type_index target, std::function<bool(Object*)> bind,
                 JsonDiagnostics& diag) override;
    nlohmann::json WriteRef(Object*) override { return nullptr; }

    struct PendingRef {
        nlohmann::json value;
        std::type_index target;
        std::function<bool(Object*)> bind;
        std::string path;  // JSON pointer of the field, for messages
    };
    JsonDiagnostics diag_;
    std::vector<Ref<GameObject>> roots_;
    bool isTemplate_ = false;
    std::vector<PendingRef> pending_;
};

}  // namespace engine
