// The game keeps its analytics record in the data directory unless started with --no-analytics.
#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The parameter is true when the game is started with --no-analytics.
class AnalyticsOptionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's inside this string, so dir is read from it only after the
        // call.
        std::string pattern = (fs::temp_directory_path() / "sb_analytics_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(AnalyticsOptionTest, shouldWriteTheRecordOnlyWithoutTheOption) {
    const bool off = GetParam();
    std::vector<std::string> args{"--headless", "--seconds", "3", "--data-dir", dir.string()};
    if (off) {
        args.push_back("--no-analytics");
    }
    const game_process::GameRun run = game_process::RunGame(args);
    // Checked before the file, since a game that died early would also leave no record and let the
    // --no-analytics case pass.
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(fs::exists(dir / "analytics.jsonl"), !off);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsOptionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "noAnalytics" : "byDefault"; });

}  // namespace
