/*
 * Translates between textual paths and live objects, in both directions. Parse splits a text into
 * an object part and a component part, and DocumentScope::Find walks down from the roots to the
 * target. PathOf climbs from a target to a root and builds the same form, so that its result can
 * be looked up again.
 */
#include "engine/content/DocumentPath.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr char kRootPath = '.';  // a template's root names itself so
}  // namespace

DocumentPath DocumentPath::Parse(std::string_view text) {
    DocumentPath p;
    // The last colon splits, so an object name may hold colons itself: "A:B:Mover" gives object
    // "A:B" and component "Mover".
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        p.object = std::string(text);
    } else {
        p.object = std::string(text.substr(0, colon));
        p.component = std::string(text.substr(colon + 1));
    }
    if (p.object.empty()) {
        p.object.assign(1, kRootPath);
    }
    return p;
}

std::string DocumentPath::ToString() const {
    return component.empty() ? object : object + ":" + component;
}

GameObject* DocumentScope::FindObject(std::string_view path) const {
    if (isTemplate_) {
        if (roots_.empty()) {
            return nullptr;
        }
        if (path == ".") {
            return roots_.front();
        }
        Transform* t = roots_.front()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // The first root with the right name decides the result; a later root of the same name is not
    // tried. For "Player/Body" the root is "Player" and Find gets "Body".
    for (GameObject* root : roots_) {
        if (root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

Object* DocumentScope::Find(const DocumentPath& path) const {
    GameObject* go = FindObject(path.object);
    if (!go || path.component.empty()) {
        return go;
    }
    for (Component* c : go->Components()) {
        if (ComponentRegistry::NameOf(*c) == path.component || c->TypeName() == path.component) {
            return c;
        }
    }
    return nullptr;
}

bool DocumentScope::PathOf(Object* target, DocumentPath& out) const {
    auto* component = dynamic_cast<Component*>(target);
    GameObject* go = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
    if (!go) {
        return false;
    }
    // Names are gathered from the target upwards and reversed at the end. For Player/Body/Arm the
    // list is Arm, Body, Player in a scene, but Arm, Body in a template, whose root stays unnamed.
    std::vector<std::string> names;
    for (Transform* t = go->transform(); t; t = t->Parent()) {
        GameObject* g = t->gameObject();
        if (std::find(roots_.begin(), roots_.end(), g) != roots_.end()) {
            if (!isTemplate_) {
                names.push_back(g->Name());
            }
            std::reverse(names.begin(), names.end());
            out.object.clear();
            for (const std::string& n : names) {
                if (!out.object.empty()) {
                    out.object += '/';
                }
                out.object += n;
            }
            // A template's root contributes no name, so its own path comes out empty here and
            // becomes the form FindObject maps back to the root.
            if (out.object.empty()) {
                out.object.assign(1, kRootPath);
            }
            out.component = component ? ComponentRegistry::NameOf(*component) : std::string();
            return true;
        }
        names.push_back(g->Name());
    }
    return false;
}

}  // namespace engine
