/*
 * Shows or hides one background part by its z distance to the character. The renderers are
 * gathered once at construction, and OnUpdate reads the window from the owning segment, which must
 * therefore outlive the part.
 */
#include "game/level/cChildSectionOfMapBGUnitUsing.h"

#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/cMapBGUnitUsing.h"

cChildSectionOfMapBGUnitUsing::cChildSectionOfMapBGUnitUsing(const cMapBGUnitUsing* _kFather,
                                                             engine::Transform* _kChild)
    : MyFather_(_kFather), MyTransform_(_kChild) {
    // The renderer list stays empty, which makes OnUpdate return at once.
    if (!_kChild) {
        engine::Log::Error("~!!");
        return;
    }
    for (engine::Renderer* r : _kChild->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        MyAllRenderer_.emplace_back(r);
    }
}

void cChildSectionOfMapBGUnitUsing::OnUpdate(const engine::Vec3& _vPlayerPos) {
    const engine::Transform* part = MyTransform_.Get();
    if (MyAllRenderer_.empty() || !part || !MyFather_ || !MyFather_->MySrc().kSrcInstance) {
        return;
    }
    const cMapBGUnit& unit = MyFather_->MySrc();
    const float dz = part->Position().z - _vPlayerPos.z;
    // Both ends count as visible: with a window of -10 to 50, a part 50 ahead is shown and one 51
    // ahead is hidden.
    const bool visible = unit.fZMinForShow <= dz && dz <= unit.fZMaxForShow;
    if (visible != bCurrentShowStatus_) {
        UT_Helper::SetRendererArrayOpenOrClose(&MyAllRenderer_, visible);
        bCurrentShowStatus_ = visible;
    }
}
