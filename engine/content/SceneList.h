// The scenes of the build: assets/Scenes/build.json lists build index -> scene file, e.g.
//   {"scenes": [{"index": 0, "file": "Scenes/Boot.json"}, {"index": 1, "file": "Scenes/Lobby.json"}]}
// Registering them lets SceneManager::LoadSceneAsync build a scene from its file on the frame the
// load completes. A scene's name is its file name without the extension, unless the entry names it:
// several build indices may share one file under names of their own (chapters built from one layout).
#pragma once

#include "engine/reflect/Fields.h"

#include <string>
#include <vector>

namespace engine {

class SceneManager;

struct cSceneEntry {
    int index = -1;
    std::string file;  // relative to the assets root
    std::string name;  // empty: the file's name
    SB_RECORD(cSceneEntry, index, file, name)

    std::string SceneName() const;
};

struct cSceneList {
    std::vector<cSceneEntry> scenes;
    SB_RECORD(cSceneList, scenes)
};

class SceneList {
public:
    static constexpr const char* kFile = "Scenes/build.json";

    // Reads the list; problems are logged and the entry skipped.
    static cSceneList Read();
    // Registers every listed scene with the manager; returns how many.
    static int RegisterBuildScenes(SceneManager& scenes);
    // Builds the scene file's objects into the active scene and resolves their references.
    static bool BuildSceneFile(const std::string& file);
};

}  // namespace engine
