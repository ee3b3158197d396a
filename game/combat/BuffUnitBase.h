// One timed buff on one host object: started from a definition with a life, stepped in game time by
// the buff manager, firing the definition's interval triggers and, on the step that ends its life, its
// end trigger. Events reach it through the manager when its definition asked for them.
#pragma once

#include "core/events/IEvent.h"
#include "core/foundation/pools/BaseObject.h"
#include "engine/core/Ref.h"
#include "game/combat/cBuffEnvironmentDataBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class BuffUnitBase {
public:
    using EventAction = std::function<void(BuffUnitBase&, const IEvent&)>;

    BuffUnitBase();
    virtual ~BuffUnitBase() = default;

    int HosterObjSID = 0;
    engine::Ref<BaseObject> HosterObj;  // the host, found by HosterObjSID
    float StartTime = -1.0f;            // slightly before the start time given
    float LifeLen = -1.0f;              // seconds left; negative: ended
    std::shared_ptr<cBuffEnvironmentDataBase> MyEnvironment;
    float fNextTriggerWhenNeedLoopTriggerTimer = -1.0f;  // seconds to the next interval trigger
    std::unordered_map<std::type_index, EventAction> MyNeedChargeEventAction;  // payload type -> action

    std::int32_t MyLogicSID() const { return iMyLogicSID; }
    bool IfEnded() const { return LifeLen < 0.0f; }
    bool IfStarted(float fTime) const { return StartTime < fTime; }
    bool NeedChargeEvent() const { return !MyNeedChargeEventAction.empty(); }

    // Starts the buff on the host with that id; false (logged) without host, definition or a start
    // action its definition needs.
    virtual bool InitBuff(std::shared_ptr<cBuffEnvironmentDataBase> kEnvironment, float fLifeLen,
                          float fCurrentTime, int iHosterSID);
    // One step of game time; false once the buff has ended (then it is dropped).
    virtual bool OnUpdate(float fTimeDlt);

    // The unit's action for that payload type, when it has one.
    void OnEventHandler(std::type_index kType, const IEvent& kEvent);
    template <EventPayload T>
    void OnEventHandler(const T& kEvent) {
        OnEventHandler(typeid(T), kEvent);
    }
    // What the unit does with payloads of type T.
    template <EventPayload T>
    void SetEventAction(std::function<void(BuffUnitBase&, const T&)> kAction) {
        MyNeedChargeEventAction[typeid(T)] = [action = std::move(kAction)](BuffUnitBase& u, const IEvent& e) {
            action(u, static_cast<const T&>(e));
        };
    }

private:
    std::int32_t iMyLogicSID = 0;
};
