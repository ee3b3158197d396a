/*
 * Checks that calls made through Analytics::Service() while an Engine runs end up as JSON lines in
 * a file under the data directory. The fixture points DataDirectory at an empty folder of the
 * test's own before the test builds its engine, and the tests then read the file back, parsed or
 * as raw text. They also cover the cases where no file may appear, and input that is not valid
 * text.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"

#include "support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("sb_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since the tests count lines and check that
        // the file is absent.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::DataDirectory::Set(dir.string());
    }
    void TearDown() override {
        engine::DataDirectory::Set("");
        std::filesystem::remove_all(dir);
    }
    std::vector<nlohmann::json> Lines() const {
        return ReadJsonLines(dir / engine::LocalAnalytics::kFileName);
    }
    // The raw bytes, so that a search covers the whole file and not just the fields a test knows
    // of.
    std::string Text() const {
        std::ifstream in(dir / engine::LocalAnalytics::kFileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, shouldAppendEachCallOfTheRunningEngineAsOneLineUnderTheDataDirectory) {
    engine::Engine e;
    engine::AnalyticsConfig config;
    config.clientId = "client-id-18-chars";
    config.clientSecret = "a-secret-of-thirty-two-characters";
    config.channel = "TapTap";
    config.gameVersion = "0.1";
    auto& service = engine::Analytics::Service();
    service.Configure(config);
    service.Start();
    service.SetUserId("install-1");
    service.SetUserName("[NAME:install-1]");
    service.TrackEvent("#level_enter", R"({"#level_current":"3"})");

    const auto lines = Lines();
    // One line per call, in call order. The engine is still alive here, so the lines must reach
    // the file without waiting for its shutdown.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "configure");
    EXPECT_EQ(lines[0]["region"], "China");
    EXPECT_EQ(lines[0]["channel"], "TapTap");
    EXPECT_EQ(lines[0]["gameVersion"], "0.1");
    EXPECT_EQ(lines[0]["analyticsEnabled"], true);
    EXPECT_EQ(lines[0]["extraSwitch"], false);
    // Records only that a secret was configured, not its value.
    EXPECT_EQ(lines[0]["clientSecretGiven"], true);
    EXPECT_EQ(lines[1]["call"], "start");
    EXPECT_EQ(lines[2]["value"], "install-1");
    EXPECT_EQ(lines[3]["value"], "[NAME:install-1]");
    EXPECT_EQ(lines[4]["event"], "#level_enter");
    // The properties stay the string the caller passed; they are not unpacked into a nested
    // object.
    EXPECT_EQ(lines[4]["properties"], R"({"#level_current":"3"})");
    // Neither credential ever reaches the file.
    const std::string text = Text();
    EXPECT_EQ(text.find("a-secret-of-thirty-two"), std::string::npos);
    EXPECT_EQ(text.find("client-id-18-chars"), std::string::npos);
}

TEST_F(AnalyticsTest, shouldSendNothingToAFileWhenTheNullServiceIsInstalledOrNoEngineRuns) {
    // No engine exists yet, so this call must be harmless and leave no file.
    engine::Analytics::Service().TrackEvent("#nowhere", "{}");
    {
        engine::Engine e;
        // Installed after the engine is built, so it replaces the service the engine would
        // otherwise use. The scope ends before the check, which also covers the engine's shutdown.
        engine::Analytics::Install(std::make_unique<engine::NullAnalytics>());
        engine::Analytics::Service().TrackEvent("#level_enter", "{}");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / engine::LocalAnalytics::kFileName));
}

TEST_F(AnalyticsTest, shouldKeepALineValidWhateverBytesAnEventBrings) {
    engine::Engine e;
    // The byte 0xFF cannot occur in UTF-8, and nlohmann::json by default throws when it serialises
    // such a string. The event must still give one line that parses, with its name intact.
    engine::Analytics::Service().TrackEvent("#skill", "{\"#skill_type\":\"\xff\"}");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "#skill");
}

}  // namespace
