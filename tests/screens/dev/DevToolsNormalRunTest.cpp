// A normal run builds none of the developer panels: no object of theirs, no type of theirs, and no
// button of the shipped screens that sends one of their calls, so no GM or cheat event can come
// from the UI.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace dev_tools_test;

const std::set<std::string> kDeveloperCalls{
    "OnclickPauseGame",  "OnClickHPbar",      "GMOptionOnClick", "GMPanelAction",
    "OptionGroupAction", "ClossCurrentPanel", "ChoiceOption",    "OpenMessageBar",
};

// Buttons anywhere in the running game, hidden ones too, whose authored calls name a developer call.
std::vector<std::string> ButtonsSendingDeveloperCalls() {
    std::vector<std::string> found;
    engine::Engine::Current().WalkObjects([&found](engine::GameObject* g) {
        for (engine::Button* button : g->GetComponents<engine::Button>()) {
            for (const engine::PersistentCall& call : button->OnClick().PersistentCalls()) {
                if (kDeveloperCalls.count(call.message.name)) {
                    found.push_back(g->Name() + ":" + call.message.name);
                }
            }
        }
        return true;
    });
    return found;
}

void ExpectNoDeveloperPanel() {
    EXPECT_EQ(engine::GameObject::Find(kRootPath), nullptr);
    for (const char* path : kEveryButtonPath) {
        EXPECT_FALSE(engine::UiSystem::Get().Click(path)) << path;
    }
    for (const char* type : {"UIGameSetting", "UIDebugWindowInfo", "UIGMOptionFunction"}) {
        EXPECT_EQ(engine::ComponentRegistry::Find(type), nullptr) << type;
    }
    EXPECT_EQ(ButtonsSendingDeveloperCalls(), std::vector<std::string>{});
}

class NormalRun : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        ids_.push_back(EventManager::Register<EventDefine::E_GM_MainPlayerHPEvent>(
            [this](EventDefine::E_GM_MainPlayerHPEvent) { ++gmEvents_; }));
    }
    int gmEvents_ = 0;
};

TEST_F(NormalRun, shouldBuildNoDeveloperPanelInTheLobby) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ExpectNoDeveloperPanel();
    rt_->RunFor(0.2);
    EXPECT_EQ(gmEvents_, 0);
}

TEST_F(NormalRun, shouldBuildNoDeveloperPanelInAChapter) {
    rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt_));
    ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt_, 5.0));
    ExpectNoDeveloperPanel();
    rt_->RunFor(0.2);
    EXPECT_EQ(gmEvents_, 0);
}

TEST_F(NormalRun, shouldBuildThePanelsInADevelopmentRun) {
    developmentRun_ = true;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_NE(engine::GameObject::Find(kRootPath), nullptr);
    EXPECT_EQ(ButtonsSendingDeveloperCalls().empty(), false);
}

}  // namespace
