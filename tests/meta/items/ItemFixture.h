// A loaded new save with the inventory made from a small pair of tables: a helmet that levels with
// fragments, a cloth that cannot be sold and levels for nothing, a near weapon worth no fragments, and an
// equipment whose fragment id names no row; with the announcements of the inventory recorded.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "meta/items/ItemLogic.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace item_test {

inline constexpr std::int32_t kHelmet = 101;  // slot 1, 5 fragments at level 1, max 5, costs (100,2) (150,3)
inline constexpr std::int32_t kCloth = 102;   // slot 2, price 0, defence 7, max 3, costs free
inline constexpr std::int32_t kBlade =
    103;  // slot 3, attack 12 (+5 a level), no fragments, max 2, cost (40,0)
inline constexpr std::int32_t kOrphan = 104;      // slot 1, its fragment id 299 names no row
inline constexpr std::int32_t kHelmetChip = 201;  // need 10, price 10
inline constexpr std::int32_t kClothChip = 202;   // need 4, price 8
inline constexpr std::int32_t kBladeChip = 203;   // need 2, price 0

// One row: the fields joined by TAB.
inline std::string Row(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        row += (i ? "\t" : "") + fields[i];
    }
    return row;
}

inline std::string EquipmentTable() {
    return Row({"101", "1", "Icon_H", "测试头盔", "一顶头盔", "10", "201", "5", "1", "0:0", "4:4", "30:30",
                "5", "1", "2", "3", "100:2|150:3", "无", "2"}) +
           "$" +
           Row({"102", "1", "Icon_C", "测试布衣", "一件布衣", "0", "202", "3", "2", "0:0", "7:7", "0:0", "3",
                "0", "1", "0", "0:0|0:0", "无", "1"}) +
           "$" +
           Row({"103", "1", "Icon_B", "测试短刀", "一把短刀", "20", "203", "0", "3", "12:12", "0:0", "0:0",
                "2", "5", "0", "0", "40:0", "无", "3"}) +
           "$" +
           Row({"104", "1", "Icon_O", "无主头盔", "没有碎片的头盔", "10", "299", "2", "1", "0:0", "1:1",
                "1:1", "2", "0", "0", "0", "10:1", "无", "1"});
}

inline std::string ChipTable() {
    return Row({"201", "2", "Icon_HC", "头盔碎片", "头盔的碎片", "10", "101", "10", "2"}) + "$" +
           Row({"202", "2", "Icon_CC", "布衣碎片", "布衣的碎片", "8", "102", "4", "1"}) + "$" +
           Row({"203", "2", "Icon_BC", "短刀碎片", "短刀的碎片", "0", "103", "2", "3"});
}

class ItemFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0);
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_SystemFunRedPiontActive>(
            [this](E_SystemFunRedPiontActive) { ++equipBadges_; }));
        ids_.push_back(
            EventManager::Register<E_SellOutItem>([this](E_SellOutItem e) { sold_.push_back(e); }));
        ids_.push_back(EventManager::Register<E_DismantleEquipment>(
            [this](E_DismantleEquipment e) { dismantled_.push_back(e); }));
        ids_.push_back(EventManager::Register<E_EquipmentPutOnOrPutOff>(
            [this](E_EquipmentPutOnOrPutOff) { ++slotChanges_; }));
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    }
    void TearDown() override {
        for (std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        rt_.reset();
        SaveDirFixture::TearDown();
    }

    // The inventory made from these tables (created after its fields are set, as a scene does it).
    ItemLogic* MakeLogic(const std::string& equipment, const std::string& chips) {
        auto* object = engine::GameObject::Create("ItemLogic");
        object->SetActive(false);
        auto* logic = object->AddComponent<ItemLogic>();
        logic->kMyEquipmentIniTxt = Text("Equipment", equipment);
        logic->kMyEquipmentChipIniTxt = Text("Chips", chips);
        object->SetActive(true);
        return logic;
    }
    static engine::Ref<engine::TextAsset> Text(const std::string& name, const std::string& text) {
        return engine::Ref<engine::TextAsset>(
            engine::Engine::Current().Objects().Add(std::make_unique<engine::TextAsset>(name, text)));
    }
    // The fixture's tables on a loaded new save with the given gold, the announcements forgotten.
    void LoadWith(std::int32_t gold) {
        logic_ = MakeLogic(EquipmentTable(), ChipTable());
        save_->LoadGameSaveData();
        ASSERT_TRUE(save_->LoadFinished());
        ASSERT_NE(Package(), nullptr);
        Save().playerGoldsUnitData->playerGoldsNum = gold;
        Forget();
    }
    void Forget() {
        equipBadges_ = 0;
        slotChanges_ = 0;
        sold_.clear();
        dismantled_.clear();
    }
    static cGameSaveData& Save() { return *SaveLoadData::kInstance->MyGameSaveData(); }
    static cItemPackage* Package() { return Save().kMyBackPackage.get(); }
    static std::int32_t Gold() { return Save().PlayerGoldsNum(); }
    // A new equipment's serial id.
    std::uint64_t NewEquipment(std::int32_t id) {
        auto view = logic_->AddSingleEquipment(id);
        EXPECT_NE(view, nullptr) << id;
        return view ? view->ulSID() : 0;
    }
    std::uint64_t ChipStack(std::int32_t id) const {
        auto entry = logic_->FindFirstItemUnit(id);
        return entry ? entry->ulSID : 0;
    }
    // Levels an equipment up `times` times, every level asked to succeed.
    void LevelUp(std::uint64_t sid, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(logic_->LevelUpEquipment(sid, true)) << "level-up " << i + 1;
        }
    }

    std::unique_ptr<engine::HeadlessRuntime> rt_;
    engine::LogCapture log_{false};
    SaveLoadData* save_ = nullptr;
    ItemLogic* logic_ = nullptr;
    int equipBadges_ = 0;
    int slotChanges_ = 0;
    std::vector<EventDefine::E_SellOutItem> sold_;
    std::vector<EventDefine::E_DismantleEquipment> dismantled_;
    std::vector<std::uint64_t> ids_;
};

}  // namespace item_test
