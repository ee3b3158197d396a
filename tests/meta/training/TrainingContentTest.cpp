// The shipped training table: it loads without a message, its ids lie in the training badge range, its
// items unlock across the three chapters, level 1 is paid in VIP cards and later levels in gold, and
// every icon is one the icon lookup knows.
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "meta/training/TrainingItemTable.h"
#include "tests/core/app/LobbySprites.h"
#include "tests/meta/training/TrainingFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using content_test::KnownSprites;

using training_test::TrainingFixture;

// Parses the shipped table directly, without giving it to the manager, and walks the items once.
// Ids and chapters are collected on the way, and the levels of each item are checked in order.
// From the fixture it uses the log capture, which holds whatever the parser reports.
TEST_F(TrainingFixture, shouldShipATrainingTableThatLoadsWholeAcrossTheThreeChapters) {
    const engine::TextAsset* table = engine::Resources::LoadText("Tables/TrainingItems");
    ASSERT_TRUE(table);
    const auto items = TrainingItemTable::Parse(table->Text());
    // Counts everything logged since the capture began, so the fixture's set-up has to be free of
    // warnings too.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) + log_.Count(engine::LogLevel::Warning), 0u);
    EXPECT_GE(items.size(), 12u);
    const std::set<std::string> sprites = KnownSprites();
    std::set<std::int32_t> chapters;
    std::set<std::int32_t> ids;
    using ExType = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;
    for (const auto& item : items) {
        // The insertion reports false for an id already in the set, so a duplicate fails here.
        EXPECT_TRUE(ids.insert(item->TrainingItemId).second);
        EXPECT_GE(item->TrainingItemId, 1001);
        EXPECT_LE(item->TrainingItemId, 1999);
        EXPECT_FALSE(item->TrainingItemName.empty());
        EXPECT_FALSE(item->ItemUnlockRequirement.TrainingItemUnlockDesribe.empty());
        EXPECT_TRUE(sprites.contains(item->TrainingItemIconName)) << item->TrainingItemIconName;
        chapters.insert(item->ItemUnlockRequirement.pass_CharpterId);
        // At 0 the item needs no finished level in its chapter.
        EXPECT_GE(item->ItemUnlockRequirement.pass_level, 0);
        EXPECT_LE(item->ItemUnlockRequirement.pass_level, 4);
        // Ends the test at an item with too few levels. Two is the least that shows both
        // currencies, cards at level 1 and gold after it.
        ASSERT_GE(item->TrainingItemMaxLV(), 2) << item->TrainingItemId;
        for (std::int32_t i = 0; i < item->TrainingItemMaxLV(); ++i) {
            const TrainingItemAttributes& level =
                item->trainingItemAttributeList[static_cast<std::size_t>(i)];
            // Levels count from 1 and the list from 0, so index 2 must hold level 3; a gap or
            // swapped rows fail here.
            EXPECT_EQ(level.TrainingItemLV, i + 1) << item->TrainingItemId;
            EXPECT_EQ(level.trainingItemExType,
                      i == 0 ? ExType::T_ITEM_EX_TYPE_VIPCARD : ExType::T_ITEM_EX_TYPE_GOLD);
            EXPECT_GT(level.TrainingItem_Expend, 0);
            EXPECT_EQ(level.trainingItemType_ValueList.size(), 3u);
        }
    }
    // Equality works both ways: each of the three chapters has an item, and no item names another
    // chapter.
    EXPECT_EQ(chapters, (std::set<std::int32_t>{0, 1, 2}));
    for (const char* picture :
         {"DropItem_Icon_Coin", "Public_Icon_Card", "Public_Button_Unlock", "Public_Button_Exercise"}) {
        EXPECT_TRUE(sprites.contains(picture)) << picture;
    }
}

}  // namespace
