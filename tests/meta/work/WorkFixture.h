// A loaded new save with the inventory of the item tests, a lobby scene manager, a chapter table whose
// furthest unlocked chapter the test sets, and a work manager made from a table the test writes, on a
// fake wall clock; the work badge announcements are recorded.
#pragma once

#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/WorkSaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "meta/items/ItemLogic.h"
#include "meta/work/GameWorkManager.h"
#include "tests/core/data/save/FakeUpperLinks.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/meta/items/ItemFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace work_test {

// One work record: the nine fields joined by TAB, closed by '$'.
inline std::string Record(const std::string& id, const std::string& priority, const std::string& durations,
                          const std::string& name, const std::string& icon, const std::string& chapter,
                          const std::string& count, const std::string& base, const std::string& pool) {
    return item_test::Row({id, priority, durations, name, icon, chapter, count, base, pool}) + "$\n";
}

inline constexpr std::int32_t kJob = 2001;       // 600/1200/1800 s; chapter 0 pays 100 gold, 2 VIP cards,
                                                 // 3 helmet fragments and 1 blade; draws 2 from one helmet
inline constexpr std::int32_t kOtherJob = 2002;  // 300 s, priority 1; chapter 0 only, draws none

inline std::string JobTable() {
    return Record("2001", "5", "600,1200,1800", "搬砖", "Work_Icon_Brick", "0", "2",
                  "0:0:100,1:0:2,2:201:3,3:103:1", "2:201:1") +
           Record("2001", "5", "", "搬砖", "Work_Icon_Brick", "1", "1", "0:0:500", "1:0:4") +
           Record("2002", "1", "300", "送外卖", "Work_Icon_Delivery", "0", "0", "0:0:40", "1:0:1");
}

class WorkFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0);
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        scenes_ = engine::GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
        scenes_->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
        chapters_.chapter = [this] { return chapter_; };
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_SystemFunRedPiontActive>([this](E_SystemFunRedPiontActive e) {
            if (e.systemType == PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK) {
                ++badges_;
            }
        }));
        ids_.push_back(
            EventManager::Register<E_SysTemFunRedPiontClearUp>([this](E_SysTemFunRedPiontClearUp e) {
                if (e.systemType == PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK) {
                    ++clearUps_;
                }
            }));
        auto* items = engine::GameObject::Create("ItemLogic");
        items->SetActive(false);
        items_ = items->AddComponent<ItemLogic>();
        items_->kMyEquipmentIniTxt = Text("Equipment", item_test::EquipmentTable());
        items_->kMyEquipmentChipIniTxt = Text("Chips", item_test::ChipTable());
        items->SetActive(true);
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    }
    void TearDown() override {
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        rt_.reset();
        SaveDirFixture::TearDown();
    }

    static engine::Ref<engine::TextAsset> Text(const std::string& name, const std::string& text) {
        return engine::Ref<engine::TextAsset>(
            engine::Engine::Current().Objects().Add(std::make_unique<engine::TextAsset>(name, text)));
    }
    // The manager made from the table, its fields set before it wakes as a scene sets them.
    GameWorkManager* MakeManager(const std::string& table, std::vector<WorkItemTrashTalk> talks = {}) {
        auto* object = engine::GameObject::Create("GameWorkManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<GameWorkManager>();
        manager->WorkingItemIniTxt = Text("WorkItems", table);
        manager->workItemTrashTalks = std::move(talks);
        object->SetActive(true);
        return manager;
    }
    // The job table on a loaded new save with work unlocked at the fixture's clock.
    void UnlockWith(const std::string& table) {
        work_ = MakeManager(table);
        save_->LoadGameSaveData();
        ASSERT_TRUE(save_->LoadFinished());
        work_->UnLockWorkingSystem();
        badges_ = 0;
        clearUps_ = 0;
    }
    static cGameSaveData& Save() { return *SaveLoadData::kInstance->MyGameSaveData(); }
    static std::int32_t Gold() { return Save().PlayerGoldsNum(); }
    static std::int32_t VipCards() { return Save().PlayerVipCardNum(); }
    WorkUnitBase& Job(std::int32_t id) const { return *work_->GetWorkUnitBaseById(id); }
    WorkSaveDataUnit& Unit(std::int32_t id) const { return *work_->GetWorkSaveDataUnitById(id); }
    std::int64_t NowTicks() const { return clock_.Now().Ticks(); }

    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0})};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    save_file_test::FakeChapterTable chapters_;
    std::int32_t chapter_ = 0;
    GameSceneManager* scenes_ = nullptr;
    ItemLogic* items_ = nullptr;
    SaveLoadData* save_ = nullptr;
    GameWorkManager* work_ = nullptr;
    int badges_ = 0;
    int clearUps_ = 0;
    std::vector<std::uint64_t> ids_;
};

}  // namespace work_test
