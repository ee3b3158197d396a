/*
 * Gives the shipped content a dry run: it parses and counts the JSON files under the assets root,
 * then builds the listed scenes and loads the templates. The results are dropped, so a problem
 * shows up only in the log.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneList.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

int ContentCheck::Run() {
    namespace fs = std::filesystem;
    int files = 0;
    const fs::path root = Assets::Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Warning("the assets folder {} is missing", root.string());
        return 0;
    }
    // The error_code overloads end the walk on a filesystem error instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") {
            continue;
        }
        ++files;
        Assets::ReadJson(it->path());
    }
    for (const cSceneEntry& e : SceneList::Read().scenes) {
        SceneList::BuildSceneFile(e.file);
    }
    Resources::LoadAllTemplates("");
    return files;
}

}  // namespace engine
