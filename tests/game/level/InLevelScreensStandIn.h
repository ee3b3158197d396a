// What the in-level screens do for a level-flow test until they exist, in one place: the level's map
// announced from the level tables when the character enters the scene, the default main gun chosen
// once the character stands on that map, the first offered skill picked at each level-up and the first
// offered pair weapon when the pick opens that choice. The picks come on the next Tick, as a tap on a
// panel would, never inside the event that opened the panel.
#pragma once

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "tests/game/ChapterZeroBoot.h"

#include <cstdint>
#include <string>
#include <vector>

class InLevelScreensStandIn {
public:
    InLevelScreensStandIn() {
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_MainPlayerEnterSceneLoaded>(
            [this](E_MainPlayerEnterSceneLoaded) { AnnounceTheFirstLevelsMap(); }));
        ids_.push_back(EventManager::Register<E_InitedLevelMapLogicManagementInfo>(
            [this](E_InitedLevelMapLogicManagementInfo) { gunDue_ = true; }));
        ids_.push_back(
            EventManager::Register<E_LevelUpInStage>([this](E_LevelUpInStage) { skillDue_ = true; }));
        ids_.push_back(EventManager::Register<E_PairWeaponSelectEvent>(
            [this](E_PairWeaponSelectEvent) { pairDue_ = true; }));
    }
    ~InLevelScreensStandIn() {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
    }
    InLevelScreensStandIn(const InLevelScreensStandIn&) = delete;
    InLevelScreensStandIn& operator=(const InLevelScreensStandIn&) = delete;

    // Once a frame, before the frame: the choices that are due.
    void Tick() {
        const RoleBodyShellMain* hero = CurrentCharacter();
        if (gunDue_ && hero && hero->MainPlayerReallyStarted && GameInsideWeaponManager::KInstance) {
            gunDue_ = false;
            EventManager::Call(EventDefine::E_MainPlayerStartSelectWeapon(
                GameInsideWeaponManager::KInstance->bDefaultSelectEnterGunId));
            ++gunsChosen;
        }
        if (skillDue_) {
            skillDue_ = false;
            PickASkill();
        }
        if (pairDue_) {
            pairDue_ = false;
            PickAPairWeapon();
        }
    }

    std::vector<std::string> announcedPatterns;  // the map pattern of each announcement
    std::int32_t gunsChosen = 0;
    std::int32_t skillsPicked = 0;
    std::vector<std::int32_t> pairWeaponsPicked;

private:
    void AnnounceTheFirstLevelsMap() {
        const LevelSettingManager* tables = LevelSettingManager::KInstance;
        const auto pattern = tables ? tables->GetCurrentMapPattern(0) : nullptr;
        if (!pattern) {
            return;
        }
        announcedPatterns.push_back(pattern->kMapPatternPrefabName);
        EventManager::Call(EventDefine::E_AnnounceLevelMapResBeforeFight(
            pattern->kMapPatternPrefabName, pattern->kMapBGPrefabName, pattern->deviationDis));
    }

    void PickASkill() {
        MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
        const auto* offer = skills ? skills->GetCurrentPanelSkillType(3) : nullptr;
        if (!offer || offer->empty()) {
            // Nothing to offer: the panel closes and the game goes on.
            EventManager::Call(EventDefine::E_SelectPowerUp(0));
            return;
        }
        ++skillsPicked;
        skills->StartSkillUP(offer->front());
    }

    void PickAPairWeapon() {
        GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
        const auto offer = weapons ? weapons->GetCurrentCanSelectPairWeapon(2) : std::nullopt;
        if (offer && !offer->empty() && offer->front()) {
            pairWeaponsPicked.push_back(offer->front()->weaponId);
            weapons->PairWeaponSelectEvent(offer->front()->weaponId);
        }
        EventManager::Call(EventDefine::E_SelectPowerUp(0));
    }

    std::vector<std::uint64_t> ids_;
    bool gunDue_ = false;
    bool skillDue_ = false;
    bool pairDue_ = false;
};
