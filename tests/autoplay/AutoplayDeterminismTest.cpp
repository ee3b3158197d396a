// The same seed and the same input give the same run: the first chapter played twice by the autoplay from
// fresh saves on the same fake wall clock, each in a new game on its own data directory, ends in equal
// saves and equal event logs (the analytics lines and the autoplay's trace of the game's decisions, with
// the frame and the exact positions they came at).
#include "core/data/save/SaveFileCodec.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "tests/autoplay/AutoplayRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    nlohmann::json save;
    std::vector<std::string> analytics;
    std::vector<std::string> trace;
};

class AutoplayDeterminism : public autoplay::AutoplayRun {
protected:
    void TearDown() override {
        AutoplayRun::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(secondDir_, ec);
    }

    // Plays the first chapter from a fresh save on the data directory and the wall clock's start, back to
    // a quiet lobby, and shuts the game down (wrap in ASSERT_NO_FATAL_FAILURE).
    void PlayTheFirstChapter(const std::filesystem::path& _kDir, Outcome& _kOut) {
        engine::DataDirectory::Set(_kDir.string());
        engine::Preferences::Reload();
        clock_.SetLocalNow(kStart);
        ForgetTheRun();
        ASSERT_NO_FATAL_FAILURE(BootFresh());
        ASSERT_NO_FATAL_FAILURE(PlayTheChapter(0));
        SettleInTheLobby();
        ASSERT_FALSE(HasFailure());
        const SaveFileCodec::Bytes bytes =
            SaveFileCodec::Encode(Save(), {.bEncrypted = false, .bJson = true});
        _kOut.save = nlohmann::json::parse(bytes.begin(), bytes.end());
        _kOut.trace = trace;
        rt_->GetEngine().Shutdown();
        rt_.reset();
        std::ifstream in(_kDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // The install's device id is random per install by design (two fresh data directories are two
            // installs), and the user id and name the reports carry are made from it.
            const nlohmann::json call = nlohmann::json::parse(line);
            if (call.value("call", "") != "setUserId" && call.value("call", "") != "setUserName") {
                _kOut.analytics.push_back(line);
            }
        }
    }

    static inline const engine::DateTime kStart = engine::DateTime::FromCivil({2026, 12, 28, 10, 0, 0, 0});
    std::filesystem::path secondDir_;
};

TEST_F(AutoplayDeterminism, shouldPlayTheFirstChapterTheSameWayTwiceFromTheSameSeedAndInput) {
    Outcome first;
    Outcome second;
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstChapter(dir, first));
    std::string pattern = (std::filesystem::temp_directory_path() / "sb_autoplay_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    secondDir_ = pattern;
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstChapter(secondDir_, second));

    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_FALSE(first.analytics.empty());
    EXPECT_EQ(first.analytics, second.analytics);
    EXPECT_EQ(first.save.dump(1), second.save.dump(1));
    ExpectOnlyExpectedErrors();
}

}  // namespace
