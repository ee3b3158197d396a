/*
 * Checks that a DirectoryLock admits one holder per directory, both between objects of one process
 * and between processes. Each test works in a fresh temporary directory and asks Acquire for one
 * of three results: Locked, Busy or Failed. The lock must follow a moved object, and become free
 * on Release or when the holding process ends.
 */
#include "engine/platform/DirectoryLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::DirectoryLock;

class DirectoryLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb_lock_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real path only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    // Receives the reason when Acquire does not get the lock.
    std::string why;
};

TEST_F(DirectoryLockTest, shouldRefuseASecondHolderUntilTheFirstLetsGo) {
    DirectoryLock first;
    ASSERT_EQ(first.Acquire(dir, why), DirectoryLock::Result::Locked) << why;
    EXPECT_TRUE(first.Held());
    DirectoryLock second;
    EXPECT_EQ(second.Acquire(dir, why), DirectoryLock::Result::Busy);
    EXPECT_NE(why.find(dir), std::string::npos) << why;
    EXPECT_FALSE(second.Held());

    DirectoryLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_EQ(second.Acquire(dir, why), DirectoryLock::Result::Busy) << "the lock moves with the object";
    moved.Release();
    // The same object was refused twice before, so a failed Acquire must leave it fit for another
    // try.
    EXPECT_EQ(second.Acquire(dir, why), DirectoryLock::Result::Locked) << why;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / DirectoryLock::kFileName))
        << "the lock file stays, so no holder ever locks a file another has just removed";
}

TEST_F(DirectoryLockTest, shouldBeBusyForAnotherProcessAndFreeOnceTheHolderEnds) {
    // One pipe for each direction: the child reports its result on toParent and waits on toChild
    // for leave to end.
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        DirectoryLock held;
        std::string ignored;
        // The child's result goes back as a byte, because a failed expectation in the child would
        // not reach the parent's test.
        const char locked = held.Acquire(dir, ignored) == DirectoryLock::Result::Locked ? 'L' : 'F';
        [[maybe_unused]] ssize_t n = ::write(toParent[1], &locked, 1);
        char go = 0;
        n = ::read(toChild[0], &go, 1);  // holds the lock until told to end, then ends without releasing
        ::_exit(0);
    }
    char locked = 0;
    // Blocks until the child has tried to lock, so the attempt below cannot run too early.
    ASSERT_EQ(::read(toParent[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'L');
    DirectoryLock mine;
    EXPECT_EQ(mine.Acquire(dir, why), DirectoryLock::Result::Busy);
    const char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    int status = 0;
    // After this the child has surely ended and its descriptors are closed, so the next attempt
    // does not race with its exit.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(mine.Acquire(dir, why), DirectoryLock::Result::Locked) << why;
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
        ::close(fd);
    }
}

TEST_F(DirectoryLockTest, shouldFailWithTheReasonForAMissingDirectory) {
    DirectoryLock lock;
    EXPECT_EQ(lock.Acquire(dir + "/missing", why), DirectoryLock::Result::Failed);
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
    EXPECT_FALSE(lock.Held());
}

}  // namespace
