// The checkpoint marker of a game scene: after each wave has been spawned the wave spawner arms it on
// the +Z axis relative to the live enemies and obstacles, shifted by the wave's offset from the level
// table; when the main character's logic position reaches its z it announces the arrival once
// (E_MainRoleArriveLevelFinishEvent) and hides. The marker is the component's own object: active means
// armed.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"

class RoleBodyShellMain;

class LevelFightFinishCheckManager : public EventIDDestroierAndRecorder {
public:
    static inline LevelFightFinishCheckManager* KInstance = nullptr;  // cleared when it goes

    // Authored: true places the marker relative to the nearest live enemy or obstacle (smallest z),
    // false relative to the farthest (largest z).
    bool checkPiontBeUsedFowardOrAfter = true;

    SB_COMPONENT(LevelFightFinishCheckManager, checkPiontBeUsedFowardOrAfter)

    ~LevelFightFinishCheckManager() override;

    // Arms the marker for the wave just spawned at (0, 0, z of the chosen live actor + offset).
    void SetCheckPiontPos(float _fOffset);
    // Shows or hides the marker; the object's state changes only when it differs.
    void SetCheckPiontState(bool _bActive);
    bool Armed() const;
    // The nearest live enemy or obstacle along z (the enemy on a tie); the zero point for none.
    engine::Vec3 CountFristGrentePos() const;
    // The farthest live enemy or obstacle whose z is above 0 (the enemy on a tie); else the zero point.
    engine::Vec3 CountFinalGrentePos() const;
    static RoleBodyShellMain* Player();
    void PlayerArriveCheckPoint();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HideAtHome();
};
