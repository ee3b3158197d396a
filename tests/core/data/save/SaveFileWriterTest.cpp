/*
 * Checks the thread that writes saves in the background: which snapshots it writes, what it
 * reports, and how it ends. Tests hand over records with a sequence number, wait with Finish or
 * Stop, and then read the results and the file on disk. Where timing matters, a Gate hooked into
 * the writer holds it at a known point, so snapshots can be handed over while a write is under
 * way.
 */
#include "core/data/save/SaveFileSet.h"
#include "core/data/save/SaveFileWriter.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace save_file_test;

// Holds the writer inside a write until the test lets it go.
class Gate {
public:
    // Runs on the writer's thread. The number is noted before waiting, so Taken also lists a write
    // that is still held.
    void Block(std::int64_t seq) {
        std::unique_lock l(m_);
        taken_.push_back(seq);
        entered_ = true;
        cv_.notify_all();
        // Waiting releases the mutex, which lets the test call Open and Taken meanwhile. The flag
        // is never reset, so later writes pass straight through.
        cv_.wait(l, [&] { return open_; });
    }
    void WaitEntered() {
        std::unique_lock l(m_);
        // The flag makes this return at once if the writer arrived before the test began to wait.
        cv_.wait(l, [&] { return entered_; });
    }
    void Open() {
        std::lock_guard l(m_);
        open_ = true;
        cv_.notify_all();
    }
    std::vector<std::int64_t> Taken() {
        std::lock_guard l(m_);
        return taken_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool entered_ = false;
    bool open_ = false;
    std::vector<std::int64_t> taken_;
};

class SaveFileWriterTest : public SaveDirFixture {
protected:
    void SetUp() override {
        // Must run first, because it creates the directory whose path the next line uses.
        SaveDirFixture::SetUp();
        files = std::make_shared<SaveFileSet>(dir.string(), "GameDataThreadSave");
    }
    std::shared_ptr<SaveFileSet> files;
};

TEST_F(SaveFileWriterTest, shouldWriteOnlyTheNewestOfTheSnapshotsHandedWhileItIsBusy) {
    SaveFileWriter writer(files, {});
    Gate gate;
    writer.SetOnTakenForTest([&](std::int64_t seq) { gate.Block(seq); });
    writer.Hand(RecordWithGold(1), 1);
    // Without this wait, a later snapshot could replace number 1 before the writer took it, and
    // the expected list would not hold.
    gate.WaitEntered();
    writer.Hand(RecordWithGold(2), 2);
    writer.Hand(RecordWithGold(3), 3);
    gate.Open();
    ASSERT_TRUE(writer.Finish());
    // Number 2 was still waiting when 3 arrived and was replaced by it, so it never reached the
    // writer.
    EXPECT_EQ(gate.Taken(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(GoldIn(Main()), 3);
    auto finished = writer.TakeFinished();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->lSeq, 3);
    EXPECT_EQ(finished->form, SaveFileForm{});
    EXPECT_FALSE(writer.TakeFinished()) << "a finished write is reported once";
}

TEST_F(SaveFileWriterTest, shouldWriteWhatIsPendingBeforeItEnds) {
    {
        SaveFileWriter writer(files, {false, true});
        writer.Hand(RecordWithGold(5), 1);
    }  // destruction finishes the writer
    EXPECT_EQ(GoldIn(Main()), 5);
    EXPECT_EQ(ReadFile(Main()).front(), '{') << "the form handed to the writer";
}

TEST_F(SaveFileWriterTest, shouldReportAFailedWriteKeepTheOldSaveAndWriteTheNextRequest) {
    SaveFileWriter writer(files, {});
    writer.Hand(RecordWithGold(1), 1);
    ASSERT_TRUE(writer.Finish());
    ASSERT_TRUE(writer.TakeFinished());

    std::filesystem::create_directory(Pre());
    writer.Hand(RecordWithGold(2), 2);
    // Finish returns true although the write failed: it tells that the writer ended, not that the
    // save is on disk.
    ASSERT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.TakeFinished()) << "a failed write is never reported as done";
    const auto errors = writer.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("save not written"), std::string::npos);
    EXPECT_EQ(GoldIn(Main()), 1);

    std::filesystem::remove(Pre());
    writer.Hand(RecordWithGold(3), 3);
    ASSERT_TRUE(writer.Finish());
    auto finished = writer.TakeFinished();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->lSeq, 3);
    EXPECT_EQ(GoldIn(Main()), 3);
}

TEST_F(SaveFileWriterTest, shouldDropWhatIsPendingWhenStopped) {
    SaveFileWriter writer(files, {});
    Gate gate;
    writer.SetOnTakenForTest([&](std::int64_t seq) { gate.Block(seq); });
    writer.Hand(RecordWithGold(1), 1);
    gate.WaitEntered();
    writer.Hand(RecordWithGold(2), 2);
    // Stop waits for the write held by the gate, so it runs on a second thread while this one
    // opens the gate.
    std::thread stopper([&] { EXPECT_TRUE(writer.Stop(std::chrono::seconds(30))); });
    // Stop drops the pending one at once, then waits for the write under way.
    while (writer.Pending()) {
        std::this_thread::yield();
    }
    // Opened only once nothing is pending; earlier, the writer could have gone on to take number
    // 2.
    gate.Open();
    stopper.join();
    EXPECT_EQ(gate.Taken(), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(GoldIn(Main()), 1);
    EXPECT_FALSE(writer.Running());
}

TEST_F(SaveFileWriterTest, shouldLetAStuckWriterGoSafelyWhenTheWaitRunsOut) {
    // Shared with the callback, because the writer's thread may still use the gate after the
    // writer object is gone.
    auto gate = std::make_shared<Gate>();
    auto writer = std::make_unique<SaveFileWriter>(files, SaveFileForm{});
    writer->SetOnTakenForTest([gate](std::int64_t seq) { gate->Block(seq); });
    writer->Hand(RecordWithGold(1), 1);
    gate->WaitEntered();
    EXPECT_FALSE(writer->Finish(std::chrono::milliseconds(10)));
    writer.reset();  // the thread still runs on its own share of the state
    gate->Open();
    // The writer can no longer be waited on, so the file is polled, up to 5000 times with a pause
    // of at least 1 ms.
    for (int i = 0; i < 5000 && GoldIn(Main()) != 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(GoldIn(Main()), 1);
    // Also keeps the teardown from deleting the directory while the thread still holds the file
    // set.
    while (files.use_count() > 1) {  // the loose thread lets go of its state when it ends
        std::this_thread::yield();
    }
}

// Finish ends the thread but not the writer's use: the next Hand starts it again.
TEST_F(SaveFileWriterTest, shouldStartAgainAfterItEnded) {
    SaveFileWriter writer(files, {});
    writer.Hand(RecordWithGold(1), 1);
    ASSERT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.Running());
    writer.Hand(RecordWithGold(2), 2);
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(GoldIn(Main()), 2);
}

}  // namespace
