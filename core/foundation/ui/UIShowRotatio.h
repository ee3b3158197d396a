// Lets the player turn the character's display model in the lobby by dragging sideways over it. Sits on
// the model; a press that does not hit the model's collider "MS_MC_S_01" turns nothing.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

class UIShowRotatio : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> characterSpecialCamera;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    engine::RaycastHit hit;
    float xSpeed = 500;
    SB_COMPONENT(UIShowRotatio, xSpeed)

    std::string TypeName() const override { return "UIShowRotatio"; }

    static constexpr const char* kModelColliderName = "MS_MC_S_01";
    // Degrees per unit of "Mouse X" (the pointer's sideways pixels this frame) per unit of speed.
    static constexpr float kTurnFactor = -0.02f;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool HoldsModel() const;
};
