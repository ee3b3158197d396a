// Feeds an object's world position to the material of this object's mesh renderer, as the vector
// parameter "Camera", every frame.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <memory>

class CS : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;    // whose position the shader gets
    std::shared_ptr<engine::Material> mat;  // this object's own copy of its renderer's material

    SB_COMPONENT(CS, obj)

protected:
    void Start() override;
    void Update() override;
};
