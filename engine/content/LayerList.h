// The game's layer names by index, and the scene tags its content uses, from assets/Layers.json:
//   {"layers": [{"index": 8, "name": "Checker"}, ...], "tags": ["MapRoot", ...]}
// The layers are applied to the engine's layer table at start-up, before any scene is built; tags are
// free text to the engine, listed for the content checks.
#pragma once

#include "engine/reflect/Fields.h"

#include <string>
#include <vector>

namespace engine {

class LayerTable;

struct cLayerEntry {
    int index = -1;
    std::string name;
    SB_RECORD(cLayerEntry, index, name)
};

struct cLayerList {
    std::vector<cLayerEntry> layers;
    std::vector<std::string> tags;
    SB_RECORD(cLayerList, layers, tags)
};

class LayerList {
public:
    static constexpr const char* kFile = "Layers.json";

    // Names the listed layers; a missing file, a bad index or a name given twice is logged and skipped.
    // Returns how many were named.
    static int Apply(LayerTable& table);
};

}  // namespace engine
