/*
 * Steps the listed buffs and forwards events to them. Update builds the list of survivors in the
 * spare vector and swaps it in, while event forwarding walks the live list directly. Both hold
 * their own shared_ptr to the current unit, since an action may grow the vector and move its
 * elements.
 */
#include "game/combat/BuffManager.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineApp.h"

BuffManager::~BuffManager() {
    // Only the current holder clears Instance, so a manager that took over in Awake stays
    // reachable.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void BuffManager::Awake() {
    Instance = this;
    AddRegeistID<EventDefine::E_BeforeCallLoadGameLevel>(
        [this](EventDefine::E_BeforeCallLoadGameLevel) { MyUsingBuffUnit.clear(); });
}

void BuffManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    MyUsingBuffUnit.clear();
    MyUsingBuffUnitCacheTemp.clear();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void BuffManager::AddBuffUnit(std::shared_ptr<BuffUnitBase> kUnit) {
    if (kUnit) {
        MyUsingBuffUnit.push_back(std::move(kUnit));
    }
}

void BuffManager::Update() {
    if (MyUsingBuffUnit.empty()) {
        return;
    }
    const float step = ClientApp::TimeDltByTimeScall();
    MyUsingBuffUnitCacheTemp.clear();
    // Units added by a trigger during the walk wait for the next frame.
    const std::size_t count = MyUsingBuffUnit.size();
    // The size is read again on each pass: with 3 units and 1 added by a trigger, index 3 is
    // carried over without being stepped.
    for (std::size_t i = 0; i < MyUsingBuffUnit.size(); ++i) {
        std::shared_ptr<BuffUnitBase> unit = MyUsingBuffUnit[i];
        if (i >= count) {
            MyUsingBuffUnitCacheTemp.push_back(std::move(unit));
        } else if (unit && !unit->IfEnded() && unit->OnUpdate(step)) {
            MyUsingBuffUnitCacheTemp.push_back(std::move(unit));
        }
    }
    MyUsingBuffUnit.swap(MyUsingBuffUnitCacheTemp);
    MyUsingBuffUnitCacheTemp.clear();
}

void BuffManager::ChargeEventCallForUsingBuffUnit(std::type_index kType, const IEvent& kEvent) {
    // By index: an action may add units.
    for (std::size_t i = 0; i < MyUsingBuffUnit.size(); ++i) {
        std::shared_ptr<BuffUnitBase> unit = MyUsingBuffUnit[i];
        if (unit && !unit->IfEnded() && unit->NeedChargeEvent()) {
            unit->OnEventHandler(kType, kEvent);
        }
    }
}
