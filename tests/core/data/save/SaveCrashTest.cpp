// Kills games that save in a loop at random moments and checks that every restart finds a save a game
// handed to its writer, never a new game: with one game the last one acknowledged or a later one; with
// two games on one directory (no lock between them here) a save at least as new as the round began with.
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileSet.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/FullSaveRecord.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace save_file_test;
using engine::Preferences;

struct Message {
    char kind;  // 'H' handed to the writer, 'A' acknowledged, 'N' the load made a new game
    std::int32_t gold;
};

void Send(int fd, char kind, std::int32_t gold) {
    const Message m{kind, gold};
    [[maybe_unused]] ssize_t n = ::write(fd, &m, sizeof m);
}

// The game in the child: loads, then changes the record and asks for a save every frame.
[[noreturn]] void RunGameThatSavesUntilKilled(int fd) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    Preferences::Reload();
    {
        engine::HeadlessRuntime rt;
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        SaveLoadData* sl = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        rt.Step();
        std::map<std::int32_t, std::int32_t> goldOfSave;
        EventManager::Register<EventDefine::E_SaveDataFinished>([&](EventDefine::E_SaveDataFinished) {
            Send(fd, 'A', goldOfSave[Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE)]);
        });
        sl->LoadGameSaveData();
        if (sl->LoadFinishedFirstCreateSaveData()) {
            Send(fd, 'N', 0);
        }
        std::int32_t& gold = sl->MyGameSaveData()->playerGoldsUnitData->playerGoldsNum;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            ++gold;
            Send(fd, 'H', gold);
            sl->SaveGameSaveData(false);
            goldOfSave[sl->iSaveTimes()] = gold;
            rt.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    ::_exit(0);
}

struct CrashCase {
    const char* name;
    int games;                           // games started together on the directory in each round
    int killAfterMinUs, killAfterMaxUs;  // how long a round runs; two games need time to overlap
};

class SaveCrashTest : public SaveDirFixture, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(SaveCrashTest, shouldFindAHandedSaveAfterEveryKill) {
    const CrashCase& c = GetParam();
    // A realistic record as the first save.
    auto first = save_record_test::MakeFullSaveRecord(100, 20, 50);
    first->playerGoldsUnitData->playerGoldsNum = 0;
    SaveFileSet files(dir.string(), SaveLoadData::GAME_DATA_NAME_THREAD);
    std::string error;
    ASSERT_TRUE(files.WriteRotated(SaveFileCodec::Encode(*first, {}), error)) << error;
    Preferences::SetInt(SaveLoadData::EXIST_DATA_SAVE, 1);
    Preferences::SetInt(SaveLoadData::EXIST_DATA_ENCRYPTED, 1);
    Preferences::SetInt(SaveLoadData::USING_JSON_2_BYTES, 0);
    ASSERT_TRUE(Preferences::Save());

    std::mt19937 rng(::testing::UnitTest::GetInstance()->random_seed());
    std::uniform_int_distribution<int> killAfterUs(c.killAfterMinUs, c.killAfterMaxUs);
    std::uniform_int_distribution<int> staggerUs(0, 20000);
    std::int32_t lastAcked = 0;
    std::int32_t lastHanded = 0;
    std::int32_t roundStart = 0;
    int kills = 0;
    // A fixed number of rounds, however long a loaded machine takes for them.
    constexpr int kRounds = 100;
    while (kills < kRounds) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<pid_t> games;
        for (int g = 0; g < c.games; ++g) {
            if (g > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(staggerUs(rng)));
            }
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(fds[0]);
                RunGameThatSavesUntilKilled(fds[1]);
            }
            games.push_back(pid);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        for (const pid_t pid : games) {
            ::kill(pid, SIGKILL);
        }
        for (const pid_t pid : games) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
        ++kills;
        Message m{};
        while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            ASSERT_NE(m.kind, 'N') << "a restart made a new game after kill " << kills;
            if (m.kind == 'H') {
                lastHanded = std::max(lastHanded, m.gold);
            } else if (m.kind == 'A') {
                lastAcked = std::max(lastAcked, m.gold);
            }
        }
        ::close(fds[0]);

        Preferences::Reload();
        ASSERT_NE(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 0);
        engine::LogCapture log(false);
        auto loaded = files.Load({Preferences::GetInt(SaveLoadData::EXIST_DATA_ENCRYPTED) == 1,
                                  Preferences::GetInt(SaveLoadData::USING_JSON_2_BYTES) == 1});
        ASSERT_TRUE(loaded) << "no save after kill " << kills;
        const std::int32_t gold = loaded->record->playerGoldsUnitData->playerGoldsNum;
        // With two games the later writer wins, so only the one-game run keeps every acknowledged save.
        const std::int32_t atLeast = c.games == 1 ? lastAcked : roundStart;
        ASSERT_GE(gold, atLeast) << "a save was lost at kill " << kills;
        ASSERT_LE(gold, lastHanded) << "a save nobody handed over at kill " << kills;
        ASSERT_EQ(loaded->record->kMyBackPackage->kItemsInPackage->size(), 100u);
        ASSERT_TRUE(FilesWith(".corrupt-").empty()) << "the save file was unreadable at kill " << kills;
        ASSERT_TRUE(FilesWith(".tmp-").empty()) << "a dead game's temporary stayed after kill " << kills;
        lastAcked = gold;  // what the next run starts from is on disk now
        roundStart = gold;
    }
    EXPECT_GT(lastHanded, 0) << "the game never got to save";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCrashTest,
                         ::testing::ValuesIn(std::vector<CrashCase>{
                             {"oneGame", 1, 500, 25000},
                             {"twoGamesOnOneDirectory", 2, 20000, 150000},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
