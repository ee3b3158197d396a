/*
 * Builds the material once and caches it, so authored values changed later have no effect until
 * SetSharedMaterial(nullptr) empties the cache.
 */
#include "engine/render/CameraMaterialPass.h"

namespace engine {

std::shared_ptr<Material> CameraMaterialPass::SharedMaterial() {
    if (!material_) {
        material_ = std::make_shared<Material>(materialName_, materialColor_);
        for (const auto& [name, value] : materialFloats_) {
            material_->SetFloat(name, value);
        }
    }
    return material_;
}

Material& CameraMaterialPass::GetMaterial() {
    return *SharedMaterial();
}

}  // namespace engine
