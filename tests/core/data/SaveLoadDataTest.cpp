/*
 * Drives the save layer through whole sessions in a data directory of its own: start, load,
 * change, save, quit and start again. The record in memory, the file on disk and the counter and
 * flags in Preferences have to agree. A write happens in two steps, a writer producing the file
 * and a later frame acknowledging it, so checks on disk come after Settle or Quit. Tables of cases
 * cover files the counter does not vouch for, paths that cannot be opened, auto-save timing and
 * tuning events.
 */
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileWriter.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/FakeUpperLinks.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace EventDefine;
using namespace save_file_test;
using engine::Preferences;

class SaveLoadDataTest : public SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        // Three chapter ids, which is why a new save is expected to hold three chapter records.
        chapters_.ids = [] { return std::vector<std::int32_t>{1001, 1002, 1003}; };
        // The handlers capture this fixture, so their ids are kept and TearDown removes them
        // before the fixture goes away.
        ids_.push_back(EventManager::Register<E_LoadDataFinished>([this](E_LoadDataFinished) { ++loads; }));
        ids_.push_back(EventManager::Register<E_SaveDataFinished>([this](E_SaveDataFinished) { ++acks; }));
    }
    void TearDown() override {
        // Quitting comes first because it may still write a save and raise events, which need the
        // handlers and the directory.
        Quit();
        EventManager::Remove(ids_);
        SaveDirFixture::TearDown();
    }

    FakeChapterTable chapters_;

    // A run of the game: the tuning values and the save layer, created and awake.
    SaveLoadData* Start(std::function<void(SaveLoadData&)> sceneValues = {}) {
        // Ends the previous run before the next begins, so its last save lands and two save layers
        // do not exist side by side.
        Quit();
        // Reads the preferences from disk again, as a restart would. A test that arranges
        // preferences beforehand therefore has to call Preferences::Save, or its values are lost
        // here.
        Preferences::Reload();
        rt = std::make_unique<engine::HeadlessRuntime>();
        // The tuning values have to exist before the load, since a new save takes its starting
        // values from them and a loaded one gives its values back to them.
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        engine::GameObject* go = engine::GameObject::Create("SaveLoadData");
        {
            // Holds activation back until the scope ends, so sceneValues can set fields before the
            // component wakes, as a scene would.
            engine::Engine::DeferActivation defer;
            sl = go->AddComponent<SaveLoadData>();
            if (sceneValues) {
                sceneValues(*sl);
            }
        }
        rt->Step();
        return sl;
    }
    SaveLoadData* StartAndLoad(std::function<void(SaveLoadData&)> sceneValues = {}) {
        Start(std::move(sceneValues))->LoadGameSaveData();
        return sl;
    }
    // Lets the writer finish what it has, then runs a frame to acknowledge it.
    void Settle() {
        // There is no writer until a save has been accepted, so a null one is normal and the frame
        // still runs.
        if (sl->Writer()) {
            // A failing ASSERT leaves just this helper; the test that called it carries on.
            ASSERT_TRUE(sl->Writer()->Finish());
        }
        rt->Step();
    }
    void Quit() {
        // Destroying the runtime takes the save layer with it, so the borrowed pointer is cleared
        // straight after.
        rt.reset();
        sl = nullptr;
    }
    // Asks for the record on each call. Do not keep the reference across a restart or a clear,
    // because the record is replaced then.
    cGameSaveData& Record() { return *sl->MyGameSaveData(); }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    SaveLoadData* sl = nullptr;
    // Both counters run on across restarts, so a test that counts from a later point sets them
    // back to 0 itself.
    int loads = 0;
    int acks = 0;

private:
    std::vector<std::uint64_t> ids_;
};

TEST_F(SaveLoadDataTest, shouldCreateWriteAndAcknowledgeANewSaveOnFirstStart) {
    engine::LogCapture log(false);
    StartAndLoad();
    EXPECT_TRUE(sl->LoadFinished());
    EXPECT_TRUE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FirstCreate save data"));
    const cGameSaveData& s = Record();
    EXPECT_FALSE(s.bFirstCreateSaveFlag);
    EXPECT_EQ(s.iLoadTimes, 1);
    // This and the next three values are the PublicConst defaults, copied into the new record.
    EXPECT_FLOAT_EQ(s.fCameraHight, 4.5f);
    EXPECT_FLOAT_EQ(s.fMoveXStartLeft, -0.05f);
    EXPECT_FLOAT_EQ(s.fSlashAbsDistancePixMin, 200.0f);
    EXPECT_FLOAT_EQ(s.fUseDynamicJoyWidth, 700.0f);
    EXPECT_FLOAT_EQ(s.fMusicEffectVolume, 0.4f);
    EXPECT_FLOAT_EQ(s.fSoundEffectVolume, 0.5f);
    ASSERT_TRUE(s.cBreakThroughModeData);
    EXPECT_EQ(s.cBreakThroughModeData->kAllBreakThroughChapterPlayingRecord->size(), 3u);
    ASSERT_TRUE(s.kPhy_PowerUnitData);
    EXPECT_EQ(s.kPhy_PowerUnitData->CurrentPhy_Power, s.kPhy_PowerUnitData->Phy_PowerUpperLimit);
    EXPECT_TRUE(s.kMyRedPointData && s.kMyBeginnerGuideData && s.kWorkSaveLoadData && s.kMyBackPackage);
    EXPECT_FALSE(Preferences::HasKey(SaveLoadData::EXIST_DATA_ENCRYPTED))
        << "the flags follow a write that has landed, not one asked for";

    Settle();
    EXPECT_EQ(acks, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Save Finished"));
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1);
    // The fallback of -1 tells a key that was not written apart from a stored 0, which is itself a
    // valid flag.
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_ENCRYPTED, -1), 1);
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::USING_JSON_2_BYTES, -1), 0);
    const auto bytes = ReadFile(Main());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x1f) << "gzip over the binary form by default";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1) << "flushed to disk";
}

TEST_F(SaveLoadDataTest, shouldLoadTheSaveOnTheNextStartAndGiveBackTheControlSettings) {
    StartAndLoad();
    Record().playerGoldsUnitData->playerGoldsNum = 777;
    // The events reach both the tuning values and the loaded record, so the save that follows
    // carries them to disk.
    EventManager::Call(E_MainPlayerXJoyAddjustment(-0.1f, 0.12f));
    EventManager::Call(E_SlashScreenParemeterAddjustment(0.2f, 0.05f, 180.0f, 0.25f, 140.0f, 12.0f));
    sl->SaveGameSaveData(false);
    Settle();

    loads = 0;
    StartAndLoad();
    EXPECT_FALSE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Record().playerGoldsUnitData->playerGoldsNum, 777);
    EXPECT_EQ(Record().iLoadTimes, 2);
    EXPECT_EQ(sl->iSaveTimes(), Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE));
    // This run has a new PublicConst whose left threshold starts at -0.05, so reading -0.1 shows
    // that the load gave the saved values back.
    const PublicConst& k = *PublicConst::kInstance;
    EXPECT_FLOAT_EQ(k.cfMoveXStartLeft, -0.1f);
    EXPECT_FLOAT_EQ(k.cfMoveXStartRight, 0.12f);
    EXPECT_FLOAT_EQ(k.cfSlashHoldTimeLenMax, 0.2f);
    EXPECT_FLOAT_EQ(k.cfSlashAbsAngleForHoldSlash, 12.0f);
}

TEST_F(SaveLoadDataTest, shouldSaveTheLastChangesWhenTheGameQuits) {
    StartAndLoad();
    Settle();
    Record().playerGoldsUnitData->playerGoldsNum = 4242;
    // With auto-save off, frames neither save nor acknowledge, so the save and its acknowledgement
    // have to come from quitting itself. The creation save was number 1, which makes this one
    // number 2.
    sl->SetUseAutoLoopSave(false);  // quitting from a level
    Quit();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 2) << "the last write is acknowledged too";
    StartAndLoad();
    EXPECT_EQ(Record().playerGoldsUnitData->playerGoldsNum, 4242);
}

TEST_F(SaveLoadDataTest, shouldLogAFailedWriteAcknowledgeNothingAndWriteOnTheNextRequest) {
    StartAndLoad();
    Settle();
    ASSERT_EQ(acks, 1);
    // A directory occupying this path makes the write fail while leaving the existing save
    // readable.
    std::filesystem::create_directory(Pre());
    Record().playerGoldsUnitData->playerGoldsNum = 12;
    engine::LogCapture log(false);
    sl->SaveGameSaveData(false);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save not written"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Save Finished"));
    EXPECT_EQ(acks, 1);
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1);
    EXPECT_NE(GoldIn(Main()), 12) << "the old save stays";

    std::filesystem::remove(Pre());
    sl->SaveGameSaveData(false);
    Settle();
    EXPECT_EQ(acks, 2);
    EXPECT_EQ(GoldIn(Main()), 12);
    // The number goes up with a request and not with a success: creation took 1, the failed
    // attempt took 2, and the write that landed stores 3.
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 3);
}

TEST_F(SaveLoadDataTest, shouldKeepAnUnreadableSaveAsideAndStartANewGame) {
    StartAndLoad();
    Settle();
    // Quitting saves once more, so it has to happen before the file is damaged or it would replace
    // the damaged bytes.
    Quit();
    WriteFile(Main(), Bytes("definitely not a save"));
    engine::LogCapture log(false);
    StartAndLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存档损坏！"));
    EXPECT_TRUE(sl->LoadFinishedFirstCreateSaveData());
    Settle();
    // The unreadable file is renamed and not deleted, and its bytes must be unchanged, so the
    // content can still be recovered by hand.
    const auto aside = FilesWith(".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), Bytes("definitely not a save"));
    EXPECT_NE(GoldIn(Main()), -1) << "the new game has its own save";
}

// How the preferences stand beside a whole save file that the counter does not vouch for.
struct UnvouchedCase {
    const char* name;
    std::function<void(const std::filesystem::path& dir)> preferences;
};

class SaveLoadDataUnvouched : public SaveLoadDataTest, public ::testing::WithParamInterface<UnvouchedCase> {};

TEST_P(SaveLoadDataUnvouched, shouldLoadAWholeFileAndSetTheCounter) {
    // The file is written directly, without a session, so no counter goes with it. The preferences
    // are then arranged before the start because the start reloads them.
    WriteFile(Main(), SaveBytes(55));
    GetParam().preferences(dir);
    engine::LogCapture log(false);
    StartAndLoad();
    EXPECT_FALSE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_EQ(Record().playerGoldsUnitData->playerGoldsNum, 55);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "does not vouch"));
    EXPECT_TRUE(FilesWith(".unconfirmed-").empty());
    EXPECT_EQ(GoldIn(Main()), 55);
    Preferences::Reload();
    // A readable file found without a counter is accepted and numbered 1, so the next save becomes
    // number 2.
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1) << "set and flushed";

    Record().playerGoldsUnitData->playerGoldsNum = 56;
    sl->SaveGameSaveData(false);
    Settle();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 2);
    EXPECT_EQ(GoldIn(Main()), 56);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveLoadDataUnvouched,
                         ::testing::ValuesIn(std::vector<UnvouchedCase>{
                             // Killed during the first session: the flags were written, the counter not yet.
                             {"killedBeforeTheFirstCounter",
                              [](const std::filesystem::path&) {
                                  // Sets both flags but leaves the counter out; saving is needed
                                  // for the values to survive the reload at the start.
                                  Preferences::SetInt(SaveLoadData::EXIST_DATA_ENCRYPTED, 1);
                                  Preferences::SetInt(SaveLoadData::USING_JSON_2_BYTES, 0);
                                  Preferences::Save();
                              }},
                             {"counterZero",
                              [](const std::filesystem::path&) {
                                  Preferences::SetInt(SaveLoadData::EXIST_DATA_SAVE, 0);
                                  Preferences::Save();
                              }},
                             {"preferencesLost", [](const std::filesystem::path&) {}},
                             {"preferencesDamaged",
                              [](const std::filesystem::path& d) {
                                  // Text cut off in the middle of an object, written past the
                                  // Preferences class, which could not be used to produce invalid
                                  // JSON.
                                  std::ofstream(d / "prefs.json") << "{\"ExistDataSave\": {\"i\": 4";
                              }},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Something the game cannot open in the place of a save file.
struct BlockedCase {
    // Pairs a way to put an obstacle at a save path with the words its log line must contain and a
    // check that the obstacle is still there after the session.
    const char* name;
    const char* file;                               // in the data directory
    std::function<bool(const std::string&)> place;  // false: not possible as this user (skipped)
    const char* reason;                             // in the logged line
    std::function<bool(const std::string&)> untouched;
};

bool IsFifo(const std::string& path) {
    // With an error_code the check does not throw; a path that has vanished simply gives false.
    std::error_code ec;
    return std::filesystem::is_fifo(path, ec);
}

class SaveLoadDataBlocked : public SaveLoadDataTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(SaveLoadDataBlocked, shouldRunOnANewRecordAndNeverWriteOverAFileItCannotOpen) {
    const BlockedCase& c = GetParam();
    const std::string path = (dir / c.file).string();
    if (!c.place(path)) {
        GTEST_SKIP() << "cannot be set up as this user";
    }
    // A counter above 0 says that earlier runs saved. It must still be 3 at the end, since an
    // acknowledged write would have changed it.
    Preferences::SetInt(SaveLoadData::EXIST_DATA_SAVE, 3);  // earlier runs saved
    Preferences::Save();
    engine::LogCapture log(false);
    StartAndLoad();
    EXPECT_TRUE(sl->LoadFinished());
    EXPECT_TRUE(sl->LoadFinishedFirstCreateSaveData()) << "a new record in memory";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be opened"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "存档损坏！")) << "not bad content";

    Record().playerGoldsUnitData->playerGoldsNum = 8;
    // Four ways to a write are tried while the path is blocked: unforced, forced, automatic during
    // the run, and the save made on quitting. None may touch the obstacle or leave a partial file
    // behind.
    sl->SaveGameSaveData(false);
    sl->SaveGameSaveData(true);
    rt->RunFor(20.0);  // auto-saves are due twice over
    Quit();
    EXPECT_TRUE(c.untouched(path));
    EXPECT_TRUE(FilesWith(".corrupt-").empty());
    EXPECT_FALSE(std::filesystem::exists(Pre()));
    EXPECT_TRUE(FilesWith(".tmp-").empty());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 3) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLoadDataBlocked,
    ::testing::ValuesIn(std::vector<BlockedCase>{
        {"directory", "GameDataThreadSave.sav",
         [](const std::string& p) {
             // The inner directory keeps the outer one from being empty, so it could not be
             // replaced by a rename, and its presence afterwards proves that nothing was swapped
             // out.
             return std::filesystem::create_directories(std::filesystem::path(p) / "in");
         },
         "is a directory",
         [](const std::string& p) { return std::filesystem::is_directory(std::filesystem::path(p) / "in"); }},
        // Opening a FIFO to read waits for a writer: the start would hang.
        {"fifo", "GameDataThreadSave.sav",
         [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "is a FIFO", IsFifo},
        // Root opens any file whatever its mode, so this form runs only as another user.
        {"noPermission", "GameDataThreadSave.sav",
         [](const std::string& p) {
             if (::geteuid() == 0) {
                 return false;
             }
             WriteFile(p, SaveBytes(77));
             std::filesystem::permissions(p, std::filesystem::perms::none);
             return true;
         },
         "Permission denied",
         [](const std::string& p) {
             // Read permission is given back first because the check has to open the file to read
             // the gold value.
             std::filesystem::permissions(p, std::filesystem::perms::owner_read);
             return GoldIn(p) == 77;
         }},
        // With no save file, the old save kept during a swap may be the only one there is.
        {"fifoAsTheOnlyRotationFile", "GameDataThreadSave_Temp.sav",
         [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "is a FIFO", IsFifo},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Counters a file may hold at their largest value stay there instead of overflowing.
TEST_F(SaveLoadDataTest, shouldKeepLoadAndSaveCountersAtTheLargestValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    auto record = RecordWithGold(5);
    record->iLoadTimes = kMax;
    WriteFile(Main(), SaveFileCodec::Encode(*record, {}));
    Preferences::SetInt(SaveLoadData::EXIST_DATA_SAVE, kMax);
    Preferences::Save();
    StartAndLoad();
    EXPECT_EQ(Record().iLoadTimes, kMax);
    sl->SaveGameSaveData(false);
    // One more save would take the counter past the largest 32-bit value, which is undefined for a
    // signed integer, so it has to stay put while the write itself still goes through.
    EXPECT_EQ(sl->iSaveTimes(), kMax);
    Settle();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), kMax);
    EXPECT_EQ(GoldIn(Main()), 5);
}

TEST_F(SaveLoadDataTest, shouldReadTheFormFromTheFileWhenTheFlagsDisagree) {
    // Makes this run write plain JSON, the opposite of the default form on both settings.
    StartAndLoad([](SaveLoadData& s) {
        s.bUseJsonTransform = true;
        s.bEncryptSaveData = false;
    });
    Record().playerGoldsUnitData->playerGoldsNum = 31;
    sl->SaveGameSaveData(false);
    Settle();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::USING_JSON_2_BYTES), 1);
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_ENCRYPTED), 0);
    // Quitting acknowledges its last write and sets the flags to match, so they can be falsified
    // just after it.
    Quit();
    Preferences::SetInt(SaveLoadData::USING_JSON_2_BYTES, 0);
    Preferences::SetInt(SaveLoadData::EXIST_DATA_ENCRYPTED, 1);
    Preferences::Save();

    engine::LogCapture log(false);
    StartAndLoad();
    EXPECT_FALSE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_EQ(Record().playerGoldsUnitData->playerGoldsNum, 31);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::USING_JSON_2_BYTES), 1) << "put in line with the file";
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_ENCRYPTED), 0);
    EXPECT_EQ(sl->iLastSaveEncrypted(), 0);

    // The run started without scene values, so its own settings decide the form of the next write,
    // whatever form was loaded. The flags change again once that write is acknowledged.
    sl->SaveGameSaveData(false);  // this run writes the default form
    Settle();
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::USING_JSON_2_BYTES), 0);
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_ENCRYPTED), 1);
    EXPECT_EQ(ReadFile(Main())[0], 0x1f);
}

TEST_F(SaveLoadDataTest, shouldKeepTheSaveFilesInThePersistentDataDirectory) {
    EXPECT_EQ(SaveLoadData::skThreadSavePath(), dir.string() + "/GameDataThreadSave.sav");
    EXPECT_EQ(SaveLoadData::skThreadSavePathPre(), dir.string() + "/GameDataThreadSave_Pre.sav");
    EXPECT_EQ(SaveLoadData::skThreadSavePathTemp(), dir.string() + "/GameDataThreadSave_Temp.sav");
}

TEST_F(SaveLoadDataTest, shouldRefuseAnUnforcedSaveBeforeTheLoad) {
    Start();
    sl->SaveGameSaveData(false);
    // A null writer shows that the request was turned down before anything was started for it.
    EXPECT_EQ(sl->Writer(), nullptr);
    EXPECT_EQ(sl->iSaveTimes(), 0);
}

TEST_F(SaveLoadDataTest, shouldNeitherAutoSaveNorAcknowledgeOutsideTheLobby) {
    StartAndLoad();
    sl->SetUseAutoLoopSave(false);
    // Finishes the file without running a frame, unlike Settle, so the write is on disk but not
    // yet acknowledged. Twenty seconds of frames must not change that while auto-save is off.
    ASSERT_TRUE(sl->Writer()->Finish());
    rt->RunFor(20.0);
    EXPECT_EQ(sl->iSaveTimes(), 1) << "no auto-save in a level";
    EXPECT_EQ(acks, 0);
    EXPECT_FALSE(Preferences::HasKey(SaveLoadData::EXIST_DATA_SAVE));
    sl->SetUseAutoLoopSave(true);
    rt->Step();
    EXPECT_EQ(acks, 1) << "back in the lobby the finished write is acknowledged";
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1);
}

TEST_F(SaveLoadDataTest, shouldAutoSaveInTheLobbyEveryInterval) {
    StartAndLoad();
    const int before = sl->iSaveTimes();
    // The interval is 7.77 seconds, so 7.7 falls just short of it and the extra 0.2 passes it
    // once.
    rt->RunFor(7.7);
    EXPECT_EQ(sl->iSaveTimes(), before);
    rt->RunFor(0.2);
    EXPECT_EQ(sl->iSaveTimes(), before + 1);
}

TEST_F(SaveLoadDataTest, shouldMakeTheFirstAutoSaveComeSoonAfterALoad) {
    StartAndLoad();
    Settle();
    // The first session leaves a save behind, so this is a real load and not the creation of a new
    // save, which has its own timing.
    StartAndLoad();
    const float loadedAt = engine::Time::RealtimeSinceStartup();
    const int before = sl->iSaveTimes();
    // Steps frame by frame until the save number moves, then compares the elapsed time with the
    // protection period; the extra 0.05 allows for the length of a frame.
    while (sl->iSaveTimes() == before) {
        rt->Step();
    }
    EXPECT_LE(engine::Time::RealtimeSinceStartup() - loadedAt, SaveLoadData::fProtect2PauseTimeLen + 0.05f);
}

struct NextChanceCase {
    const char* name;
    double lastSaveAt;
    float expectedLastSave;  // after the call at 100 s
};

class SaveLoadDataNextChance : public SaveLoadDataTest,
                               public ::testing::WithParamInterface<NextChanceCase> {};

// Moves the last save time back so that the next auto-save is due after the protection period,
// unless it is due sooner already.
TEST_P(SaveLoadDataNextChance, shouldBringTheNextAutoSaveForwardButNeverPutItOff) {
    const NextChanceCase& c = GetParam();
    StartAndLoad();
    // With auto-save on, a save during the wait would move the very time this test measures.
    sl->SetUseAutoLoopSave(false);
    // RunFor takes a duration, so the current time is subtracted to arrive at an absolute moment.
    rt->RunFor(c.lastSaveAt - engine::Time::RealtimeSinceStartup());
    // With these arguments the call marks the present moment as the last save.
    sl->ActivateNextChanceSave(true, false);
    EXPECT_NEAR(sl->fLastSaveTime(), c.lastSaveAt, 0.02);
    rt->RunFor(100.0 - engine::Time::RealtimeSinceStartup());
    sl->ActivateNextChanceSave(false, true);
    EXPECT_NEAR(sl->fLastSaveTime(), c.expectedLastSave, 0.02);
}

// At 100 s the candidate is 100 - 7.77 + 2.313 = 94.543. A last save at 98 is moved back to that
// value, while one at 94 is earlier already and stays.
INSTANTIATE_TEST_SUITE_P(Cases, SaveLoadDataNextChance,
                         ::testing::ValuesIn(std::vector<NextChanceCase>{
                             {"dueLaterThanTheProtection", 98.0, 100.0f - 7.77f + 2.313f},
                             {"alreadyDueSooner", 94.0, 94.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadDataTest, shouldAutoSaveWithinTheProtectionAfterANextChanceRequest) {
    StartAndLoad();
    rt->RunFor(98.0 - engine::Time::RealtimeSinceStartup());
    sl->ActivateNextChanceSave(true, false);
    rt->RunFor(100.0 - engine::Time::RealtimeSinceStartup());
    const int before = sl->iSaveTimes();
    sl->ActivateNextChanceSave(false, true);
    // The moved time makes the save due at 94.543 + 7.77 = 102.313, so nothing happens at 102.25
    // and one save has happened by 102.35. Counted from 98 it would have waited until 105.77.
    rt->RunFor(102.25 - engine::Time::RealtimeSinceStartup());
    EXPECT_EQ(sl->iSaveTimes(), before);
    rt->RunFor(0.1);
    EXPECT_EQ(sl->iSaveTimes(), before + 1) << "at 102.313 s instead of 105.77 s";
    // Without the protection flag the save is due at once, not after a delay.
    sl->ActivateNextChanceSave(false, false);
    rt->Step();
    EXPECT_EQ(sl->iSaveTimes(), before + 2) << "due on the next frame";
}

// One row for each tuning event: how to fire it, what the save layer logs if no save is loaded
// yet, and which record fields receive the values afterwards. The log level is part of the row
// because the dynamic joystick row expects an error and the others a warning.
struct HandlerCase {
    const char* name;
    std::function<void()> fire;
    const char* beforeLoadLog;
    engine::LogLevel beforeLoadLevel;
    std::function<std::vector<float>(const cGameSaveData&)> read;
    std::vector<float> expected;
};

class SaveLoadDataHandlers : public SaveLoadDataTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(SaveLoadDataHandlers, shouldStoreTuningValuesOnlyOnceTheSaveIsLoaded) {
    const HandlerCase& c = GetParam();
    Start();
    {
        // The capture covers just the firing before the load, where the event must be reported and
        // there is no record to store it in.
        engine::LogCapture log(false);
        c.fire();
        EXPECT_TRUE(log.Contains(c.beforeLoadLevel, c.beforeLoadLog));
    }
    sl->LoadGameSaveData();
    // The same event is fired again, because the one sent before the load is not kept for later.
    c.fire();
    EXPECT_EQ(c.read(Record()), c.expected);
}

// Puts flags into the float vector as 1 or 0, so one comparison covers the whole payload.
float F(bool b) {
    return b ? 1.0f : 0.0f;
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, SaveLoadDataHandlers,
    ::testing::ValuesIn(std::vector<HandlerCase>{
        {"camera",
         [] { EventManager::Call(E_CameraAdjustment(5.0f, 9.0f, 3.0f, 45.0f)); },
         "未读档，还不能存储相机参数~！",
         engine::LogLevel::Warning,
         [](const cGameSaveData& s) {
             return std::vector<float>{s.fCameraHight, s.fCameraDistanceFromMainRole,
                                       s.fCameraLookAtHeightOfPlayerFoot, s.fCameraFOV};
         },
         {5.0f, 9.0f, 3.0f, 45.0f}},
        {"joystick",
         [] { EventManager::Call(E_MainPlayerXJoyAddjustment(-0.2f, 0.3f)); },
         "未读档，还不能储存摇杆参数~！",
         engine::LogLevel::Warning,
         [](const cGameSaveData& s) {
             return std::vector<float>{s.fMoveXStartLeft, s.fMoveXStartRight};
         },
         {-0.2f, 0.3f}},
        {"slash",
         [] {
             EventManager::Call(E_SlashScreenParemeterAddjustment(0.3f, 0.04f, 190.0f, 0.3f, 160.0f, 11.0f));
         },
         "未读档，还不能储存滑屏参数~！",
         engine::LogLevel::Warning,
         [](const cGameSaveData& s) {
             return std::vector<float>{s.fSlashHoldTimeLenMax,
                                       s.fSlashHoldTimeLenMin,
                                       s.fSlashAbsDistancePixMin,
                                       s.fHoldSlashCountTimeSingleDrag,
                                       s.fSlashAbsDistancePixMinForHoldScreenCheck,
                                       s.fSlashAbsAngleForHoldSlash};
         },
         {0.3f, 0.04f, 190.0f, 0.3f, 160.0f, 11.0f}},
        {"dynamicJoystick",
         [] { EventManager::Call(E_JoyDynamicalSpeedDebug(false, 1.0f, 2.0f, 3.0f, true, 650.0f)); },
         "!~2232323365g",
         engine::LogLevel::Error,
         [](const cGameSaveData& s) {
             return std::vector<float>{F(s.bJoyUseDynamicalSpeedRule), s.fJoySpeedControler_A,
                                       s.fJoySpeedControler_B,         s.fJoySpeedControler_C,
                                       F(s.bUseJoyControlerMask),      s.fUseDynamicJoyWidth};
         },
         {0.0f, 1.0f, 2.0f, 3.0f, 1.0f, 650.0f}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadDataTest, shouldAskForASaveSoonAfterACameraChangeAndSetTheJoystickMask) {
    std::vector<std::pair<bool, float>> masks;
    // Declared after the list its callback writes to, so it is destroyed first and cannot call
    // into a list that has gone.
    FakeJoystickTuning joystick;
    joystick.mask = [&](bool use, float width) { masks.emplace_back(use, width); };
    StartAndLoad();
    rt->RunFor(5.0);
    // Marks this moment as the last save, so a request for an earlier auto-save must show as a
    // smaller time below.
    sl->ActivateNextChanceSave(true, false);
    const float savedAt = sl->fLastSaveTime();
    EventManager::Call(E_CameraAdjustment(5.0f, 9.0f, 3.0f, 45.0f));
    EXPECT_LT(sl->fLastSaveTime(), savedAt);
    EventManager::Call(E_JoyDynamicalSpeedDebug(true, 0.0f, 24.0f, 2.0f, true, 650.0f));
    // The recorder was in place before the load, so a single entry shows that neither the load nor
    // the camera event sets the mask.
    EXPECT_EQ(masks, (std::vector<std::pair<bool, float>>{{true, 650.0f}}));
}

TEST_F(SaveLoadDataTest, shouldClearWithoutAWriterNeitherWaitingNorQuitting) {
    // Starts without loading, so no save was requested and no writer exists for the clear to wait
    // for.
    Start();
    Preferences::SetInt("SomethingElse", 3);
    sl->ClearGameSaveData();
    EXPECT_FALSE(rt->GetEngine().QuitRequested());
    EXPECT_TRUE(sl->LoadFinished());
    EXPECT_TRUE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_FALSE(Preferences::HasKey("SomethingElse")) << "every preference goes";
}

TEST_F(SaveLoadDataTest, shouldClearTheSaveAndStartAFreshOne) {
    StartAndLoad();
    Record().playerGoldsUnitData->playerGoldsNum = 999;
    sl->SaveGameSaveData(false);
    Settle();
    ASSERT_EQ(GoldIn(Main()), 999);
    int callbacks = 0;
    loads = 0;
    sl->ClearGameSaveData([&] { ++callbacks; });
    // Checked without running a frame, so the callback and the load event both have to happen
    // inside the clear call itself.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(sl->LoadFinishedFirstCreateSaveData());
    EXPECT_NE(Record().playerGoldsUnitData->playerGoldsNum, 999);
    Settle();
    // The clear wipes the old number, and the creation save of the new game is counted as the
    // first.
    EXPECT_EQ(Preferences::GetInt(SaveLoadData::EXIST_DATA_SAVE), 1) << "the counter starts again";
    EXPECT_NE(GoldIn(Main()), 999);
    EXPECT_FALSE(rt->GetEngine().QuitRequested());
}

// Holds a writer inside a write; tells the test when the writer's state, hook included, is gone.
struct StuckWriter {
    std::mutex m;
    std::condition_variable cv;
    // The writer sets entered, the test sets open, and the destructor of GoneSignal sets gone. The
    // mutex guards the three flags, and a notify follows each change so that the waiting side
    // looks again.
    bool entered = false;
    bool open = false;
    bool gone = false;
};
// Lives inside the hook given to the writer, so its destructor runs when the last copy of that
// hook is destroyed. It shares ownership of the flags, so they still exist when it sets them.
struct GoneSignal {
    std::shared_ptr<StuckWriter> w;
    ~GoneSignal() {
        std::lock_guard l(w->m);
        w->gone = true;
        w->cv.notify_all();
    }
};

TEST_F(SaveLoadDataTest, shouldDeleteTheSaveAndQuitWhenTheWriterCannotBeStopped) {
    StartAndLoad();
    Settle();
    auto w = std::make_shared<StuckWriter>();
    sl->SaveGameSaveData(false);
    // Leaves the writer idle before the hook is installed, so the write that gets held is the one
    // requested below.
    ASSERT_TRUE(sl->Writer()->Finish());
    {
        // The braces matter: they drop the test's own pointer, leaving the hook as the owner. If
        // the test kept a copy, gone would not be set and the last wait would not end.
        auto signal = std::make_shared<GoneSignal>();
        signal->w = w;
        sl->Writer()->SetOnTakenForTest([signal](std::int64_t) {
            StuckWriter& s = *signal->w;
            std::unique_lock l(s.m);
            s.entered = true;
            s.cv.notify_all();
            // Waiting releases the mutex, so the test can see entered and later set open while the
            // writer is held here.
            s.cv.wait(l, [&] { return s.open; });
        });
    }
    sl->SaveGameSaveData(false);
    {
        std::unique_lock l(w->m);
        // Makes sure the writer is inside its write before the clear begins; otherwise the clear
        // could find it idle and stop it normally.
        w->cv.wait(l, [&] { return w->entered; });
    }
    // A short limit keeps the test quick, since the clear has to wait it out in full.
    sl->SetClearWait(std::chrono::milliseconds(20));
    engine::LogCapture log(false);
    sl->ClearGameSaveData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "清除存档出现错误~！超时"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "清除存档出现错误~！"));
    // With a write still under way, a new game could have its file overwritten by the old record,
    // so the session ends instead and no load is reported as finished.
    EXPECT_TRUE(rt->GetEngine().QuitRequested());
    EXPECT_FALSE(sl->LoadFinished());
    EXPECT_FALSE(Preferences::HasKey(SaveLoadData::EXIST_DATA_SAVE));
    // The writer that was let go finishes its write and ends on its own.
    std::unique_lock l(w->m);
    w->open = true;
    w->cv.notify_all();
    // Waits for the writer's state to go before returning, so that no thread is still writing
    // while the fixture is torn down.
    w->cv.wait(l, [&] { return w->gone; });
}

}  // namespace

// The question is asked through a static function, so it has to answer false for each stage that
// lacks the data: no component, no loaded record, a story that was not added, and a record without
// the section.
TEST_F(SaveLoadDataTest, shouldAnswerWhetherAStoryHasBeenShownFromTheLoadedSave) {
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(101)) << "no save layer at all";
    engine::LogCapture log(false);
    Start();
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(101)) << "nothing loaded yet";
    sl->LoadGameSaveData();
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(101));
    Record().kShowedStoryPadContents->AddSooryPad(101);
    EXPECT_TRUE(SaveLoadData::IfShowedStoryNumByID(101));
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(102));
    Record().kShowedStoryPadContents.reset();
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(101)) << "a record without the story section";
}
