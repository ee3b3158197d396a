#include "screens/UILobby.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/level/LevelSettingManager.h"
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
    AddRegeistID<E_CheckpointChoice>([this](E_CheckpointChoice e) { levelIndex = e.checkpoint; });
}

void UILobby::Start() {
    UISystemBase::Start();
    StartInited = true;
    StartedTimeStamp = engine::Time::RealtimeSinceStartup();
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
        const float delay = StartedTimeStamp + fDelay - engine::Time::RealtimeSinceStartup();
        UT_Helper::SequenceSingleOP([this] { EnterAutomatically(true); }, delay, this);
    }
}

void UILobby::EnterAutomatically(bool bGuideEntry) {
    bNeedExcuteAutoStartGameAfterStart = false;
    if (!OpeningOrOpen()) {
        return;  // the player entered first: the panel closed and the chapter is already loading
    }
    OnClick2StartGameWithButtonSoundControler(false);
    if (!bGuideEntry) {
        return;
    }
    SaveLoadData* save = SaveLoadData::kInstance;
    if (save && save->MyGameSaveData()) {
        save->MyGameSaveData()->SetEnterGuideEnterLevelIndex(kGuideLevelIndex);
    }
    EventManager::Call(E_UserEventForUploadTapTap_guide_chapter_enter(kGuideLevelIndex));
}

void UILobby::OnClick2StartGameWithButtonSoundControler(bool /*_bPlayClickSound*/) {
    // The chapter checks, stamina, counters and analytics join this when the chapter tables exist.
    GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes) {
        engine::Log::Error("UILobby: no GameSceneManager to enter chapter {}", levelIndex);
        return;
    }
    if (LevelSettingManager* tables = LevelSettingManager::KInstance) {
        tables->SetCurrentChapter(levelIndex);
    }
    scenes->LoadDstSceneAsync(GetEnterGameCoreSceneIndex());
    CloseSelf();
    EventManager::Call(E_UIHUDOpenCloseLockTargetShow(true));
}
