// The lobby booted on a written save, with what the first-pass manager and the unlock step announce
// recorded, and helpers that set the reward configuration and a chapter's progress in the loaded save.
#pragma once

#include "core/data/save/CBreakThroughModeData.h"
#include "engine/ui/Graphic.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace first_pass_test {

using lobby_test::kUnlockItems;
using lobby_test::kUnlockItemsOk;
using lobby_test::kUnlockPage;
using lobby_test::kUnlockPageName;
using lobby_test::kUnlockPageOk;
inline constexpr const char* kSystemPage = kUnlockPage;
inline constexpr const char* kSystemName = kUnlockPageName;
inline constexpr const char* kSystemOk = kUnlockPageOk;
inline constexpr const char* kItemPage = kUnlockItems;
inline constexpr const char* kItemOk = kUnlockItemsOk;

using FRIST_REWARD_TYPE = PublicConstTypes::FRIST_REWARD_TYPE;
using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;

inline FristRewardUnit Reward(FRIST_REWARD_TYPE type, std::int32_t num, std::int32_t prop = 0) {
    FristRewardUnit u;
    u.fristRewardType = type;
    u.rewardNum = num;
    u.propId = prop;
    u.rewardName = "奖励";
    u.rewardIconName = "Icon_Gold";
    return u;
}

inline CChapterLevelFristRewardUnit Level(std::int32_t index, std::vector<FristRewardUnit> units) {
    CChapterLevelFristRewardUnit l;
    l.levelIndex = index;
    l.fristPassRewardUnits = std::move(units);
    return l;
}

inline CChapterRewardUnit Chapter(std::int32_t id, std::vector<CChapterLevelFristRewardUnit> levels) {
    CChapterRewardUnit c;
    c.chapterId = id;
    c.kChapterLevelFristRewardUnits = std::move(levels);
    return c;
}

class FirstPassBoot : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_PlayerStartReceiveFristReward>(
            [this](E_PlayerStartReceiveFristReward e) {
                paid_.push_back(e.chapterIdList ? *e.chapterIdList : std::vector<std::int32_t>{});
            }));
        ids_.push_back(EventManager::Register<E_NewSystemFunUnLock>([this](E_NewSystemFunUnLock e) {
            unlocked_.push_back(e.systemTypeList ? *e.systemTypeList : std::vector<SYSTEM_FUN_TYPE>{});
        }));
        ids_.push_back(EventManager::Register<E_NewTrainingItemUnLock>(
            [this](E_NewTrainingItemUnLock) { ++trainingItemAnnouncements_; }));
    }

    // The lobby on the written save, with what its boot announced forgotten: the boot's own step opens
    // training, whose pages are pressed through here.
    void Boot() {
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NO_FATAL_FAILURE(PressThroughUnlockPages());
        Forget();
    }
    static bool Shown(const std::string& path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        const engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    void Forget() {
        paid_.clear();
        unlocked_.clear();
        trainingItemAnnouncements_ = 0;
        log_.Clear();
    }

    // The error lines logged since the last Forget, for a failure's message.
    std::string Errors() const {
        std::string out;
        for (const engine::LogLine& l : log_.Lines()) {
            out += l.level == engine::LogLevel::Error ? l.text + "\n" : "";
        }
        return out;
    }

    static GameFristPassManager* Manager() { return GameFristPassManager::KInstancs; }
    static void Configure(std::vector<CChapterRewardUnit> chapters) {
        Manager()->kChaptearFristRewardUnits = std::move(chapters);
    }
    // The chapter's record in the loaded save, made when missing: reached `finished`, with an unpaid entry
    // per level index.
    static std::shared_ptr<CChapterPlayingRecord> Progress(std::int32_t chapterId, std::int32_t finished,
                                                           const std::vector<std::int32_t>& entries) {
        auto& records = Save().cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord;
        std::shared_ptr<CChapterPlayingRecord> record;
        for (const auto& r : *records) {
            if (r->iChapterID == chapterId) {
                record = r;
            }
        }
        if (!record) {
            record = std::make_shared<CChapterPlayingRecord>();
            record->iChapterID = chapterId;
            records->push_back(record);
        }
        record->iFinishedLevel = finished;
        record->iFirstPassRewardList.emplace();
        for (std::int32_t level : entries) {
            auto entry = std::make_shared<CChapterPlayingRecord_FirstPassReward>();
            entry->iLevelIndex = level;
            record->iFirstPassRewardList->push_back(entry);
        }
        return record;
    }
    static std::vector<bool> Received(const CChapterPlayingRecord& record) {
        std::vector<bool> out;
        for (const auto& e : *record.iFirstPassRewardList) {
            out.push_back(e->beReceived);
        }
        return out;
    }
    // Takes the chapter table's lock state of the second chapter as the lobby would after a run.
    static void UnlockSecondChapter() { ChapterAt(1).UnLock = true; }
    // The step a lobby load runs.
    void LobbyLoadStep() { EventManager::Call(EventDefine::E_StartGameInquireFristReward()); }

    std::vector<std::vector<std::int32_t>> paid_;
    std::vector<std::vector<SYSTEM_FUN_TYPE>> unlocked_;
    int trainingItemAnnouncements_ = 0;
};

}  // namespace first_pass_test
