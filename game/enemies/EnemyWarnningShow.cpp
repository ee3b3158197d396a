/*
 * Keeps one warning's particle systems playing for a stretch of game time. InitWarnningShow fills
 * the two lists that the later calls work on, so it has to run before a show can play anything.
 * ShowMeUp(true) loads the remaining time and OnUpdate runs it down; the timeout and
 * ShowMeUp(false) both end in SwitchOff, which marks the warning off and stops the systems.
 */
#include "game/enemies/EnemyWarnningShow.h"

#include "core/app/ClientApp.h"
#include "core/app/EffectUnitSpeedAnnouncer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void cSingleEnemyWarnningShow::InitWarnningShow() {
    if (engine::Transform* root = kMyWarnningEffectRoot.Get()) {
        engine::GameObject* go = root->gameObject();
        kMyParticleSystem.clear();
        for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            p->Stop();
            kMyParticleSystem.emplace_back(p);
        }
        kMyParticleSystemRenderer.clear();
        for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) {
            kMyParticleSystemRenderer.emplace_back(r);
        }
        // A clone of a live enemy already carries its follower.
        if (!kMyParticleSystem.empty() && !go->GetComponent<EffectUnitSpeedAnnouncer>()) {
            go->AddComponent<EffectUnitSpeedAnnouncer>();
        }
    }
    SwitchOff();
}

void cSingleEnemyWarnningShow::ShowMeUp(bool _bShow) {
    if (!_bShow) {
        SwitchOff();
        return;
    }
    LatestOpenTime = engine::Time::RealtimeSinceStartup();
    // Showing a warning that is already on restarts the full length; it does not add to what is
    // left.
    fExistTimeLenWhenShowStart = fShowLength;
    PlayAllMyParticleSystem(true);
}

void cSingleEnemyWarnningShow::OnUpdate(float _fDlt) {
    if (fExistTimeLenWhenShowStart > 0.0f) {
        // At game speed 0.5 a step of 0.1 takes off 0.05, so a length of 1 lasts about 20 steps.
        fExistTimeLenWhenShowStart -= ClientApp::CurrentTimeScall() * _fDlt;
        if (fExistTimeLenWhenShowStart >= 0.0f) {
            return;
        }
    }
    SwitchOff();
}

void cSingleEnemyWarnningShow::SwitchOff() {
    LatestCloseTime = engine::Time::RealtimeSinceStartup();
    // Any value not above 0 reads as off in CurrentActivate.
    fExistTimeLenWhenShowStart = -1.0f;
    PlayAllMyParticleSystem(false);
}

void cSingleEnemyWarnningShow::PlayAllMyParticleSystem(bool _bOpen) {
    if (kMyParticleSystem.empty()) {
        return;
    }
    // Renderers come on before the systems play, since a disabled one would keep the particles
    // unseen.
    if (_bOpen) {
        OpenCloseAllParticleSystemRenderer(true);
    }
    for (const engine::Ref<engine::ParticleSystem>& ref : kMyParticleSystem) {
        engine::ParticleSystem* p = ref.Get();
        if (!p) {
            continue;
        }
        if (_bOpen) {
            // OnUpdate also reaches this while the warning is off, so systems already stopped are
            // left alone.
            p->Play();
        } else if (p->IsPlaying()) {
            p->Stop();
        }
    }
}

void cSingleEnemyWarnningShow::OpenCloseAllParticleSystemRenderer(bool _bOpen) {
    for (const engine::Ref<engine::Renderer>& ref : kMyParticleSystemRenderer) {
        engine::Renderer* r = ref.Get();
        if (r && r->Enabled() != _bOpen) {
            r->SetEnabled(_bOpen);
        }
    }
}
