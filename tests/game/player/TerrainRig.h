// Checker colliders for the terrain tests: trigger boxes on layer "Checker" (speed zones on "SChecker")
// with the tag the character's rays look for, placed by their centre and size, beside the character rig
// and its ground (a "CheckerGround" box whose top is y = 0).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/player/CharacterRig.h"

#include <string>

namespace terrain_rig {

constexpr int kSCheckerLayer = 19;

inline void NameLayers() {
    character_rig::NameLayers();
    engine::Engine::Current().Layers().SetName(kSCheckerLayer, "SChecker");
}

inline engine::GameObject* Checker(const std::string& tag, const engine::Vec3& centre,
                                   const engine::Vec3& size, int layer = character_rig::kCheckerLayer) {
    engine::GameObject* go = engine::GameObject::Create(tag);
    go->SetLayer(layer);
    go->SetTag(tag);
    go->transform()->SetPosition(centre);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

}  // namespace terrain_rig
