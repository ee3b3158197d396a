// The sprite names the lobby's icon lookup knows (UIFunctionManager's list in the lobby scene), for the
// content tests that check the pictures their tables name.
#pragma once

#include "engine/content/Assets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace content_test {

inline std::set<std::string> KnownSprites() {
    std::ifstream file(engine::Assets::Root() / "Scenes" / "Lobby.json");
    const nlohmann::json lobby = nlohmann::json::parse(file);
    std::set<std::string> sprites;
    for (const auto& root : lobby["objects"]) {
        for (const auto& child : root.value("children", nlohmann::json::array())) {
            for (const auto& component : child.value("components", nlohmann::json::array())) {
                if (component.value("type", "") == "UIFunctionManager") {
                    for (const auto& name : component["kAllTexICON"]) {
                        sprites.insert(name.get<std::string>());
                    }
                }
            }
        }
    }
    return sprites;
}

}  // namespace content_test
