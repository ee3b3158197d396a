// Starts the real game twice on one data directory: the second copy must go at once with one line,
// touching nothing, and the first one's save must stay whole.
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/cGameSaveData.h"
#include "engine/core/Log.h"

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

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the game with `args`; its output goes to `outFd` (or nowhere when -1).
pid_t StartGame(const std::vector<std::string>& args, int outFd) {
    std::vector<std::string> all{SWIFTBLADE_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct GameRun {
    int status = -1;
    std::string output;
};

// Runs the game to its end and collects what it printed.
GameRun RunGame(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t pid = StartGame(args, fds[1]);
    ::close(fds[1]);
    GameRun run;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
        run.output.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (pid > 0) {
        ::waitpid(pid, &run.status, 0);
    }
    return run;
}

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
