/*
 * Runs save writes on a background thread, fed through a single-slot mailbox in a shared state.
 * Hand fills the slot and starts the thread if none runs; Loop empties it, writes without holding
 * the lock, and leaves a result or an error to be collected. Ending sets a quit flag and waits for
 * the thread to report that it has stopped, letting it go if that takes too long. Fields that
 * change while the thread runs are accessed under the state's lock.
 */
#include "core/data/save/SaveFileWriter.h"

#include "core/data/save/SaveFileSet.h"
#include "core/data/save/cGameSaveData.h"

#include <condition_variable>
#include <exception>
#include <mutex>

// Everything the thread shares with the main thread; the thread holds it too, so a thread that had to
// be let go on a timeout never reads freed memory.
struct SaveFileWriter::State {
    std::shared_ptr<SaveFileSet> files;
    SaveFileForm form;

    std::mutex lock;
    std::condition_variable wake;
    // One slot, not a queue. Null means that nothing waits, which is also the case while a
    // snapshot already taken is being written.
    std::shared_ptr<const cGameSaveData> pending;
    std::int64_t pendingSeq = 0;
    bool quit = false;
    // Read only together with quit: true lets a waiting snapshot be written before the thread
    // ends.
    bool drain = false;
    // Set by Hand before the thread starts and cleared by Loop under the lock as it leaves, so it
    // stays true for a detached thread that is still writing.
    bool running = false;
    std::optional<Finished> finished;
    std::vector<std::string> errors;
    std::function<void(std::int64_t)> onTaken;
};

SaveFileWriter::SaveFileWriter(std::shared_ptr<SaveFileSet> _kFiles, SaveFileForm _kForm)
    : kState_(std::make_shared<State>()) {
    kState_->files = std::move(_kFiles);
    kState_->form = _kForm;
}

SaveFileWriter::~SaveFileWriter() {
    Finish();
}

void SaveFileWriter::Hand(std::shared_ptr<const cGameSaveData> _kSnapshot, std::int64_t _lSeq) {
    std::unique_lock l(kState_->lock);
    kState_->pending = std::move(_kSnapshot);
    kState_->pendingSeq = _lSeq;
    if (kState_->running) {
        kState_->wake.notify_all();
        return;
    }
    l.unlock();
    // Assigning to a std::thread that is still joinable calls std::terminate, so the ended thread
    // has to be joined before kThread_ is reused.
    if (kThread_.joinable()) {
        kThread_.join();  // a thread that has ended but was not collected yet
    }
    l.lock();
    // A quit left over from an earlier End would make the new thread leave before it wrote the
    // snapshot.
    kState_->quit = false;
    kState_->drain = false;
    // Set here and not in Loop, so that another Hand arriving before the thread gets going does
    // not start a second one.
    kState_->running = true;
    l.unlock();
    kThread_ = std::thread(&SaveFileWriter::Loop, kState_);
}

void SaveFileWriter::Loop(std::shared_ptr<State> _kState) {
    State& s = *_kState;
    std::unique_lock l(s.lock);
    for (;;) {
        s.wake.wait(l, [&] { return s.pending || s.quit; });
        // With quit and drain set and a snapshot waiting, this is false and the snapshot is
        // written. On the next pass the slot is empty and the thread ends.
        if (s.quit && !(s.drain && s.pending)) {
            s.running = false;
            s.wake.notify_all();
            return;
        }
        std::shared_ptr<const cGameSaveData> snapshot = std::move(s.pending);
        const std::int64_t seq = s.pendingSeq;
        const auto hook = s.onTaken;
        // Serialising and writing are slow, so they run unlocked; meanwhile Hand can replace the
        // waiting snapshot without blocking.
        l.unlock();
        if (hook) {
            hook(seq);
        }
        std::string error;
        const bool ok = WriteOnce(*s.files, *snapshot, s.form, error);
        l.lock();
        // A newer success replaces an uncollected one, while errors pile up until they are taken.
        if (ok) {
            s.finished = Finished{seq, s.form};
        } else {
            s.errors.push_back(std::move(error));
        }
    }
}

bool SaveFileWriter::WriteOnce(SaveFileSet& _kFiles, const cGameSaveData& _kRecord, SaveFileForm _kForm,
                               std::string& _strError) {
    SaveFileCodec::Bytes bytes;
    // On the writer thread an exception that escaped would terminate the program, so it becomes an
    // error text instead.
    try {
        bytes = SaveFileCodec::Encode(_kRecord, _kForm);
    } catch (const std::exception& e) {
        _strError = std::string("save not serialised: ") + e.what();
        return false;
    }
    if (bytes.empty()) {
        _strError = "save not serialised: no bytes";
        return false;
    }
    if (!_kFiles.WriteRotated(bytes, _strError)) {
        _strError = "save not written: " + _strError;
        return false;
    }
    return true;
}

std::optional<SaveFileWriter::Finished> SaveFileWriter::TakeFinished() {
    std::lock_guard l(kState_->lock);
    std::optional<Finished> out = kState_->finished;
    kState_->finished.reset();
    return out;
}

std::vector<std::string> SaveFileWriter::TakeErrors() {
    std::lock_guard l(kState_->lock);
    std::vector<std::string> out;
    out.swap(kState_->errors);
    return out;
}

bool SaveFileWriter::Pending() const {
    std::lock_guard l(kState_->lock);
    return kState_->pending != nullptr;
}

bool SaveFileWriter::Running() const {
    std::lock_guard l(kState_->lock);
    return kState_->running;
}

bool SaveFileWriter::Finish(std::chrono::milliseconds _kWait) {
    return End(true, _kWait);
}

bool SaveFileWriter::Stop(std::chrono::milliseconds _kWait) {
    return End(false, _kWait);
}

bool SaveFileWriter::End(bool _bDrain, std::chrono::milliseconds _kWait) {
    std::unique_lock l(kState_->lock);
    if (!_bDrain) {
        kState_->pending.reset();
    }
    if (!kThread_.joinable()) {
        // After a detach this reports false until the detached thread has finished, then true.
        return !kState_->running;  // none was started, or one was let go before
    }
    if (kState_->running) {
        kState_->quit = true;
        kState_->drain = _bDrain;
        kState_->wake.notify_all();
        // The wait releases the lock, which the thread needs to finish. The time limit covers the
        // write in progress and, when draining, the waiting one too.
        if (!kState_->wake.wait_for(l, _kWait, [&] { return !kState_->running; })) {
            l.unlock();
            kThread_.detach();  // it keeps its own share of the state
            return false;
        }
    }
    l.unlock();
    if (kThread_.joinable()) {
        kThread_.join();
    }
    return true;
}

void SaveFileWriter::SetOnTakenForTest(std::function<void(std::int64_t)> _kHook) {
    std::lock_guard l(kState_->lock);
    kState_->onTaken = std::move(_kHook);
}
