// The lobby's bottom tabs in the booted game: which tabs can be pressed as systems unlock, the screen
// switch a pressed tab runs, and the red-point badges the tabs ask for.
#include "core/data/save/TrainingItemSaveLoadData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/lobby/UIUnder.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;

// The tests boot the game into the lobby and drive the real tab bar through clicks and through
// events on the shared event bus. The fixture listens on the same bus and records the badge
// requests and the badge clearings the bar sends out, so they can be compared in order. Tab
// positions tie everything together: position i is the child named Tab followed by i, the entry i
// of the bar's buttons and the entry i of the lobby's list of badge ids.
constexpr const char* kBarPath = "UIRoot/UILobby/UIUnder";

// The defaulted comparison lets whole lists be compared, so a test checks the order and number of
// badges as well as their contents.
struct Badge {
    std::int32_t id;
    std::string parent;  // name of the tab the badge hangs on
    bool operator==(const Badge&) const = default;
};

class Tabs : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
        // Registered only after the boot, so badge events raised on the way into the lobby do not
        // end up in the recorded lists.
        ids_.push_back(EventManager::Register<EventDefine::E_SetSingelRedPoint2Hoster>(
            [this](EventDefine::E_SetSingelRedPoint2Hoster e) {
                EXPECT_EQ(e.kPosSet,
                          EventDefine::SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT);
                EXPECT_TRUE(e.kSave);
                // The event carries an object inside the tab, so the tab's name is read one level
                // up. A missing parent is recorded as an empty name and fails the comparison
                // instead of crashing.
                badges_.push_back(
                    {e.iRedPointID, e.kRedPointParent
                                        ? e.kRedPointParent->transform()->Parent()->gameObject()->Name()
                                        : ""});
            }));
        ids_.push_back(
            EventManager::Register<EventDefine::E_AchieveRedPoint>([this](EventDefine::E_AchieveRedPoint e) {
                // A null id list is recorded as an empty entry, so the event still counts.
                achieved_.push_back(e.kRedPointID ? *e.kRedPointID : std::vector<std::int32_t>{});
            }));
    }
    static engine::Button* TabButton(int tab) {
        return Bar()->buttons.at(static_cast<std::size_t>(tab)).Get();
    }
    // The result is in bar order: work, training, play, equipment.
    static std::vector<bool> Pressable() {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) {
            out.push_back(TabButton(i)->Interactable());
        }
        return out;
    }
    static UIUnder* Bar() { return engine::GameObject::Find(kBarPath)->GetComponent<UIUnder>(); }
    // Also finds hidden objects, which GameObject::Find passes over.
    static engine::GameObject* InLobby(const std::string& path) {
        engine::Transform* t = UILobby::Instance()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Reads the screen's own active flag, not that of its parents. The screen must exist under the
    // lobby, since the lookup result is used directly.
    static bool Shown(const char* screen) {
        return InLobby(std::string("VariableInterface/") + screen)->ActiveSelf();
    }
    static void Announce(SYSTEM_FUN_TYPE type) {
        EventManager::Call(EventDefine::E_NewSystemFunUnLock(
            std::make_shared<std::vector<SYSTEM_FUN_TYPE>>(std::vector<SYSTEM_FUN_TYPE>{type})));
    }

    std::vector<Badge> badges_;
    std::vector<std::vector<std::int32_t>> achieved_;
};

TEST_F(Tabs, shouldOpenOnlyThePlayTabUntilTheOtherSystemsUnlock) {
    // The lobby's first step has opened training already; locked again, the bar follows the save.
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, true, false}));
    // A fresh training record is locked again, which undoes the unlock made during the boot.
    // Replacing it tells the bar nothing, hence the explicit refresh.
    Save().kTrainingItemSaveLoadData = std::make_shared<TrainingItemSaveLoadData>();
    Save().kTrainingItemSaveLoadData->OnInitTrainingItemSaveLoadData();
    Bar()->RefreshTabAvailability();
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Bar()->SelectedTab(), UIUnder::kPlayTab);

    // For training the announcement only makes the bar consult the save again, so the tab stays
    // shut until the save is unlocked and the announcement repeated.
    Announce(SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING);
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, false, true, false})) << "the save still says locked";
    Save().UnLockTrainingSystem();
    Announce(SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING);
    Announce(SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK);
    Announce(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP);
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, true, true, true}))
        << "the equipment announcement opens its tab at once";
}

TEST_F(Tabs, shouldSwitchToAPressedTabsScreenBehindTheFullScreenEffect) {
    Save().UnLockTrainingSystem();
    Announce(SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING);
    ASSERT_TRUE(engine::UiSystem::Get().Click(std::string(kBarPath) + "/Tab1/ButtonSrc"));
    // The selection changes at once, but the screens are swapped only later, under the effect; 0.1
    // s falls between the two.
    rt_->RunFor(0.1);
    EXPECT_EQ(Bar()->SelectedTab(), UIUnder::kTrainingTab);
    EXPECT_TRUE(Shown("PlayInterface")) << "the old screen stays until the effect covers it";
    EXPECT_TRUE(InLobby("SwitchInterface")->ActiveSelf());
    rt_->RunFor(3.0);
    EXPECT_TRUE(Shown("TrainingInterface"));
    EXPECT_FALSE(Shown("PlayInterface"));
    EXPECT_FALSE(UIUnder::materialKey);
    EXPECT_FALSE(InLobby("SwitchInterface")->ActiveSelf()) << "faded out";

    // A locked tab cannot be pressed.
    ASSERT_TRUE(engine::UiSystem::Get().Click(std::string(kBarPath) + "/Tab3/ButtonSrc"));
    rt_->RunFor(0.2);
    EXPECT_EQ(Bar()->SelectedTab(), UIUnder::kTrainingTab);
}

TEST_F(Tabs, shouldHangEachAnnouncedBadgeOnTheTabsWithItsId) {
    // Position decides the tab: 11 belongs to Tab0 and 14 to Tab3. Of the announced 13, 99 and 11,
    // the 99 matches no tab and is dropped, and the others keep the order of the announcement.
    UILobby::Instance()->redPointIdList = {11, 12, 13, 14};
    EventManager::Call(
        EventDefine::E_AnnounceActivatedButNotAchievedRedPoint(std::vector<std::int32_t>{13, 99, 11}));
    EXPECT_EQ(badges_, (std::vector<Badge>{{13, "Tab2"}, {11, "Tab0"}}));

    // The records accumulate, so they are emptied before the next group of events.
    badges_.clear();
    // A system is translated to its tab's position and then to the id there: training is position
    // 1, so badge 12. The second type belongs to no tab and adds nothing.
    EventManager::Call(EventDefine::E_SystemFunRedPiontActive(SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING));
    EventManager::Call(EventDefine::E_SystemFunRedPiontActive(SYSTEM_FUN_TYPE::SYSTEM_FUN_DEFFULTE));
    EXPECT_EQ(badges_, (std::vector<Badge>{{12, "Tab1"}}));

    // Clearing takes the same route and sends the id in a list of one: equipment is position 3, so
    // 14.
    EventManager::Call(EventDefine::E_SysTemFunRedPiontClearUp(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    EXPECT_EQ(achieved_, (std::vector<std::vector<std::int32_t>>{{14}}));
}

TEST_F(Tabs, shouldLogAndSkipBadgesTheLobbyHasNoIdFor) {
    UILobby::Instance()->redPointIdList.clear();
    EventManager::Call(EventDefine::E_AnnounceActivatedButNotAchievedRedPoint(std::vector<std::int32_t>{13}));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "主界面红点配置错误。。。。。未配置红点"));

    // Equipment needs position 3, but two ids only fill positions 0 and 1, so neither the request
    // nor the clearing may send anything.
    UILobby::Instance()->redPointIdList = {11, 12};  // too short for the equipment tab
    EventManager::Call(EventDefine::E_SystemFunRedPiontActive(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    EventManager::Call(EventDefine::E_SysTemFunRedPiontClearUp(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP));
    EXPECT_TRUE(badges_.empty());
    EXPECT_TRUE(achieved_.empty());

    // Valid positions are 0 to 3; anything else is logged and leaves the selection alone.
    Bar()->OnTabClicked(7);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "UIUnder: tab 7 to click is not one of its 4 tabs"));
    EXPECT_EQ(Bar()->SelectedTab(), UIUnder::kPlayTab);
}

}  // namespace
