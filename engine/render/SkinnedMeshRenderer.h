// A renderer of a deforming body mesh (a character's skin). The engine has no skeletal meshes, so it
// draws like any renderer; the kind lets game code tell body meshes from props and effects.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::string TypeName() const override { return "SkinnedMeshRenderer"; }

    SB_NAMED_FIELDS(SkinnedMeshRenderer, SB_BASE_FIELDS(Renderer))
};

}  // namespace engine
