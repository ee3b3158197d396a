// The base of a role's effect player: it collects the role's body meshes when it is created, finds
// their materials by name (an object's own copy matches its shared material's name) and spawns
// one-off effects through the level's effect spawner.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class RoleEffectPlayerBase : public EventIDDestroierAndRecorder {
public:
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

    static constexpr const char* kEmptyEffectNameText = "PlayEffectOnPostion _kEffectName 为空~";

    SB_COMPONENT_EMPTY(RoleEffectPlayerBase)

    // The effect template spawned at the world position under the parent (the effect section without
    // one); null, with an error for an empty name.
    engine::GameObject* PlayEffectOnPostion(const std::string& _kEffectName, const engine::Vec3& _vWorldPos,
                                            engine::Transform* _kParent) const;
    // The first body material of that name, or none.
    std::shared_ptr<engine::Material> FindMyFirstMaterialInSkinMeshRendererByName(
        std::string_view _kName) const;
    // Every body material of that name, in renderer and slot order; none for an empty name or without
    // body meshes.
    std::optional<MaterialList> FindAllMyMaterialInSkinMeshRendererByName(std::string_view _kName) const;
    // A material's name matches once "(Instance)" and every blank are taken out of it.
    static bool MaterialNameMatches(std::string_view _kMaterialName, std::string_view _kName);

    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& MyAllSkinMeshRenderer() const {
        return MyAllSkinMeshRenderer_;
    }
    void SetMyAllSkinMeshRenderer(std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _kRenderers) {
        MyAllSkinMeshRenderer_ = std::move(_kRenderers);
    }

protected:
    // Collects every body mesh under the object, shown or not.
    void Awake() override;

private:
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> MyAllSkinMeshRenderer_;
};
