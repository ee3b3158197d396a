// One live background segment: a copy of the segment template placed along +z under the background
// object, its parts (one per direct child) shown only near the character, removed once the character is
// 30 units past its far end.
#pragma once

#include "core/data/ChapterRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/level/cChildSectionOfMapBGUnitUsing.h"

#include <vector>

class cMapBGUnitUsing {
public:
    static constexpr float kRemoveBehindDistance = 30.0f;  // past the far end before it goes
    static constexpr float kDestroyDelayMin = 1.0f;        // its object goes a random while later
    static constexpr float kDestroyDelayMax = 2.33f;
    static constexpr float kSelfUpdatePause = 0.2f;  // real time between throttled updates

    // Uses `_kInstance` when given, else copies the template under `_kParent`; logs and stays empty
    // without a unit, template or copy.
    cMapBGUnitUsing(const cMapBGUnit* _kUnit, const engine::Vec3& _vPostion, engine::Transform* _kParent,
                    engine::GameObject* _kInstance);
    // Its parts point back at it.
    cMapBGUnitUsing(const cMapBGUnitUsing&) = delete;
    cMapBGUnitUsing& operator=(const cMapBGUnitUsing&) = delete;

    void OnUpdate(const engine::Vec3& _vPlayerPos, bool _bThrottle);
    // The z of its far end; 0 without its object or template.
    float MyFurestPosZ() const;
    bool IfNeedRemoveSelf(const engine::Vec3& _vPlayerPos) const;
    // Once: its object is destroyed a moment later and forgotten.
    void DelSelf();

    const cMapBGUnit& MySrc() const { return MySrc_; }
    engine::GameObject* UsingUnit() const { return UsingUnit_.Get(); }
    const engine::Vec3& MyBornPostion() const { return MyBornPostion_; }
    const std::vector<cChildSectionOfMapBGUnitUsing>& MyChildrenSection() const { return MyChildrenSection_; }
    float LastOnUpdate() const { return fLastOnUpdate_; }
    bool Destroying() const { return Destroying_; }

private:
    cMapBGUnit MySrc_;
    engine::Ref<engine::GameObject> UsingUnit_;
    engine::Vec3 MyBornPostion_{0.0f, 0.0f, 0.0f};
    std::vector<cChildSectionOfMapBGUnitUsing> MyChildrenSection_;
    float fLastOnUpdate_ = -1.0f;  // real time of its last update
    bool Destroying_ = false;
};
