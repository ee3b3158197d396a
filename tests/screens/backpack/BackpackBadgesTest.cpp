// The backpack's badges in the booted game: the list badges on the page tabs while something in the
// grids is new, the fragment tile's own badge while enough new fragments wait, the green level-up badge
// of a worn item that can be levelled up, and how looking at the new things retires them all, down to
// the lobby's equipment tab.
#include "meta/redpoint/RedPointSystem.h"
#include "meta/redpoint/UISingleRedPoint.h"
#include "screens/backpack/UIDebrisDataShow.h"
#include "tests/meta/redpoint/BadgeWidgets.h"
#include "tests/screens/backpack/BackpackBoot.h"

#include <string>

namespace {

using namespace backpack_test;

constexpr std::int32_t kEquipTabBadge = 104;
constexpr const char* kClose = "EquipFunPanel/EquipPanel/Close";

class BackpackBadges : public Backpack {
protected:
    static UISingleRedPoint* BadgeOn(const std::string& path) { return redpoint_test::BadgeOn(Part(path)); }
    static bool BadgeShown(const std::string& path) { return redpoint_test::BadgeShown(Part(path)); }
    static RedPointSystem& Badges() { return *RedPointSystem::Instance; }
};

TEST_F(BackpackBadges, shouldRaiseTheListAndTileBadgesForNewThingsAndRetireThemOnceSeen) {
    WriteItemSave();  // every entry new
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    EventManager::Call(
        EventDefine::E_SystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    ASSERT_TRUE(Badges().IfExistActivatedRedPoint(kEquipTabBadge));
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());

    EXPECT_TRUE(BadgeShown("BlackBar/RedPiontPos"));
    EXPECT_EQ(BadgeOn("BlackBar/RedPiontPos")->MyIniID, UIBackpackInterface::EquipMentRedPiontID);
    EXPECT_TRUE(BadgeShown("BlackBar/RedPiontPos2")) << "12 of 10 new fragments can be combined";
    const auto* fragment =
        Part("DebrisSlidingCenter/Group/Tile0")->gameObject()->GetComponent<UIDebrisDataShow>();
    ASSERT_TRUE(fragment->RedPiontActive());
    EXPECT_EQ(fragment->redPointId, 1000000 + fragment->gameObject()->GetInstanceID());
    ASSERT_TRUE(BadgeShown("DebrisSlidingCenter/Group/Tile0"));
    EXPECT_EQ(BadgeOn("DebrisSlidingCenter/Group/Tile0")->MyIniID, fragment->redPointId);

    // Both new pieces of equipment looked at: the equipment list badge goes, the fragments' stays.
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile0/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At(kClose).c_str()));
    EXPECT_TRUE(BadgeShown("BlackBar/RedPiontPos")) << "the helmet is still new";
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile1/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At(kClose).c_str()));
    EXPECT_FALSE(BadgeShown("BlackBar/RedPiontPos"));
    EXPECT_TRUE(BadgeShown("BlackBar/RedPiontPos2"));
    EXPECT_TRUE(Badges().IfExistActivatedRedPoint(kEquipTabBadge));

    // The fragments looked at: their badges go, and with nothing new left the tab's badge too.
    ASSERT_NO_FATAL_FAILURE(Press(At("Tabs/DebrisTab").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("DebrisSlidingCenter/Group/Tile0/Button").c_str()));
    EXPECT_FALSE(fragment->RedPiontActive());
    EXPECT_FALSE(BadgeShown("DebrisSlidingCenter/Group/Tile0"));
    EXPECT_FALSE(BadgeShown("BlackBar/RedPiontPos2"));
    EXPECT_FALSE(Badges().IfExistActivatedRedPoint(kEquipTabBadge));
    EXPECT_TRUE(Badges().IfCurrentRedPiontFinshed(kEquipTabBadge));
}

TEST_F(BackpackBadges, shouldRaiseTheGreenLevelUpBadgeOnAWornItemThatCanBeLevelledUp) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile1/Button").c_str()));  // the helmet
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));

    UIEquipmentDataShow& helmet = Tile("UpBackground/Helmets/HelmetButtonBack");
    ASSERT_NE(helmet.cEquipmentRunningTimeInfo_, nullptr);
    std::int32_t coin = 0;
    std::int32_t chips = 0;
    ASSERT_TRUE(ItemLogic::GetEquipmentLevelUpCast(helmet.cEquipmentRunningTimeInfo_.get(), coin, chips));
    ASSERT_LE(coin, Save().PlayerGoldsNum());
    ASSERT_LE(chips, ItemLogic::Instance->GetItemNum(kLeatherHelmetChip));
    EXPECT_TRUE(helmet.LevelUPRedPointAlive);
    const UISingleRedPoint* badge = BadgeOn("UpBackground/Helmets/HelmetButtonBack/Button");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->MyIniID, UIBackpackInterface::HelmetRedPointID);
    EXPECT_EQ(badge->gameObject()->Name(), "GreenUpRedPoint(Clone)");
    const auto* rect = badge->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(-10.0f, -17.0f));

    // No fragments left to pay with: the badge is retired.
    ASSERT_TRUE(ItemLogic::Instance->DeleteEquipmentChipByIniID(kLeatherHelmetChip));
    UIBackpackInterface::KInstance->AllDataRenewal();
    EXPECT_FALSE(helmet.LevelUPRedPointAlive);
    EXPECT_FALSE(badge->gameObject()->ActiveSelf());
    EXPECT_TRUE(Badges().IfInactivationRedPoint(UIBackpackInterface::HelmetRedPointID));
}

}  // namespace
