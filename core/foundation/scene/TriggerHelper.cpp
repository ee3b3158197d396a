/*
 * Trigger events keep a map of the colliders inside the volume, and the IfExist queries search it
 * with Scan, each supplying its own test. A collider can be destroyed without an exit event
 * reaching this map, so Scan also drops records whose collider has gone. The queries therefore
 * change the map and are not const.
 */
#include "core/foundation/scene/TriggerHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

int TriggerHelper::cTriggerColliderInfo::HosterLayer() const {
    return kColliderIn->gameObject()->Layer();
}

const std::string& TriggerHelper::cTriggerColliderInfo::HosterTag() const {
    return kColliderIn->gameObject()->Tag();
}

void TriggerHelper::OnTriggerEnter(engine::Collider& other) {
    const int key = other.gameObject()->GetInstanceID();
    // A second collider on an object already recorded is not added; the first record and its entry
    // time stay.
    if (kExistColliderInfo.count(key) > 0) {
        engine::Log::Warning("已经存在同样的COLLIDER:" + other.Name());
        return;
    }
    kExistColliderInfo.emplace(key, cTriggerColliderInfo(&other, engine::Time::RealtimeSinceStartup()));
}

void TriggerHelper::OnTriggerExit(engine::Collider& other) {
    const int key = other.gameObject()->GetInstanceID();
    if (kExistColliderInfo.erase(key) == 0) {
        engine::Log::Warning("没有存在同样的COLLIDER:" + other.Name());
    }
}

// Stops at the first match, so dead records behind it stay until a later scan gets that far. With
// keys 3 (gone), 5 (match) and 9 (gone), the result is true, 3 is dropped and 9 remains.
template <class Match>
bool TriggerHelper::Scan(std::string_view _strWarning, Match _kMatch) {
    bool found = false;
    for (const auto& [key, info] : kExistColliderInfo) {
        // Has to come before the test, because HosterLayer and HosterTag dereference the collider.
        if (!info.kColliderIn) {
            engine::Log::Warning(_strWarning);
            // Only noted here: erasing the entry inside the range-for would invalidate the
            // iterator the loop stands on.
            kRemoveCache.push_back(key);
            continue;
        }
        if (_kMatch(info)) {
            found = true;
            break;
        }
    }
    for (int key : kRemoveCache) {
        kExistColliderInfo.erase(key);
    }
    kRemoveCache.clear();
    return found;
}

bool TriggerHelper::IfExistLayer(int _iLayer) {
    return Scan("IfExistLayer 存在空1",
                [&](const cTriggerColliderInfo& i) { return i.HosterLayer() == _iLayer; });
}

bool TriggerHelper::IfExistLayer(std::string_view _strLayer) {
    if (_strLayer.empty()) {
        return false;
    }
    return Scan("IfExistLayer2 存在空2", [&](const cTriggerColliderInfo& i) {
        return i.HosterLayer() == engine::LayerMask::NameToLayer(_strLayer);
    });
}

bool TriggerHelper::IfExistTag(std::string_view _strTag) {
    // An empty name answers false without a scan, so no dead records are dropped on that call.
    if (_strTag.empty()) {
        return false;
    }
    return Scan("IfExistTag 存在空2",
                [&](const cTriggerColliderInfo& i) { return i.HosterTag() == _strTag; });
}

bool TriggerHelper::IfExistLayerAndTag(int _iLayer, std::string_view _strTag) {
    if (_strTag.empty()) {
        return false;
    }
    return Scan("IfExistLayerAndTag 存在空2", [&](const cTriggerColliderInfo& i) {
        return i.HosterLayer() == _iLayer && i.HosterTag() == _strTag;
    });
}

bool TriggerHelper::IfExistLayerAndTag(std::string_view _strLayer, std::string_view _strTag) {
    if (_strLayer.empty() || _strTag.empty()) {
        return false;
    }
    return Scan("IfExistLayerAndTag s 存在空2：", [&](const cTriggerColliderInfo& i) {
        return i.HosterLayer() == engine::LayerMask::NameToLayer(_strLayer) && i.HosterTag() == _strTag;
    });
}
