/*
 * Finds the character's effect objects in Awake and keeps them as references that the Open methods
 * test before use. A failed lookup leaves its reference empty, and the switches work around the
 * gap or return. Bullet time and fever time share TweenLook: their root is activated before the
 * tweens on opening and hidden after the shrink on closing. The hurt flash and fever glow take
 * another path, writing float parameters into one cached material list.
 */
#include "game/player/looks/RoleEffectPlayerMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/EffectsManager.h"

namespace {
constexpr const char* kNoHostRootText = "BodyFunctionalEffectHostRoot 空";
constexpr const char* kHostNameTakenText = "名字重复：";
constexpr const char* kHostWithoutParticlesText = "InitHostedEffect 0:";
constexpr const char* kNoBulletTimeRootText = "未找到子弹时间特效主节点";
constexpr const char* kNoBulletTimeVolumeText = "未找到子弹时间特效主节点脚本";
constexpr const char* kNoBulletTimeClockText = "未找到子弹时间空间球特效";
constexpr const char* kNoTrailNodeText = "未找到滑铲特效节点";
constexpr const char* kNoTrailText = "未找到滑铲特效";
constexpr const char* kNoFeverRootText = "没有找到主角身上的FEVER TIME特效节点~";
constexpr const char* kNoAttackMaterialText = "没有找到受伤效果的MATERIAL~!";
constexpr const char* kEmptyAttackMaterialText = "没有找到受伤效果的MATERIAL~11!";

engine::GameObject* ChildObject(const engine::Transform* _kParent, const char* _kName) {
    const engine::Transform* child = _kParent ? _kParent->Find(_kName) : nullptr;
    return child ? child->gameObject() : nullptr;
}

// The object must not be null, since it is dereferenced at once. Systems are held as Refs, so
// later users can test each one before calling it.
RoleEffectPlayerMain::ParticleList ParticlesUnder(const engine::GameObject* _kObject) {
    RoleEffectPlayerMain::ParticleList out;
    for (engine::ParticleSystem* p : _kObject->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        out.emplace_back(p);
    }
    return out;
}
}  // namespace

// ---- Creation ------------------------------------------------------------------------------------------

void RoleEffectPlayerMain::Awake() {
    RoleEffectPlayerBase::Awake();
    // Each step returns on its own missing piece without affecting the others, so a character
    // lacking one node still gets the rest of its looks.
    InitHostedEffects();
    InitBulletTimeLook();
    InitSlashRollTrail();
    InitFeverLook();
}

// Registers the direct children of the host root under their names, the keys of
// OpenCloseHostedEffect. A repeated name ends the scan: children before it stay registered, while
// it and those after it are neither registered nor hidden here.
void RoleEffectPlayerMain::InitHostedEffects() {
    engine::GameObject* root = ChildObject(transform(), kHostRootName);
    if (!root) {
        engine::Log::Error(kNoHostRootText);
        return;
    }
    RootOfHostedParticles = root;
    // Effects are shown and hidden through the child's own active flag, which shows nothing under
    // an inactive parent, so the root has to stay on.
    root->SetActive(true);
    HostedParticles.clear();
    for (engine::Transform* child : root->transform()->Children()) {
        engine::GameObject* g = child->gameObject();
        if (HostedParticles.count(g->Name())) {
            engine::Log::Error(kHostNameTakenText + g->Name());
            return;
        }
        ParticleList particles = ParticlesUnder(g);
        if (particles.empty()) {
            engine::Log::Warning(kHostWithoutParticlesText + g->Name());
        }
        g->SetActive(false);
        HostedParticles.emplace(g->Name(),
                                HostedEntry(engine::Ref<engine::GameObject>(g), std::move(particles)));
    }
}

// OpenBulletTimeEffect needs the root, the volume, the ball and the clock together, so missing any
// of them leaves that switch without effect.
void RoleEffectPlayerMain::InitBulletTimeLook() {
    engine::GameObject* root = ChildObject(transform(), kBulletTimeVolumeName);
    if (!root) {
        engine::Log::Error(kNoBulletTimeRootText);
        return;
    }
    volume_BulletTime = root;
    volume = root->GetComponent<engine::PostProcessVolume>();
    if (!volume) {
        engine::Log::Error(kNoBulletTimeVolumeText);
        return;
    }
    spaceBall = ChildObject(root->transform(), kSpaceBallName);
    fX_BulletTime_Clock = ChildObject(root->transform(), kClockName);
    if (!fX_BulletTime_Clock) {
        engine::Log::Error(kNoBulletTimeClockText);
    }
}

void RoleEffectPlayerMain::InitSlashRollTrail() {
    engine::GameObject* trail = engine::GameObject::Find(kSlashRollTrailName);
    if (!trail) {
        engine::Log::Error(kNoTrailNodeText);
        return;
    }
    // SLASHROLLEffectTra is set even if the trail turns out to have no particles. SLASHROLLEffect
    // is filled from a non-empty list, so an empty optional tells OpenSLASHROLLEffect there is
    // nothing to play.
    SLASHROLLEffectTra = trail;
    ParticleList particles = ParticlesUnder(trail);
    // A trail without particle systems is as good as none.
    if (particles.empty()) {
        engine::Log::Error(kNoTrailText);
        return;
    }
    SLASHROLLEffect = std::move(particles);
    for (const engine::Ref<engine::ParticleSystem>& p : *SLASHROLLEffect) {
        if (engine::ParticleSystem* system = p.Get()) {
            system->Stop(false);
        }
    }
}

void RoleEffectPlayerMain::InitFeverLook() {
    if (!kFeverTimeEffectRoot) {
        kFeverTimeEffectRoot = ChildObject(transform(), kFeverVolumeName);
    }
    engine::GameObject* root = kFeverTimeEffectRoot.Get();
    if (!root) {
        engine::Log::Error(kNoFeverRootText);
        return;
    }
    // Starting hidden also matters to OpenEfeverTimeEffect, which compares this flag with the
    // request: a root left active would make the first opening look already done.
    root->SetActive(false);
    if (!spaceBall2) {
        spaceBall2 = ChildObject(root->transform(), kFeverSpaceBallName);
    }
    if (!volume2) {
        volume2 = root->GetComponent<engine::PostProcessVolume>();
    }
}

// ---- Body materials and the hurt effect ----------------------------------------------------------------

void RoleEffectPlayerMain::PlayOnHurtEffect(const engine::Vec3& _vWorldPos, bool _bHangOnMyBody) const {
    if (!kOnHurtEffect2Play.empty()) {
        PlayEffectOnPostion(kOnHurtEffect2Play, _vWorldPos, _bHangOnMyBody ? transform() : nullptr);
    }
}

// The search repeats on each call while the optional is empty. Once it holds a value, even an
// empty list, that result is kept, so changing kMyAttackMatName afterwards has no effect.
const std::optional<RoleEffectPlayerBase::MaterialList>& RoleEffectPlayerMain::MyAttackMaterial() {
    if (!kMyAttackMaterial && !kMyAttackMatName.empty()) {
        kMyAttackMaterial = FindAllMyMaterialInSkinMeshRendererByName(kMyAttackMatName);
    }
    return kMyAttackMaterial;
}

void RoleEffectPlayerMain::SetAttackMaterialParemeterFValue(const std::string& _kParameter, float _fValue) {
    if (_kParameter.empty()) {
        return;
    }
    const std::optional<MaterialList>& materials = MyAttackMaterial();
    if (!materials) {
        engine::Log::Error(kNoAttackMaterialText);
        return;
    }
    if (materials->empty()) {
        engine::Log::Error(kEmptyAttackMaterialText);
        return;
    }
    for (const std::shared_ptr<engine::Material>& m : *materials) {
        m->SetFloat(_kParameter, _fValue);
    }
}

// ---- The two screen-wide looks -------------------------------------------------------------------------

void RoleEffectPlayerMain::TweenLook(engine::GameObject* _kBall, engine::PostProcessVolume* _kVolume,
                                     bool _bOpen, engine::GameObject* _kHideWhenShrunk) {
    // The lambdas hold a Ref because they run after this call returns: if the volume is gone by
    // then, the getter gives 0 and the setter does nothing. On closing with a ball, the fade takes
    // 1 second but the shrink 0.5, so the object to hide goes inactive halfway through the fade.
    if (_kVolume) {
        engine::Ref<engine::PostProcessVolume> v(_kVolume);
        engine::Tweens::To(
            this, [v] { return v ? v->Weight() : 0.0f; },
            [v](float w) {
                if (engine::PostProcessVolume* live = v.Get()) {
                    live->SetWeight(w);
                }
            },
            _bOpen ? 1.0f : 0.0f, kVolumeFadeDuration);
    }
    engine::Ref<engine::GameObject> hide(_kHideWhenShrunk);
    if (!_kBall) {
        // Nothing to shrink first: the look goes at once.
        if (!_bOpen && hide) {
            hide->SetActive(false);
        }
        return;
    }
    engine::Tween scale =
        engine::DOScale(_kBall->transform(), _bOpen ? kSpaceBallOpenScale : 0.0f, kSpaceBallDuration)
            .SetEase(_bOpen ? engine::Ease::OutQuart : engine::Ease::OutExpo);
    // The object to hide is passed in both directions but acted on only when closing. It waits for
    // completion so that the ball stays visible until it reaches scale 0.
    if (!_bOpen) {
        scale.OnComplete([hide] {
            if (engine::GameObject* g = hide.Get()) {
                g->SetActive(false);
            }
        });
    }
}

void RoleEffectPlayerMain::OpenBulletTimeEffect(bool _bOpen) {
    engine::GameObject* root = volume_BulletTime.Get();
    if (!root || !volume || !spaceBall || !fX_BulletTime_Clock) {
        return;
    }
    // The root comes on before the tweens so that its volume and ball are live while they run.
    // Closing leaves it on here, since TweenLook hides it after the shrink.
    if (_bOpen) {
        root->SetActive(true);
    }
    TweenLook(spaceBall.Get(), volume.Get(), _bOpen, root);
}

void RoleEffectPlayerMain::OpenEfeverTimeEffect(bool _bOpen) {
    engine::GameObject* root = kFeverTimeEffectRoot.Get();
    // The root's own active flag stands for the state, so opening a look already on or closing one
    // already hidden starts no tweens. Ball and volume are optional here, unlike in bullet time:
    // without a ball, closing hides the root at once.
    if (!root || root->ActiveSelf() == _bOpen) {
        return;
    }
    // Leaving fever time leaves the bullet-time clock alone: it belongs to the other look, which would
    // otherwise show without it in every later bullet time.
    if (_bOpen) {
        root->SetActive(true);
    }
    TweenLook(spaceBall2.Get(), volume2.Get(), _bOpen, root);
}

// ---- The slash-roll trail and hosted effects ------------------------------------------------------------

void RoleEffectPlayerMain::OpenSLASHROLLEffect(bool _bOpen) {
    if (!SLASHROLLEffect) {
        return;
    }
    for (const engine::Ref<engine::ParticleSystem>& p : *SLASHROLLEffect) {
        engine::ParticleSystem* system = p.Get();
        if (!system) {
            continue;
        }
        if (_bOpen) {
            system->Play(false);
        } else if (system->IsPlaying()) {
            system->Stop(false);
        }
    }
}

void RoleEffectPlayerMain::OpenCloseHostedEffect(const std::string& _kKey, bool _bOpen) {
    if (_kKey.empty()) {
        for (const auto& [name, entry] : HostedParticles) {
            SetHostedEffectOpenClose(&entry, _bOpen);
        }
        return;
    }
    // An unknown key becomes a null entry, which SetHostedEffectOpenClose ignores without logging.
    const auto it = HostedParticles.find(_kKey);
    SetHostedEffectOpenClose(it == HostedParticles.end() ? nullptr : &it->second, _bOpen);
}

void RoleEffectPlayerMain::SetHostedEffectOpenClose(const HostedEntry* _kEntry, bool _bOpen) {
    engine::GameObject* g = _kEntry ? _kEntry->first.Get() : nullptr;
    if (!g) {
        return;
    }
    // Activation precedes playing and deactivation follows stopping, because particle systems do
    // not run on an inactive object. The particle call is made even if the object is already in
    // the requested state.
    if (_bOpen && !g->ActiveSelf()) {
        g->SetActive(true);
    }
    EffectsManager::PlayStopAllParticlesSystem(_kEntry->second, _bOpen);
    if (!_bOpen && g->ActiveSelf()) {
        g->SetActive(false);
    }
}
