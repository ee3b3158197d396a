// One block of a map pattern (a ground slab, a wall, a platform) with its collider. A ground unit offers
// up to four reborn points around the middle of its collider, read from the collider when asked so they
// follow the unit; a unit may offer its "EnemyBornPoint" children as enemy born points, and a trigger
// unit asks its pattern for the follow-up pattern while the character crosses it. Its pattern ticks it.
#pragma once

#include "core/data/SmallRecords.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/scene/RendererCloseOpenDistanceFromTransformAssistant.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <functional>
#include <string>
#include <vector>

class MapPatternBase;

class MapPatternUnitBase : public EventIDDestroierAndRecorder {
public:
    static constexpr float kMarkerDelay = 1.0f;  // markers and the renderer switch come a second after set-up
    static constexpr const char* kBoundCenterName = "BoundCenter";

    virtual void OnUpdate();
    // Once per unit: offsets from the collider, the mesh switch, the markers and the renderer switch.
    virtual void OnInitSelf(MapPatternBase* _kHoster);
    virtual void OnInit2CreateBoundCenterObj();
    // A marker cube named `_strName` under the unit at the point `_kPoint` gives.
    virtual void CreateSingleRebornPointMarker(const std::function<engine::Vec3()>& _kPoint,
                                               const std::string& _strName);

    // The offered reborn points in the order forward, backward, left, right; none off the ground.
    std::vector<engine::Vec3> CouldUseRebornPoints() const;
    // The world positions of the direct children tagged "EnemyBornPoint", in child order.
    std::vector<engine::Vec3> MyEnemyBornPostion() const;
    engine::Vec3 RebornPointForward() const { return PointAt(kRebornPointForward); }
    engine::Vec3 RebornPointBackward() const { return PointAt(kRebornPointBackward); }
    engine::Vec3 RebornPointLeft() const { return PointAt(kRebornPointLeft); }
    engine::Vec3 RebornPointRight() const { return PointAt(kRebornPointRight); }
    float NeedCheckCreateAnotherGroupPostionBackward_Z() const { return RebornPointBackward().z; }
    float NeedCheckCreateAnotherGroupPostionForward_Z() const { return RebornPointForward().z; }
    bool IsGround() const;

    // Every unit gives itself a renderer switch by distance to the character.
    static inline bool sbAddOpenCliseRendererAssistant = true;

    engine::Ref<engine::Collider> MyCollider;
    bool Inited = false;
    engine::Ref<MapPatternBase> kMyHoster;
    bool bOpenMeshRenderer = true;                       // the unit's own mesh renderer is shown
    cVector4Int bCouldUseRebornPostion{1, 1, 1, 1};      // forward, backward, left, right: 1 = offered
    engine::Vec3 kRebornPointForward{0.0f, 0.0f, 0.0f};  // offsets from the middle of the collider
    engine::Vec3 kRebornPointBackward{0.0f, 0.0f, 0.0f};
    engine::Vec3 kRebornPointLeft{0.0f, 0.0f, 0.0f};
    engine::Vec3 kRebornPointRight{0.0f, 0.0f, 0.0f};
    bool NeedCheck2CreateAnotherGroup = false;  // crossing it brings the follow-up pattern
    bool bCreated = false;                      // it has brought it
    bool bCouldUseEnemyBornPostion = false;
    bool bShowBoundCenter = false;   // debug aid: a sphere at the middle of the collider
    bool bShowRebornPoints = false;  // debug aid: cubes at the offered reborn points
    engine::Ref<RendererCloseOpenDistanceFromTransformAssistant> kOpenCliseRendererAssistant;

    SB_COMPONENT(MapPatternUnitBase, bOpenMeshRenderer, bCouldUseRebornPostion, NeedCheck2CreateAnotherGroup,
                 bCouldUseEnemyBornPostion, bShowBoundCenter, bShowRebornPoints)

private:
    // The middle of the collider's bounds plus the offset; the unit's own position without a collider.
    engine::Vec3 PointAt(const engine::Vec3& _vOffset) const;
    void ComputeRebornOffsets();
    void CheckToCreateAnotherGroup();
    void AddRendererSwitch();
};
