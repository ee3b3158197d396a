// Switches for performance tests of a level scene: turn off the skinned renderers or outlines of
// enemies and scene objects, or swap their material. Set in the scene; nothing in the game reads them.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

class PerformanceTestMgr : public engine::Behaviour {
public:
    // The one made last; cleared when it goes.
    static inline PerformanceTestMgr* KInstance = nullptr;

    bool EnemyAllSkinnedMeshRendererClose = false;
    bool EnemyAllOutlinableClose = false;
    bool EnemyAllMaterialChange = false;
    bool SceneStuffAllSkinnedMeshRendererClose = false;
    bool SceneStuffAllOutlinableClose = false;
    bool SceneStuffAllMaterialChange = false;
    // The swap-in material of the two material switches; set from code, as a material has no content
    // form.
    std::shared_ptr<engine::Material> material;

    SB_COMPONENT(PerformanceTestMgr, EnemyAllSkinnedMeshRendererClose, EnemyAllOutlinableClose,
                 EnemyAllMaterialChange, SceneStuffAllSkinnedMeshRendererClose, SceneStuffAllOutlinableClose,
                 SceneStuffAllMaterialChange)

    ~PerformanceTestMgr() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
