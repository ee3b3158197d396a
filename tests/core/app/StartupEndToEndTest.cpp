// The game started as the executable starts it, on a fresh data directory, through the real frame loop.
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "screens/UILobby.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Plays the game from boot to shutdown inside Run and hands back a plain record, so a test can do
// several runs on the same save directory and compare them after each game is gone.
class StartupRun : public save_file_test::SaveDirFixture {
protected:
    static constexpr const char* kLobbyEnterButton =
        "UIRoot/UILobby/VariableInterface/PlayInterface/ButtonEnter";
    static constexpr const char* kUnlockPageOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/SystemPanel/OkButton";
    static constexpr const char* kUnlockItemsOk = "UIRoot/UISystemFunUnLockPanel/BlackBG/ItemPanel/OkButton";

    // The object may not exist yet, which counts as not showing; an object that is active itself
    // but sits under an inactive parent does not show either.
    static bool Showing(const char* path) {
        const engine::GameObject* g = engine::GameObject::Find(path);
        return g && g->ActiveInHierarchy();
    }

    struct Result {
        std::vector<std::string> lines;
        // A list rather than a single time, so that an event sent twice is visible as a size of 2.
        std::vector<float> updateFinishedAt;  // real time of each E_UpdateGameFinished
        // The value -1 means the moment never came; it fails the lower bounds in the timing test,
        // because real times are not negative.
        float saveRequestedAt = -1;           // real time of "Start Load Game Data~!"
        float gamingAt = -1;                  // real time of "进入游戏状态"
        int sceneAtEnd = -1;
        bool lobbyOpenAtEnd = false;
        int sceneAfterClick = -1;    // after clicking the lobby's start button, when the lobby was open
        std::size_t linesOfRun = 0;  // lines logged within the run's seconds
    };

    // One run of the game, as `swiftblade --headless --seconds <seconds>` does it.
    Result Run(double seconds) {
        // Read again for each run, as a newly started process would do.
        engine::Preferences::Reload();
        Result r;
        {
            // The capture is made before the runtime and so outlives it, and lines from the boot
            // itself are kept too.
            engine::LogCapture capture(false);
            engine::HeadlessRuntime rt(1.0 / 60.0, 7);
            const auto id = EventManager::Register<EventDefine::E_UpdateGameFinished>(
                [&r](EventDefine::E_UpdateGameFinished) {
                    r.updateFinishedAt.push_back(engine::Time::RealtimeSinceStartup());
                });
            EXPECT_TRUE(GameBoot::Prepare(rt.GetEngine(), false));
            // Carried across frames so that each line is looked at once, right after the frame
            // that logged it. A line's time is therefore exact to one frame, 1/60 s; lines from
            // the boot get the time of the first frame.
            std::size_t seen = 0;
            // Seconds become whole frames, so 5.0 gives 300 steps, and the run's length does not
            // depend on how fast the machine is.
            const int frames = static_cast<int>(seconds * 60.0);
            for (int f = 0; f < frames; ++f) {
                rt.Step();
                for (; seen < capture.Lines().size(); ++seen) {
                    const std::string& t = capture.Lines()[seen].text;
                    if (t == "Start Load Game Data~!") {
                        r.saveRequestedAt = engine::Time::RealtimeSinceStartup();
                    } else if (t == "进入游戏状态") {
                        r.gamingAt = engine::Time::RealtimeSinceStartup();
                    }
                }
            }
            // The manager is missing if the start-up failed early; -1 then fails the test's
            // comparison instead of crashing the run.
            r.sceneAtEnd = GameSceneManager::kInstance ? GameSceneManager::kInstance->CurrentSceneIndex : -1;
            r.lobbyOpenAtEnd = UILobby::Instance() && UILobby::Instance()->SelfActived();
            // Taken before the clicks below, so StateLines leaves out what the clicks and the
            // shutdown log, while Has still searches everything.
            r.linesOfRun = capture.Lines().size();
            if (r.lobbyOpenAtEnd) {
                // A returning player's first lobby announces the training system: its pages are read first.
                for (const char* ok : {kUnlockPageOk, kUnlockItemsOk}) {
                    // Waits at most 90 frames, 1.5 s, for a page. A page that does not appear in
                    // that time is passed over without a failure, and the click on the lobby
                    // button then decides.
                    for (int f = 0; f < 90 && !Showing(ok); ++f) {
                        rt.Step();
                    }
                    if (Showing(ok)) {
                        EXPECT_TRUE(engine::UiSystem::Get().Click(ok));
                        // Gives the click a few frames to take effect before the next page is
                        // looked for.
                        rt.RunFor(0.1);
                    }
                }
                // Pressed as a finger would: down and up on its centre, through the pointer route.
                EXPECT_TRUE(engine::UiSystem::Get().Click(kLobbyEnterButton));
                // The scene change needs frames to happen, so the index is read half a second
                // after the press.
                rt.RunFor(0.5);
                r.sceneAfterClick = GameSceneManager::kInstance->CurrentSceneIndex;
            }
            // Shut down before the lines are copied, so that the result also holds the messages of
            // the shutdown. The listener refers to the local result and is removed before that
            // goes.
            rt.GetEngine().Shutdown();
            EventManager::Remove(id);
            for (const auto& l : capture.Lines()) {
                r.lines.push_back(l.text);
            }
        }
        return r;
    }
    static bool Has(const Result& r, const std::string& line) {
        return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
    }
    static std::vector<std::string> StateLines(const Result& r) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < r.linesOfRun; ++i) {
            const std::string& l = r.lines[i];
            // rfind with position 0 matches only at the start of the line, so a line that mentions
            // one of these words further on is not taken.
            if (l.rfind("进入", 0) == 0 || l.rfind("离开", 0) == 0 || l.rfind("场景加载:", 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
};

// Both runs share one directory: the first finds it empty and creates the save, the second loads
// that save and so stays in the lobby, scene 1, until the button takes it to scene 3.
TEST_F(StartupRun, shouldCreateASaveAndEnterTheFirstChapterThenStayInTheLobbyNextTime) {
    const Result first = Run(5.0);
    EXPECT_EQ(StateLines(first),
              (std::vector<std::string>{"场景加载:Lobby  load模式:Single", "进入预加载状态", "离开预加载状态",
                                        "进入更新状态", "离开更新状态", "进入游戏状态",
                                        "场景加载:Chapter0  load模式:Single"}));
    EXPECT_TRUE(Has(first, "FirstCreate save data"));
    EXPECT_EQ(first.sceneAtEnd, 3);
    // The second run only means something if the first left its save on disk.
    EXPECT_FALSE(FilesWith("GameDataThreadSave").empty());

    const Result second = Run(5.0);
    EXPECT_FALSE(Has(second, "FirstCreate save data"));
    EXPECT_TRUE(Has(second, "Load Finished~!"));
    EXPECT_EQ(StateLines(second),
              (std::vector<std::string>{"场景加载:Lobby  load模式:Single", "进入预加载状态", "离开预加载状态",
                                        "进入更新状态", "离开更新状态", "进入游戏状态"}));
    EXPECT_EQ(second.sceneAtEnd, 1);
    EXPECT_TRUE(second.lobbyOpenAtEnd);
    EXPECT_EQ(second.sceneAfterClick, 3) << "the lobby's start button enters chapter 0";
}

TEST_F(StartupRun, shouldAskForTheSaveAfterOneAndAHalfSecondsAndUpdateForMoreThanHalfASecond) {
    const Result r = Run(4.0);
    EXPECT_GE(r.saveRequestedAt, ClientApp::kLoadSaveDelay);
    // The tolerance of 0.1 s is six frames, room for the request to be noticed on a frame after
    // the delay has passed.
    EXPECT_LT(r.saveRequestedAt, ClientApp::kLoadSaveDelay + 0.1f);
    // Stops here if the event came never or twice, because the next lines index the first entry.
    ASSERT_EQ(r.updateFinishedAt.size(), 1u);
    EXPECT_GT(r.updateFinishedAt[0] - r.saveRequestedAt, 0.5f);
    // Equality is allowed since the update may finish and the gaming state begin within the same
    // frame.
    EXPECT_GE(r.gamingAt, r.updateFinishedAt[0]);
}

}  // namespace
