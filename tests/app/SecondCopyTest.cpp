// Starts the real game twice on one data directory: the second copy must go at once with one line,
// touching nothing, and the first one's save must stay whole.
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/Log.h"
#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using game_process::GameRun;
using game_process::RunGame;
using game_process::StartGame;

namespace fs = std::filesystem;

// Name, size, inode and change time of every entry: any write, rename or new file shows.
using Listing = std::map<std::string, std::tuple<off_t, ino_t, long, long>>;
Listing List(const fs::path& dir) {
    Listing out;
    for (const auto& e : fs::directory_iterator(dir)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        out[e.path().filename().string()] = {st.st_size, st.st_ino, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

class SecondCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sb_second_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (first > 0) {
            ::kill(first, SIGKILL);
            ::waitpid(first, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    pid_t first = -1;
};

TEST_F(SecondCopyTest, shouldRefuseASecondGameOnTheSameDataDirectoryAndKeepTheFirstOnesSaveWhole) {
    const fs::path save = dir / "GameDataThreadSave.sav";
    // Far more game time than the test needs: the first game is still running when the second starts.
    first = StartGame({"--headless", "--seconds", "1000000", "--data-dir", dir.string()}, -1);
    ASSERT_GT(first, 0);
    // The save exists once the first game has loaded, long after it took the directory.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(save)) {
        ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first game ended early";
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the first game never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Held still, so that any change in the directory is the second game's.
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    const Listing before = List(dir);
    const GameRun second = RunGame({"--headless", "--seconds", "5", "--data-dir", dir.string()});
    EXPECT_EQ(List(dir), before) << "the second game touched the directory";
    ASSERT_EQ(::kill(first, SIGCONT), 0);

    ASSERT_TRUE(WIFEXITED(second.status)) << second.output;
    EXPECT_NE(WEXITSTATUS(second.status), 0);
    const std::vector<std::string> lines = Lines(second.output);
    ASSERT_EQ(lines.size(), 1u) << second.output;
    EXPECT_NE(lines[0].find("another swiftblade is running on the data directory " + dir.string()),
              std::string::npos)
        << lines[0];

    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first game still runs";
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    first = -1;
    SaveFileSet files(dir.string(), SaveLoadData::GAME_DATA_NAME_THREAD);
    engine::LogCapture log(false);
    const auto loaded = files.Load({});
    ASSERT_TRUE(loaded) << "the first game's save is whole";
    EXPECT_TRUE(loaded->record->kMyBackPackage) << "a created record, not an empty one";

    // The lock went with the first game: the next start loads that save instead of making a new one.
    const GameRun next = RunGame({"--headless", "--seconds", "3", "--data-dir", dir.string()});
    ASSERT_TRUE(WIFEXITED(next.status)) << next.output;
    EXPECT_EQ(WEXITSTATUS(next.status), 0) << next.output;
    EXPECT_EQ(next.output.find("FirstCreate save data"), std::string::npos) << next.output;
}

}  // namespace
