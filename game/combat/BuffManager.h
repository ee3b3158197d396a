// The scene's stepper of timed buffs: every live unit is stepped once per frame in game time and
// dropped when it ends; events can be forwarded to the units that asked for them. A scene load drops
// every unit.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "game/combat/BuffUnitBase.h"

#include <memory>
#include <typeindex>
#include <vector>

class BuffManager : public EventIDDestroierAndRecorder {
public:
    static inline BuffManager* Instance = nullptr;  // cleared when the manager goes

    std::vector<std::shared_ptr<BuffUnitBase>> MyUsingBuffUnit;
    std::vector<std::shared_ptr<BuffUnitBase>> MyUsingBuffUnitCacheTemp;  // spare list, swapped each frame

    SB_COMPONENT_EMPTY(BuffManager)

    ~BuffManager() override;

    // Lists a started unit; it is stepped from the next frame on.
    void AddBuffUnit(std::shared_ptr<BuffUnitBase> kUnit);
    // Hands the event to every live unit that wants events.
    void ChargeEventCallForUsingBuffUnit(std::type_index kType, const IEvent& kEvent);
    template <EventPayload T>
    void ChargeEventCallForUsingBuffUnit(const T& kEvent) {
        ChargeEventCallForUsingBuffUnit(typeid(T), kEvent);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
