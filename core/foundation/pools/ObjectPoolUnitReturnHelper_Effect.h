// The pooled unit of a visual effect: restarts every particle system of its object and children each
// time it is taken from its pool.
#pragma once

#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

class ObjectPoolUnitReturnHelper_Effect : public ObjectPoolUnitReturnHelper {
public:
    // Every particle system of the object and its children, collected once.
    std::optional<std::vector<engine::Ref<engine::ParticleSystem>>> MyAllParticleSystems;

    SB_COMPONENT_EMPTY(ObjectPoolUnitReturnHelper_Effect)

    void OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) override;

protected:
    void OnEnable() override;
};
