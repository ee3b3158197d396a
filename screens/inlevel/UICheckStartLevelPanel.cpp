/*
 * Runs the choice between starting at a checkpoint and starting at the first level, then the
 * replay of level-ups after a jump. Both buttons end in StartLoadMapPattern, which announces the
 * map; the panel stays up until the map-ready event arrives. After a plain start that event closes
 * it, while after a jump it merely lifts the mask. The weapon choice then offers the first
 * level-up, and each finished pick either offers the next or ends the replay and closes the panel.
 */
#include "screens/inlevel/UICheckStartLevelPanel.h"

#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "game/level/LevelSettingManager.h"
#include "screens/inlevel/InLevelScene.h"

using namespace EventDefine;

void UICheckStartLevelPanel::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickJumpLevel",
                               [this](const engine::Message&) { OnClickJumpLevel(); });
    engine::Messages::Register(this, "OnclickClose", [this](const engine::Message&) { OnclickClose(); });
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon) { OnChooseWeaponEvent(); });
    AddRegeistID<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) { OnMapPattornLoadFinish(); });
    AddRegeistID<E_SelectPowerUpInCkeakStartLevel>(
        [this](E_SelectPowerUpInCkeakStartLevel) { OnSelectPowerUpInCkeakStartLevel(); });
}

void UICheckStartLevelPanel::OnEnable() {
    UISystemBase::OnEnable();
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Outside the game scene, or without tables, CheckLevel stays empty, and a jump click then
    // starts the first level.
    if (!in_level_scene::InGameScene() || !tables) {
        return;
    }
    CheckLevel = tables->GetCheckLevelInit(0);
    if (engine::Text* text = levelIndexText.Get()) {
        text->SetText("前往第" + std::to_string(CheckLevel->checkLevelIndex) + "关");
    }
}

void UICheckStartLevelPanel::OnDisable() {
    UISystemBase::OnDisable();
    SetOpeningOrOpen(false);
    CheckLevel.reset();
}

void UICheckStartLevelPanel::StartLoadMapPattern(std::int32_t _iLevelIndex) {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables) {
        engine::Log::Error("没有关卡配置，无法加载第{}关地图", _iLevelIndex);
        return;
    }
    const std::shared_ptr<ClevelMapPattern> pattern = tables->GetCurrentMapPattern(_iLevelIndex);
    EventManager::Call(
        E_AnnounceLevelMapResBeforeFight(pattern->kMapPatternPrefabName, pattern->kMapBGPrefabName, 0.0f));
}

void UICheckStartLevelPanel::OnclickClose() {
    StartLoadMapPattern(0);
}

void UICheckStartLevelPanel::OnClickJumpLevel() {
    if (!CheckLevel) {
        StartLoadMapPattern(0);
        return;
    }
    // Copied because OnDisable resets CheckLevel, and a handler of the events below could close
    // the panel. The index is shown counted from 1 and sent counted from 0: a checkpoint of 5
    // reads 第5关 and loads level 4.
    const ChioseStartLevelInit checkpoint = *CheckLevel;
    mcLv = checkpoint.mcLv;
    // Raised before the map is announced, so listeners know of the checkpoint start by the time
    // the map loads.
    EventManager::Call(E_ChoiceStartCheckLevel(checkpoint.checkLevelIndex - 1, mcLv));
    StartLoadMapPattern(checkpoint.checkLevelIndex - 1);
    if (engine::GameObject* select = SelectPanel.Get()) {
        select->SetActive(false);
    }
}

void UICheckStartLevelPanel::OnMapPattornLoadFinish() {
    if (in_level_scene::CheckpointStartUnderWay()) {
        // The callback holds its own reference and tests it, since the mask may be gone when the
        // delay ends.
        const engine::Ref<engine::GameObject> mask = maskPanel;
        UT_Helper::SequenceSingleOP(
            [mask] {
                if (mask) {
                    mask->SetActive(false);
                }
            },
            cfMaskHideDelay, this);
    } else {
        UT_Helper::SequenceSingleOP([this] { CloseSelf(); }, cfCloseAfterMapDelay, this);
    }
}

void UICheckStartLevelPanel::OnChooseWeaponEvent() {
    // Once the panel has closed after a plain start, choosing a weapon must not set off a replay.
    if (SelfActived()) {
        UT_Helper::SequenceSingleOP([this] { OfferTheNextLevelUp(); }, cfLevelUpReplayDelay, this);
    }
}

void UICheckStartLevelPanel::OfferTheNextLevelUp() {
    EventManager::Call(E_LevelUpInStage(0, mcLv));
}

void UICheckStartLevelPanel::OnSelectPowerUpInCkeakStartLevel() {
    // selectTimes starts at 1 and the weapon choice makes the first offer, so mcLv offers are made
    // in total. With mcLv 3, the first and second picks bring another offer and the third ends the
    // replay. An mcLv of 0 or 1 ends after one pick.
    if (selectTimes >= mcLv) {
        if (engine::GameObject* select = SelectPanel.Get()) {
            // The jump hid the buttons and the map's arrival hid the mask; both are shown again,
            // and the count goes back to 1, ready for the next opening.
            select->SetActive(true);
        }
        if (engine::GameObject* mask = maskPanel.Get()) {
            mask->SetActive(true);
        }
        EventManager::Call(E_ChoiceStartCheckLevelFinish());
        selectTimes = 1;
        CloseSelf();
        return;
    }
    UT_Helper::SequenceSingleOP([this] { OfferTheNextLevelUp(); }, cfLevelUpReplayDelay, this);
    ++selectTimes;
}
