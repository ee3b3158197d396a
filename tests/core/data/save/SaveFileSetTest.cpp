/*
 * Checks how SaveFileSet picks a save to load, what it does with files it cannot use, and how it
 * replaces the old save with a new one. The two parameterized tests fill the save, "_Pre" and
 * "_Temp" slots from a table row, call Load and compare the record, the files left on disk and the
 * log. Every whole save carries its own gold number, which shows the slot it came from. The
 * rotation tests call WriteRotated directly and put directories in its way to make single steps
 * fail.
 */
#include "core/data/save/SaveFileSet.h"
#include "core/foundation/serialize/GZip.h"
#include "engine/core/Log.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace save_file_test;

// The first value stands for gzip and the second for JSON, so the four constants cover every
// combination.
constexpr SaveFileForm kGzipBinary{true, false};
constexpr SaveFileForm kGzipJson{true, true};
constexpr SaveFileForm kPlainBinary{false, false};
constexpr SaveFileForm kPlainJson{false, true};

// What a file slot holds before the load.
using Content = std::function<std::optional<SaveFileCodec::Bytes>()>;
// No file is created for this slot, unlike Raw(""), which creates an empty one.
Content None() {
    return [] { return std::nullopt; };
}
// The arguments are captured by value and the bytes are encoded when the test calls the function,
// not while the table of cases is built.
Content Save(int gold, SaveFileForm form = kGzipBinary) {
    return [=] { return SaveBytes(gold, form); };
}
Content Cut(int gold, SaveFileForm form = kGzipBinary) {
    return [=] {
        auto b = SaveBytes(gold, form);
        // Integer division keeps the first half, rounded down: 101 bytes become 50. The start of
        // the file still looks like a real save, but the end is gone.
        b.resize(b.size() / 2);
        return b;
    };
}
Content Raw(std::string text) {
    return [=] { return Bytes(text); };
}
// The result is a valid gzip stream around text that is not a save, so unpacking succeeds and the
// failure has to be noticed when the content is decoded.
Content GzipOf(std::string text) {
    return [=] {
        auto b = Bytes(text);
        return PublicLib::GZip::Compress(b, 0, b.size());
    };
}

struct RecoveryCase {
    const char* name;
    Content main, pre, temp;
    // The form Load is told to expect; several cases make it disagree with what the file really
    // holds.
    SaveFileForm flags;
    int expectedGold;           // -1: no record
    SaveFileForm expectedForm;  // checked when a record is read
    bool mainSetAside;          // the unreadable save is kept under another name
};

class SaveFileRecovery : public SaveDirFixture, public ::testing::WithParamInterface<RecoveryCase> {};

// Fills the slots, loads once, then checks the result and the disk separately. A row that expects
// no record can still require the bad file to be set aside.
TEST_P(SaveFileRecovery, shouldLoadTheNewestWholeSaveAndNeverLoseAnUnreadableOne) {
    const RecoveryCase& c = GetParam();
    SaveFileSet files(dir.string(), "GameDataThreadSave");
    // Kept in a variable because the copy set aside is compared with these bytes after the load.
    std::optional<SaveFileCodec::Bytes> mainBytes = c.main();
    if (mainBytes) {
        WriteFile(Main(), *mainBytes);
    }
    if (auto b = c.pre()) {
        WriteFile(Pre(), *b);
    }
    if (auto b = c.temp()) {
        WriteFile(Temp(), *b);
    }

    // Must exist before Load runs, so that the error logged for a damaged save is captured.
    engine::LogCapture log(false);
    auto loaded = files.Load(c.flags);

    if (c.expectedGold < 0) {
        EXPECT_FALSE(loaded);
    } else {
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(loaded->record->playerGoldsUnitData);
        EXPECT_EQ(loaded->record->playerGoldsUnitData->playerGoldsNum, c.expectedGold);
        // The form reported is the one the file was found in, not the one passed in: plain JSON
        // with gold 7 loaded under gzip binary flags must report plain JSON.
        EXPECT_EQ(loaded->form, c.expectedForm);
        // Reads the file again from disk, so a save recovered from "_Pre" or "_Temp" must also
        // have become the main file.
        EXPECT_EQ(GoldIn(Main()), c.expectedGold) << "the save read is the save file now";
        EXPECT_FALSE(std::filesystem::exists(Pre())) << "leftovers go once the save file is whole";
        EXPECT_FALSE(std::filesystem::exists(Temp()));
    }
    const auto aside = FilesWith(".corrupt-");
    if (c.mainSetAside) {
        // An assertion that ends the test, because the next line indexes the first entry. Reading
        // mainBytes there is fine as long as each row that sets this flag also gives the main slot
        // content.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), *mainBytes) << "kept byte for byte";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存档损坏！"));
    } else {
        EXPECT_TRUE(aside.empty());
    }
}

// The gold numbers show the order of choice. In crashBetweenTheRenames "_Pre" holds 2 and "_Temp"
// holds 1, and 2 is expected, so a whole "_Pre" comes before "_Temp". In
// noSaveFilePartialPreOldTemp "_Pre" is cut in half, so the load falls back to the 1 in "_Temp".
// Within a row no two slots share a number; keep that in new rows, or a wrong choice goes
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileRecovery,
    ::testing::ValuesIn(std::vector<RecoveryCase>{
        {"wholeSave", Save(1), None(), None(), kGzipBinary, 1, kGzipBinary, false},
        {"wholeSaveBesideAPartialPre", Save(1), Cut(2), None(), kGzipBinary, 1, kGzipBinary, false},
        {"wholeSaveBesideTheOldOneAsTemp", Save(2), None(), Save(1), kGzipBinary, 2, kGzipBinary, false},
        {"crashBetweenTheRenames", None(), Save(2), Save(1), kGzipBinary, 2, kGzipBinary, false},
        {"noSaveFilePartialPreOldTemp", None(), Cut(2), Save(1), kGzipBinary, 1, kGzipBinary, false},
        {"onlyAWholePre", None(), Save(3), None(), kGzipBinary, 3, kGzipBinary, false},
        {"corruptSaveWholePre", Raw("not a save at all"), Save(4), None(), kGzipBinary, 4, kGzipBinary, true},
        {"truncatedSaveOldTemp", Cut(5), None(), Save(4), kGzipBinary, 4, kGzipBinary, true},
        {"emptySaveOldTemp", Raw(""), None(), Save(4), kGzipBinary, 4, kGzipBinary, true},
        {"emptySaveNothingElse", Raw(""), None(), None(), kGzipBinary, -1, {}, true},
        {"gzipOfGarbage", GzipOf("garbage"), None(), None(), kGzipBinary, -1, {}, true},
        {"truncatedPlainJson", Cut(6, kPlainJson), None(), Save(5), kGzipBinary, 5, kGzipBinary, true},
        {"jsonWhileFlagsSayGzipBinary", Save(7, kPlainJson), None(), None(), kGzipBinary, 7, kPlainJson,
         false},
        {"gzipJsonWhileFlagsSayPlainBinary", Save(8, kGzipJson), None(), None(), kPlainBinary, 8, kGzipJson,
         false},
        {"plainBinaryWhileFlagsSayGzipJson", Save(9, kPlainBinary), None(), None(), kGzipJson, 9,
         kPlainBinary, false},
        {"gzipBinaryWhileFlagsSayPlainJson", Save(10), None(), None(), kPlainJson, 10, kGzipBinary, false},
        {"jsonOfAnotherShape", Raw("{\"iSaveVerison\": \"text\"}"), Save(11), None(), kGzipBinary, 11,
         kGzipBinary, true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// An entry in a slot of the set that the game cannot open as a file.
struct UnopenableCase {
    const char* name;
    const char* file;                               // the slot taken
    std::function<bool(const std::string&)> place;  // false: not possible as this user (skipped)
    Content main, temp;                             // the other slots (main is unused when `file` is it)
    const char* reason;                             // empty: a whole save reads, nothing is blocked
    int expectedGold;                               // -1: no record
};

// A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
// code that opened it that way would hang instead of failing an expectation.
bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

class SaveFileUnopenable : public SaveDirFixture, public ::testing::WithParamInterface<UnopenableCase> {};

// An entry that cannot be opened says nothing about its content, so it must not be treated as
// damage: no corruption message, no file set aside. Rows with a reason expect the set to block
// itself and refuse writes; rows without one expect loading and writing to work as usual.
TEST_P(SaveFileUnopenable, shouldLeaveWhatItCannotOpenAndNotWriteOverIt) {
    const UnopenableCase& c = GetParam();
    const std::string path = (dir / c.file).string();
    // When the main slot is the one taken, its content is left out so that place finds the name
    // free.
    if (path != Main()) {
        if (auto b = c.main()) {
            WriteFile(Main(), *b);
        }
    }
    if (auto b = c.temp()) {
        WriteFile(Temp(), *b);
    }
    if (!c.place(path)) {
        GTEST_SKIP() << "cannot be set up as this user";
    }
    SaveFileSet files(dir.string(), "GameDataThreadSave");
    engine::LogCapture log(false);
    auto loaded = files.Load(kGzipBinary);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "存档损坏！")) << "not bad content";
    EXPECT_TRUE(FilesWith(".corrupt-").empty());
    std::string error;
    // An empty reason marks the rows where a whole save can still be read past the odd entry.
    if (c.reason[0] == '\0') {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->record->playerGoldsUnitData->playerGoldsNum, c.expectedGold);
        EXPECT_FALSE(files.Blocked());
        // The FIFO in the "_Pre" slot must not stop a later write either.
        EXPECT_TRUE(files.WriteRotated(SaveBytes(9), error)) << error;
        EXPECT_EQ(GoldIn(Main()), 9);
        return;
    }
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(files.Blocked());
    EXPECT_NE(files.BlockedReason().find(c.reason), std::string::npos) << files.BlockedReason();
    EXPECT_NE(files.BlockedReason().find(c.file), std::string::npos) << "names the file";
    // The refusal comes from the earlier Load on the same object, which left the set blocked.
    EXPECT_FALSE(files.WriteRotated(SaveBytes(9), error));
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    // Holds as a check because the rows with a reason take the main or the "_Temp" slot; a blocked
    // row that takes "_Pre" would fail here.
    EXPECT_FALSE(std::filesystem::exists(Pre()));
    EXPECT_TRUE(FilesWith(".tmp-").empty());
    struct stat st {};
    // lstat does not follow links, so for the device row it checks that the symlink itself is
    // still there.
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << "still in its place";
}

// In the directory and FIFO rows for the main slot, "_Temp" holds a whole save with gold 1, yet no
// record is expected. Unlike a damaged save, one that cannot be opened may still be good, so the
// older save must not take its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileUnopenable,
    ::testing::ValuesIn(std::vector<UnopenableCase>{
        {"saveIsADirectory", "GameDataThreadSave.sav",
         [](const std::string& p) { return std::filesystem::create_directory(p); }, None(), Save(1),
         "is a directory", -1},
        {"saveIsAFifo", "GameDataThreadSave.sav", MakeFifo, None(), Save(1), "is a FIFO", -1},
        {"saveIsADevice", "GameDataThreadSave.sav",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, None(), None(),
         "is a device", -1},
        // Root opens any file whatever its mode, so this form runs only as another user.
        {"saveIsNotReadable", "GameDataThreadSave.sav",
         [](const std::string& p) {
             // Written before the permissions are removed, since afterwards an ordinary user could
             // not open the file for writing.
             WriteFile(p, SaveBytes(1));
             std::filesystem::permissions(p, std::filesystem::perms::none);
             return ::geteuid() != 0;
         },
         None(), None(), "Permission denied", -1},
        {"onlyTheOldSaveAsAFifo", "GameDataThreadSave_Temp.sav", MakeFifo, None(), None(), "is a FIFO", -1},
        {"fifoLeftBesideAWholeSave", "GameDataThreadSave_Pre.sav", MakeFifo, Save(3), None(), "", 3},
        {"fifoLeftBesideAWholeOldSave", "GameDataThreadSave_Pre.sav", MakeFifo, None(), Save(2), "", 2},
    }),
    [](const auto& info) { return std::string(info.param.name); });

class SaveFileRotation : public SaveDirFixture {};

TEST_F(SaveFileRotation, shouldLeaveOnlyTheNewSaveAfterAWrite) {
    SaveFileSet files(dir.string(), "GameDataThreadSave");
    std::string error;
    ASSERT_TRUE(files.WriteRotated(SaveBytes(1), error)) << error;
    // The second write is the one that has an old save to move out of the way and clean up.
    ASSERT_TRUE(files.WriteRotated(SaveBytes(2), error)) << error;
    EXPECT_EQ(GoldIn(Main()), 2);
    EXPECT_FALSE(std::filesystem::exists(Pre()));
    EXPECT_FALSE(std::filesystem::exists(Temp()));
}

TEST_F(SaveFileRotation, shouldKeepTheOldSaveWhenTheNewOneCannotBeWritten) {
    SaveFileSet files(dir.string(), "GameDataThreadSave");
    std::string error;
    ASSERT_TRUE(files.WriteRotated(SaveBytes(1), error));
    std::filesystem::create_directory(Pre());  // "_Pre" cannot be opened as a file
    EXPECT_FALSE(files.WriteRotated(SaveBytes(2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(GoldIn(Main()), 1);
    // The same object writes again once the obstacle is gone, so a failed write does not block the
    // set as an unopenable file does.
    std::filesystem::remove(Pre());
    EXPECT_TRUE(files.WriteRotated(SaveBytes(3), error)) << "the next request writes again";
    EXPECT_EQ(GoldIn(Main()), 3);
}

// A file cannot be renamed onto a directory, and the entry inside keeps a plain remove from
// clearing the way. The failure therefore comes when the old save is to be moved, and the old save
// must still be the main file at the end.
TEST_F(SaveFileRotation, shouldPutTheOldSaveBackWhenARenameFails) {
    SaveFileSet files(dir.string(), "GameDataThreadSave");
    std::string error;
    ASSERT_TRUE(files.WriteRotated(SaveBytes(1), error));
    // A directory with something in it where "_Temp" goes: the save cannot be moved there.
    std::filesystem::create_directories(std::filesystem::path(Temp()) / "blocker");
    EXPECT_FALSE(files.WriteRotated(SaveBytes(2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(GoldIn(Main()), 1);
    EXPECT_FALSE(std::filesystem::exists(Pre())) << "no partial or stray new save is left";
}

}  // namespace
