/*
 * Shows the end-of-run settlement and carries out the player's choice of leaving or replaying. The
 * outcome is stored when the finish event arrives and read each time the panel is enabled, when
 * the title, record sign, texts and prize cells are filled from the level tables, wave state and
 * drops manager. The cells found in Awake are reused between openings and cloned when a run has
 * more kinds of prize than cells. Filling only ever shows cells, so both exits hide them all
 * before closing, which gives the next opening a blank grid.
 */
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"

#include "core/app/GameSceneManager.h"
#include "core/data/ChapterRecords.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "screens/UILoading.h"
#include "screens/UILobby.h"
#include "screens/inlevel/SettlementCells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <fmt/format.h>

using namespace EventDefine;

void UIGameFinishSettlemetPanal::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickReturn", [this](const engine::Message&) { OnClickReturn(); });
    engine::Messages::Register(this, "OnClickOnceAgain",
                               [this](const engine::Message&) { OnClickOnceAgain(); });
    // Only the outcome is kept here; the title is written in OnEnable, so the event must have been
    // handled before the panel opens.
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent e) { bPassed_ = e.isSucorFail; });
    if (!itemListPanel) {
        engine::Log::Error("没有itemListPanel");
        return;
    }
    // Child order becomes cell order: the first child takes the gold and the rest take prizes.
    // Every cell starts hidden, and SetPanelList shows just those it fills.
    for (engine::Transform* cell : itemListPanel->transform()->Children()) {
        items.emplace_back(cell->gameObject()->GetComponent<UISettlementItem>());
        cell->gameObject()->SetActive(false);
    }
}

void UIGameFinishSettlemetPanal::OnEnable() {
    UISystemBase::OnEnable();
    if (engine::Text* title = titleText.Get()) {
        title->SetText(bPassed_ ? kPassedTitle : kFailedTitle);
    }
    NewRecordShow();
    WriteLevelMassage();
    SetPanelList();
}

void UIGameFinishSettlemetPanal::NewRecordShow() {
    LevelSettingManager* tables = LevelSettingManager::KInstance;
    const SceneGenEnemyStateRunningBase* waves = SceneGenEnemyStateRunningBase::Instance();
    // The sign stays off unless the tables, the wave state and a saved record for the chapter are
    // all there.
    bool beaten = false;
    if (tables && waves) {
        if (const auto record = CChapterUnit::SavedChapterRecord(tables->CurrentSceneChapterId())) {
            // The comparison comes before SetChapterUnLockState, so nothing that call does can
            // change whether this run counts as a record.
            beaten = record->IsThisChapterNewRecord(waves->RecordedLevelIndex);
        }
        tables->SetChapterUnLockState();
    }
    if (newRecord) {
        newRecord->SetActive(beaten);
    }
}

std::string UIGameFinishSettlemetPanal::ColorHex(const engine::Color& _kColor) {
    const auto byte = [](float _f) {
        // Clamping keeps each channel within two hex digits; an unclamped 1.5 would round to 383
        // and print as 17F. The default beatColor of 1.0, 0.8, 0.2 gives 255, 204, 51, so FFCC33.
        // Alpha is left out.
        return static_cast<unsigned>(std::lround(std::clamp(_f, 0.0f, 1.0f) * 255.0f));
    };
    // Six digits and the terminating zero need seven bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", byte(_kColor.r), byte(_kColor.g), byte(_kColor.b));
    return hex;
}

void UIGameFinishSettlemetPanal::WriteLevelMassage() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const SceneGenEnemyStateRunningBase* waves = SceneGenEnemyStateRunningBase::Instance();
    // The recorded index counts from 0 and the text from 1, so index 4 reads as level 5. With no
    // wave state the text shows level 1.
    std::int32_t reached = (waves ? waves->RecordedLevelIndex : 0) + 1;
    if (tables) {
        // Caps the number at the chapter's level count: in a chapter of 10 levels, a recorded
        // index of 10 would give 11 and is shown as 10.
        reached = std::min(reached, tables->GetChapterLevelMaxCountById(tables->CurrentSceneChapterId()));
    }
    if (engine::Text* level = levelText.Get()) {
        level->SetText("第" + std::to_string(reached) + "关");
    }
    if (engine::Text* beat = beatText.Get()) {
        beat->SetText("你击败了<color=#" + ColorHex(beatColor) + ">" + std::to_string(beatNum) +
                      "%</color>的干饭人");
    }
    const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr;
    if (engine::Text* power = againPowerText.Get(); power && chapter) {
        // The same field is what OnClickOnceAgain charges, so the price shown and the price paid
        // agree.
        power->SetText(fmt::format("-{}", chapter->enterChapterUsedPower));
    }
}

void UIGameFinishSettlemetPanal::SetPanelList() {
    if (items.empty()) {
        engine::Log::Warning("物品展示列表为空");
        return;
    }
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    if (!drops) {
        engine::Log::Error("没有物品掉落管理器");
        return;
    }
    // Prizes of one kind make one cell, in the order they were first won.
    std::vector<DropItemInBlindBox> merged;
    // Maps a prize id to its position in merged, which keeps first-won order while later
    // duplicates are found by id. Prizes 7 x2, 3 x1, 7 x5 become 7 x7 followed by 3 x1.
    std::map<std::int32_t, std::size_t> byId;
    for (const auto& prize : drops->PlayerGetDropBases) {
        if (!prize) {
            continue;
        }
        if (const auto found = byId.find(prize->dropItemId); found != byId.end()) {
            merged[found->second].dropItemNum += prize->dropItemNum;
        } else {
            // The id is stored with the current size because that is the position the next
            // push_back fills. The entry is a copy, so adding up amounts leaves the drops
            // manager's own prizes as they were.
            byId.emplace(prize->dropItemId, merged.size());
            merged.push_back(*prize);
        }
    }
    // Cell 0 is the gold's; the prizes follow.
    const std::int32_t needed = static_cast<std::int32_t>(merged.size()) + 1;
    const std::int32_t cells = static_cast<std::int32_t>(items.size());
    // With 8 cells and 10 kinds of prize, 11 cells are needed and 3 are cloned. The clones go to
    // the end of items and stay for later openings, so the grid grows only when a run needs more
    // than any before it.
    if (cells < needed && itemListPanel) {
        for (engine::Transform* clone : settlement_cells::GrowByCloning(
                 itemListPanel->transform(), needed - cells, {iCellsPerRow, kCellStep})) {
            items.emplace_back(clone->gameObject()->GetComponent<UISettlementItem>());
        }
    }
    // Without a gold drop cell 0 stays hidden, and the prizes still start at cell 1.
    if (const auto& gold = drops->EnemyDropBase_Gold; gold && TheIndexIsValid(0)) {
        if (UISettlementItem* cell = items[0].Get()) {
            cell->SetSettlementItem(gold->dropItemIconName, gold->dropItemNum);
            ShowCell(0, true);
        }
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const std::int32_t index = static_cast<std::int32_t>(i) + 1;
        // An index can still be out of range if the grid did not grow enough; that prize is logged
        // and skipped while the rest go on.
        if (!TheIndexIsValid(index)) {
            continue;
        }
        if (UISettlementItem* cell = items[static_cast<std::size_t>(index)].Get()) {
            cell->SetSettlementItem(merged[i].dropItemBgName, merged[i].dropItemIconName,
                                    merged[i].dropItemNum);
            ShowCell(index, true);
        }
    }
}

bool UIGameFinishSettlemetPanal::TheIndexIsValid(std::int32_t _index) const {
    if (_index >= 0 && _index < static_cast<std::int32_t>(items.size())) {
        return true;
    }
    engine::Log::Error("超出物品展示列表：{}", _index);
    return false;
}

void UIGameFinishSettlemetPanal::ShowCell(std::int32_t _index, bool _bShow) {
    // The index is not checked here, so callers must pass one inside items. An entry with no item
    // component is passed over.
    if (UISettlementItem* cell = items[static_cast<std::size_t>(_index)].Get()) {
        cell->gameObject()->SetActive(_bShow);
    }
}

void UIGameFinishSettlemetPanal::HideCells() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(items.size()); ++i) {
        ShowCell(i, false);
    }
}

void UIGameFinishSettlemetPanal::OnClickReturn() {
    // The run's drops are cleared on the way out, so they don't carry over into the next run's
    // settlement.
    if (LevelItemDropsManager* drops = LevelItemDropsManager::KInstance) {
        drops->ClearEquipItems();
    }
    HideCells();
    CloseSelf();
    if (UILobby* lobby = UILobby::Instance()) {
        lobby->OpenSelf();
    }
    UILoading* loading = UILoading::Instance();
    // The loading screen is requested before the scene change starts; a time of 0 or less turns it
    // off.
    if (loading && fNeedLoadingUICacheTimeLen > 0.0f) {
        loading->SetAutoShowLoadingAndThenCloseIt(fNeedLoadingUICacheTimeLen,
                                                  GameSceneManager::MiddleSceneIndex, nullptr, true);
    }
    if (GameSceneManager* scenes = GameSceneManager::kInstance) {
        scenes->Load2MiddleScene();
    } else {
        engine::Log::Error("没有场景管理器，无法返回大厅");
    }
    if (const MusicBGMPlayer* music = MusicBGMPlayer::kInstance) {
        EventManager::Call(E_StartMusicPlay(music->cStrDefaultLobbyBGMName, true, -1.0f));
    }
}

void UIGameFinishSettlemetPanal::OnClickOnceAgain() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const LevelSettingManager::ChapterPtr chapter = tables ? tables->CurrentChapter() : nullptr;
    GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance;
    GameSceneManager* scenes = GameSceneManager::kInstance;
    // The run's records are kept until the replay is sure, so a later finish of this run stays ignored.
    if (!chapter || !power || !scenes) {
        engine::Log::Error("缺少章节、体力系统或场景管理器，无法再来一次");
        return;
    }
    // This call both tests and takes the stamina. On refusal the panel stays open with its cells
    // and the run's drops intact, so the player can still return to the lobby.
    if (!power->UsedPhy_PowerWhenOnceAngin(chapter->enterChapterUsedPower)) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPE_TYPE_PHY_POWER_SHORT, ""));
        engine::Log::Warning("体力不足无法进入");
        return;
    }
    if (LevelItemDropsManager* drops = LevelItemDropsManager::KInstance) {
        drops->ClearEquipItems();
    }
    HideCells();
    CloseSelf();
    // Replaying means loading the current scene again.
    scenes->LoadDstSceneAsync(scenes->CurrentSceneIndex);
}
