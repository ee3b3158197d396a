// The backpack behind the lobby's equipment tab, driven by presses in the booted game on a save whose
// first chapter is played through (which unlocks the tab): equipping from the grid fills the slot and
// the totals, selling fragments through the confirm panel pays and shows the popup, a refused sale shows
// a tip instead, and a restart on the same data directory finds it all in the save.
#include "core/foundation/ui/UIGetPopup.h"
#include "engine/ui/Selectable.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipmentDataShow.h"
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPage = "UIRoot/UILobby/VariableInterface/EquipInterface/Backpack";
constexpr const char* kEquipTab = "UIRoot/UILobby/UIUnder/Tab3/ButtonSrc";
constexpr std::int32_t kStarBlade = 1012;  // rank 4, near weapon, sells for 600
constexpr std::int32_t kLeatherHelmet = 1001;
constexpr std::int32_t kLeatherHelmetChip = 2001;  // sells for 2
constexpr std::uint64_t kBladeSid = 7001;
constexpr std::uint64_t kHelmetSid = 7002;

std::string At(const std::string& path) {
    return std::string(kPage) + "/" + path;
}

class Backpack : public lobby_test::LobbyBoot {
protected:
    // The lobby's save with chapter 0 played through, 5000 gold, a blade, a helmet and 12 fragments.
    void WriteItemSave() {
        auto record = save_file_test::RecordWithGold(5000);
        record->InitPlayerVipCardUnitData();
        record->kPhy_PowerUnitData = std::make_shared<Phy_PowerUnitData>();
        record->kPhy_PowerUnitData->InitPhy_PowerUnitData(20, GamePhy_PowerSystem::NowTime());
        record->InitBreakThroughModeData(lobby_test::kSavedChapterIds);
        record->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(lobby_test::kSavedChapterIds[0])
            ->iFinishedLevel = 99;
        record->kMyBackPackage = std::make_shared<cItemPackage>();
        auto& items = *record->kMyBackPackage->kItemsInPackage;
        items.push_back(cSingleItemUnit::GenerateSingleItemUnit(kLeatherHelmet, kHelmetSid, 1, "0$25$4$1", ""));
        items.push_back(cSingleItemUnit::GenerateSingleItemUnit(kStarBlade, kBladeSid, 1, "60$0$4$1", ""));
        items.push_back(cSingleItemUnit::GenerateSingleItemUnit(kLeatherHelmetChip, 7003, 12, "", ""));
        save_file_test::WriteFile(Main(), SaveFileCodec::Encode(*record, {}));
        engine::Preferences::Reload();
    }
    void BootOnTheWrittenSave() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(StepUntil(*rt_, 6.0, [] {
            return SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinished() && UILobby::Instance() &&
                   UILobby::Instance()->SelfActived() && GameSceneManager::kInstance &&
                   GameSceneManager::kInstance->CurrentSceneIndex == GameSceneManager::StartSceneIndex;
        }));
        rt_->RunFor(0.2);
    }
    void OpenTheBackpack() {
        ASSERT_NO_FATAL_FAILURE(Press(kEquipTab));
        rt_->RunFor(3.0);  // the screen switch, then the page's own refresh
        ASSERT_NE(UIBackpackInterface::KInstance, nullptr);
        ASSERT_TRUE(UIBackpackInterface::KInstance->gameObject()->ActiveInHierarchy());
    }
    static engine::Transform* Part(const std::string& path) {
        return UIBackpackInterface::KInstance->transform()->Find(path);
    }
    static bool Shown(const std::string& path) {
        engine::Transform* t = Part(path);
        return t && t->gameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::Transform* t = Part(path);
        const auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<none>";
    }
    static UIEquipmentDataShow& Tile(const std::string& path) {
        return *Part(path)->gameObject()->GetComponent<UIEquipmentDataShow>();
    }
};

TEST_F(Backpack, shouldEquipFromTheGridSellFragmentsAndKeepItAllOverARestart) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_TRUE(engine::GameObject::Find(kEquipTab)->GetComponent<engine::Button>()->Interactable())
        << "the second chapter is open";
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "没有穿戴了的装备数据")) << "nothing worn yet";

    // The grid lists the best first: the blade, then the helmet; the slots are empty.
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile0").cEquipmentRunningTimeInfo_->ulSID(), kBladeSid);
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile1").cEquipmentRunningTimeInfo_->ulSID(), kHelmetSid);
    EXPECT_FALSE(Shown("EquipmentSlidingCenter/Tile2"));
    EXPECT_FALSE(Shown("UpBackground/Weapons/WeaponsButtonback"));
    EXPECT_EQ(TextOf("BlackBar/Attack/AttackNumber"), "0");

    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile0/Button").c_str()));
    EXPECT_TRUE(Shown("EquipFunPanel/EquipPanel"));
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/Name"), "星陨神刃");
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/AHDMGR/ATK/ATKUPSUM"), "60");
    EXPECT_EQ(TextOf("EquipFunPanel/EquipPanel/LV/LVNum"), "1/12");
    EXPECT_FALSE(ItemLogic::Instance->IfItemWithRedPoint(kBladeSid)) << "looked at: no longer new";
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));
    EXPECT_FALSE(Shown("EquipFunPanel"));
    EXPECT_EQ(Tile("UpBackground/Weapons/WeaponsButtonback").cEquipmentRunningTimeInfo_->ulSID(), kBladeSid);
    EXPECT_TRUE(Shown("UpBackground/Weapons/WeaponsButtonback"));
    EXPECT_EQ(TextOf("BlackBar/Attack/AttackNumber"), "60");
    EXPECT_EQ(TextOf("BlackBar/Defense/DefenseNumber"), "4");
    EXPECT_EQ(Tile("EquipmentSlidingCenter/Tile0").cEquipmentRunningTimeInfo_->ulSID(), kHelmetSid);

    // Five of the twelve fragments sold through the confirm panel's slider.
    ASSERT_NO_FATAL_FAILURE(Press(At("Tabs/DebrisTab").c_str()));
    ASSERT_TRUE(Shown("DebrisSlidingCenter/Group/Tile0"));
    EXPECT_EQ(TextOf("DebrisSlidingCenter/Group/Tile0/Num"), "12/10");
    ASSERT_NO_FATAL_FAILURE(Press(At("DebrisSlidingCenter/Group/Tile0/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList2/Sell").c_str()));
    ASSERT_TRUE(Shown("ThreeLevelInterface/Panel/SellText"));
    Part("ThreeLevelInterface/Panel/SellText/Slider")->gameObject()->GetComponent<engine::Slider>()->SetValue(5.0f);
    rt_->RunFor(0.1);
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/SellText/SellNum"), "5/12");
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/Gets/GoldBackImage/GoldText"), "10");
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    EXPECT_FALSE(Shown("ThreeLevelInterface"));
    EXPECT_EQ(ItemLogic::Instance->GetItemNum(kLeatherHelmetChip), 7);
    EXPECT_EQ(Save().PlayerGoldsNum(), 5010);
    ASSERT_NE(UIGetPopup::Instance(), nullptr);
    EXPECT_TRUE(UIGetPopup::Instance()->gameObject()->ActiveSelf());
    EXPECT_EQ(UIGetPopup::Instance()->TopText->GetText(), "获得道具");
    EXPECT_EQ(TextOf("DebrisSlidingCenter/Group/Tile0/Num"), "7/10");
    ASSERT_NO_FATAL_FAILURE(Press("UIRoot/UIGetPopup/Close"));
    rt_->RunFor(3.0);  // past the next save

    // A new run on the same data directory.
    rt_->GetEngine().Shutdown();
    rt_.reset();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    const cItemPackage& pack = *Save().kMyBackPackage;
    EXPECT_EQ(pack.ulSIDEquipedNearWeapon, kBladeSid);
    EXPECT_EQ(pack.GetItemCountsByIniID(kLeatherHelmetChip), 7);
    EXPECT_EQ(Save().PlayerGoldsNum(), 5010);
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
    tips_.clear();
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    EXPECT_EQ(tips_, (std::vector<lobby_test::Tip>{
                         {TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, UIThreeLeveInterfaceFunction::kRefusedText}}));
    EXPECT_FALSE(UIGetPopup::Instance()->gameObject()->ActiveSelf());
    EXPECT_EQ(Save().PlayerGoldsNum(), 5000);
    EXPECT_FALSE(Shown("DebrisSlidingCenter/Group/Tile0")) << "the emptied stack has no tile";
}

TEST_F(Backpack, shouldDismantleAnEquippedItemAndEmptyItsSlot) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipmentSlidingCenter/Tile1/Button").c_str()));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList/PutOn").c_str()));
    ASSERT_TRUE(Shown("UpBackground/Helmets/HelmetButtonBack"));
    EXPECT_EQ(TextOf("BlackBar/Health/HealthNumber"), "25");
    ASSERT_NO_FATAL_FAILURE(Press(At("UpBackground/Helmets/HelmetButtonBack/Button").c_str()));
    EXPECT_TRUE(Shown("EquipFunPanel/EquipPanel/ButtonList/TakeOff"));
    ASSERT_NO_FATAL_FAILURE(Press(At("EquipFunPanel/EquipPanel/ButtonList2/Dismantle").c_str()));
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/TopText"), "分解");
    EXPECT_EQ(TextOf("ThreeLevelInterface/Panel/Gets/ChipBackImage2/ChipText"), "3") << "half of 5, rounded up";
    EXPECT_FALSE(Shown("ThreeLevelInterface/Panel/Gets/GoldBackImage")) << "no gold at level 1";
    ASSERT_NO_FATAL_FAILURE(Press(At("ThreeLevelInterface/Panel/ButtonList/Confirm").c_str()));
    EXPECT_EQ(Save().kMyBackPackage->ulSIDEquipedHelmet, 0u);
    EXPECT_EQ(ItemLogic::Instance->GetItemNum(kLeatherHelmetChip), 15);
    EXPECT_FALSE(Shown("UpBackground/Helmets/HelmetButtonBack"));
    EXPECT_EQ(TextOf("BlackBar/Health/HealthNumber"), "0");
    EXPECT_EQ(UIGetPopup::Instance()->TopText->GetText(), "获得道具");
}

}  // namespace
