// What a run of the first level leaves in the local analytics record, with the credentials set: the
// service's start, the level's enter and pass reports with their properties, and neither credential in
// the log or in any file under the data directory.
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/game/level/FirstChapterRun.h"

#include "tests/engine/support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The test puts these two values into the environment and later searches the log and the files for
// the same constants, so both must be distinctive enough not to turn up by chance.
constexpr const char* kClientId = "sbClientId18Chars";
constexpr const char* kSecret = "sbSecretOfThirtyTwoCharacters32x";

class AnalyticsChapterRun : public first_chapter_test::FirstChapterRun {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that whatever it builds already finds them. TearDown goes
        // the other way round, and the variables are removed so that later tests in this process
        // do not inherit them.
        setenv("SWIFTBLADE_TAPTAP_CLIENT_ID", kClientId, 1);
        setenv("SWIFTBLADE_TAPTAP_CLIENT_SECRET", kSecret, 1);
        FirstChapterRun::SetUp();
    }
    void TearDown() override {
        FirstChapterRun::TearDown();
        unsetenv("SWIFTBLADE_TAPTAP_CLIENT_ID");
        unsetenv("SWIFTBLADE_TAPTAP_CLIENT_SECRET");
    }
    // Reads the file anew on each call, which lets the test poll it while the game is running.
    std::vector<nlohmann::json> Lines() const {
        return ReadJsonLines(dir / engine::LocalAnalytics::kFileName);
    }
    static std::vector<nlohmann::json> Tracked(const std::vector<nlohmann::json>& _kLines,
                                               const char* _sEvent) {
        std::vector<nlohmann::json> out;
        for (const auto& l : _kLines) {
            // The call is tested first, so the event key is looked up only on track lines; on a
            // const object nlohmann does not allow reading a missing key this way.
            if (l["call"] == "track" && l["event"] == _sEvent) {
                // The properties are JSON text stored as a string inside the JSON line, hence the
                // second parse.
                out.push_back(nlohmann::json::parse(l["properties"].get<std::string>()));
            }
        }
        return out;
    }
};

TEST_F(AnalyticsChapterRun, shouldRecordTheStartAndTheFirstLevelsReportsWithoutTheCredentials) {
    // Created before the game is played, so the search at the end covers what is logged throughout
    // the run.
    engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstMap());
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    // Ends as soon as a pass is recorded; 90 is only the limit.
    ASSERT_TRUE(PlayUntil(90.0, [this] { return !Tracked(Lines(), "#level_pass").empty(); }))
        << SpawnerState();

    const auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "configure");
    EXPECT_EQ(lines[0]["channel"], "TapTap");
    EXPECT_EQ(lines[0]["clientIdGiven"], true);
    EXPECT_EQ(lines[0]["clientSecretGiven"], true);
    EXPECT_EQ(lines[1]["call"], "start");
    EXPECT_EQ(lines[2]["call"], "setUserId");
    // The name is derived from the id on the line before: an id of abc gives [NAME:abc].
    EXPECT_EQ(lines[3]["value"], "[NAME:" + lines[2]["value"].get<std::string>() + "]");

    const auto enters = Tracked(lines, "#level_enter");
    ASSERT_FALSE(enters.empty());
    EXPECT_EQ(enters[0]["#chapter_current"], "0");
    EXPECT_TRUE(enters[0].contains("#HP_current"));
    EXPECT_TRUE(enters[0].contains("#c_maxCharpter"));
    const auto passes = Tracked(lines, "#level_pass");
    EXPECT_EQ(passes[0]["#level_current"], enters[0]["#level_current"]);
    EXPECT_NE(passes[0]["#level_actorsKilled"], "0");

    EXPECT_FALSE(log.Contains(kSecret));
    EXPECT_FALSE(log.Contains(kClientId));
    // Searches every regular file as raw bytes, whatever its format, so a new file under the
    // directory is covered without a change here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) {
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(kSecret), std::string::npos) << e.path();
        EXPECT_EQ(bytes.find(kClientId), std::string::npos) << e.path();
    }
}

}  // namespace
