#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DirectoryLock::~DirectoryLock() {
    Release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DirectoryLock::Result DirectoryLock::Acquire(const std::string& dir, std::string& why) {
    Release();
    const std::string file = dir + "/" + kFileName;
    // Close-on-exec: a program the game starts must not keep the directory locked after it ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = fmt::format("cannot open {}: {}", file, std::strerror(errno));
        return Result::Failed;
    }
    // flock, not fcntl locks: those are per process, so a second holder in this process would not see
    // the first, and closing any descriptor of the file would drop them.
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = fmt::format("{} is in use by another process", dir);
            return Result::Busy;
        }
        why = fmt::format("cannot lock {}: {}", file, std::strerror(err));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

void DirectoryLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor drops the lock
        fd_ = -1;
    }
}

}  // namespace engine
