/*
 * Walks live objects depth first and turns each into a cObjectJson record, which ToJson converts.
 * The registered type of a component writes its fields, and reference fields come back through
 * WriteRef. That works only while a JsonRefContext::Scope is active, so both public functions open
 * one before the first WriteObject call.
 */
#include "engine/content/DocumentWriter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentRecords.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

nlohmann::json DocumentWriter::WriteTemplate(GameObject* root) {
    DocumentWriter w(DocumentScope({root}, true));
    JsonRefContext::Scope refs(&w);
    return {{"object", root ? w.WriteObject(root) : nlohmann::json(nullptr)}};
}

nlohmann::json DocumentWriter::WriteScene(const std::vector<GameObject*>& roots) {
    DocumentWriter w(DocumentScope(roots, false));
    JsonRefContext::Scope refs(&w);
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* g : roots) {
        objects.push_back(w.WriteObject(g));
    }
    return {{"objects", std::move(objects)}};
}

nlohmann::json DocumentWriter::WriteObject(const GameObject* go) {
    cObjectJson rec;
    rec.name = go->Name();
    rec.tag = go->Tag();
    rec.layer = go->Layer();
    rec.active = go->ActiveSelf();
    const Transform* t = go->transform();
    rec.transform = {t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    for (const Component* c : go->Components()) {
        // The transform has its own member in the record, so it must not appear among the
        // components too.
        if (c == t) {
            continue;
        }
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (!type) {
            Log::Warning("{}: component {} is not registered and is not written", go->Name(), c->TypeName());
            continue;
        }
        nlohmann::json j = type->write(*c);
        j["type"] = type->name;
        // Only a disabled behaviour gets the flag; the reader leaves a component's flag alone when
        // the key is absent.
        if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->Enabled()) {
            j["enabled"] = false;
        }
        rec.components.push_back(std::move(j));
    }
    for (const Transform* child : t->Children()) {
        rec.children.push_back(WriteObject(child->gameObject()));
    }
    return ToJson(rec);
}

nlohmann::json DocumentWriter::WriteRef(Object* target) {
    if (!target) {
        return nullptr;
    }
    DocumentPath path;
    // Paths inside the document come first, so a reference within a loaded template stays a local
    // path rather than a resource.
    if (scope_.PathOf(target, path)) {
        return path.ToString();
    }
    Object* resource = target;
    // Resources is asked about whole objects, so a reference to a component is written as the path
    // of the object that carries it.
    if (auto* c = dynamic_cast<Component*>(target)) {
        resource = c->gameObject();
    }
    if (std::string p = Resources::Current().PathOf(resource); !p.empty()) {
        return {{"resource", p}};
    }
    Log::Warning("a reference to {} lies outside the document and is written as null", target->TypeName());
    return nullptr;
}

}  // namespace engine
