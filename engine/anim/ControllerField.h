// Controllers as fields of content: written as their resource path, loaded when read.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/content/JsonFields.h"

#include <memory>

namespace engine {

template <>
struct JsonTraits<std::shared_ptr<const AnimatorController>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AnimatorController>& out,
                     JsonDiagnostics& d) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            d.Warn("a controller is given by its resource path");
            // A wrong kind leaves the field as it was, unlike null, which clears it.
            return;
        }
        // The field is overwritten before the check, so a path that fails to load leaves it null.
        out = AnimatorController::Load(j.get<std::string>());
        if (!out) {
            d.Warn("no controller at '" + j.get<std::string>() + "'");
        }
    }
    static nlohmann::json Write(const std::shared_ptr<const AnimatorController>& c) {
        // A controller without a resource path is written as null and reads back as no controller.
        return c && !c->ResourcePath().empty() ? nlohmann::json(c->ResourcePath()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
