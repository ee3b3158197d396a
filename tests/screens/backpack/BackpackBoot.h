// The game booted on a lobby save whose first chapter is played through (which unlocks the equipment
// tab), with 5000 gold, a blade, a helmet and 12 fragments, and the backpack's parts found by path:
// what the backpack's screen test and its window picture share.
#pragma once

#include "core/foundation/ui/UIGetPopup.h"
#include "engine/ui/Selectable.h"
#include "meta/items/ItemLogic.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipmentDataShow.h"
#include "screens/backpack/UIThreeLeveInterfaceFunction.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <string>

namespace backpack_test {

inline constexpr const char* kPage = "UIRoot/UILobby/VariableInterface/EquipInterface/Backpack";
inline constexpr const char* kEquipTab = "UIRoot/UILobby/UIUnder/Tab3/ButtonSrc";
inline constexpr std::int32_t kStarBlade = 1012;  // rank 4, near weapon, sells for 600
inline constexpr std::int32_t kLeatherHelmet = 1001;
inline constexpr std::int32_t kLeatherHelmetChip = 2001;  // sells for 2
inline constexpr std::uint64_t kBladeSid = 7001;
inline constexpr std::uint64_t kHelmetSid = 7002;

inline std::string At(const std::string& path) {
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
        items.push_back(
            cSingleItemUnit::GenerateSingleItemUnit(kLeatherHelmet, kHelmetSid, 1, "0$25$4$1", ""));
        items.push_back(cSingleItemUnit::GenerateSingleItemUnit(kStarBlade, kBladeSid, 1, "60$0$4$1", ""));
        items.push_back(cSingleItemUnit::GenerateSingleItemUnit(kLeatherHelmetChip, 7003, 12, "", ""));
        save_file_test::WriteFile(Main(), SaveFileCodec::Encode(*record, {}));
        engine::Preferences::Reload();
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

}  // namespace backpack_test
