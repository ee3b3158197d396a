// The level's background beyond the playable map: an endless strip of copies of one segment laid end to
// end along +z. After the frame's updates, at most ten times a second, it adds a segment ahead of the
// character when the strip's far end comes near, removes those the character has left behind, and shows
// each segment's parts only within a z window around the character.
#pragma once

#include "core/data/ChapterRecords.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "game/level/cMapBGUnitUsing.h"

#include <cstdint>
#include <memory>
#include <vector>

class MapBackGroundCharger : public EventIDDestroierAndRecorder {
public:
    static constexpr float kPassPause = 0.1f;  // real time between passes

    void HandleCreateNextMapBG(const engine::Vec3& _vPlayerPos);
    void HandleRemoveNoNeedAnymore(const engine::Vec3& _vPlayerPos);
    void HandleUpdateCurrentShowChild(const engine::Vec3& _vPlayerPos);

    const std::vector<std::unique_ptr<cMapBGUnitUsing>>& UsingBG() const { return kUsingBG; }

    cMapBGUnit kSrcInstance;  // the segment template and its distances
    std::int32_t iCreateCounter = 0;
    std::vector<std::unique_ptr<cMapBGUnitUsing>> kUsingBG;           // live segments, oldest first
    std::vector<std::unique_ptr<cMapBGUnitUsing>> kUsingBGTempCache;  // the removal pass's second buffer
    float fLastTimeLateUpdate = -1.0f;                                // real time of the last pass
    bool bIfDebug = false;                                            // log each creation

    SB_COMPONENT(MapBackGroundCharger, kSrcInstance, bIfDebug)

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void CreateAt(const engine::Vec3& _vPostion);

    bool bLengthRefused_ = false;  // a segment length that is not positive was logged
};
