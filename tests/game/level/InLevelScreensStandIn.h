// The player's choices on the in-level panels for a level-flow test, in one place: the first offered skill
// on the real skill panel and the first pair weapon on the real pair-weapon panel, each pressed by its
// path once shown. The picks come on a later Tick, as a tap on a panel would, never inside the event that
// opened the panel. The level's map and the main gun are the in-level screens' own.
#pragma once

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/player/GameInsideWeaponManager.h"
#include "screens/inlevel/UIWeaponItem.h"

#include <cstdint>
#include <string>
#include <vector>

class InLevelScreensStandIn {
public:
    static constexpr const char* kFirstPairTile = "UIGameInside/UIPairWeaponsSelect/WeaponPanel/WeaponItem0";
    static constexpr const char* kFirstSkillSlot = "UIGameInside/UISkillSelect/SkillSelectPanel/SkillItem0";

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
        ids_.push_back(
            EventManager::Register<E_SelectPowerUp>([this](E_SelectPowerUp) { skillDue_ = false; }));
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
        if (skillDue_ && Shown(kFirstSkillSlot)) {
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
    static bool Shown(const char* _kPath) {
        const engine::GameObject* element = engine::GameObject::Find(_kPath);
        return element && element->ActiveInHierarchy();
    }
    static bool PairTileShown() { return Shown(kFirstPairTile); }

    // A level-up with nothing left to offer closes the panel by itself; then no press is due.
    void PickASkill() {
        if (engine::UiSystem::Get().Click(kFirstSkillSlot)) {
            ++skillsPicked;
        }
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
