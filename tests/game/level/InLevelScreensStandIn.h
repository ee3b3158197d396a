// The player's choices on the in-level panels for a level-flow test, in one place: the first offered skill
// at each level-up (the skill panel comes later; until then its pick is made on the skill manager) and the
// first pair weapon on the real pair-weapon panel, pressed by its path. The picks come on the next Tick,
// as a tap on a panel would, never inside the event that opened the panel. The level's map and the main
// gun are the in-level screens' own.
#pragma once

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/player/GameInsideWeaponManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "screens/inlevel/UIWeaponItem.h"

#include <cstdint>
#include <string>
#include <vector>

class InLevelScreensStandIn {
public:
    static constexpr const char* kFirstPairTile = "UIGameInside/UIPairWeaponsSelect/WeaponPanel/WeaponItem0";

    InLevelScreensStandIn() {
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_MainPlayerStartSelectWeapon>(
            [this](E_MainPlayerStartSelectWeapon) { ++gunsChosen; }));
        ids_.push_back(EventManager::Register<E_AnnounceLevelMapResBeforeFight>(
            [this](E_AnnounceLevelMapResBeforeFight e) {
                announcedPatterns.push_back(e.kMapPatternPrefabName);
            }));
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
        if (skillDue_) {
            skillDue_ = false;
            PickASkill();
        }
        if (pairDue_ && PairTileShown()) {
            pairDue_ = false;
            PickAPairWeapon();
        }
    }

    std::vector<std::string> announcedPatterns;  // the map pattern of each announcement
    std::int32_t gunsChosen = 0;
    std::int32_t skillsPicked = 0;
    std::vector<std::int32_t> pairWeaponsPicked;

private:
    static bool PairTileShown() {
        const engine::GameObject* tile = engine::GameObject::Find(kFirstPairTile);
        return tile && tile->ActiveInHierarchy();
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
        const engine::GameObject* tile = engine::GameObject::Find(kFirstPairTile);
        const UIWeaponItem* item = tile ? tile->GetComponent<UIWeaponItem>() : nullptr;
        if (item && engine::UiSystem::Get().Click(kFirstPairTile)) {
            pairWeaponsPicked.push_back(item->WeaponId);
        }
    }

    std::vector<std::uint64_t> ids_;
    bool skillDue_ = false;
    bool pairDue_ = false;
};
