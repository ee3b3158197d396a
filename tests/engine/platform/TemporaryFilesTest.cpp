/*
 * Checks the naming and the clean-up of temporary files that sit beside a target file. A name
 * carries the process id and a further token, and the clean-up tells a leftover from a file in use
 * by them. Each test touches files in a directory of its own, runs the code and compares the names
 * that remain.
 */
#include "engine/platform/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class TemporaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X characters in place, so it needs a writable string, which
        // then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "sb_tmpfiles_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        target = (dir / "prefs.json").string();
    }
    void TearDown() override {
        // With an error_code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Touch(const std::string& name) const { std::ofstream(dir / name) << "x"; }
    std::set<std::string> Names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            out.insert(e.path().filename().string());
        }
        return out;
    }
    // The id of a process that has ended and been collected.
    static long EndedPid() {
        // The child leaves through _exit, so it runs none of the test program's exit handlers.
        // Until waitpid collects it, the ended child would keep its id as a zombie and could still
        // look alive.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return pid;
    }

    fs::path dir;
    std::string target;
};

TEST_F(TemporaryFilesTest, shouldNameATemporaryOfThisProcessBesideTheFileAndNeverTheSameTwice) {
    const std::string a = engine::TemporaryPathFor(target);
    const std::string b = engine::TemporaryPathFor(target);
    EXPECT_NE(a, b);
    const std::string own = target + ".tmp-" + std::to_string(::getpid()) + "-";
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(a.rfind(own, 0), 0u) << a;
    EXPECT_EQ(b.rfind(own, 0), 0u) << b;
}

TEST_F(TemporaryFilesTest, shouldRemoveOnlyTheTemporariesOfEndedProcesses) {
    const std::string mine = fs::path(engine::TemporaryPathFor(target)).filename().string();
    Touch(mine);
    const std::string live = "prefs.json.tmp-" + std::to_string(::getppid()) + "-0badf00d-0";
    const std::string ended = "prefs.json.tmp-" + std::to_string(EndedPid()) + "-0badf00d-3";
    // This process's id with another token: an earlier process that had the same id.
    const std::string earlierWithMyId = "prefs.json.tmp-" + std::to_string(::getpid()) + "-zzzzzzzz-0";
    for (const std::string& name :
         {live, ended, earlierWithMyId, std::string("prefs.json.tmp-junk"), std::string("prefs.json.tmp"),
          std::string("prefs.json"), std::string("other.json.tmp-1-0badf00d-0")}) {
        Touch(name);
    }
    engine::RemoveStaleTemporaries(target);
    // Two of the eight files go: the one of the ended process and the one with this process's id
    // but a foreign token. The id alone therefore does not protect a file.
    EXPECT_EQ(Names(), (std::set<std::string>{mine, live, "prefs.json.tmp-junk", "prefs.json.tmp",
                                              "prefs.json", "other.json.tmp-1-0badf00d-0"}));
}

}  // namespace
