// The shipped item tables: they load without a message, every icon is a sprite the icon lookup knows,
// every equipment's fragment exists and combines back into it, and every slot has pieces to wear.
#include "engine/content/Resources.h"
#include "tests/core/app/LobbySprites.h"
#include "tests/meta/items/ItemFixture.h"

#include <set>

namespace {

using namespace item_test;

using content_test::KnownSprites;

// Runs on the plain fixture without loading a save, because reading the tables needs none. The
// shipped texts go through the same MakeLogic as the small test tables.
TEST_F(ItemFixture, shouldShipTablesThatLoadWholeAndFitTogether) {
    const engine::TextAsset* equipment = engine::Resources::LoadText("Tables/EquipmentTable");
    const engine::TextAsset* chips = engine::Resources::LoadText("Tables/EquipmentChipTable");
    ASSERT_TRUE(equipment && chips);
    ItemLogic* logic = MakeLogic(equipment->Text(), chips->Text());
    // Checked before the lookups below, so a message counted here comes from the setup or from
    // reading the tables.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) + log_.Count(engine::LogLevel::Warning), 0u);
    const std::set<std::string> sprites = KnownSprites();
    std::set<E_EQUIPMENT_TYPE> slots;
    for (const auto& row : logic->AllRows()) {
        EXPECT_TRUE(sprites.contains(row->kICONName)) << row->kICONName;
        if (const cEquipmentIniUnit* piece = row->AsEquipment()) {
            slots.insert(piece->kEquipmentChildType);
            // Follows the link both ways: the equipment names its fragment, and that fragment must
            // name the same equipment.
            EXPECT_EQ(logic->GetEquipmentChip_EquipmentID(piece->iEquipmentChipIniID), piece->iIniID)
                << piece->iIniID;
            EXPECT_GT(piece->iEquipmentChipNum, 0) << "a dismantle returns fragments";
            // Levels start at 1 and each step uses one cost entry, so a maximum of 5 needs four
            // entries. With a shorter list the piece would stop below its maximum.
            EXPECT_EQ(piece->kLevelUpNeedCoinAndChip.size(), static_cast<std::size_t>(piece->iLevelMax - 1))
                << piece->iIniID;
        }
    }
    // A set keeps each slot once, so 3 means that every slot has at least one piece.
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_GE(logic->GetAllItemIniByType(E_ITEM_TYPE::E_ITEM_TYPE_EQUIPMENT).size(), 12u);
    // The sprite names are built from a rank suffix, so a missing frame or fragment background
    // shows up here and not in a menu.
    for (const char* rank :
         {"grey", "green", "blue", "purple", "pink", "red", "orange", "yellow", "colorful"}) {
        EXPECT_TRUE(sprites.contains(std::string("Public_item_frame_") + rank)) << rank;
        EXPECT_TRUE(sprites.contains(std::string("Public_FragmentBG_") + rank)) << rank;
    }
}

}  // namespace
