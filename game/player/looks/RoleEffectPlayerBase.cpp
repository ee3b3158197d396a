/*
 * Collects the renderers under the object on waking and later searches their materials by
 * cleaned-up name. Both lookups share one search, the single-material one taking its first result.
 * Effects are handed on to the spawner and do not use the collected renderers.
 */
#include "game/player/looks/RoleEffectPlayerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/EffectsManager.h"

namespace {
constexpr std::string_view kInstanceMark = "(Instance)";
}  // namespace

void RoleEffectPlayerBase::Awake() {
    MyAllSkinMeshRenderer_.clear();
    for (engine::SkinnedMeshRenderer* r :
         gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        MyAllSkinMeshRenderer_.emplace_back(r);
    }
}

engine::GameObject* RoleEffectPlayerBase::PlayEffectOnPostion(const std::string& _kEffectName,
                                                              const engine::Vec3& _vWorldPos,
                                                              engine::Transform* _kParent) const {
    if (_kEffectName.empty()) {
        engine::Log::Error(kEmptyEffectNameText);
        return nullptr;
    }
    return EffectsManager::CreateEffect(_kEffectName, _vWorldPos, _kParent);
}

bool RoleEffectPlayerBase::MaterialNameMatches(std::string_view _kMaterialName, std::string_view _kName) {
    std::string bare(_kMaterialName);
    // Each search restarts from the front until no mark is left, so "Body (Instance) (Instance)"
    // is reduced to "Body" plus blanks.
    for (std::size_t at = bare.find(kInstanceMark); at != std::string::npos; at = bare.find(kInstanceMark)) {
        bare.erase(at, kInstanceMark.size());
    }
    // Only the material's name loses its blanks, so the name asked for must be written without
    // them: "BodySkin" matches a material called "Body Skin".
    std::erase(bare, ' ');
    return bare == _kName;
}

std::optional<RoleEffectPlayerBase::MaterialList>
RoleEffectPlayerBase::FindAllMyMaterialInSkinMeshRendererByName(std::string_view _kName) const {
    if (_kName.empty() || MyAllSkinMeshRenderer_.empty()) {
        return std::nullopt;
    }
    MaterialList found;
    for (const engine::Ref<engine::SkinnedMeshRenderer>& ref : MyAllSkinMeshRenderer_) {
        engine::SkinnedMeshRenderer* r = ref.Get();
        // A renderer destroyed since it was collected reads as null and is passed over.
        if (!r) {
            continue;
        }
        for (const std::shared_ptr<engine::Material>& m : r->Materials()) {
            if (m && MaterialNameMatches(m->Name(), _kName)) {
                found.push_back(m);
            }
        }
    }
    // The list may be empty here, meaning there were renderers to search but no material matched.
    return found;
}

std::shared_ptr<engine::Material> RoleEffectPlayerBase::FindMyFirstMaterialInSkinMeshRendererByName(
    std::string_view _kName) const {
    const std::optional<MaterialList> all = FindAllMyMaterialInSkinMeshRendererByName(_kName);
    return all && !all->empty() ? all->front() : nullptr;
}
