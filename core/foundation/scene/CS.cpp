/*
 * Start takes hold of the renderer's material, and Update then writes the target's position into
 * it each frame. Without a renderer or a target, Update does nothing.
 */
#include "core/foundation/scene/CS.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

void CS::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Log::Error("CS: no renderer on " + Name());
        return;
    }
    // Called for its effect, not its result: it gives this renderer its own material, which
    // SharedMaterial then returns. Without it, the parameter would be written into a material
    // other objects may share.
    renderer->GetMaterial();
    mat = renderer->SharedMaterial();
}

void CS::Update() {
    engine::GameObject* target = obj.Get();
    if (!mat || !target) {
        return;
    }
    const engine::Vec3 p = target->transform()->Position();
    mat->SetVector("Camera", engine::Vec4(p.x, p.y, p.z, 0.0f));
}
