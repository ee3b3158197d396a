// The backpack behind the lobby's equipment tab, driven by presses in the booted game: equipping from
// the grid fills the slot and the totals, selling fragments through the confirm panel pays and shows the
// popup, a refused sale shows a tip instead, and a restart on the same data directory finds it all in
// the save.
#include "core/foundation/ui/UIPromptWindow.h"
#include "tests/screens/backpack/BackpackBoot.h"

namespace {

using namespace backpack_test;

// Follows one save through equip, sale and restart. The steps build on each other: the blade worn
// here and the 7 fragments and 5010 gold left by the sale are the values the second run is checked
// against.
TEST_F(Backpack, shouldEquipFromTheGridSellFragmentsAndKeepItAllOverARestart) {
    WriteItemSave();
    // The boot reads the file that WriteItemSave has just written, so the two cannot be swapped.
    // The wrapper is needed because a failed ASSERT inside a helper returns only from that helper;
    // without it the test would run on against a half-built screen.
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    // The save gives chapter 0 a finished level of 99, which unlocks this tab. OpenTheBackpack
    // presses the same button, so a locked tab shows up here and not as a page that fails to open.
    ASSERT_TRUE(engine::GameObject::Find(kEquipTab)->GetComponent<engine::Button>()->Interactable())
        << "the second chapter is open";
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    // An error line is the expected result with no equipment worn, so this test cannot also demand
    // a log free of errors.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "没有穿戴了的装备数据")) << "nothing worn yet";

    // The grid lists the best first: the blade, then the helmet; the slots are empty.
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile0").cEquipmentRunningTimeInfo_->ulSID(), kBladeSid);
    // WriteItemSave puts the helmet into the pack before the blade, so this order comes from the
    // grid's sorting and not from the save.
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile1").cEquipmentRunningTimeInfo_->ulSID(), kHelmetSid);
    // The pack's third entry is the fragment stack, which is listed under its own tab and takes no
    // tile here.
    EXPECT_FALSE(Shown("EquipmentSlidingCenter/Tile2"));
    EXPECT_FALSE(Shown("UpBackground/Weapons/WeaponsButtonback"));
    EXPECT_EQ(TextOf("BlackBar/Attack/AttackNumber"), "0");

    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile0/Button").c_str()));
    EXPECT_TRUE(Shown("EquipFunPanel/EquipPanel"));
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/Name"), "星陨神刃");
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/AHDMGR/ATK/ATKUPSUM"), "60");
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/LV/LVNum"), "1/12");
    // Checked before the blade is put on, so that opening the panel is what cleared the mark.
    EXPECT_FALSE(ItemLogic::Instance->IfItemWithRedPoint(kBladeSid)) << "looked at: no longer new";
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));
    EXPECT_FALSE(Shown("EquipFunPanel"));
    EXPECT_EQ(Tile("UpBackground/Weapons/WeaponsButtonback").cEquipmentRunningTimeInfo_->ulSID(), kBladeSid);
    EXPECT_TRUE(Shown("UpBackground/Weapons/WeaponsButtonback"));
    // Both totals come from the blade's saved string "60$0$4$1": 60 attack, and 4 defense on the
    // next line.
    EXPECT_EQ(TextOf("BlackBar/Attack/AttackNumber"), "60");
    EXPECT_EQ(TextOf("BlackBar/Defense/DefenseNumber"), "4");
    // A worn item leaves the grid and the rest move up. Tile numbers are positions, not items, so
    // the helmet is Tile0 from here on.
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile0").cEquipmentRunningTimeInfo_->ulSID(), kHelmetSid);

    // Five of the twelve fragments sold through the confirm panel's slider.
    ASSERT_NO_FATAL_FAILURE(Press(At("Tabs/DebrisTab").c_str()));
    ASSERT_TRUE(Shown("DebrisSlidingCenter/Group/Tile0"));
    // Owned count over the count needed to combine: 12 held, 10 needed. The sale below brings it
    // to 7/10.
    EXPECT_EQ(TextOf("DebrisSlidingCenter/Group/Tile0/Num"), "12/10");
    ASSERT_NO_FATAL_FAILURE(Press(At("DebrisSlidingCenter/Group/Tile0/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList2/Sell").c_str()));
    ASSERT_TRUE(Shown("ThreeLevelInterface/Panel/SellText"));
    Part("ThreeLevelInterface/Panel/SellText/Slider")
        ->gameObject()
        ->GetComponent<engine::Slider>()
        ->SetValue(5.0f);
    rt_->RunFor(0.1);
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/SellText/SellNum"), "5/12");
    // 5 fragments at 2 gold each.
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/Gets/GoldBackImage/GoldText"), "10");
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    EXPECT_FALSE(Shown("ThreeLevelInterface"));
    EXPECT_EQ(ItemLogic::Instance->GetItemNum(kLeatherHelmetChip), 7);
    EXPECT_EQ(Save().PlayerGoldsNum(), 5010);
    ASSERT_NE(UIGetPopup::Instance(), nullptr);
    EXPECT_TRUE(UIGetPopup::Instance()->gameObject()->ActiveSelf());
    EXPECT_EQ(UIGetPopup::Instance()->TopText->GetText(), "获得道具");
    EXPECT_EQ(TextOf("DebrisSlidingCenter/Group/Tile0/Num"), "7/10");
    // The popup hangs under UIRoot and not under the backpack page, so its path is written out
    // whole instead of going through At.
    ASSERT_NO_FATAL_FAILURE(Press("UIRoot/UIGetPopup/Close"));
    rt_->RunFor(3.0);  // past the next save

    // A new run on the same data directory.
    rt_->GetEngine().Shutdown();
    rt_.reset();
    // WriteItemSave is not called again: this boot has to find what the first run saved, or the
    // checks below would only see the starting save.
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    const cItemPackage& pack = *Save().kMyBackPackage;
    EXPECT_EQ(pack.ulSIDEquipedNearWeapon, kBladeSid);
    EXPECT_EQ(pack.GetItemCountsByIniID(kLeatherHelmetChip), 7);
    EXPECT_EQ(Save().PlayerGoldsNum(), 5010);
    // Read before the backpack is opened, so the total is shown to be restored without the
    // screen's help.
    EXPECT_EQ(ItemLogic::Instance->TotalEquipedAttack(), 60);
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    EXPECT_EQ(Tile("UpBackground/Weapons/WeaponsButtonback").cEquipmentRunningTimeInfo_->ulSID(), kBladeSid);
    EXPECT_EQ(TextOf("BlackBar/Attack/AttackNumber"), "60");
}

TEST_F(Backpack, shouldShowATipAndNoPopupForARefusedSale) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    ASSERT_NO_FATAL_FAILURE(Press(At("Tabs/DebrisTab").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("DebrisSlidingCenter/Group/Tile0/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList2/Sell").c_str()));
    // The stack goes while the panel is open (a drop paid elsewhere could change it just as well).
    ASSERT_TRUE(ItemLogic::Instance->DeleteItem(kLeatherHelmetChip, 12));
    // Drops tips raised on the way here, since the comparison below is with the whole list and
    // must see only what the confirm press adds.
    tips_.clear();
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    EXPECT_EQ(tips_, (std::vector<lobby_test::Tip>{{TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE,
                                                    UIThreeLeveInterfaceFunction::kRefusedText}}));
    EXPECT_FALSE(UIGetPopup::Instance()->gameObject()->ActiveSelf());
    EXPECT_EQ(Save().PlayerGoldsNum(), 5000);
    EXPECT_FALSE(Shown("DebrisSlidingCenter/Group/Tile0")) << "the emptied stack has no tile";
}

TEST_F(Backpack, shouldShowAFragmentsTextInThePromptWindowOnATapOnItsPicture) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    ASSERT_NO_FATAL_FAILURE(Press(At("Tabs/DebrisTab").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("DebrisSlidingCenter/Group/Tile0/Button").c_str()));
    // The expected name and description are taken from the configured item, so rewording the
    // configuration does not break the test.
    const auto chip = ItemLogic::Instance->FindEquipmentChipIniByIniID(kLeatherHelmetChip);
    ASSERT_NE(chip, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/Picture/BackImage").c_str()));
    const UIPromptWindow* prompt = UIPromptWindow::Instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->gameObject()->ActiveSelf());
    EXPECT_EQ(prompt->topText->GetText(), chip->kItemName);
    EXPECT_EQ(prompt->text->GetText(), chip->kDescription);
}

TEST_F(Backpack, shouldDismantleAnEquippedItemAndEmptyItsSlot) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    // Nothing is worn yet, so the helmet is still second in the grid, behind the blade.
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile1/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));
    ASSERT_TRUE(Shown("UpBackground/Helmets/HelmetButtonBack"));
    // The 25 is the second value of the helmet's saved string "0$25$4$1".
    EXPECT_EQ(TextOf("BlackBar/Health/HealthNumber"), "25");
    ASSERT_NO_FATAL_FAILURE(Press(At("UpBackground/Helmets/HelmetButtonBack/Button").c_str()));
    // The worn slot opens the same panel as the grid, now offering to take the item off.
    EXPECT_TRUE(Shown("EquipFunPanel/EquipPanel/ButtonList/TakeOff"));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList2/Dismantle").c_str()));
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/TopText"), "分解");
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/Gets/ChipBackImage2/ChipText"), "3")
        << "half of 5, rounded up";
    EXPECT_FALSE(Shown("ThreeLevelInterface/Panel/Gets/GoldBackImage")) << "no gold at level 1";
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    // A slot holding id 0 is empty; dismantling clears it without TakeOff being pressed first.
    EXPECT_EQ(Save().kMyBackPackage->ulSIDEquipedHelmet, 0u);
    // 12 fragments from the save plus the 3 gained.
    EXPECT_EQ(ItemLogic::Instance->GetItemNum(kLeatherHelmetChip), 15);
    EXPECT_FALSE(Shown("UpBackground/Helmets/HelmetButtonBack"));
    EXPECT_EQ(TextOf("BlackBar/Health/HealthNumber"), "0");
    EXPECT_EQ(UIGetPopup::Instance()->TopText->GetText(), "获得道具");
}

}  // namespace
