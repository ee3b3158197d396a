#include "engine/content/Resources.h"

#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
namespace fs = std::filesystem;

bool IsTemplateDocument(const nlohmann::json& doc) {
    return doc.is_object() && doc.contains("object");
}
}  // namespace

Resources& Resources::Current() {
    Engine& e = Engine::Current();
    if (Resources* r = e.GetSystem<Resources>()) {
        return *r;
    }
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
            paths.push_back(rel.replace_extension().generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    Resources& self = Current();
    for (const std::string& p : paths) {
        if (GameObject* t = self.Template(p, true)) {
            out.push_back(t);
        }
    }
    return out;
}

Transform* Resources::Holder() {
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
        if (GameObject* t = it->second.Get()) {
            return t;
        }
    }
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
    Engine::DeferActivation defer;
    DocumentReader reader(Assets::DisplayName(file));
    GameObject* root = reader.BuildTemplate(*doc, Holder(), fs::path(std::string(path)).filename().string());
    if (!root) {
        return nullptr;
    }
    // Cached before its references are resolved, so templates that refer to each other load once.
    templates_.insert_or_assign(std::string(path), Ref<GameObject>(root));
    pathById_[root->GetInstanceID()] = std::string(path);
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
            return nullptr;
        }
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
    auto it = pathById_.find(obj->GetInstanceID());
    return it == pathById_.end() ? std::string() : it->second;
}

void Resources::OnObjectDestroyed(Object& obj) {
    auto it = pathById_.find(obj.GetInstanceID());
    if (it == pathById_.end()) {
        return;
    }
    templates_.erase(it->second);
    pathById_.erase(it);
}

}  // namespace engine
