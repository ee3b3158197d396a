// The shipped work table and chatter: the table reads without a message, has rows for chapters 0, 1 and
// 2 of every job, pays only rewards the inventory knows, shows pictures the icon lookup knows and has a
// Chinese name, and every job has chatter lines on the lobby's work manager.
#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "meta/work/WorkItemTable.h"
#include "tests/meta/work/WorkFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

// Checks the shipped work table against the shipped equipment and chip tables and the lobby scene,
// so that an edit to one that no longer fits the others fails here. The shipped equipment texts
// first replace the fixture's small tables, because rewards are looked up by their real ids. The
// work table is then parsed under a log capture, the icon names and the ids with chatter are
// gathered from the scene, and the jobs are held against both sets.
nlohmann::json Lobby() {
    std::ifstream file(engine::Assets::Root() / "Scenes" / "Lobby.json");
    return nlohmann::json::parse(file);
}

// Searches depth first: the components of an object, then its children, then the next object. The
// first match wins. The empty array used for a missing key ends the recursion at objects without
// children, and a null json means that nothing was found.
nlohmann::json ComponentOn(const nlohmann::json& objects, const std::string& type) {
    for (const auto& object : objects) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == type) {
                return component;
            }
        }
        if (auto found = ComponentOn(object.value("children", nlohmann::json::array()), type);
            !found.is_null()) {
            return found;
        }
    }
    return nullptr;
}

using work_test::WorkFixture;

TEST_F(WorkFixture, shouldShipAWorkTableThatFitsTheInventoryTheIconsAndTheChatter) {
    const engine::TextAsset* table = engine::Resources::LoadText("Tables/WorkItems");
    ASSERT_TRUE(table);
    const engine::TextAsset* equipment = engine::Resources::LoadText("Tables/EquipmentTable");
    const engine::TextAsset* chips = engine::Resources::LoadText("Tables/EquipmentChipTable");
    ASSERT_TRUE(equipment && chips);
    items_->kMyEquipmentIniTxt = Text("EquipmentTable", equipment->Text());
    items_->kMyEquipmentChipIniTxt = Text("EquipmentChipTable", chips->Text());
    // Reads the two texts just assigned; the lookups by reward id further down rely on it.
    items_->ParseTxtIniData();

    // Opened after the equipment tables are read, so that only messages about the work table
    // count.
    engine::LogCapture log(false);
    const auto jobs = WorkItemTable::Parse(table->Text());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << "no message at all";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    ASSERT_GE(jobs.size(), 5u);

    const nlohmann::json lobby = Lobby()["objects"];
    std::set<std::string> sprites;
    const nlohmann::json icons = ComponentOn(lobby, "UIFunctionManager");
    for (const auto& name : icons["kAllTexICON"]) {
        sprites.insert(name.get<std::string>());
    }
    // Checked by name, because the loop over the jobs only looks up the icons of the jobs
    // themselves.
    EXPECT_TRUE(sprites.contains("DropItem_Icon_Coin"));
    EXPECT_TRUE(sprites.contains("DropItem_Icon_VIPCard"));
    std::set<std::int32_t> talked;
    const nlohmann::json work = ComponentOn(lobby, "GameWorkManager");
    for (const auto& talk : work["workItemTrashTalks"]) {
        EXPECT_FALSE(talk["workItemDescribe"].empty());
        talked.insert(talk["workItemId"].get<std::int32_t>());
    }

    for (const auto& job : jobs) {
        EXPECT_GE(job->workItemId, 2001);
        EXPECT_LE(job->workItemId, 2999);
        EXPECT_TRUE(sprites.contains(job->workItemIconName)) << job->workItemIconName;
        // A Chinese character in UTF-8 starts with a byte above 0x7F, while a Latin letter stays
        // below. The cast is needed because a plain char may be signed, which would make that byte
        // negative.
        EXPECT_GT(static_cast<unsigned char>(job->workItemName.front()), 0x7F) << "a Chinese name";
        EXPECT_TRUE(talked.contains(job->workItemId)) << job->workItemId;
        std::set<std::int32_t> chapters;
        for (const auto& row : job->workItemRewardByChapters) {
            chapters.insert(row.chapterId);
            EXPECT_GT(row.randomCount, 0) << job->workItemId;
            // Goes through both lists by pointer, so base rewards and draws obey the same rules
            // without a copy.
            for (const auto* list : {&row.workItemBaseRewardList, &row.workItemRandomRewardList}) {
                for (const auto& reward : *list) {
                    EXPECT_GT(reward.rewardNum, 0);
                    // Gold and VIP cards carry no id to look up; fragments and whole equipment are
                    // each sought in their own table.
                    switch (reward.workRewardType) {
                        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD:
                        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_VIP:
                            break;
                        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER:
                            EXPECT_TRUE(items_->FindEquipmentChipIniByIniID(reward.rewardId))
                                << reward.rewardId;
                            break;
                        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQUIP:
                            EXPECT_TRUE(items_->FindEquipmentIniByIniID(reward.rewardId)) << reward.rewardId;
                            break;
                        default:
                            ADD_FAILURE() << "a reward type that pays nothing in job " << job->workItemId;
                    }
                }
            }
        }
        // The set must match exactly, so a missing chapter fails as well as an extra one.
        EXPECT_EQ(chapters, (std::set<std::int32_t>{0, 1, 2})) << job->workItemId;
    }
}

}  // namespace
