// The lobby tabs' badges in the booted game: a raised tab badge is saved and announced again after a
// restart, opening the equipment tab with nothing new behind it retires it for good, and a change of
// scene leaves no widget of a screen that went in the badge manager's hands.
#include "core/data/save/cItemPackage.h"
#include "meta/redpoint/RedPointSystem.h"
#include "meta/redpoint/UISingleRedPoint.h"
#include "tests/meta/redpoint/BadgeWidgets.h"
#include "tests/screens/backpack/BackpackBoot.h"

#include <string>

namespace {

using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;

constexpr std::int32_t kEquipTabBadge = 104;
constexpr const char* kEquipTabSrc = "UIUnder/Tab3/ButtonSrc";  // under the lobby panel

class LobbyBadges : public backpack_test::Backpack {
protected:
    // Also while the lobby panel is hidden, which GameObject::Find passes over.
    static engine::Transform* InLobby(const char* path) {
        return UILobby::Instance()->transform()->Find(path);
    }
    static UISingleRedPoint* BadgeOn(const char* path) { return redpoint_test::BadgeOn(InLobby(path)); }
    static bool BadgeShown(const char* path) { return redpoint_test::BadgeShown(InLobby(path)); }
    static std::shared_ptr<cRedPointSaveDataUnit> Record(std::int32_t id) {
        return Save().kMyRedPointData->FindSingleRedPointData(id);
    }
    // Quits (the save is written) and boots again on the same data directory.
    void Restart() {
        rt_->GetEngine().Shutdown();
        rt_.reset();
        engine::Preferences::Reload();
        ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
        rt_->RunFor(RedPointSystem::kAnnounceDelay + 0.2);  // the announcement after the load
    }
};

TEST_F(LobbyBadges, shouldShowASavedTabBadgeAgainAfterARestartAndRetireItWhenTheTabIsOpened) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    for (const auto& entry : *Save().kMyBackPackage->kItemsInPackage) {
        entry->ClearRedPointEffect();  // everything already seen
    }
    EventManager::Call(EventDefine::E_SystemFunRedPiontActive(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    ASSERT_TRUE(BadgeShown(kEquipTabSrc));
    ASSERT_TRUE(Record(kEquipTabBadge)->Activated());

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(BadgeShown(kEquipTabSrc)) << "announced after the load and placed by the tab bar";
    EXPECT_EQ(BadgeOn(kEquipTabSrc)->MyIniID, kEquipTabBadge);
    const auto* rect = BadgeOn(kEquipTabSrc)->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), engine::Vec2(1.0f, 1.0f));
    EXPECT_TRUE(Record(kEquipTabBadge)->Activated());

    ASSERT_NO_FATAL_FAILURE(OpenTheBackpack());
    EXPECT_FALSE(BadgeShown(kEquipTabSrc));
    EXPECT_TRUE(Record(kEquipTabBadge)->Finished());

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FALSE(BadgeShown(kEquipTabSrc));
    EXPECT_TRUE(Record(kEquipTabBadge)->Finished()) << "the save holds it finished";
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "OnRecvSetSingleRedPoint"));
}

TEST_F(LobbyBadges, shouldForgetTheWidgetsOfAScreenThatWentWithTheLobbyScene) {
    WriteItemSave();
    ASSERT_NO_FATAL_FAILURE(BootOnTheWrittenSave());
    EventManager::Call(EventDefine::E_SystemFunRedPiontActive(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    ASSERT_TRUE(BadgeShown(kEquipTabSrc));
    // A screen of the lobby scene itself (not kept) with a badge on it.
    auto* host = engine::GameObject::Create("SceneScreen")->AddComponent<engine::RectTransform>();
    EventManager::Call(EventDefine::E_SetSingelRedPoint2Hoster(
        2001, engine::Ref<engine::RectTransform>(host),
        EventDefine::SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT, {0.0f, 0.0f}, false,
        RED_POINT_TYPE::RED_POINT_DEFFULTE));
    engine::Ref<UISingleRedPoint> old(
        RedPointSystem::Instance->IfExistActivatedRedPoint(2001)
            ? host->transform()->Children().at(0)->gameObject()->GetComponent<UISingleRedPoint>()
            : nullptr);
    ASSERT_TRUE(old);

    ASSERT_NO_FATAL_FAILURE(Press(lobby_test::kEnterPath));
    ASSERT_TRUE(StepUntilScene(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0)));
    GameSceneManager::kInstance->Load2MiddleScene();
    ASSERT_TRUE(StepUntilScene(GameSceneManager::MiddleSceneIndex, 6.0));

    EXPECT_FALSE(old) << "gone with its scene";
    EXPECT_FALSE(RedPointSystem::Instance->IfExistActivatedRedPoint(2001));
    EXPECT_TRUE(RedPointSystem::Instance->IfExistActivatedRedPoint(kEquipTabBadge)) << "the tabs are kept";
    EXPECT_TRUE(BadgeShown(kEquipTabSrc));

    auto* again = engine::GameObject::Create("SceneScreen")->AddComponent<engine::RectTransform>();
    EventManager::Call(EventDefine::E_SetSingelRedPoint2Hoster(
        2001, engine::Ref<engine::RectTransform>(again),
        EventDefine::SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT, {0.0f, 0.0f}, false,
        RED_POINT_TYPE::RED_POINT_DEFFULTE));
    EXPECT_TRUE(RedPointSystem::Instance->IfExistActivatedRedPoint(2001));
    ASSERT_EQ(again->transform()->Children().size(), 1u);
    EXPECT_NE(again->transform()->Children()[0]->gameObject()->GetComponent<UISingleRedPoint>(), old.Get());
}

}  // namespace
