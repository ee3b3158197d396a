// Clips as fields of content: written as their name in the clip list, looked up when read.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/JsonFields.h"

#include <memory>

namespace engine {

template <>
struct JsonTraits<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, JsonDiagnostics& d) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            d.Warn("a clip is given by its name");
            return;
        }
        const std::string name = j.get<std::string>();
        if (!AudioClipLibrary::Shared().Has(name)) {
            d.Warn("no clip named '" + name + "' in the clip list");
            return;
        }
        out = AudioClipLibrary::Shared().Get(name);
    }
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& c) {
        return c ? nlohmann::json(c->name) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
