// The chapter's weapon offers: the main and assistant weapon tables authored on the chapter scene, the
// weapons in use in this chapter, and the count of skill picks that opens an assistant weapon choice.
// Offers are drawn by weight among the weapons that those in use unlock and do not clash with; a pick
// is applied by firing the events with which the character equips it.
#pragma once

#include "core/data/WeaponSkillRecords.h"
#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class GameInsideWeaponManager : public EventIDDestroierAndRecorder {
public:
    using MainUnitPtr = std::shared_ptr<CWeaponMainUnit>;
    using PairUnitPtr = std::shared_ptr<CWeaponPairUnit>;

    static inline GameInsideWeaponManager* KInstance = nullptr;  // cleared when it goes

    bool bDefaultSelectEnterGameGun = true;           // a level starts with the default gun, no choice
    std::int32_t bDefaultSelectEnterGunId = 1011000;  // the default main gun
    IniList<MainUnitPtr> cWeaponUnits = EmptyIniList<MainUnitPtr>();
    std::unordered_map<std::int32_t, MainUnitPtr> WeaponUnitsDic;  // by id, the first row of an id wins
    std::int32_t playerCanSelectPairWeaponCount = 3;               // skill picks per assistant choice
    IniList<PairUnitPtr> cWeaponPairUnits = EmptyIniList<PairUnitPtr>();
    std::unordered_map<std::int32_t, PairUnitPtr> WeaponPairUnitDic;  // by id, the first row of an id wins

    // In-chapter state, emptied when a game scene is left.
    std::vector<std::int32_t> CurrentUsingWeaponIdGroup;  // weapons in use, in the order they came
    std::int32_t SkillLevelUpCount = 0;                   // skill picks since the last assistant choice
    bool CanSelectPairWeapon = false;                     // the next skill pick opens the assistant choice

    SB_COMPONENT(GameInsideWeaponManager, bDefaultSelectEnterGameGun, bDefaultSelectEnterGunId, cWeaponUnits,
                 playerCanSelectPairWeaponCount, cWeaponPairUnits)

    ~GameInsideWeaponManager() override;

    // n distinct main weapons drawn by weight (fewer when fewer have a positive weight); none without
    // main weapons or when their weights sum below n.
    std::optional<std::vector<MainUnitPtr>> GetCurrentCanSelectWeapons(std::int32_t _iNum) const;
    // The assistant weapons the weapons in use unlock, minus those in use and those clashed with: all
    // of them when n reaches their count, else n drawn by weight; none when nothing is offered.
    std::optional<std::vector<PairUnitPtr>> GetCurrentCanSelectPairWeapon(std::int32_t _iNum) const;
    // The clash lists of the assistant weapons in use, in use order, repeats kept; none with nothing in use.
    std::optional<std::vector<std::int32_t>> GetClashWeaponIdGroupByWeaponId() const;
    // The unlock list of the main weapon of that id, else of the assistant weapon, else none.
    IniList<std::int32_t> GetUnlockWeapIdGroupByWeaponId(std::int32_t _iWeaponId) const;
    // The assistant weapon row of that id; none with an error.
    PairUnitPtr LinqWeaponPairUnitById(std::int32_t _iWeaponId) const;

    // Opens the assistant weapon choice (the screen's event) and restarts the count.
    void StartSelectPairWeapon();
    // Equips a picked assistant weapon through the character's events and records it as in use.
    void PairWeaponSelectEvent(std::int32_t _iWeaponId);
    // Records a picked assistant weapon as in use, taking out the weapon it replaces.
    void OnMainRolePairWeaponChoose(std::int32_t _iWeaponId);
    void ClearData();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildWeaponDics();
    void RecordPairWeaponInUse(const CWeaponPairUnit& _kUnit);
    void OnSkillChosen();
    bool InUse(std::int32_t _iWeaponId) const;
};
