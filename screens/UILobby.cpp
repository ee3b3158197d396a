/*
 * Turns the selected chapter into a running game scene, either from the enter button or from a
 * timer. A checkpoint event sets levelIndex, and both routes meet in
 * OnClick2StartGameWithButtonSoundControler, which checks the chapter, starts the scene load,
 * closes the panel and then counts the entry. bNeedExcuteAutoStartGameAfterStart links the routes:
 * while it is set, the checks leave out the stamina charge. AutoStartGameAfterStart may come
 * before or after Start, and whichever of the two runs second starts the timer.
 */
#include "screens/UILobby.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/UploadWealth.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "screens/PanelParts.h"

using namespace EventDefine;

namespace {
constexpr std::int32_t kGuideLevelIndex = 0;
}  // namespace

void UILobby::Awake() {
    UISystemBase::Awake();
    MyEnterButton = panel_parts::ChildComponent<engine::Button>(
        transform(), "VariableInterface/PlayInterface/ButtonEnter");
    engine::Messages::Register(this, "OnClick2StartGame",
                               [this](const engine::Message&) { OnClick2StartGame(); });
    // The index is stored as it arrives; its range is checked in ChapterCanBeEntered at the time
    // of entry.
    AddRegeistID<E_CheckpointChoice>([this](E_CheckpointChoice e) { levelIndex = e.checkpoint; });
}

void UILobby::Start() {
    UISystemBase::Start();
    StartInited = true;
    StartedTimeStamp = engine::Time::RealtimeSinceStartup();
    // A request made before this step was only noted, so its full delay starts here. This route
    // passes false, which leaves out the guide record and the guide event.
    if (bNeedExcuteAutoStartGameAfterStart) {
        UT_Helper::SequenceSingleOP([this] { EnterAutomatically(false); }, fDelayForAutoStart, this);
    }
}

std::int32_t UILobby::GetEnterGameCoreSceneIndex() const {
    return GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(levelIndex);
}

void UILobby::AutoStartGameAfterStart(float fDelay) {
    bNeedExcuteAutoStartGameAfterStart = true;
    fDelayForAutoStart = fDelay;
    if (StartInited) {
        // The delay counts from the start step, not from this call: started at 10.0 with fDelay
        // 1.5 and called at 10.4, 1.1 seconds remain. A call later than 11.5 gives a negative
        // delay.
        const float delay = StartedTimeStamp + fDelay - engine::Time::RealtimeSinceStartup();
        UT_Helper::SequenceSingleOP([this] { EnterAutomatically(true); }, delay, this);
    }
}

// Runs when the timer ends. The pending flag is cleared on each way out, because
// ChapterCanBeEntered would otherwise let later entries through without stamina as well.
void UILobby::EnterAutomatically(bool bGuideEntry) {
    if (!OpeningOrOpen()) {
        bNeedExcuteAutoStartGameAfterStart = false;
        return;  // the player entered first: the panel closed and the chapter is already loading
    }
    // Still pending while it enters, so the entry costs no stamina.
    OnClick2StartGameWithButtonSoundControler(false);
    bNeedExcuteAutoStartGameAfterStart = false;
    if (!bGuideEntry) {
        return;
    }
    SaveLoadData* save = SaveLoadData::kInstance;
    if (save && save->MyGameSaveData()) {
        save->MyGameSaveData()->SetEnterGuideEnterLevelIndex(kGuideLevelIndex);
    }
    EventManager::Call(E_UserEventForUploadTapTap_guide_chapter_enter(kGuideLevelIndex));
}

void UILobby::OnClick2StartGameWithButtonSoundControler(bool _bPlayClickSound) {
    GameSceneManager* scenes = GameSceneManager::kInstance;
    // Tested before ChapterCanBeEntered, because that call may charge stamina and nothing should
    // be charged when no scene can be loaded.
    if (!scenes) {
        engine::Log::Error("UILobby: no GameSceneManager to enter chapter {}", levelIndex);
        return;
    }
    if (!ChapterCanBeEntered()) {
        return;
    }
    // KInstance needs no test of its own here: ChapterCanBeEntered has already returned false
    // without it.
    LevelSettingManager::KInstance->SetCurrentChapter(levelIndex);
    scenes->LoadDstSceneAsync(GetEnterGameCoreSceneIndex());
    CloseSelf();
    EventManager::Call(E_UIHUDOpenCloseLockTargetShow(true));
    if (_bPlayClickSound) {
        if (UIFunctionManager* ui = UIFunctionManager::kInstance()) {
            ui->PlayButtonClickDefaultSoundEffect();
        }
    }
    // Counted last, so an entry refused by a check adds nothing to the counters.
    CountTheEntry();
}

// The stamina call comes last, so a missing or locked chapter is refused before anything is
// charged.
bool UILobby::ChapterCanBeEntered() const {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables) {
        engine::Log::Error("UILobby: no level tables to enter chapter {}", levelIndex);
        return false;
    }
    // levelIndex counts from zero: with five chapters, 0 to 4 pick an entry, while -1, 5 or a
    // missing list give null and end in the tip below. The sign is tested before the cast, which
    // would turn -1 into a huge index.
    const LevelSettingManager::ChapterPtr found =
        tables->kChapterUnitList && levelIndex >= 0 &&
                levelIndex < static_cast<std::int32_t>(tables->kChapterUnitList->size())
            ? (*tables->kChapterUnitList)[static_cast<std::size_t>(levelIndex)]
            : nullptr;
    if (!found) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "内容更新中。。。"));
        engine::Log::Warning("章节序号大于章节数量");
        return false;
    }
    const CChapterUnit& chapter = *found;
    if (!chapter.UnLock) {
        EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPS_TYPE_CHAPTER_LOCK, "章节未解锁"));
        engine::Log::Warning("该章节未解锁：{}", chapter.kChapterId);
        return false;
    }
    // The flag covers any entry made while it is set, a click by the player during the wait
    // included. Without it, a missing power system refuses the entry just as too little stamina
    // does.
    if (!bNeedExcuteAutoStartGameAfterStart) {
        GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance;
        if (!power || !power->UsedPhy_Power(chapter.enterChapterUsedPower)) {
            EventManager::Call(E_TipsBubbleShow(TIPS_BUBBLE_TYPE::TIPE_TYPE_PHY_POWER_SHORT, ""));
            engine::Log::Warning("体力不足无法进入");
            return false;
        }
    }
    return true;
}

// Without a save, nothing is counted and no event is sent.
void UILobby::CountTheEntry() const {
    SaveLoadData* save = SaveLoadData::kInstance;
    const std::shared_ptr<cGameSaveData> data = save ? save->MyGameSaveData() : nullptr;
    if (!data) {
        return;
    }
    data->AddTotalEnterChapterCounts(1);
    data->AddEnterIndexedChapterCounts(levelIndex, 1);
    save->ActivateNextChanceSave(false, true);
    // Strength from equipment and training joins this once those systems exist.
    auto attribute = std::make_shared<PublicAttributeForUploadTapTap>();
    FillUploadWealth(*attribute);
    // Read after both additions above; a save that holds no record yet sends a default one.
    const cAssistantRecordData counts =
        data->kAssistantRecordData ? *data->kAssistantRecordData : cAssistantRecordData{};
    EventManager::Call(E_UserEventForUploadTapTap_chapter_enter(
        counts.iTotalChapterEnterCounts, counts.iiTotalChapter_1_EnterCounts,
        counts.iiTotalChapter_2_EnterCounts, counts.iiTotalChapter_3_EnterCounts,
        counts.iiTotalChapter_4_EnterCounts, counts.iiTotalChapter_5_EnterCounts, attribute));
}
