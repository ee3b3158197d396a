// The game booted on the test's own data directory and wall clock, either fresh (a new save enters
// its first chapter by itself) or on a save the test writes (the game stays in the lobby), with what
// the lobby announces recorded: tips, stamina changes, chapter entries, choices and sounds.
#pragma once

#include "app/GameBoot.h"
#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelSettingManager.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "screens/UILobby.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lobby_test {

inline constexpr const char* kEnterPath = "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";
inline constexpr const char* kLeftPath = "UIRoot/UILobby/VariableInterface/PlayInterface/arrows/ButtonLeft";
inline constexpr const char* kRightPath = "UIRoot/UILobby/VariableInterface/PlayInterface/arrows/ButtonRight";
inline constexpr const char* kCardsPath =
    "UIRoot/UILobby/VariableInterface/PlayInterface/PassSlidingCenter/Group";
inline constexpr const char* kTipTextPath = "UIRoot/UITipsBubblePanel/Bubble/Text";
// The lobby's beginner guide, started by the carousel arrows.
inline constexpr std::int32_t kLobbyGuideId = 1;
// The system unlock panel's pages and their OK buttons.
inline constexpr const char* kUnlockPage = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel";
inline constexpr const char* kUnlockPageName = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/Name";
inline constexpr const char* kUnlockPageOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/OkButton";
inline constexpr const char* kUnlockItems = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel";
inline constexpr const char* kUnlockItemsOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel/OkButton";
// Chapter ids the written save holds progress records for.
inline const std::vector<std::int32_t> kSavedChapterIds{0, 1, 2, 3, 4};

struct Tip {
    TIPS_BUBBLE_TYPE type;
    std::string detail;
    bool operator==(const Tip&) const = default;
};

class LobbyBoot : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_TipsBubbleShow>([this](E_TipsBubbleShow e) {
            tips_.push_back({e.tipType, e.tipsDetail});
        }));
        ids_.push_back(EventManager::Register<E_PlayerPhy_PowerChange>([this](E_PlayerPhy_PowerChange e) {
            if (!e.AddOrCut) {
                spent_.push_back(e.PowerNum);
            }
        }));
        ids_.push_back(EventManager::Register<E_UserEventForUploadTapTap_chapter_enter>(
            [this](E_UserEventForUploadTapTap_chapter_enter e) { entries_.push_back(e); }));
        ids_.push_back(EventManager::Register<E_CheckpointChoice>(
            [this](E_CheckpointChoice e) { choices_.push_back(e.checkpoint); }));
        ids_.push_back(EventManager::Register<E_PlaySingleSoundEffect>(
            [this](E_PlaySingleSoundEffect e) { sounds_.push_back(e.kName); }));
        ids_.push_back(EventManager::Register<E_NewSystemFunUnLock>(
            [this](E_NewSystemFunUnLock) { ++unlockAnnouncements_; }));
        ids_.push_back(EventManager::Register<E_NewTrainingItemUnLock>(
            [this](E_NewTrainingItemUnLock) { ++unlockAnnouncements_; }));
    }
    void TearDown() override {
        if (rt_) {
            rt_->GetEngine().Shutdown();
            rt_.reset();
        }
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        SaveDirFixture::TearDown();
    }

    // A save of an earlier run: full stamina of 20 credited now, chapter records without progress, and
    // (unless the test clears lobbyGuideSeen_ or trainingSeen_) the lobby's beginner guide seen and the
    // training system open, so neither the guide nor an unlock page stays in the way.
    void WriteSave() {
        auto record = save_file_test::RecordWithGold(0);
        record->InitPlayerVipCardUnitData();
        record->kPhy_PowerUnitData = std::make_shared<Phy_PowerUnitData>();
        record->kPhy_PowerUnitData->InitPhy_PowerUnitData(20, GamePhy_PowerSystem::NowTime());
        record->InitBreakThroughModeData(kSavedChapterIds);
        if (trainingSeen_) {
            // The earlier run's first lobby opened training already, so this lobby announces nothing.
            record->OnInitTrainingItemSaveLoadData();
            record->UnLockTrainingSystem();
        }
        record->kMyBeginnerGuideData = std::make_shared<cAllBeginnerGuideSaveData>();
        record->kMyBeginnerGuideData->DoNessaryInit();
        if (lobbyGuideSeen_) {
            record->kMyBeginnerGuideData->AddExistPointedGuideUnit(
                std::make_shared<cBeginnerGuideUnit>(kLobbyGuideId, 1, 1));
        }
        save_file_test::WriteFile(Main(), SaveFileCodec::Encode(*record, {}));
        engine::Preferences::Reload();
    }
    void Start() {
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        ASSERT_TRUE(GameBoot::Prepare(rt_->GetEngine(), developmentRun_));
    }
    // Boots on the save in the data directory and steps until the lobby is open on it.
    void BootOnTheWrittenSave() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(StepUntil(*rt_, 6.0, [] {
            return SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished() &&
                   UILobby::Instance() && UILobby::Instance()->SelfActived() && GameSceneManager::kInstance &&
                   GameSceneManager::kInstance->CurrentSceneIndex == GameSceneManager::StartSceneIndex;
        }));
        rt_->RunFor(0.2);
        if (unlockAnnouncements_ > 0) {
            // The save's progress opened lobby systems or training items: their pages are read first, as a
            // player does.
            ASSERT_NO_FATAL_FAILURE(PressThroughUnlockPages());
        }
    }
    // Presses OK on every system unlock page as it opens, then on the training-item page if it comes.
    void PressThroughUnlockPages(std::vector<std::string>* names = nullptr) {
        while (StepUntil(*rt_, 1.5, [] { return ShownAt(kUnlockPage); })) {
            if (names) {
                names->push_back(LabelAt(kUnlockPageName));
            }
            ASSERT_NO_FATAL_FAILURE(Press(kUnlockPageOk));
        }
        if (StepUntil(*rt_, 0.7, [] { return ShownAt(kUnlockItems); })) {
            ASSERT_NO_FATAL_FAILURE(Press(kUnlockItemsOk));
        }
    }
    static bool ShownAt(const char* path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->ActiveInHierarchy();
    }
    static std::string LabelAt(const char* path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        const engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // The guide objects made from a template, shown under the UI root and not on their way out.
    static std::vector<engine::GameObject*> GuideObjects(const std::string& templateName) {
        std::vector<engine::GameObject*> out;
        engine::GameObject* root = engine::GameObject::Find("UIRoot");
        for (engine::Transform* c : root->transform()->Children()) {
            if (c->gameObject()->Name().rfind(templateName, 0) == 0 && c->gameObject()->ActiveInHierarchy() &&
                !c->gameObject()->IsDestroyQueued()) {
                out.push_back(c->gameObject());
            }
        }
        return out;
    }
    // Whether the save records the guide as finished.
    static bool GuideFinished(std::int32_t id) {
        return Save().kMyBeginnerGuideData && Save().kMyBeginnerGuideData->IfExistPointedGuideUnit(id);
    }
    // Boots on the written save and steps until the lobby is open on its loaded save.
    void BootIntoTheLobby() {
        WriteSave();
        ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
        tips_.clear();
        spent_.clear();
        choices_.clear();
        sounds_.clear();
    }
    // Presses by path and lets a few frames run.
    void Press(const char* path) {
        ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << path;
        rt_->RunFor(0.1);
    }
    bool StepUntilScene(std::int32_t index, double seconds = 3.0) {
        return StepUntil(*rt_, seconds, [index] {
            return GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentSceneIndex == index;
        });
    }

    static cGameSaveData& Save() { return *SaveLoadData::kInstance->MyGameSaveData(); }
    static const cAssistantRecordData& Counts() { return *Save().kAssistantRecordData; }
    static std::int32_t Stamina() { return Save().kPhy_PowerUnitData->CurrentPhy_Power; }
    static LevelSettingManager& Tables() { return *LevelSettingManager::KInstance; }
    static CChapterUnit& ChapterAt(std::size_t index) { return *(*Tables().kChapterUnitList)[index]; }
    static std::size_t ChapterCount() { return Tables().kChapterUnitList->size(); }

    bool lobbyGuideSeen_ = true;
    bool trainingSeen_ = true;
    int unlockAnnouncements_ = 0;  // E_NewSystemFunUnLock and E_NewTrainingItemUnLock seen
    bool developmentRun_ = false;  // booted as `swiftblade --dev` is
    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0})};
    engine::LogCapture log_{false};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    std::vector<Tip> tips_;
    std::vector<std::int32_t> spent_;
    std::vector<EventDefine::E_UserEventForUploadTapTap_chapter_enter> entries_;
    std::vector<std::int32_t> choices_;
    std::vector<std::string> sounds_;
    std::vector<std::uint64_t> ids_;
};

}  // namespace lobby_test
