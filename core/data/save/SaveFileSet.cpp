#include "core/data/save/SaveFileSet.h"

#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void RemoveIfExists(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Renames are durable only once the directory itself is flushed.
void FlushDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = fmt::format("cannot move {} to {}: {}", from, to, std::strerror(errno));
        return false;
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

enum class ReadResult { Read, Missing, CannotOpen };

// Only a regular file is a save. The type is checked before opening (opening a device can act on it)
// and again on the open descriptor, which is opened without blocking: a FIFO swapped in between would
// otherwise wait for a writer forever.
ReadResult ReadRegularFile(const std::string& path, SaveFileCodec::Bytes& bytes, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return ReadResult::CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        why = fmt::format("{} is {}", path, KindOf(st.st_mode));
        return ReadResult::CannotOpen;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return ReadResult::CannotOpen;
    }
    if (::fstat(fd, &st) != 0) {
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        why = fmt::format("{} is {}", path, KindOf(st.st_mode));
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    bytes.clear();
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = fmt::format("cannot read {}: {}", path, std::strerror(errno));
            ::close(fd);
            return ReadResult::CannotOpen;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ReadResult::Read;
}

}  // namespace

SaveFileSet::SaveFileSet(const std::string& _strDir, const std::string& _strBaseName)
    : strDir_(_strDir),
      strMain_(_strDir + "/" + _strBaseName + ".sav"),
      strPre_(_strDir + "/" + _strBaseName + "_Pre.sav"),
      strTemp_(_strDir + "/" + _strBaseName + "_Temp.sav") {}

bool SaveFileSet::MainExists() const {
    return Exists(strMain_);
}

bool SaveFileSet::AnyExists() const {
    return Exists(strMain_) || Exists(strPre_) || Exists(strTemp_);
}

std::string SaveFileSet::BlockedReason() const {
    std::lock_guard lock(kLock_);
    return strBlocked_;
}

bool SaveFileSet::KeepOldAsTemp(std::string& _strError) {
    RemoveIfExists(strTemp_);
    if (::link(strMain_.c_str(), strTemp_.c_str()) == 0) {
        return true;
    }
    switch (errno) {
        case ENOENT:  // no save yet
            return true;
        case EPERM:
        case EOPNOTSUPP:
        case EMLINK:
            // A file system without hard links: the rename into place still swaps the save whole.
            return true;
        default:
            _strError = fmt::format("cannot keep {} as {}: {}", strMain_, strTemp_, std::strerror(errno));
            return false;
    }
}

bool SaveFileSet::WriteRotated(const SaveFileCodec::Bytes& _kBytes, std::string& _strError) {
    std::lock_guard lock(kLock_);
    if (!strBlocked_.empty()) {
        _strError = fmt::format("{} is left as it is ({})", strMain_, strBlocked_);
        return false;
    }
    const std::string tmp = engine::TemporaryPathFor(strPre_);
    if (!engine::WriteFileDurably(tmp, _kBytes.data(), _kBytes.size(), _strError)) {
        return false;
    }
    struct stat written {};
    ::stat(tmp.c_str(), &written);
    if (!KeepOldAsTemp(_strError)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!Rename(tmp, strPre_, _strError)) {
        ::unlink(tmp.c_str());
        RemoveIfExists(strTemp_);
        return false;
    }
    if (!Rename(strPre_, strMain_, _strError)) {
        // Only our own new save goes; another writer's "_Pre" is not ours to drop.
        struct stat pre {};
        if (::stat(strPre_.c_str(), &pre) == 0 && pre.st_dev == written.st_dev &&
            pre.st_ino == written.st_ino) {
            ::unlink(strPre_.c_str());
        }
        RemoveIfExists(strTemp_);
        return false;
    }
    FlushDirectory(strDir_);
    RemoveIfExists(strTemp_);
    return true;
}

std::optional<SaveFileSet::Loaded> SaveFileSet::Decode(const std::string& _strPath,
                                                       const SaveFileCodec::Bytes& _kBytes,
                                                       SaveFileForm _kFlags) const {
    try {
        Loaded out;
        out.record = SaveFileCodec::Decode(_kBytes, _kFlags, out.form);
        out.path = _strPath;
        return out;
    } catch (const std::exception& e) {
        engine::Log::Error("存档损坏！{} ({})", e.what(), _strPath);
        return std::nullopt;
    }
}

std::optional<SaveFileSet::Loaded> SaveFileSet::Load(SaveFileForm _kFlags) {
    std::lock_guard lock(kLock_);
    strBlocked_.clear();
    engine::RemoveStaleTemporaries(strPre_);
    SaveFileCodec::Bytes bytes;
    std::string why;
    switch (ReadRegularFile(strMain_, bytes, why)) {
        case ReadResult::Read:
            if (auto loaded = Decode(strMain_, bytes, _kFlags)) {
                RemoveIfExists(strPre_);
                RemoveIfExists(strTemp_);
                return loaded;
            }
            MoveAsideLocked("corrupt");
            break;
        case ReadResult::CannotOpen:
            // Not bad content: the file may be whole, so it is neither set aside nor replaced.
            strBlocked_ = why;
            return std::nullopt;
        case ReadResult::Missing:
            break;
    }
    // Without a save file, "_Pre" may hold a new save that did not get into place (a crash during the
    // first write, or a version that moved the save away during the swap) and "_Temp" an old one.
    std::string unopened;
    for (const std::string* candidate : {&strPre_, &strTemp_}) {
        const ReadResult read = ReadRegularFile(*candidate, bytes, why);
        if (read == ReadResult::CannotOpen && unopened.empty()) {
            unopened = why;
        }
        if (read != ReadResult::Read) {
            continue;
        }
        auto loaded = Decode(*candidate, bytes, _kFlags);
        if (!loaded) {
            continue;
        }
        std::string error;
        if (Rename(*candidate, strMain_, error)) {
            FlushDirectory(strDir_);
            engine::Log::Warning("save recovered from {}", *candidate);
            RemoveIfExists(strPre_);
            RemoveIfExists(strTemp_);
            loaded->path = strMain_;
        } else {
            engine::Log::Error("save recovered from {} but not moved into place: {}", *candidate, error);
        }
        return loaded;
    }
    // With no save read, a rotation file that cannot be opened may be the only save there is: a write
    // would drop it.
    strBlocked_ = unopened;
    return std::nullopt;
}

std::string SaveFileSet::MoveAsideLocked(const std::string& _strReason) {
    if (!Exists(strMain_)) {
        return {};
    }
    const engine::CivilTime t = TimeSystemHelper::GetCurrentNowDateTime().Civil();
    const std::string stem = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", strMain_, _strReason,
                                         t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string target = stem;
    for (int n = 1; Exists(target); ++n) {
        target = fmt::format("{}-{}", stem, n);
    }
    std::string error;
    if (!Rename(strMain_, target, error)) {
        engine::Log::Error("{}", error);
        return {};
    }
    FlushDirectory(strDir_);
    engine::Log::Warning("save file set aside as {}", target);
    return target;
}

void SaveFileSet::DeleteAll() {
    std::lock_guard lock(kLock_);
    RemoveIfExists(strMain_);
    RemoveIfExists(strPre_);
    RemoveIfExists(strTemp_);
}
