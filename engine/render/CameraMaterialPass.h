// A full-screen pass of the camera on its object: once the camera has drawn its frame, the picture is
// copied to the output through this material. Passes run in component order (Camera::MaterialPasses).
// Plain data like the rest of the render settings: a window may draw them or leave them out.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class CameraMaterialPass : public Behaviour {
public:
    std::string TypeName() const override { return "CameraMaterialPass"; }

    // The pass's material, made from the authored name, colour and floats on first use; changes stay
    // with this pass.
    Material& GetMaterial();
    std::shared_ptr<Material> SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    SB_NAMED_FIELDS(CameraMaterialPass, SB_FIELD("material", materialName_) SB_FIELD("color", materialColor_)
                                            SB_FIELD("floats", materialFloats_))

private:
    std::string materialName_ = "Default";
    Color materialColor_ = Color::White();
    std::map<std::string, float> materialFloats_;  // named parameters the material starts with
    std::shared_ptr<Material> material_;
};

}  // namespace engine
