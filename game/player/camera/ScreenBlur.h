// A full-screen pass of the camera on its object: the rendered picture goes to the output through the
// authored material.
#pragma once

#include "engine/render/CameraMaterialPass.h"

#include <string>

class ScreenBlur : public engine::CameraMaterialPass {
public:
    SB_NAMED_FIELDS(ScreenBlur, SB_BASE_FIELDS(engine::CameraMaterialPass))

    std::string TypeName() const override { return "ScreenBlur"; }
};
