/*
 * A hit event arms the flag and refills the strength; each update then eases the strength down and
 * writes it to the material until the flag drops.
 */
#include "game/player/ShieldGetHit.h"

#include "core/events/EventDefineCombat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void ShieldGetHit::Awake() {
    AddRegeistID<EventDefine::E_BulletHitObstacles>(
        [this](EventDefine::E_BulletHitObstacles e) { OnBulletHitObstacle(e.kTargetHit.gameObject()); });
}

void ShieldGetHit::Start() {
    ShiedRenderer_ = GetComponent<engine::Renderer>();
}

void ShieldGetHit::OnBulletHitObstacle(const engine::GameObject* _kHit) {
    if (_kHit && _kHit->Name() == kShieldMeshName) {
        key = true;
        R = 1.0f;
    }
}

void ShieldGetHit::Update() {
    if (!key) {
        return;
    }
    R = engine::math::Lerp(R, 0.0f, engine::Time::DeltaTime() * kFadeSpeed);
    // The lerp only approaches zero, so this threshold is what ends the fade: 1.0 with a step of
    // 0.2 gives 0.8, then 0.64, and so on.
    if (R < kGlowOffBelow) {
        key = false;
    }
    if (engine::Renderer* renderer = ShiedRenderer()) {
        renderer->GetMaterial().SetFloat(kHitPowerName, R);
    }
}
