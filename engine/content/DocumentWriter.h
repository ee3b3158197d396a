// Writes live objects back as a scene or template document (the form DocumentReader reads).
// References inside the document become paths, loaded templates and texts resource paths; any other
// reference is written as null with a warning.
#pragma once

#include "engine/content/DocumentPath.h"
#include "engine/content/JsonFields.h"

#include <vector>

namespace engine {

class DocumentWriter final : private JsonRefContext {
public:
    static nlohmann::json WriteTemplate(GameObject* root);
    static nlohmann::json WriteScene(const std::vector<GameObject*>& roots);

private:
    explicit DocumentWriter(DocumentScope scope) : scope_(std::move(scope)) {}
    nlohmann::json WriteObject(const GameObject* go);
    void ReadRef(const nlohmann::json&, std::type_index, std::function<bool(Object*)>,
                 JsonDiagnostics&) override {}
    nlohmann::json WriteRef(Object* target) override;

    DocumentScope scope_;
};

}  // namespace engine
