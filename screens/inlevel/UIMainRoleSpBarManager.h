// The HUD's energy row: one bar per block of the character's energy. It builds the row when the
// character enters the scene, refills the bar that is charging each frame, moves the charge along when a
// block is spent, shakes the charging bar at a refused slash, adds a bar when a skill raises the maximum,
// and shows the draining fever bar in place of the row during fever time.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

class RoleBodyShellMain;
class UIMainRoleSpBar;

class UIMainRoleSpBarManager : public EventIDDestroierAndRecorder {
public:
    SB_COMPONENT_EMPTY(UIMainRoleSpBarManager)
    std::string TypeName() const override { return "UIMainRoleSpBarManager"; }

    static constexpr const char* cStrFeverSwitch = "_FeverSwitch";
    static constexpr const char* cStrWaveScale = "WaveScale";

    // Rebuilds the row from the tuning maximum and the character's block size; every bar full at rest.
    void InitSpBar();

    const std::vector<engine::Ref<UIMainRoleSpBar>>& Bars() const { return mainRoleEnergyList; }
    UIMainRoleSpBar* ChargingBar() const { return curentEnergyBar.Get(); }
    int CurrentIndex() const { return currentIndex; }
    bool InFeverTime() const { return inFeverTime; }
    bool Shaking() const { return shaking; }
    engine::GameObject* Row() const { return MCSPList.Get(); }
    engine::GameObject* FeverBar() const { return FeverTime.Get(); }
    // The fever bar's material (that of the image on "FeverTime/FeverTime_Bg"); null when it is missing.
    engine::Material* FeverTimeMaterial() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnMainRoleEnergyChange(bool _bUsed, float _fSingleBlockUseSP, bool _inBulletTime);
    void OnMainPlayerEnterSceneLoaded();
    void OnMainEnterExitFeverTime(bool _bEnter);
    void OnMainRoleSPMaxUP();
    void SpendOneBlock(float _fSingleBlockUseSP);
    void ShakeChargingBar();
    void StopShake();
    // A clone of the template under the row, named after it with "_" and the number given.
    UIMainRoleSpBar* CloneSpItem(int _iSuffix);
    UIMainRoleSpBar* BarAt(int _iIndex) const;
    void AdvanceChargingBar();

    engine::Ref<engine::GameObject> MCSPList;
    engine::Ref<engine::GameObject> SpItem;
    engine::Ref<engine::GameObject> FeverTime;
    engine::Ref<engine::Image> FeverTimeImage;
    std::vector<engine::Ref<UIMainRoleSpBar>> mainRoleEnergyList;
    engine::Ref<UIMainRoleSpBar> curentEnergyBar;
    int currentIndex = 0;
    engine::Ref<RoleBodyShellMain> mainRole;
    bool inFeverTime = false;
    bool shaking = false;
    engine::Tween kShake;
};
