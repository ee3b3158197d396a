// The message bar and the GM menu on the developer panels' template: the log's lines, its limit and
// scrolling, the masking of credentials, and the menu's one-panel-at-a-time showing.
#include "app/RegisterGameComponents.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "screens/dev/UIDebugWindowInfo.h"
#include "screens/dev/UIGMOptionFunction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

// Builds a copy of the panels' template on a bare runtime, fires game events or calls the menu's
// methods, and reads the outcome from the window's line list, its label and the active flags of
// the objects. SetUp puts this made-up credential into the environment before the panels exist, so
// that the masking has a value to look for. The parameterised test fires one event per case and
// compares the whole log, while the DevPanels tests work on the window and the menu that SetUp
// found on the root.
constexpr const char* kSecret = "tap-secret-4711";

class DevPanels : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv(engine::Settings::EnvironmentName("taptap.client-secret").c_str(), kSecret, 1);
        // Both registrations come before the template is loaded, so that the script types it names
        // are known when the copy is built.
        RegisterGameComponents();
        RegisterDeveloperScripts();
        engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/UI/Dev/UIDevTools");
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // root_, window_ and menu_ without checking them.
        ASSERT_NE(original, nullptr);
        root_ = engine::Instantiate(original);
        // Runs one frame on the new copy; by the checks below the window must have made itself
        // kInstance.
        rt_.Step();
        window_ = root_->GetComponent<UIDebugWindowInfo>();
        menu_ = root_->GetComponent<UIGMOptionFunction>();
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(menu_, nullptr);
        ASSERT_EQ(UIDebugWindowInfo::kInstance, window_);
    }
    // The environment belongs to the whole process, so the credential is taken out again before
    // other tests run.
    void TearDown() override {
        ::unsetenv(engine::Settings::EnvironmentName("taptap.client-secret").c_str());
    }
    // The path is relative to the root, and null means no such child. Hidden children are found
    // too: OpenMessageBar is handed the bar while it is still hidden.
    engine::GameObject* Child(const char* _kPath) const {
        engine::Transform* t = root_->transform()->Find(_kPath);
        return t ? t->gameObject() : nullptr;
    }
    // Looks at the object's own flag, not its parents', so a panel and the group around it are
    // checked separately.
    bool Shown(const char* _kPath) const { return Child(_kPath) && Child(_kPath)->ActiveSelf(); }
    std::string Label() const { return window_->kWindowDebug->GetText(); }
    // 1 is the top of the log, 0 the bottom, where the newest line stands.
    float ScrollPosition() const { return window_->scrollRect->VerticalNormalizedPosition(); }

    // Members are built in this order and destroyed in reverse, so the assets root and the log
    // capture are in place for the runtime's whole life.
    engine::ScopedAssetsRoot assets_{SWIFTBLADE_ASSETS_DIR};
    engine::LogCapture log_{false};
    engine::HeadlessRuntime rt_{1.0 / 60.0, 7};
    engine::GameObject* root_ = nullptr;
    UIDebugWindowInfo* window_ = nullptr;
    UIGMOptionFunction* menu_ = nullptr;
};

struct LineCase {
    std::string name;
    std::function<void()> fire;
    // Left empty for an event that must write nothing, as in the case of gained stamina.
    std::vector<std::string> lines;  // what the log gains
};

// gtest finds this by argument lookup and prints the case's name in its messages; without it a
// failure would show the struct as raw bytes.
void PrintTo(const LineCase& _kCase, std::ostream* _kOut) {
    *_kOut << _kCase.name;
}

class DebugWindowLine : public DevPanels, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DebugWindowLine, shouldWriteTheEventsColouredLine) {
    GetParam().fire();
    // The window's log opens with kFirstLine, so the event's lines are expected after it.
    std::vector<std::string> want{UIDebugWindowInfo::kFirstLine};
    want.insert(want.end(), GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(window_->messageList, want);
    std::string text;
    for (const std::string& line : want) {
        // Joined without a separator, because each line brings its own newline.
        text += line;
    }
    EXPECT_EQ(Label(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Events, DebugWindowLine,
    ::testing::ValuesIn(std::vector<LineCase>{
        {"slash",
         [] {
             EventManager::Call(E_JoySlashScreen({3, 4}));
         },
         {"<color=#00ff00>触发Slash:E_JoySlashScreen;</color>\n"}},
        {"bulletTimeIn",
         [] { EventManager::Call(E_BulletTimeTriggered(true)); },
         {"<color=#ff0000>触发子弹时间:True;</color>\n"}},
        {"bulletTimeOut",
         [] { EventManager::Call(E_BulletTimeTriggered(false)); },
         {"<color=#ff0000>触发子弹时间:False;</color>\n"}},
        {"enterScene",
         [] { EventManager::Call(E_MainPlayerEnterSceneLoaded()); },
         {"<color=red>触发玩家进入场景E_MainPlayerEnterSceneLoaded;</color>\n"}},
        {"mapLoaded",
         [] { EventManager::Call(E_InitedLevelMapRes()); },
         {"<color=blue>加载场景完成E_InitedLevelMapRes;</color>\n"}},
        {"staminaGainedWritesNothing", [] { EventManager::Call(E_PlayerPhy_PowerChange(true, 5)); }, {}},
        {"staminaSpent",
         [] { EventManager::Call(E_PlayerPhy_PowerChange(false, 5)); },
         {"<color=red>消耗体力：5;</color>\n"}},
        {"deviceMessage",
         [] { EventManager::Call(E_DeviceMassageInfo("屏幕大小：1080  1920")); },
         {"<color=red>屏幕大小：1080  1920;</color>\n"}},
        {"deviceMessageWithACredentialIsMasked",
         [] { EventManager::Call(E_DeviceMassageInfo(std::string("上传信息：key=") + kSecret)); },
         {"<color=red>上传信息：key=******;</color>\n"}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(DevPanels, shouldKeepOnlyTheLastLinesUpToTheLimit) {
    // The opening line and five messages make six lines; with a limit of 3 the opening line, 1 and
    // 2 fall out from the front, and the label must lose them as well as the list.
    window_->iLimit = 3;
    for (int i = 1; i <= 5; ++i) {
        EventManager::Call(E_DeviceMassageInfo(std::to_string(i)));
    }
    const std::vector<std::string> want{"<color=red>3;</color>\n", "<color=red>4;</color>\n",
                                        "<color=red>5;</color>\n"};
    EXPECT_EQ(window_->messageList, want);
    EXPECT_EQ(Label(), want[0] + want[1] + want[2]);
}

TEST_F(DevPanels, shouldHoldTheScrollWhileLockedAndScrollToTheNewestLineWhenTheBarOpens) {
    window_->locktoggle->SetIsOn(true);
    // Moved to the top, away from the newest line, so that an unwanted scroll to 0 would be
    // visible.
    window_->scrollRect->SetVerticalNormalizedPosition(1.0f);
    const float held = ScrollPosition();
    EventManager::Call(E_DeviceMassageInfo("held"));
    EXPECT_FLOAT_EQ(ScrollPosition(), held);
    // Opening the bar also releases the lock, and that is why the position goes to 0 here though
    // the toggle was on. The second call with the same bar hides it again.
    menu_->OpenMessageBar(Child("MessageBar"));
    EXPECT_TRUE(Shown("MessageBar"));
    EXPECT_FALSE(window_->locktoggle->IsOn());
    EXPECT_FLOAT_EQ(ScrollPosition(), 0.0f);
    menu_->OpenMessageBar(Child("MessageBar"));
    EXPECT_FALSE(Shown("MessageBar"));
}

TEST_F(DevPanels, shouldOpenTheGMPanelThenOneOptionPanelAndGoBack) {
    EXPECT_FALSE(Shown("GMPanel"));
    menu_->GMOptionOnClick();
    EXPECT_TRUE(Shown("GMPanel"));
    EXPECT_FALSE(Shown("GMButton"));
    // Index 0 is the cheat panel. Its group is shown with it and the menu is hidden, so one of the
    // two is on screen at a time.
    menu_->ChoiceOption(0);
    EXPECT_TRUE(Shown("OptionGroup"));
    EXPECT_TRUE(Shown("OptionGroup/UIGameSetting"));
    EXPECT_FALSE(Shown("GMPanel"));
    // A click on the GM button while an option panel is open does nothing.
    menu_->GMOptionOnClick();
    EXPECT_FALSE(Shown("GMPanel"));
    // Says that the menu was opened, not that it is visible: it stays true while an option panel
    // covers for the menu.
    EXPECT_TRUE(menu_->isOpenGmpanel);
    menu_->ClossCurrentPanel();
    EXPECT_FALSE(Shown("OptionGroup"));
    EXPECT_FALSE(Shown("OptionGroup/UIGameSetting"));
    EXPECT_TRUE(Shown("GMPanel"));
    // With no option panel open the click counts again: it closes the menu and brings the GM
    // button back.
    menu_->GMOptionOnClick();
    EXPECT_FALSE(Shown("GMPanel"));
    EXPECT_TRUE(Shown("GMButton"));
}

TEST_F(DevPanels, shouldLeaveEveryOptionPanelHiddenForAnIndexThatNamesNone) {
    menu_->GMOptionOnClick();
    menu_->ChoiceOption(99);  // past the cheat panel and the eight tuning panels
    EXPECT_TRUE(Shown("OptionGroup"));
    EXPECT_FALSE(Shown("OptionGroup/UIGameSetting"));
    // No panel was chosen, so the close below has to hide the group and return to the menu without
    // a current panel.
    EXPECT_FALSE(menu_->currentPanel);
    menu_->ClossCurrentPanel();
    EXPECT_FALSE(Shown("OptionGroup"));
    EXPECT_TRUE(Shown("GMPanel"));
}

}  // namespace
