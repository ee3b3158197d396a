// Materials as fields of content: {"name": "...", "color": [r, g, b, a]}; a key left out keeps the
// material's own value.
#pragma once

#include "engine/content/JsonFields.h"
#include "engine/render/Material.h"

#include <string>

namespace engine {

template <>
struct JsonTraits<Material> {
    static void Read(const nlohmann::json& j, Material& out, JsonDiagnostics& d) {
        if (!j.is_object()) {
            d.Warn("a material is an object with a name and a colour");
            return;
        }
        for (const auto& [key, value] : j.items()) {
            JsonDiagnostics::Scope at(d, key);
            if (key == "name" && value.is_string()) {
                out.SetName(value.get<std::string>());
            } else if (key == "color") {
                Color c = out.GetColor();
                json_detail::ReadColor(value, c, d);
                out.SetColor(c);
            } else {
                d.Warn(key == "name" ? "a material's name is a text" : "unknown key");
            }
        }
    }
    static nlohmann::json Write(const Material& m) {
        return {{"name", m.Name()}, {"color", json_detail::WriteColor(m.GetColor())}};
    }
};

}  // namespace engine
