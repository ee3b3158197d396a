// One part (a direct child) of a live background segment: its renderers are switched on only while the
// part lies within the segment's z window around the character, and touched only when that changes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

class cMapBGUnitUsing;

class cChildSectionOfMapBGUnitUsing {
public:
    // Takes the renderers under the child (itself included) as they are now; none without a child.
    cChildSectionOfMapBGUnitUsing(const cMapBGUnitUsing* _kFather, engine::Transform* _kChild);

    void OnUpdate(const engine::Vec3& _vPlayerPos);

    const cMapBGUnitUsing* MyFather() const { return MyFather_; }
    engine::Transform* MyTransform() const { return MyTransform_.Get(); }
    const std::vector<engine::Ref<engine::Renderer>>& MyAllRenderer() const { return MyAllRenderer_; }
    bool CurrentShowStatus() const { return bCurrentShowStatus_; }

private:
    const cMapBGUnitUsing* MyFather_ = nullptr;  // the segment that owns this part
    engine::Ref<engine::Transform> MyTransform_;
    std::vector<engine::Ref<engine::Renderer>> MyAllRenderer_;
    bool bCurrentShowStatus_ = true;
};
