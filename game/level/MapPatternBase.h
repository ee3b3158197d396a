// A piece of a level's ground, as the scene manager sees it: set up, stepped every frame, and asked
// for the points where the character may be put back and where enemies may appear.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"

#include <vector>

class MapPatternBase : public EventIDDestroierAndRecorder {
public:
    virtual void OnUpdate() {}
    // With bForce it sets itself up again and counts as in play.
    virtual void InitThisPartenBase(bool bForce);
    virtual std::vector<engine::Vec3> GetMyAllMainRebornPoints();
    // The shared result list, refilled at each call.
    virtual const std::vector<engine::Vec3>& GetAllEnemyBornPoints();

    bool ValidFlag = true;  // in play: it ticks and offers its points
    bool Inited = false;
    std::vector<engine::Vec3> kListTempCache;

    SB_COMPONENT_EMPTY(MapPatternBase)
};
