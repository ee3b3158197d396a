// The drop tests' world: a fresh data directory with a loaded new save, the app object, the level
// tables with one current chapter, and a level drops manager whose packs, boxes and ranges each test
// fills before it wakes; every event the drops post is heard.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/LevelSettingManager.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace drops_test {

// The chapter's id differs from its index in the tables, which is 0, so a range looked up by index
// instead of by id would not match. Tests use kChapterId + 1 for a range that belongs to another
// chapter.
constexpr std::int32_t kChapterId = 7;

// The chance is a percentage and defaults to 100, so an entry drops on a roll unless a test lowers
// it. The detail name goes into dropItemName and defaults to "Detail", the name of the ground
// model that the ground item tests author.
inline std::shared_ptr<DropItemEffect> Entry(MAIN_BASE_PROP _kType, std::int32_t _iId, std::int32_t _iNum,
                                             float _fPro = 100.0f, const char* _strDetail = "Detail") {
    auto entry = std::make_shared<DropItemEffect>();
    entry->dropItemType = _kType;
    entry->dropItemId = _iId;
    entry->dropItemNum = _iNum;
    entry->dropItemPro = _fPro;
    entry->dropItemName = _strDetail;
    entry->dropItemIconName = "Icon";
    return entry;
}

// The weight counts relative to the other prizes of the same box, not as a percentage: weights 1
// and 3 give shares of 0.25 and 0.75. Icon and background names stay at their defaults, and a test
// that checks them sets them itself.
inline std::shared_ptr<DropItemInBlindBox> Prize(DROPITEM_PROP_TYPE _kType, std::int32_t _iId,
                                                 std::int32_t _iNum, std::int32_t _iWeight) {
    auto prize = std::make_shared<DropItemInBlindBox>();
    prize->dropItemPropType = _kType;
    prize->dropItemId = _iId;
    prize->dropItemNum = _iNum;
    prize->dropItemWeight = _iWeight;
    return prize;
}

inline std::shared_ptr<DropItemBlindBox> Box(std::int32_t _iId,
                                             std::vector<std::shared_ptr<DropItemInBlindBox>> _kPrizes) {
    auto box = std::make_shared<DropItemBlindBox>();
    box->blindBoxId = _iId;
    box->dropItemInBlindBoxs = std::move(_kPrizes);
    return box;
}

// The upper bound is exclusive when it differs from the lower one: 8 and 10 yield a factor of 8 or
// 9. Equal bounds yield that value, which tests use to make sums exact.
inline std::shared_ptr<ChapterDropGoldFloatInit> Range(std::int32_t _iChapter, std::int32_t _iMin,
                                                       std::int32_t _iMax) {
    auto range = std::make_shared<ChapterDropGoldFloatInit>();
    range->chapterId = _iChapter;
    range->dropItem_GoldFloatMin = _iMin;
    range->dropItem_GoldFloatMax = _iMax;
    return range;
}

class DropsFixture : public save_file_test::SaveDirFixture {
protected:
    // The save directory comes first, because the save is loaded from it further down. The runtime
    // must exist before any game object is created, and the component types are registered before
    // the first AddComponent.
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(0.02, 99);
        RegisterGameComponents();
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        save = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        // The flag is read here, so a fixture that wants the save unloaded has to clear it before
        // SetUp runs, in its constructor for instance.
        if (bLoadSave) {
            save->LoadGameSaveData();
        }
        tables = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
        auto chapter = std::make_shared<CChapterUnit>();
        chapter->kChapterId = kChapterId;
        tables->kChapterUnitList = std::vector<std::shared_ptr<CChapterUnit>>{chapter};
        tables->SetCurrentChapter(0);
        // The handlers capture this fixture and write to its vectors, so their ids are kept and
        // TearDown removes them before the fixture dies.
        listen_.push_back(EventManager::Register<EventDefine::E_EnemyDropItemGold>(
            [this](EventDefine::E_EnemyDropItemGold e) { golds.push_back(e.goldNum); }));
        listen_.push_back(EventManager::Register<EventDefine::E_MainPlayerOnPickReplyItem>(
            [this](EventDefine::E_MainPlayerOnPickReplyItem e) { replies.push_back(e.propType); }));
        listen_.push_back(EventManager::Register<EventDefine::E_Check2EnterFeverTime>(
            [this](EventDefine::E_Check2EnterFeverTime) { ++fevers; }));
        listen_.push_back(EventManager::Register<EventDefine::E_UserEventForUploadTapTap_chapter_out>(
            [this](EventDefine::E_UserEventForUploadTapTap_chapter_out e) { reports.push_back(e); }));
    }
    // Listeners go first, so nothing posted while the runtime shuts down reaches the fixture. The
    // runtime goes before the directory that its save was loaded from. The raw pointers to the
    // save and the tables must not be used after the reset.
    void TearDown() override {
        for (const std::uint64_t id : listen_) {
            EventManager::Remove(id);
        }
        rt.reset();
        SaveDirFixture::TearDown();
    }

    // The drops manager, its authored lists filled by `edit` before it wakes.
    LevelItemDropsManager* Drops(const std::function<void(LevelItemDropsManager&)>& _kEdit = nullptr) {
        // The guard lives until the function returns, so the manager wakes after the edit has run.
        // Without it the manager could wake inside AddComponent and index lists that are still
        // empty.
        engine::Engine::DeferActivation defer;
        auto* drops =
            engine::GameObject::Create("LevelItemDropsManager")->AddComponent<LevelItemDropsManager>();
        if (_kEdit) {
            _kEdit(*drops);
        }
        return drops;
    }

    std::int32_t SavedGold() const { return save->MyGameSaveData()->PlayerGoldsNum(); }

    bool bLoadSave = true;  // a fixture may keep the save unloaded
    std::unique_ptr<engine::HeadlessRuntime> rt;
    SaveLoadData* save = nullptr;
    LevelSettingManager* tables = nullptr;
    // Holds one amount per gold announcement, in the order of the pickups; a pickup that announces
    // nothing leaves no entry.
    std::vector<std::int32_t> golds;
    std::vector<MAIN_BASE_PROP> replies;
    int fevers = 0;
    std::vector<EventDefine::E_UserEventForUploadTapTap_chapter_out> reports;

private:
    std::vector<std::uint64_t> listen_;
};

}  // namespace drops_test
