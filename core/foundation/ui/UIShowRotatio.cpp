/*
 * Turns the object by the pointer's sideways movement while a press that began on the model is
 * held. A press casts one ray from the character camera and stores the result in hit; later frames
 * of the drag test that stored hit, so the pointer may leave the model without ending the turn.
 */
#include "core/foundation/ui/UIShowRotatio.h"

#include "core/foundation/scene/CameraCharacterSpecial.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

void UIShowRotatio::OnEnable() {
    transform()->SetLocalRotation(engine::math::kIdentity);
}

void UIShowRotatio::Start() {
    engine::Vec3 euler = transform()->EulerAngles();
    x = euler.y;
    y = euler.x;
    if (CameraCharacterSpecial* special = CameraCharacterSpecial::kInstance()) {
        characterSpecialCamera = special->MyCamera;
    }
}

bool UIShowRotatio::HoldsModel() const {
    engine::GameObject* g = hit.gameObject();
    return g && g->Name() == kModelColliderName;
}

void UIShowRotatio::Update() {
    engine::UiSystem& ui = engine::UiSystem::Get();
    if (ui.PointerWentDownThisFrame()) {
        // Cleared first, so a miss or a missing camera cannot leave the previous press's hit in
        // force.
        hit = engine::RaycastHit{};
        if (engine::Camera* camera = characterSpecialCamera.Get()) {
            engine::Ray ray = camera->ScreenPointToRay(ui.PointerPosition());
            engine::Physics::Raycast(ray.origin, ray.direction, hit);
        }
        if (HoldsModel()) {
            // Picks up the current angles, which OnEnable may have reset since the last drag, so
            // the model does not jump.
            engine::Vec3 euler = transform()->EulerAngles();
            x = euler.y;
            y = euler.x;
        }
    }
    if (ui.PointerIsDown() && HoldsModel()) {
        // At the default speed of 500 the factor is 500 * -0.02 = -10, so a movement of 3 to the
        // right changes the yaw by -30 degrees. Pitch is kept and roll is set to 0.
        x += ui.PointerDeltaThisFrame().x * xSpeed * kTurnFactor;
        transform()->SetRotation(engine::math::Euler(y, x, 0));
    }
}
