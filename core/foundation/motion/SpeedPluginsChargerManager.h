// Every actor's speed chargers: sums their displacement on each of the actor's movement steps, drops
// those that ran out, and marks each one when bullet time or the game pause is announced. Chargers are
// kept and stepped in the order they were added, so the sum is the same in every run.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "core/foundation/util/DictionaryList.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

class SpeedPluginsChargerManager : public EventIDDestroierAndRecorder {
public:
    using Charger = std::shared_ptr<SpeedChargerUnitBase>;

    PublicLib::DictionaryList<std::int32_t, Charger> kAllSpeedCharger;  // by id, in the order added
    std::vector<std::int32_t> kTempInt;                                 // ids to drop, reused by each step
    bool bBulletEventEnter = false;                                     // bullet time is on
    bool bCurrentPaused = false;                                        // the game is paused

    SB_COMPONENT_EMPTY(SpeedPluginsChargerManager)

    // The charger's id; 0 for none or a charger already here (its flags are overwritten all the same).
    std::int32_t AddSpeedChargerUnitBase(const Charger& _k);
    bool RemoveSpeedChargerUnitBase(const Charger& _k);
    bool RemoveSpeedChargerUnitBase(std::int32_t _iK);
    Charger GetSpeedChargerUnitByID(std::int32_t _iSID) const;
    void ClearAll();
    // One step of every charger: their summed displacement; _bCaculated tells whether any was stepped.
    engine::Vec3 OnUpdateMyContents(float _fCurrentTime, float _fDltTime, bool& _bCaculated);

protected:
    void Awake() override;
};
