/*
 * Turns parsed JSON into live objects in two phases. BuildScene or BuildTemplate goes through the
 * document depth first with BuildObject, while ReadRef only queues the references met on the way.
 * ResolveReferences runs after that, when the whole tree exists, and looks up each queued
 * reference among roots_ or through Resources. diag_ follows the walk through nested scopes, so a
 * warning carries the place it belongs to.
 */
#include "engine/content/DocumentReader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentRecords.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Members a document may have besides its objects.
void WarnUnknownMembers(const nlohmann::json& doc, std::string_view allowed, JsonDiagnostics& d) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != allowed) {
            d.WarnAt(it.key(), "unknown key");
        }
    }
}
}  // namespace

DocumentReader::DocumentReader(std::string displayName) : diag_(std::move(displayName)) {}

std::vector<GameObject*> DocumentReader::BuildScene(const nlohmann::json& doc) {
    // ResolveReferences needs this later to know whether paths begin with a root's name or below
    // the root.
    isTemplate_ = false;
    std::vector<GameObject*> built;
    if (!doc.is_object()) {
        json_detail::Mismatch(diag_, "a scene document (an object)", doc);
        return built;
    }
    WarnUnknownMembers(doc, "objects", diag_);
    auto objects = doc.find("objects");
    if (objects == doc.end()) {
        return built;
    }
    JsonDiagnostics::Scope inObjects(diag_, "objects");
    if (!objects->is_array()) {
        json_detail::Mismatch(diag_, "an array of objects", *objects);
        return built;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
        JsonDiagnostics::Scope inObject(diag_, i);
        // An element that is not an object yields nullptr and is skipped, and the ones after it
        // are still built. The caller gets plain pointers, while roots_ keeps Refs for
        // ResolveReferences.
        if (GameObject* go = BuildObject((*objects)[i], nullptr, nullptr)) {
            built.push_back(go);
            roots_.emplace_back(go);
        }
    }
    return built;
}

GameObject* DocumentReader::BuildTemplate(const nlohmann::json& doc, Transform* parent,
                                          const std::string& defaultName) {
    isTemplate_ = true;
    // The contains test also protects doc["object"] below: operator[] on a const json must not be
    // given a missing key.
    if (!doc.is_object() || !doc.contains("object")) {
        diag_.Warn("a template document has one \"object\"");
        return nullptr;
    }
    WarnUnknownMembers(doc, "object", diag_);
    JsonDiagnostics::Scope inObject(diag_, "object");
    GameObject* root = BuildObject(doc["object"], parent, &defaultName);
    if (root) {
        roots_.emplace_back(root);
    }
    return root;
}

GameObject* DocumentReader::BuildObject(const nlohmann::json& j, Transform* parent,
                                        const std::string* defaultName) {
    if (!j.is_object()) {
        json_detail::Mismatch(diag_, "an object", j);
        return nullptr;
    }
    cObjectJson rec;
    // Set before FromJson, so that a name in the document replaces it. Children and scene roots
    // pass no default and start from the record's own "GameObject".
    if (defaultName) {
        rec.name = *defaultName;
    }
    FromJson(j, rec, diag_);
    GameObject* go = GameObject::Create(rec.name, parent);
    go->SetTag(rec.tag);
    {
        JsonDiagnostics::Scope inLayer(diag_, "layer");
        ReadLayer(rec.layer, go);
    }
    Transform* t = go->transform();
    t->SetLocalPosition(rec.transform.position);
    t->SetLocalRotation(rec.transform.rotation);
    t->SetLocalScale(rec.transform.scale);
    go->SetActive(rec.active);

    // Runs `read` on each element of a list with the key and the index pushed as diagnostic
    // scopes, so a warning inside the third component is placed under "components", 2. A value
    // that is not an array is reported and treated as having no elements.
    auto eachElement = [&](const char* key, const nlohmann::json& list, auto&& read) {
        JsonDiagnostics::Scope inList(diag_, key);
        if (!list.is_array()) {
            json_detail::Mismatch(diag_, "an array", list);
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonDiagnostics::Scope inElement(diag_, i);
            read(list[i]);
        }
    };
    eachElement("components", rec.components, [&](const nlohmann::json& c) { ReadComponent(c, go); });
    // Recursion passes this object's transform as the parent. The result is not needed, since the
    // parent link already holds the child, and only top-level objects belong in roots_.
    eachElement("children", rec.children, [&](const nlohmann::json& c) { BuildObject(c, t, nullptr); });
    return go;
}

void DocumentReader::ReadLayer(const nlohmann::json& layer, GameObject* go) {
    // Starts out of range, so a value that FromJson does not turn into an index ends in the range
    // check below and the object keeps its layer.
    int index = -1;
    if (layer.is_string()) {
        index = LayerMask::NameToLayer(layer.get<std::string>());
        if (index < 0) {
            diag_.Warn("unknown layer name " + layer.dump());
            return;
        }
    } else {
        FromJson(layer, index, diag_);
        if (index < 0 || index >= LayerTable::kCount) {
            // Only an integer gets the range message: -3 is reported here, while a value of
            // another kind has already been through FromJson with the same diagnostics.
            if (layer.is_number_integer()) {
                diag_.Warn("layer " + layer.dump() + " is out of range");
            }
            return;
        }
    }
    go->SetLayer(index);
}

void DocumentReader::ReadComponent(const nlohmann::json& j, GameObject* go) {
    if (!j.is_object()) {
        json_detail::Mismatch(diag_, "a component (an object)", j);
        return;
    }
    auto type = j.find("type");
    // The string test must come before get_ref below, which throws when the stored type differs.
    if (type == j.end() || !type->is_string()) {
        diag_.Warn("a component needs its \"type\" name");
        return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    const ComponentType* ct = ComponentRegistry::Find(name);
    if (!ct) {
        diag_.WarnAt("type", "unknown component type \"" + name + "\"");
        return;
    }
    Component* c = go->AttachComponent(ct->create());
    if (auto enabled = j.find("enabled"); enabled != j.end()) {
        JsonDiagnostics::Scope inEnabled(diag_, "enabled");
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            // Begins with the component's current flag, so SetEnabled changes nothing if FromJson
            // leaves the value untouched.
            bool on = b->Enabled();
            FromJson(*enabled, on, diag_);
            b->SetEnabled(on);
        } else {
            diag_.Warn("only behaviours have an enabled flag");
        }
    }
    // Makes this reader the reference context while the fields are read, which is how reference
    // fields reach ReadRef.
    JsonRefContext::Scope refs(this);
    ct->read(j, *c, diag_);
}

void DocumentReader::ReadRef(const nlohmann::json& value, std::type_index target,
                             std::function<bool(Object*)> bind, JsonDiagnostics& diag) {
    // The JSON value is copied and the path is taken as text now, because the diagnostic scopes
    // that form it are gone by the time the reference is resolved.
    pending_.push_back({value, target, std::move(bind), diag.Path()});
}

void DocumentReader::ResolveReferences() {
    // A root that was destroyed since it was built no longer comes out of its Ref and is left out
    // of the lookup.
    std::vector<GameObject*> roots;
    for (const auto& r : roots_) {
        if (GameObject* g = r.Get()) {
            roots.push_back(g);
        }
    }
    DocumentScope scope(std::move(roots), isTemplate_);
    // Loading a referenced template may read more documents; take this one's list first.
    auto pending = std::move(pending_);
    // A moved-from vector is left in an unspecified state; clearing it gives a known empty list
    // for references queued from here on.
    pending_.clear();
    for (PendingRef& p : pending) {
        if (p.value.is_string()) {
            const std::string& text = p.value.get_ref<const std::string&>();
            // The target may stand anywhere in the document, even after the object that refers to
            // it. "Body:Mover" looks for the object "Body" first and then for its component
            // "Mover".
            Object* found = scope.Find(DocumentPath::Parse(text));
            if (!found) {
                diag_.WarnWithPath(p.path, "unresolved reference \"" + text + "\": nothing by that path");
            } else if (!p.bind(found)) {
                diag_.WarnWithPath(p.path, "reference \"" + text + "\" names a " + found->TypeName() +
                                               ", which does not fit the field");
            }
            continue;
        }
        // Accepts only an object whose single member is "resource". Any other shape gives end(),
        // so the check below reports it with the full value.
        auto resource = p.value.is_object() && p.value.size() == 1 ? p.value.find("resource") : p.value.end();
        if (resource == p.value.end() || !resource->is_string()) {
            diag_.WarnWithPath(p.path,
                               "a reference is a path, {\"resource\": path} or null, not " + p.value.dump());
            continue;
        }
        const std::string& path = resource->get_ref<const std::string&>();
        // The field's target type picks the loader, not the path: a TextAsset field loads a text,
        // and any other field loads a template.
        Object* found = p.target == std::type_index(typeid(TextAsset))
                            ? static_cast<Object*>(Resources::LoadText(path))
                            : static_cast<Object*>(Resources::LoadTemplate(path));
        if (!found) {
            diag_.WarnWithPath(p.path, "unresolved reference: no resource \"" + path + "\"");
        } else if (!p.bind(found)) {
            diag_.WarnWithPath(p.path, "resource \"" + path + "\" does not fit the field");
        }
    }
}

}  // namespace engine
