// Sits on a trigger volume and keeps the colliders currently inside it, one per scene object, so
// that scene logic can ask whether anything of a layer and/or tag is in there.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerHandler.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TriggerHelper : public EventIDDestroierAndRecorder, public engine::ITriggerHandler {
public:
    class cTriggerColliderInfo {
    public:
        cTriggerColliderInfo(engine::Collider* _kColliderIn, float _fEnteredTime)
            : kColliderIn(_kColliderIn), fEnteredTime(_fEnteredTime) {}

        engine::Ref<engine::Collider> kColliderIn;
        float fEnteredTime = 0.0f;  // real time since start-up

        // Of the collider's object; only asked while the collider exists.
        int HosterLayer() const;
        const std::string& HosterTag() const;
    };

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IfExistLayer(int _iLayer);
    bool IfExistLayer(std::string_view _strLayer);
    bool IfExistTag(std::string_view _strTag);
    bool IfExistLayerAndTag(int _iLayer, std::string_view _strTag);
    bool IfExistLayerAndTag(std::string_view _strLayer, std::string_view _strTag);

    // Keyed by the identity of the collider's scene object.
    const std::map<int, cTriggerColliderInfo>& ExistColliderInfo() const { return kExistColliderInfo; }

    SB_COMPONENT_EMPTY(TriggerHelper)

private:
    // Scans in key order; records whose collider has gone are dropped with the warning.
    template <class Match>
    bool Scan(std::string_view _strWarning, Match _kMatch);

    std::map<int, cTriggerColliderInfo> kExistColliderInfo;
    std::vector<int> kRemoveCache;
};
