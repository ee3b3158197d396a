// The lobby's automatic entry into the chapter, against a player who pressed start first.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "screens/UILobby.h"

#include <gtest/gtest.h>

namespace {

// Without a scene manager an entry logs this instead of loading: it shows whether an entry ran.
constexpr const char* kEntryRan = "UILobby: no GameSceneManager to enter chapter";

bool EntryRan(const engine::LogCapture& log) {
    for (const engine::LogLine& l : log.Lines()) {
        if (l.level == engine::LogLevel::Error && l.text.rfind(kEntryRan, 0) == 0) {
            return true;
        }
    }
    return false;
}

struct AutoStartCase {
    const char* name;
    bool closedFirst;  // the player pressed start (the panel closed) before the entry was due
    bool entryRuns;
};

class UILobbyAutoStart : public ::testing::TestWithParam<AutoStartCase> {};

TEST_P(UILobbyAutoStart, shouldEnterByItselfOnlyWhileTheLobbyIsStillOpen) {
    engine::HeadlessRuntime rt(1.0 / 60.0);
    engine::LogCapture log(false);
    auto* go = engine::GameObject::Create("UILobby");
    auto* lobby = go->AddComponent<UILobby>();
    lobby->AutoStartGameAfterStart(0.3f);
    rt.Step();
    if (GetParam().closedFirst) {
        lobby->CloseSelf();
    }
    rt.RunFor(0.6);
    EXPECT_EQ(EntryRan(log), GetParam().entryRuns);
}

INSTANTIATE_TEST_SUITE_P(Cases, UILobbyAutoStart,
                         ::testing::Values(AutoStartCase{"stillOpen", false, true},
                                           AutoStartCase{"playerEnteredFirst", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
