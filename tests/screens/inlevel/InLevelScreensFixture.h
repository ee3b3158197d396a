// Chapter 0 booted on a fresh data directory with the in-level screens of the chapter scene: what the
// bus carried (map announcements, gun picks, start keys, level starts, skill offers and the checkpoint
// start's events), the panels by name, presses by path and the weapon manager's in-use list.
#pragma once

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/player/GameInsideWeaponManager.h"
#include "screens/UILobby.h"
#include "screens/inlevel/UIGameInsideManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InLevelScreens : public save_file_test::SaveDirFixture {
protected:
    static constexpr const char* kRoot = "UIGameInside";

    void SetUp() override {
        SaveDirFixture::SetUp();
        log = std::make_unique<engine::LogCapture>(false);
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        Listen();
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        SaveDirFixture::TearDown();
    }

    // `_kOnEntry` runs when the character has entered the chapter scene, before the screens answer.
    void Boot(std::function<void()> _kOnEntry = {}) {
        OnEntry(std::move(_kOnEntry));
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntil(*rt, 6.0, [] {
            return GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentInGameScene() &&
                   UIGameInsideManager::kInstance;
        }));
        manager = UIGameInsideManager::kInstance;
    }

    // A first start on the fresh directory creates the save (and plays into chapter 0 by itself); what it
    // carried is forgotten, so the next start is a returning player's.
    void CreateTheSave() {
        {
            engine::HeadlessRuntime first(1.0 / 60.0, 7);
            ASSERT_TRUE(GameBoot::Prepare(first.GetEngine(), false));
            first.RunFor(4.0);
            first.GetEngine().Shutdown();
        }
        ASSERT_FALSE(FilesWith("GameDataThreadSave").empty());
        engine::Preferences::Reload();
        Forget();
    }

    // A returning player's start: the lobby opens and its start button enters chapter 0.
    void EnterFromTheLobby(std::function<void()> _kOnEntry = {}) {
        OnEntry(std::move(_kOnEntry));
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(
            StepUntil(*rt, 5.0, [] { return UILobby::Instance() && UILobby::Instance()->SelfActived(); }));
        ASSERT_TRUE(engine::UiSystem::Get().Click(kLobbyEnterButton));
        ASSERT_TRUE(StepUntil(*rt, 3.0, [] {
            return GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentInGameScene() &&
                   UIGameInsideManager::kInstance;
        }));
        manager = UIGameInsideManager::kInstance;
    }

    // After Boot: the first level's map loaded and, a second on, the fresh save's default gun taken (wrap
    // it in ASSERT_NO_FATAL_FAILURE).
    void PlayIntoTheFirstLevel() {
        ASSERT_TRUE(StepUntilTheMapIsLoaded());
        StepFor(1.1);
        ASSERT_EQ(gunPicks.size(), 1u);
    }

    // Steps until the character stands on the loaded map.
    bool StepUntilTheMapIsLoaded(double _fSeconds = 3.0) {
        return StepUntil(*rt, _fSeconds,
                         [] { return CurrentCharacter() && CurrentCharacter()->MainPlayerReallyStarted; });
    }

    void StepFor(double _fSeconds) { rt->RunFor(_fSeconds); }

    // Presses the element at that path below the in-level root and steps two frames.
    bool Press(const std::string& _kPath) {
        const bool found = engine::UiSystem::Get().Click(std::string(kRoot) + "/" + _kPath);
        rt->Step();
        rt->Step();
        return found;
    }

    // Hidden ones too, found below the manager's object.
    static engine::GameObject* Panel(const std::string& _kPath) {
        const UIGameInsideManager* root = UIGameInsideManager::kInstance;
        engine::Transform* t = root ? root->transform()->Find(_kPath) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& _kPath) {
        const engine::GameObject* panel = Panel(_kPath);
        return panel && panel->ActiveInHierarchy();
    }
    // The text of the label at that path below the in-level root.
    static std::string TextAt(const std::string& _kPath) {
        const engine::GameObject* label = Panel(_kPath);
        const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none:" + _kPath + ">";
    }
    static std::vector<std::int32_t> WeaponsInUse() {
        const GameInsideWeaponManager* weapons = GameInsideWeaponManager::KInstance;
        return weapons ? weapons->CurrentUsingWeaponIdGroup : std::vector<std::int32_t>{};
    }

    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    UIGameInsideManager* manager = nullptr;

    std::vector<std::string> announcedMaps;
    std::vector<std::int32_t> gunPicks;
    int startKeys = 0;
    std::vector<std::int32_t> levelStarts;
    int levelUpOffers = 0;
    std::vector<std::int32_t> levelUpLevels;
    int powerUps = 0;
    int checkpointPowerUps = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> checkpointStarts;
    int checkpointFinishes = 0;

private:
    static constexpr const char* kLobbyEnterButton =
        "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";

    void OnEntry(std::function<void()> _kOnEntry) {
        if (_kOnEntry) {
            ids_.push_back(EventManager::Register<EventDefine::E_MainPlayerEnterSceneLoaded>(
                [f = std::move(_kOnEntry)](EventDefine::E_MainPlayerEnterSceneLoaded) { f(); }));
        }
    }
    void Forget() {
        announcedMaps.clear();
        gunPicks.clear();
        startKeys = 0;
        levelStarts.clear();
        levelUpOffers = 0;
        levelUpLevels.clear();
        powerUps = 0;
        checkpointPowerUps = 0;
        checkpointStarts.clear();
        checkpointFinishes = 0;
    }
    template <class E, class F>
    void On(F _kHandler) {
        ids_.push_back(EventManager::Register<E>(std::move(_kHandler)));
    }
    void Listen() {
        using namespace EventDefine;
        On<E_AnnounceLevelMapResBeforeFight>(
            [this](E_AnnounceLevelMapResBeforeFight e) { announcedMaps.push_back(e.kMapPatternPrefabName); });
        On<E_MainPlayerStartSelectWeapon>(
            [this](E_MainPlayerStartSelectWeapon e) { gunPicks.push_back(e.iWeaponIniID); });
        On<E_StartKeyTriggered>([this](E_StartKeyTriggered) { ++startKeys; });
        On<E_LevelStartEvent>([this](E_LevelStartEvent e) { levelStarts.push_back(e.currentLevel); });
        On<E_LevelUpInStage>([this](E_LevelUpInStage e) {
            ++levelUpOffers;
            levelUpLevels.push_back(e.iCurrentLevel);
        });
        On<E_SelectPowerUp>([this](E_SelectPowerUp) { ++powerUps; });
        On<E_SelectPowerUpInCkeakStartLevel>(
            [this](E_SelectPowerUpInCkeakStartLevel) { ++checkpointPowerUps; });
        On<E_ChoiceStartCheckLevel>([this](E_ChoiceStartCheckLevel e) {
            checkpointStarts.emplace_back(e.currentLevelIndex, e.currentMainRoleLV);
        });
        On<E_ChoiceStartCheckLevelFinish>([this](E_ChoiceStartCheckLevelFinish) { ++checkpointFinishes; });
    }

    std::vector<std::uint64_t> ids_;
};
