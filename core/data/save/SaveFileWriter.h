// The save's background writer: one thread that serialises, compresses and writes the newest snapshot
// handed to it, so the main thread never waits on the file. Snapshots handed while it is busy replace
// one another; only the newest is written. The main thread collects finished writes and errors (the
// writer itself never logs, touches the preferences or fires events).
#pragma once

#include "core/data/save/SaveFileCodec.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class SaveFileSet;

class SaveFileWriter {
public:
    SaveFileWriter(std::shared_ptr<SaveFileSet> _kFiles, SaveFileForm _kForm);
    // Writes what is pending and ends the thread, waiting a bounded time.
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    static constexpr std::chrono::milliseconds kQuitWait{5000};

    // Makes `_kSnapshot` the pending one (replacing one not yet taken); starts the thread when none runs.
    // `_lSeq` names the snapshot in the finished report.
    void Hand(std::shared_ptr<const cGameSaveData> _kSnapshot, std::int64_t _lSeq);

    struct Finished {
        std::int64_t lSeq = 0;  // the newest snapshot on disk
        SaveFileForm form;
    };
    // The newest write finished since the last call, if any.
    std::optional<Finished> TakeFinished();
    // Failures since the last call, for the main thread to log.
    std::vector<std::string> TakeErrors();

    bool Running() const;
    // A snapshot waits to be taken.
    bool Pending() const;
    // Ends the thread after writing what is pending; false when it did not end within `_kWait`.
    bool Finish(std::chrono::milliseconds _kWait = kQuitWait);
    // Ends the thread, dropping what is pending; false when it did not end within `_kWait`.
    bool Stop(std::chrono::milliseconds _kWait);

    // One write of one record in the given form, on the calling thread.
    static bool WriteOnce(SaveFileSet& _kFiles, const cGameSaveData& _kRecord, SaveFileForm _kForm,
                          std::string& _strError);

    // Tests: runs on the writer thread after it took a snapshot and before it writes it.
    void SetOnTakenForTest(std::function<void(std::int64_t)> _kHook);

private:
    struct State;
    static void Loop(std::shared_ptr<State> _kState);
    bool End(bool _bDrain, std::chrono::milliseconds _kWait);

    std::shared_ptr<State> kState_;
    std::thread kThread_;
};
