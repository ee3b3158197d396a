/*
 * Turns the build list into scenes the manager can build on demand. The list is read and filtered
 * once, at registration, and each entry that passes becomes a callback holding its file path. The
 * scene file itself is opened when that callback runs, so an unreadable one goes unnoticed until
 * the scene is loaded.
 */
#include "engine/content/SceneList.h"

#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::string cSceneEntry::SceneName() const {
    return name.empty() ? std::filesystem::path(file).stem().string() : name;
}

cSceneList SceneList::Read() {
    cSceneList list;
    auto doc = Assets::ReadJson(Assets::Root() / kFile);
    // An unreadable list gives an empty one, so registration then returns 0.
    if (!doc) {
        return list;
    }
    JsonDiagnostics diag(kFile);
    FromJson(*doc, list, diag);
    std::vector<cSceneEntry> valid;
    for (std::size_t i = 0; i < list.scenes.size(); ++i) {
        const cSceneEntry& e = list.scenes[i];
        // Both scopes last for the whole iteration and use the position in the file, which differs
        // from the position in `valid` once an entry is skipped.
        JsonDiagnostics::Scope inScenes(diag, "scenes");
        JsonDiagnostics::Scope inEntry(diag, i);
        if (e.index < 0) {
            diag.Warn("a scene needs a build index of 0 or more");
        } else if (e.file.empty()) {
            // Duplicates are sought among accepted entries alone, so a skipped entry reserves
            // neither its index nor its name.
            diag.Warn("a scene needs its file");
        } else if (std::any_of(valid.begin(), valid.end(),
                               [&](const cSceneEntry& v) { return v.index == e.index; })) {
            diag.Warn("build index " + std::to_string(e.index) + " is listed twice; the first entry is kept");
        } else if (std::any_of(valid.begin(), valid.end(),
                               [&](const cSceneEntry& v) { return v.SceneName() == e.SceneName(); })) {
            diag.Warn("scene name " + e.SceneName() + " is taken; scenes are loaded by name too");
        } else if (Assets::IsAllowedPath(e.file, "Scene")) {
            valid.push_back(e);
        }
    }
    list.scenes = std::move(valid);
    return list;
}

int SceneList::RegisterBuildScenes(SceneManager& scenes) {
    Resources::Current();  // the cache exists before any frame needs it
    int count = 0;
    for (const cSceneEntry& e : Read().scenes) {
        // The path is copied into the callback because the list dies with this loop.
        scenes.RegisterBuildScene(e.index, e.SceneName(), [file = e.file](Scene&) { BuildSceneFile(file); });
        ++count;
    }
    return count;
}

bool SceneList::BuildSceneFile(const std::string& file) {
    auto doc = Assets::ReadJson(Assets::Root() / file);
    if (!doc) {
        return false;
    }
    // Declared before the reader and so destroyed after it: building and resolving both finish
    // while the guard is held.
    Engine::DeferActivation defer;
    DocumentReader reader(file);
    reader.BuildScene(*doc);
    reader.ResolveReferences();
    return true;
}

}  // namespace engine
