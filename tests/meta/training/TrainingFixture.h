// The training manager on a loaded fresh save, with a chapter list 10, 11, 12 in a lobby scene on a fake
// wall clock, and what it announces recorded. The default table is the two-level item of id 1 plus a
// one-level item 2 that unlocks in chapter 11.
#pragma once

#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/TrainingItemSaveLoadData.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/LevelSettingManager.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace training_test {

// Item 1: level 1 costs 5 VIP cards (attack 3, HP 20, defence 0), level 2 costs 100 gold (4, 30, 1).
inline const std::string kTwoLevels =
    "1\tA\ta\t10\t0\t1\t1\t5\t1\t3\t0\t20\t2\t0\t先练起来$\n"
    "1\tA\ta\t10\t0\t2\t0\t100\t1\t4\t0\t30\t2\t1\t先练起来$\n";
// Needs 2 finished levels in chapter 11. Its one level costs 50 gold and gives defence 2 with no
// attack or HP; here the defence pair comes first, unlike in the rows above.
inline const std::string kSecondChapterItem = "2\tB\tb\t11\t2\t1\t0\t50\t2\t2\t0\t0\t1\t0\t通关第二章$\n";

// Puts the manager together with the scene, chapters and save it works on, and counts the events
// it sends. After set-up it has neither items nor a save, so a test begins with Load; Item, Save
// and Section dereference what Load provides.
class TrainingFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0);
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        scenes_ = engine::GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
        // The start scene counts as the lobby, where the manager raises the tab badge on a frame.
        scenes_->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
        tables_ = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
        std::vector<std::shared_ptr<CChapterUnit>> chapters;
        for (std::int32_t id : kChapterIds) {
            chapters.push_back(std::make_shared<CChapterUnit>());
            chapters.back()->kChapterId = id;
        }
        tables_->kChapterUnitList = chapters;
        training_ = engine::GameObject::Create("Training")->AddComponent<GameTrainingSystemManager>();
        using namespace EventDefine;
        // The ids are kept because the handlers capture this fixture and have to be removed in
        // TearDown.
        ids_.push_back(EventManager::Register<E_NewTrainingItemUnLock>(
            [this](E_NewTrainingItemUnLock) { ++announced_; }));
        ids_.push_back(EventManager::Register<E_SystemFunRedPiontActive>(
            [this](E_SystemFunRedPiontActive) { ++raised_; }));
        ids_.push_back(EventManager::Register<E_SysTemFunRedPiontClearUp>(
            [this](E_SysTemFunRedPiontClearUp) { ++cleared_; }));
        ids_.push_back(EventManager::Register<E_AchieveRedPoint>([this](E_AchieveRedPoint e) {
            // An event without an id list is recorded as an empty entry, so it still counts as
            // sent.
            achieved_.push_back(e.kRedPointID ? *e.kRedPointID : std::vector<std::int32_t>{});
        }));
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    }
    void TearDown() override {
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        rt_.reset();
        SaveDirFixture::TearDown();
    }

    // Sets the table, loads a fresh save with chapter records, and unlocks training unless told not to.
    void Load(const std::string& table = kTwoLevels + kSecondChapterItem, bool unlockTraining = true) {
        // The engine's object store takes ownership of the text asset and the manager gets a
        // reference to it.
        training_->trainingItemIniTxt = engine::Ref<engine::TextAsset>(
            engine::Engine::Current().Objects().Add(std::make_unique<engine::TextAsset>("Training", table)));
        // The table comes before the save: the end of a load puts saved states onto the items, so
        // the items have to exist by then.
        training_->LoadTrainingItemTable();
        save_->LoadGameSaveData();
        // Creates the records for chapters 10 to 12, which the unlock pass compares with and
        // FinishLevel writes to.
        Save().InitBreakThroughModeData(kChapterIds);
        if (unlockTraining) {
            training_->UnlockTrainingSystem();
        }
    }
    cGameSaveData& Save() const { return *save_->MyGameSaveData(); }
    TrainingItemSaveLoadData& Section() const { return *Save().kTrainingItemSaveLoadData; }
    // Dereferenced unchecked, so the id has to be in the loaded table.
    TrainingItemUintBase& Item(std::int32_t id) const { return *training_->GetTrainingItemUintById(id); }
    // The save takes differences, not amounts: going from 150 gold to 99 sends -51. A gold change
    // also runs the badge clean-up, so tests that count events fill the wallet first and call
    // ForgetAnnouncements after it.
    void SetWallet(std::int32_t gold, std::int32_t cards) const {
        Save().PlayerGoldsDataChange(gold - Save().PlayerGoldsNum());
        Save().PlayerVipCardDataChange(cards - Save().PlayerVipCardNum());
    }
    // Writes the record and nothing more; a test has to run the unlock pass itself to see the
    // effect.
    void FinishLevel(std::int32_t chapter, std::int32_t level) const {
        Save().cBreakThroughModeData->GetChapterPlayingRecordByChapterID(chapter)->iFinishedLevel = level;
    }
    // Leaves the log and the save count alone; tests clear the one and compare readings of the
    // other.
    void ForgetAnnouncements() {
        announced_ = raised_ = cleared_ = 0;
        achieved_.clear();
    }

    inline static const std::vector<std::int32_t> kChapterIds{10, 11, 12};
    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 9, 0, 0, 0})};
    engine::LogCapture log_{false};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    GameSceneManager* scenes_ = nullptr;
    LevelSettingManager* tables_ = nullptr;
    // Borrowed from the object that holds it, and dangling once a test has destroyed that object.
    GameTrainingSystemManager* training_ = nullptr;
    SaveLoadData* save_ = nullptr;
    int announced_ = 0;
    int raised_ = 0;
    int cleared_ = 0;
    // One entry for each event, holding the ids it named.
    std::vector<std::vector<std::int32_t>> achieved_;
    std::vector<std::uint64_t> ids_;
};

}  // namespace training_test
