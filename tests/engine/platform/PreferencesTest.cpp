/*
 * Checks that Preferences keeps typed values in prefs.json under the data directory and copes with
 * files it cannot use. Most tests follow one path: write a file by hand or through Save, call
 * Reload, and look at what the getters return. An unusable file must give an empty store that can
 * be saved again, and a value of the wrong kind or range must give the caller's default. The last
 * test covers WriteFileAtomically on its own.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sb_prefs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The directory is removed but not made again here; tests that place a file by hand create
        // it first.
        std::filesystem::remove_all(dir);
        engine::DataDirectory::Set(dir.string());
    }
    void TearDown() override {
        engine::DataDirectory::Set("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(PreferencesTest, shouldKeepValuesByKindAcrossASaveAndReload) {
    engine::Preferences::SetInt("ExistDataSave", 3);
    engine::Preferences::SetFloat("Volume", 0.25f);
    engine::Preferences::SetString("Index", "七");
    ASSERT_TRUE(engine::Preferences::Save());
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename(), "prefs.json") << "no temporary is left";
    }
    // Reads the file again, so the values checked below come from disk and not from what the
    // setters left in memory.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("ExistDataSave"), 3);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(engine::Preferences::GetString("Index"), "七");
    // Volume was stored as a float, and asking for an int does not convert it.
    EXPECT_EQ(engine::Preferences::GetInt("Volume", -1), -1) << "another kind reads as the default";
    EXPECT_EQ(engine::Preferences::GetInt("Missing", 9), 9);
    engine::Preferences::DeleteKey("Index");
    EXPECT_FALSE(engine::Preferences::HasKey("Index"));
}

// One kind of bad file: name becomes the suffix of the test's name, and make puts the file at the
// path it is given.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

class PreferencesUnreadable : public PreferencesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PreferencesUnreadable, shouldStartEmptyFromAnUnreadableFile) {
    std::filesystem::create_directories(dir);
    GetParam().make(dir / "prefs.json");
    engine::LogCapture capture(false);
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("x"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    // The store must remain usable: Save has to replace the bad file, even a FIFO, with one that
    // the second Reload can read.
    engine::Preferences::SetInt("x", 1);
    EXPECT_TRUE(engine::Preferences::Save());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("x"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesUnreadable,
                         ::testing::ValuesIn(std::vector<UnreadableCase>{
                             {"notJson",
                              [](const std::filesystem::path& f) { std::ofstream(f) << "{not json"; }},
                             // Reading a FIFO would wait for a writer forever.
                             {"fifo", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); }},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A crashed process's temporary goes at the next start; a live one's stays (its owner renames it).
TEST_F(PreferencesTest, shouldDropTemporariesOfEndedProcessesWhenRead) {
    std::filesystem::create_directories(dir);
    // A child that exits at once supplies the id of an ended process. It must be waited for, since
    // until then it remains a zombie and its id still counts as existing.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    const auto ended = dir / ("prefs.json.tmp-" + std::to_string(pid) + "-0badf00d-0");
    // The parent of the test process serves as a live owner. The two names differ only in the
    // process id, so that alone decides which file goes.
    const auto live = dir / ("prefs.json.tmp-" + std::to_string(::getppid()) + "-0badf00d-0");
    std::ofstream(ended) << "{}";
    std::ofstream(live) << "{}";
    engine::Preferences::Reload();
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(PreferencesTest, shouldStartEmptyFromAFileNestedTooDeepAndWriteItBackSmall) {
    std::filesystem::create_directories(dir);
    // The text is well-formed JSON, but 100000 arrays deep, enough to exhaust the stack of code
    // that recurses once per level. The file is refused as a whole, so k is lost too although it
    // comes before the deep value.
    std::ofstream(dir / "prefs.json")
        << R"({"k": {"i": 1}, "deep": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    engine::LogCapture capture(false);
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("k"));
    engine::Preferences::SetInt("k", 2);
    ASSERT_TRUE(engine::Preferences::Save());
    // The file held over 200000 bytes before; now only the new k may be in it.
    EXPECT_LT(std::filesystem::file_size(dir / "prefs.json"), 100u) << "nothing of the deep value is kept";
}

TEST_F(PreferencesTest, shouldReadANumberOutOfItsKindsRangeAsTheDefault) {
    std::filesystem::create_directories(dir);
    // 1e300 is far above the largest float, about 3.4e38. 4294967296 is 2^32, which would become 0
    // if cut to 32 bits, and -2147483649 is one below the smallest int and would wrap to
    // 2147483647. Each must read as the default instead.
    std::ofstream(dir / "prefs.json")
        << R"({"F": {"f": 1e300}, "I": {"i": 4294967296}, "N": {"i": -2147483649}})";
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetFloat("F", 2.0f), 2.0f);
    EXPECT_EQ(engine::Preferences::GetInt("I", 3), 3);
    EXPECT_EQ(engine::Preferences::GetInt("N", 4), 4);
}

TEST_F(PreferencesTest, shouldWriteFilesWholeOrNotAtAll) {
    std::string file = (dir / "f.bin").string();
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::WriteFileAtomically(file, "abc"));
    std::ifstream in(file);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "abc");
    engine::LogCapture capture(false);
    // The parent directory does not exist and is not created: the write returns false and logs one
    // error.
    EXPECT_FALSE(engine::WriteFileAtomically((dir / "missing" / "f.bin").string(), "x"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
