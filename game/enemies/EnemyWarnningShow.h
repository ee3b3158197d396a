// The warning of one enemy attack: a group of particle systems (a marking on the ground, say) under one
// root, shown for a while of game time before the attack and hidden when it runs out or the enemy
// hides, changes controller or dies.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

class cSingleEnemyWarnningShow {
public:
    std::string kTips;  // a note for the authors only
    std::int32_t iAttackID = 0;
    engine::Ref<engine::Transform> kMyWarnningEffectRoot;  // root of the warning's particle systems
    float fShowLength = 1.0f;                              // game seconds a warning stays on
    float fExistTimeLenWhenShowStart = -1.0f;              // remaining time; on while above 0
    float LatestOpenTime = -1.0f;                          // real times of the last show and hide
    float LatestCloseTime = -1.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> kMyParticleSystem;  // everything below the root
    std::vector<engine::Ref<engine::Renderer>> kMyParticleSystemRenderer;

    SB_RECORD(cSingleEnemyWarnningShow, kTips, iAttackID, kMyWarnningEffectRoot, fShowLength)

    // Collects the systems and renderers below the root, stops them and, when there are systems, lets
    // them follow the game speed; the warning starts off.
    void InitWarnningShow();
    // On: plays for `fShowLength` with the renderers on. Off: stops emitting; what was emitted lives out
    // its life, since the renderers stay as they are.
    void ShowMeUp(bool _bShow);
    // Counts the remaining time down in game time and switches the warning off once it has run out.
    void OnUpdate(float _fDlt);
    void PlayAllMyParticleSystem(bool _bOpen);
    void OpenCloseAllParticleSystemRenderer(bool _bOpen);
    bool CurrentActivate() const { return fExistTimeLenWhenShowStart > 0.0f; }

private:
    void SwitchOff();
};
