// The JSON shape of one object in a scene or template document. A scene is {"objects": [...]}, a
// template {"object": {...}}; each object:
//   {"name": "Player", "tag": "Player", "layer": 8 or "Player", "active": true,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]},
//    "components": [{"type": "Mover", "enabled": true, "fSpeed": 2}], "children": [...]}
// Reference fields hold a path in the document ("Body/Arm", "Body:Mover", "." for a template's root),
// {"resource": "Prefabs/Enemy"} for a template or text resource, or null.
#pragma once

#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct cTransformJson {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    SB_RECORD(cTransformJson, position, rotation, scale)
};

struct cObjectJson {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    nlohmann::json layer = 0;  // index or layer name
    bool active = true;
    cTransformJson transform;
    nlohmann::json components = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    SB_RECORD(cObjectJson, name, tag, layer, active, transform, components, children)
};

}  // namespace engine
