// A full-screen pass of the camera on its object: the rendered picture goes to the output through the
// authored material (the same pass as ScreenBlur under another name).
#pragma once

#include "engine/render/CameraMaterialPass.h"

#include <string>

class MaterialCamera : public engine::CameraMaterialPass {
public:
    SB_NAMED_FIELDS(MaterialCamera, SB_BASE_FIELDS(engine::CameraMaterialPass))

    std::string TypeName() const override { return "MaterialCamera"; }
};
