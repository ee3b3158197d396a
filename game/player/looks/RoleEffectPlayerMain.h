// The main character's looks: the hurt flash and fever glow written into its body material, the hurt
// effect where it was hit, effects hosted on its body, the slash roll's dust trail, and the two
// screen-wide looks of bullet time and fever time (a post-processing volume fading in with a sphere
// swelling around the character). The pieces are found once, when it is created; the character
// switches them on its own requests.
#pragma once

#include "core/foundation/util/PublicLibTuples.h"
#include "engine/render/Renderer.h"
#include "game/player/looks/RoleEffectPlayerBase.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class RoleEffectPlayerMain : public RoleEffectPlayerBase {
public:
    using ParticleList = std::vector<engine::Ref<engine::ParticleSystem>>;
    using HostedEntry = PublicLib::Pair<engine::Ref<engine::GameObject>, ParticleList>;

    // ---- Authored ---------------------------------------------------------------------------------
    std::string kOnHurtEffect2Play;                          // effect spawned when hurt; none if empty
    std::string kMyAttackMatName = "MAT_MC_S01_Attack";      // the body material of the switches
    std::string kMyHurtMaterialFloatName = "_AttackSwitch";  // the hurt flash's value
    float fOpenHurtValue = 1.0f;
    float fCloseHurtValue = 0.0f;
    std::string kMyFevertimeSwitchMaterialFloatName = "_FevertimeSwitch";  // the fever glow's value
    float fOpenFeverValue = 1.0f;
    float fCloseFeverValue = 0.0f;
    engine::Ref<engine::GameObject> kFeverTimeEffectRoot;  // "Volume_FeverTime" unless set
    engine::Ref<engine::GameObject> spaceBall2;            // "SpaceBall_FeverTime" under it unless set
    engine::Ref<engine::PostProcessVolume> volume2;        // the fever root's volume unless set

    SB_COMPONENT_DERIVED(RoleEffectPlayerMain, RoleEffectPlayerBase, kOnHurtEffect2Play, kMyAttackMatName,
                         kMyHurtMaterialFloatName, fOpenHurtValue, fCloseHurtValue,
                         kMyFevertimeSwitchMaterialFloatName, fOpenFeverValue, fCloseFeverValue,
                         kFeverTimeEffectRoot, spaceBall2, volume2)

    // ---- Found when created -----------------------------------------------------------------------
    std::map<std::string, HostedEntry> HostedParticles;     // effects hosted on the body, by child name
    engine::Ref<engine::GameObject> RootOfHostedParticles;  // "BodyFunctionalEffectHostRoot"
    engine::Ref<engine::GameObject> volume_BulletTime;      // "Volume_BulletTime"
    engine::Ref<engine::GameObject> spaceBall;              // "SpaceBall" under it
    engine::Ref<engine::GameObject> fX_BulletTime_Clock;    // "FX_BulletTime_Clock" under it
    engine::Ref<engine::PostProcessVolume> volume;          // its volume
    engine::Ref<engine::GameObject> SLASHROLLEffectTra;     // the scene's "FX_Duck_Smoke"
    std::optional<ParticleList> SLASHROLLEffect;            // its particle systems

    static constexpr const char* kHostRootName = "BodyFunctionalEffectHostRoot";
    static constexpr const char* kBulletTimeVolumeName = "Volume_BulletTime";
    static constexpr const char* kSpaceBallName = "SpaceBall";
    static constexpr const char* kClockName = "FX_BulletTime_Clock";
    static constexpr const char* kSlashRollTrailName = "FX_Duck_Smoke";
    static constexpr const char* kFeverVolumeName = "Volume_FeverTime";
    static constexpr const char* kFeverSpaceBallName = "SpaceBall_FeverTime";
    static constexpr float kSpaceBallOpenScale = 60.0f;
    static constexpr float kSpaceBallDuration = 0.5f;   // seconds the ball swells or shrinks
    static constexpr float kVolumeFadeDuration = 1.0f;  // seconds the look fades in or out

    // ---- Switches ---------------------------------------------------------------------------------
    void PlayOnHurtEffect(const engine::Vec3& _vWorldPos, bool _bHangOnMyBody) const;
    // The body materials named kMyAttackMatName, found on first use and kept; none for an empty name.
    const std::optional<MaterialList>& MyAttackMaterial();
    void SetAttackMaterialParemeterFValue(const std::string& _kParameter, float _fValue);
    void OpenHurtEffect() { SetAttackMaterialParemeterFValue(kMyHurtMaterialFloatName, fOpenHurtValue); }
    void CloseHurtEffect() { SetAttackMaterialParemeterFValue(kMyHurtMaterialFloatName, fCloseHurtValue); }
    void OpenFeverTimeEffect() {
        SetAttackMaterialParemeterFValue(kMyFevertimeSwitchMaterialFloatName, fOpenFeverValue);
    }
    void CloseFeverTimeEffect() {
        SetAttackMaterialParemeterFValue(kMyFevertimeSwitchMaterialFloatName, fCloseFeverValue);
    }
    void OpenBulletTimeEffect(bool _bOpen);
    void OpenEfeverTimeEffect(bool _bOpen);
    void OpenSLASHROLLEffect(bool _bOpen);
    // One hosted effect by its child's name, or every one for an empty key.
    void OpenCloseHostedEffect(const std::string& _kKey, bool _bOpen);
    static void SetHostedEffectOpenClose(const HostedEntry* _kEntry, bool _bOpen);

protected:
    void Awake() override;

private:
    void InitHostedEffects();
    void InitBulletTimeLook();
    void InitSlashRollTrail();
    void InitFeverLook();
    // The ball's scale tween and the volume's weight tween of one look.
    void TweenLook(engine::GameObject* _kBall, engine::PostProcessVolume* _kVolume, bool _bOpen,
                   engine::GameObject* _kHideWhenShrunk);

    std::optional<MaterialList> kMyAttackMaterial;  // found on first use, looked for again while none
};
