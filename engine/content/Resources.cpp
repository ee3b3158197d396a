/*
 * Loads templates and texts by path, caches them, and releases those no longer referred to. Two
 * maps work together: one from path to a Ref for each kind, and pathById_ from instance id back to
 * path, which also tells whether an object is a resource. Templates are built under one holder
 * object and cached before their references are resolved. Unloading is a mark and sweep: it starts
 * from the scenes and the templates still loading, follows the references in described fields,
 * then drops what was not reached.
 */
#include "engine/content/Resources.h"

#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace engine {

namespace {
namespace fs = std::filesystem;

bool IsTemplateDocument(const nlohmann::json& doc) {
    return doc.is_object() && doc.contains("object");
}

// What the described fields of objects refer to, found by writing the fields out with every
// reference set aside instead of turned into a path.
class FieldRefCollector final : public JsonRefContext {
public:
    // Nothing to do: the collector is only installed while fields are written.
    void ReadRef(const nlohmann::json&, std::type_index, std::function<bool(Object*)>,
                 JsonDiagnostics&) override {}
    nlohmann::json WriteRef(Object* target) override {
        if (target) {
            found.push_back(target);
        }
        // The JSON made this way is thrown away, so null will do for every reference.
        return nullptr;
    }
    // The object and its children; objects and components on their way out count for nothing.
    void Collect(const GameObject* go) {
        // Returns before the children, so the whole subtree is left out.
        if (go->IsDestroyQueued()) {
            return;
        }
        for (const Component* c : go->Components()) {
            const ComponentType* type = c->IsDestroyQueued() ? nullptr : ComponentRegistry::Of(*c);
            // Called for its side effect: each Ref field it writes ends up in WriteRef above. A
            // component with no registered writer adds nothing.
            if (type && type->write) {
                type->write(*c);
            }
        }
        for (const Transform* child : go->transform()->Children()) {
            Collect(child->gameObject());
        }
    }
    std::vector<Object*> found;
};

// Marks a template as being loaded while its references are resolved (they may load more).
class LoadingMark {
public:
    // Marks nest as loads do, so the last id pushed is the one its own destructor pops.
    LoadingMark(std::vector<InstanceId>& loading, InstanceId id) : loading_(loading) {
        loading_.push_back(id);
    }
    ~LoadingMark() { loading_.pop_back(); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::vector<InstanceId>& loading_;
};
}  // namespace

Resources& Resources::Current() {
    Engine& e = Engine::Current();
    if (Resources* r = e.GetSystem<Resources>()) {
        return *r;
    }
    // Added to the engine on first use, so later calls find the same instance.
    return *e.AddSystem(std::make_unique<Resources>());
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    return Current().Template(path, false);
}

TextAsset* Resources::LoadText(std::string_view path) {
    return Current().Text(path);
}

std::vector<GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<GameObject*> out;
    if (!Assets::IsAllowedPath(folder, "Resource folder")) {
        return out;
    }
    const fs::path root = Assets::ResourcesRoot();
    const fs::path dir = root / fs::path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            fs::path rel = fs::relative(it->path(), root, ec);
            // Gives the key LoadTemplate uses: path from the resources root, forward slashes, no
            // extension. Both ways of loading thus share one cache entry.
            paths.push_back(rel.replace_extension().generic_string());
        }
    }
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::sort(paths.begin(), paths.end());
    Resources& self = Current();
    for (const std::string& p : paths) {
        // Quiet, because a folder may hold JSON that is not a template; such files are passed over
        // without a warning.
        if (GameObject* t = self.Template(p, true)) {
            out.push_back(t);
        }
    }
    return out;
}

Transform* Resources::Holder() {
    // A holder that has been destroyed is replaced by a new one on the next load.
    if (GameObject* h = holder_.Get()) {
        return h->transform();
    }
    GameObject* h = GameObject::Create("Resources");
    h->SetActive(false);
    DontDestroyOnLoad(h);
    holder_ = h;
    return h->transform();
}

GameObject* Resources::Template(std::string_view path, bool quietIfNotTemplate) {
    if (path.empty() || !Assets::IsAllowedPath(path, "Resource")) {
        return nullptr;
    }
    if (auto it = templates_.find(path); it != templates_.end()) {
        // An entry whose object is gone or queued for destruction does not count; the file is
        // loaded again and the entry overwritten below.
        if (GameObject* t = it->second.Get(); t && !t->IsDestroyQueued()) {
            return t;
        }
    }
    // The extension is appended, not replaced, so a name with a dot in it stays whole.
    const fs::path file = Assets::ResourcesRoot() / (std::string(path) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return nullptr;
    }
    auto doc = Assets::ReadJson(file);
    if (!doc) {
        return nullptr;
    }
    if (!IsTemplateDocument(*doc)) {
        if (!quietIfNotTemplate) {
            Log::Warning("{}: not a template (no \"object\")", Assets::DisplayName(file));
        }
        return nullptr;
    }
    // Stays in force until the return, so it covers both the build and the resolving of
    // references.
    Engine::DeferActivation defer;
    DocumentReader reader(Assets::DisplayName(file));
    GameObject* root = reader.BuildTemplate(*doc, Holder(), fs::path(std::string(path)).filename().string());
    if (!root) {
        return nullptr;
    }
    // Cached before its references are resolved, so templates that refer to each other load once.
    templates_.insert_or_assign(std::string(path), Ref<GameObject>(root));
    pathById_[root->GetInstanceID()] = std::string(path);
    // Resolving may load more templates or lead to an unload; while the mark stands, UnloadUnused
    // counts this template as used although nothing may refer to it yet.
    LoadingMark mark(loading_, root->GetInstanceID());
    reader.ResolveReferences();
    return root;
}

TextAsset* Resources::Text(std::string_view path) {
    if (path.empty() || !Assets::IsAllowedPath(path, "Resource")) {
        return nullptr;
    }
    if (auto it = texts_.find(path); it != texts_.end()) {
        if (TextAsset* t = it->second.Get()) {
            return t;
        }
    }
    const fs::path base = Assets::ResourcesRoot() / fs::path(path);
    std::vector<fs::path> candidates;
    // Order decides between files of the same name: for "notes", notes.txt wins over notes.json.
    // The bare path comes last and serves callers who give the extension themselves.
    for (const char* ext : {".txt", ".json", ".csv", ".bytes"}) {
        candidates.push_back(base.string() + ext);
    }
    candidates.push_back(base);
    std::error_code ec;
    for (const fs::path& file : candidates) {
        if (!fs::is_regular_file(file, ec)) {
            continue;
        }
        auto text = Assets::ReadText(file);
        if (!text) {
            Log::Warning("{}: cannot be read", Assets::DisplayName(file));
            // A file that exists but cannot be read ends the search; later extensions are not
            // tried.
            return nullptr;
        }
        // The engine's object store takes ownership; texts_ holds just a Ref.
        auto* asset = Engine::Current().Objects().Add(
            std::make_unique<TextAsset>(fs::path(file).stem().string(), std::move(*text)));
        texts_.insert_or_assign(std::string(path), Ref<TextAsset>(asset));
        pathById_[asset->GetInstanceID()] = std::string(path);
        return asset;
    }
    return nullptr;
}

std::string Resources::PathOf(const Object* obj) const {
    if (!obj) {
        return {};
    }
    // Only a template's root or a text has an entry, so a child or component of a template gives
    // an empty path.
    auto it = pathById_.find(obj->GetInstanceID());
    return it == pathById_.end() ? std::string() : it->second;
}

std::size_t Resources::UnloadUnusedAssets() {
    // Looks the system up without creating it: with no engine or nothing ever loaded there is
    // nothing to release.
    Engine* engine = Engine::TryCurrent();
    Resources* self = engine ? engine->GetSystem<Resources>() : nullptr;
    return self ? self->UnloadUnused() : 0;
}

Object* Resources::ResourceOf(Object* obj) const {
    if (auto* c = dynamic_cast<Component*>(obj)) {
        obj = c->gameObject();
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // A part of a template counts for its root, the object right under the holder.
        const GameObject* holder = holder_.Get();
        // For a component on a grandchild of a template, the walk climbs to the template's root
        // and stops below the holder. An object in a scene ends at its scene root, which has no
        // path entry, so the result is null.
        while (Transform* parent = go->transform()->Parent()) {
            if (parent->gameObject() == holder) {
                break;
            }
            go = parent->gameObject();
        }
        obj = go;
    }
    return obj && pathById_.count(obj->GetInstanceID()) > 0 ? obj : nullptr;
}

std::size_t Resources::UnloadUnused() {
    Engine& engine = Engine::Current();
    FieldRefCollector refs;
    // From here on, writing any Ref reports to `refs`. Declared after it, so the context is
    // uninstalled before the collector is destroyed.
    JsonRefContext::Scope scope(&refs);
    SceneManager& scenes = engine.Scenes();
    const GameObject* holder = holder_.Get();
    for (Scene* s : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        for (const GameObject* root : s->GetRootGameObjects()) {
            // Walking the holder would count references made by unused templates as uses, and two
            // templates that refer to each other would never be released.
            if (root != holder) {
                refs.Collect(root);
            }
        }
    }

    // Templates in use keep what their own fields refer to.
    std::unordered_set<InstanceId> used(loading_.begin(), loading_.end());
    std::vector<const GameObject*> toRead;
    for (InstanceId id : loading_) {
        if (auto it = pathById_.find(id); it != pathById_.end()) {
            // The path may meanwhile belong to a newer copy, so the id has to match before the
            // template is read.
            if (auto t = templates_.find(it->second);
                t != templates_.end() && t->second.Id() == id && t->second) {
                toRead.push_back(t->second.Get());
            }
        }
    }
    auto take = [&] {
        for (Object* o : refs.found) {
            Object* resource = ResourceOf(o);
            // insert reports true only the first time, so each resource is queued once and cycles
            // end: with scene to A, A to B and B to A, the second A is ignored.
            if (resource && used.insert(resource->GetInstanceID()).second) {
                // Texts are marked as used but not queued, having no fields to follow.
                if (auto* t = dynamic_cast<const GameObject*>(resource)) {
                    toRead.push_back(t);
                }
            }
        }
        refs.found.clear();
    };
    take();
    while (!toRead.empty()) {
        const GameObject* t = toRead.back();
        toRead.pop_back();
        refs.Collect(t);
        take();
    }

    std::size_t released = 0;
    for (auto it = templates_.begin(); it != templates_.end();) {
        GameObject* t = it->second.Get();
        if (t && used.count(t->GetInstanceID()) > 0) {
            ++it;
            continue;
        }
        if (t && !t->IsDestroyQueued()) {
            // Erased before Destroy, so OnObjectDestroyed finds no path for this object and leaves
            // templates_ alone while the loop is walking it.
            pathById_.erase(t->GetInstanceID());
            engine.Destroy(t);
            ++released;
        }
        // Also drops entries whose object is already gone or queued, without counting them as
        // released.
        it = templates_.erase(it);
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        TextAsset* t = it->second.Get();
        if (t && used.count(t->GetInstanceID()) > 0) {
            ++it;
            continue;
        }
        if (t) {
            // Texts are in no scene, so no destroy pass frees them.
            pathById_.erase(t->GetInstanceID());
            engine.Objects().Remove(t);
            ++released;
        }
        it = texts_.erase(it);
    }
    return released;
}

void Resources::OnObjectDestroyed(Object& obj) {
    auto it = pathById_.find(obj.GetInstanceID());
    if (it == pathById_.end()) {
        return;
    }
    // Only this object's own entry: a load may have put a fresh copy in its place already.
    if (auto t = templates_.find(it->second);
        t != templates_.end() && t->second.Id() == obj.GetInstanceID()) {
        templates_.erase(t);
    }
    // Goes last, because the lookup above uses the path stored in this entry.
    pathById_.erase(it);
}

}  // namespace engine
