// Hierarchy searches, renderer switches and layer names.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace {

// Where objects that are about to go are parked, out of every query's way.
const engine::Vec3 kFarAway{-99999.0f, -99999.0f, -99999.0f};

}  // namespace

// An empty name finds nothing and is answered here, without a search of the tree.
engine::Transform* UT_Helper::FindFirstRightChildTransByName(const engine::Transform* _kTrans,
                                                             std::string_view _strName) {
    if (!_kTrans || _strName.empty()) {
        return nullptr;
    }
    return _kTrans->FindDeep(_strName);
}

// An object queued for destruction may still be active, so both are tested. The null test has to
// stay in front.
bool UT_Helper::IsLiveInScene(const engine::Transform* _kTrans) {
    return _kTrans && !_kTrans->gameObject()->IsDestroyQueued() && _kTrans->gameObject()->ActiveInHierarchy();
}

// Detaches the object first, so its old parent can no longer carry it along, then parks it and
// asks for its destruction.
void UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(engine::GameObject* _kObj) {
    if (!_kObj) {
        return;
    }
    _kObj->transform()->SetParent(nullptr);
    _kObj->transform()->SetPosition(kFarAway);
    engine::Destroy(_kObj);
}

// References whose renderer has gone are skipped, and a renderer already in the wanted state is
// not set again.
void UT_Helper::SetRendererArrayOpenOrClose(const std::vector<engine::Ref<engine::Renderer>>* _kRenderers,
                                            bool _bOpen) {
    if (!_kRenderers) {
        return;
    }
    for (const auto& ref : *_kRenderers) {
        engine::Renderer* renderer = ref.Get();
        if (renderer && renderer->Enabled() != _bOpen) {
            renderer->SetEnabled(_bOpen);
        }
    }
}

std::string UT_Helper::GetLayerNameByInt(int _iLayer) {
    return engine::LayerMask::LayerToName(_iLayer);
}

// Built on the first call, and handed out by reference so that callers read and fill the same map.
std::unordered_map<std::string, int>& UT_Helper::skLayerNameInt() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

// The first index stored for a name stays, as try_emplace does not overwrite. A layer without a
// name is not stored.
void UT_Helper::RefreshAddNewLayer(int _iLayer) {
    std::string name = GetLayerNameByInt(_iLayer);
    if (!name.empty()) {
        skLayerNameInt().try_emplace(std::move(name), _iLayer);
    }
}

// A cached name needs only an int comparison. Otherwise the object's own layer is learned, not the
// one asked for, and the names are compared. After one check of an object on layer 8, that layer's
// name is answered from the map.
bool UT_Helper::IfGBLayerEqulGiven(const engine::GameObject* _kObj, std::string_view _strLayer) {
    if (!_kObj || _strLayer.empty()) {
        return false;
    }
    const auto& cache = skLayerNameInt();
    if (auto it = cache.find(std::string(_strLayer)); it != cache.end()) {
        return it->second == _kObj->Layer();
    }
    RefreshAddNewLayer(_kObj->Layer());
    return _strLayer == GetLayerNameByInt(_kObj->Layer());
}
