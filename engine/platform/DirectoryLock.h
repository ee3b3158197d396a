// One process per directory: an exclusive lock on a lock file inside it, held while the object lives.
// The OS drops the lock when the process ends, however it ends, so a crash never leaves it stuck.
#pragma once

#include <string>

namespace engine {

class DirectoryLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    enum class Result {
        Locked,  // this object holds the directory now
        Busy,    // another holder has it
        Failed,  // the lock file cannot be opened or locked
    };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock of the existing directory `dir` without waiting; `why` says why when it is not
    // Locked. A process holding it already gets Busy from a second object, like any other holder.
    Result Acquire(const std::string& dir, std::string& why);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;  // the open lock file while held
};

}  // namespace engine
