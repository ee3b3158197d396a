// The body of a moving role: owns the role's position and moves it on every physics step by the sum of
// its per-axis speed controllers, its position-delta curves and its speed plugins, stops it half a unit
// short of an "Obstacles" collider sideways, and records the speeds that resulted. It gathers the role's
// companion components when it is created and offers seven anchor nodes and the role's screen position.
#pragma once

#include "core/foundation/motion/PostionDltControlerManager.h"
#include "core/foundation/pools/BaseObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <optional>
#include <vector>

class AnimatorHelper;
class RolePhyHelper;
class RoleSpeedControlerBase;
class SpeedPluginsChargerManager;
namespace engine {
class Collider;
class Transform;
}  // namespace engine

class RoleBodyShellBase : public BaseObject {
public:
    // ---- Switches and the last step --------------------------------------------------------------
    bool UseFixedUpdata2ControlPostionChange = true;  // master switch of the physics-step movement
    bool UsePostionChargerSwitch = true;              // the position-delta curves take part
    bool UseSpeedControlerSwitch = true;              // the per-axis speed controllers take part
    float LastYSpeed = 0.0f;                          // units per second over the last step, after the clamp
    float LastXSpeed = 0.0f;
    float LastZSpeed = 0.0f;
    engine::Vec3 LastFramePos{0.0f};                   // position at the start of the last step
    PostionDltControlerManager PostionChargerManager;  // the role's own position curves

    // ---- Anchors on the body (absent when the scene lacks the path) ---------------------------------
    engine::Ref<engine::Transform> kUpTrans;
    engine::Ref<engine::Transform> kBottomTrans;
    engine::Ref<engine::Transform> kLeftTrans;
    engine::Ref<engine::Transform> kRightTrans;
    engine::Ref<engine::Transform> kFrontTrans;
    engine::Ref<engine::Transform> kBackTrans;
    engine::Ref<engine::Transform> kMiddleTrans;

    static constexpr float kMinCheckLength = 1.5f;  // the sideways ray's shortest reach

    // ---- Derived values -------------------------------------------------------------------------
    engine::Vec3 CurrentPos() const;
    float LastXSpeedABS() const;
    float LastYSpeedABS() const;
    float LastZSpeedABS() const;
    // How far short of a sideways obstacle the body stops.
    static constexpr float SafeDistance() { return 0.5f; }
    // max(2 × |LastXSpeed| × fixed step, 1.5): the sideways ray reaches past this step's move.
    float SafeDistanceForCheck() const;

    // ---- Companions -------------------------------------------------------------------------------
    AnimatorHelper* MyAnimatorHelperBase() const;
    RolePhyHelper* MyPhyHelperBase() const;
    engine::Collider* MyCollider() const;
    // The contact radius a body collider gives: half of a box's width plus depth, a capsule's or a
    // sphere's radius; none for another kind of collider.
    static std::optional<float> ContactRadiusOf(const engine::Collider& _kCollider);
    SpeedPluginsChargerManager* MySpeedPluginsChargerManager() const;
    // Every per-axis controller of the object, in component order (absent entries read null).
    const std::vector<engine::Ref<RoleSpeedControlerBase>>& MySpeedControler() const {
        return MySpeedControler_;
    }
    const std::vector<engine::Ref<RoleSpeedControlerBase>>& kAllSpeedControlerBase() const {
        return kAllSpeedControlerBase_;
    }
    // Each axis controller enters itself here when it starts; null until then.
    RoleSpeedControlerBase* SpeedControlerX() const;
    RoleSpeedControlerBase* SpeedControlerY() const;
    RoleSpeedControlerBase* SpeedControlerZ() const;
    void SetSpeedControlerX(RoleSpeedControlerBase* _kControler);
    void SetSpeedControlerY(RoleSpeedControlerBase* _kControler);
    void SetSpeedControlerZ(RoleSpeedControlerBase* _kControler);

    // ---- Movement ---------------------------------------------------------------------------------
    // Sum of this step's deltas of the stepped controllers.
    engine::Vec3 OnFixedUpdateMyAllSpeedControlers();
    // The new position after the sideways obstacle clamp; Y and Z pass unclamped.
    engine::Vec3 FixMyCurrentPos(const engine::Vec3& _vSrc, const engine::Vec3& _vDlt) const;
    // The point the safe distance short of the first "Obstacles" hit along the ray, or the start.
    static engine::Vec3 CaculateSafePos(bool& _bChanged, const engine::Vec3& _vStart,
                                        const engine::Vec3& _vDir, float _fSafeDistance, float _fCheckLength);
    // The role's position through the scene's main camera, in screen pixels (x, y; z is the depth).
    engine::Vec3 GetMyScreenPos() const;

    virtual engine::Vec3 PostionChangeDltOtherWay() const { return engine::math::kZero; }
    virtual engine::Vec3 DirMyFoward() const { return {0.0f, 0.0f, 1.0f}; }
    virtual engine::Vec3 DirMyLeft() const { return {-1.0f, 0.0f, 0.0f}; }
    virtual engine::Vec3 DirMyRight() const { return {1.0f, 0.0f, 0.0f}; }
    virtual engine::Vec3 MyWorldCenterPos() const { return CurrentPos(); }

    void IntiAllRoleAssPos();
    void InitAllSpeedControler();

    SB_COMPONENT_DERIVED(RoleBodyShellBase, BaseObject, UseFixedUpdata2ControlPostionChange,
                         UsePostionChargerSwitch, UseSpeedControlerSwitch)

protected:
    void Awake() override;
    // The movement step; a derived body runs its own checks first.
    void FixedUpdate() override;

private:
    engine::Ref<AnimatorHelper> MyAnimatorHelperBase_;
    engine::Ref<RolePhyHelper> MyPhyHelperBase_;
    engine::Ref<engine::Collider> MyCollider_;
    engine::Ref<SpeedPluginsChargerManager> MySpeedPluginsChargerManager_;
    std::vector<engine::Ref<RoleSpeedControlerBase>> MySpeedControler_;
    std::vector<engine::Ref<RoleSpeedControlerBase>> kAllSpeedControlerBase_;
    engine::Ref<RoleSpeedControlerBase> SpeedControlerX_;
    engine::Ref<RoleSpeedControlerBase> SpeedControlerY_;
    engine::Ref<RoleSpeedControlerBase> SpeedControlerZ_;
};
