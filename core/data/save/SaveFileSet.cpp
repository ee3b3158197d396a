/*
 * Keeps one save under three names, where renames and a hard link move it between them, so that a
 * crash at any step leaves a whole save to find. Writing goes from a private temporary to "_Pre"
 * to the main name, with the old save held as "_Temp" meanwhile. Loading tries the main file, then
 * "_Pre", then "_Temp", and moves the first one that decodes into the main place. Load and write
 * share one lock and a blocked reason: a load that could not open a file sets it, and writes are
 * refused until a later load clears it.
 */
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

// The error_code overload does not throw for a file system error; such an error reads as "not
// there".
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A missing file is fine here, and a failed removal is ignored, because callers use this for
// leftovers only.
void RemoveIfExists(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = fmt::format("cannot move {} to {}: {}", from, to, std::strerror(errno));
        return false;
    }
    return true;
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

// Returns true also when there is no old copy to keep, so true means "the swap may go on", not
// "_Temp exists". The old "_Temp" goes first because link() fails with EEXIST on a name already
// taken.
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
    // Remembers the device and inode of the new file. A rename keeps both, so they can tell later
    // whether "_Pre" is still the file written here.
    struct stat written {};
    ::stat(tmp.c_str(), &written);
    // Nothing has touched the main file yet, so giving up here only needs the temporary removed.
    if (!KeepOldAsTemp(_strError)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!Rename(tmp, strPre_, _strError)) {
        ::unlink(tmp.c_str());
        RemoveIfExists(strTemp_);
        return false;
    }
    // rename() replaces the target in one step, so the main name refers to either the old save or
    // the new one, never to a partial file.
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
    // The directory is flushed before "_Temp" goes, so the old save keeps its second name until
    // the renames have been handed to the disk.
    engine::FlushDirectory(strDir_);
    RemoveIfExists(strTemp_);
    return true;
}

// Turns a decoding exception into a logged error and an empty result, so that Load can go on to
// the next candidate.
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
    // Each load judges afresh: a reason left by an earlier load must not block writes once the
    // file opens again.
    strBlocked_.clear();
    engine::RemoveStaleTemporaries(strPre_);
    SaveFileCodec::Bytes bytes;
    std::string why;
    switch (engine::ReadRegularFile(strMain_, bytes, why)) {
        case engine::RegularFileRead::Read:
            if (auto loaded = Decode(strMain_, bytes, _kFlags)) {
                // The main file has decoded, so the rotation files are no longer needed for
                // recovery.
                RemoveIfExists(strPre_);
                RemoveIfExists(strTemp_);
                return loaded;
            }
            // Moving the unreadable file away frees the main name, and the search then goes on
            // with the rotation files as if the save were missing.
            MoveAsideLocked("corrupt");
            break;
        case engine::RegularFileRead::NotRegular:
        case engine::RegularFileRead::CannotOpen:
            // Not bad content: the file may be whole, so it is neither set aside nor replaced.
            strBlocked_ = why;
            return std::nullopt;
        case engine::RegularFileRead::Missing:
            break;
    }
    // Without a save file, "_Pre" may hold a new save that did not get into place (a crash during the
    // first write, or a version that moved the save away during the swap) and "_Temp" an old one.
    std::string unopened;
    // The order matters: "_Pre" holds the newer save and "_Temp" the older, and the first that
    // decodes wins.
    for (const std::string* candidate : {&strPre_, &strTemp_}) {
        const engine::RegularFileRead read = engine::ReadRegularFile(*candidate, bytes, why);
        // Only the first reason is kept. It is used only if no candidate decodes; a success
        // returns before it is stored.
        if ((read == engine::RegularFileRead::CannotOpen || read == engine::RegularFileRead::NotRegular) &&
            unopened.empty()) {
            unopened = why;
        }
        if (read != engine::RegularFileRead::Read) {
            continue;
        }
        auto loaded = Decode(*candidate, bytes, _kFlags);
        if (!loaded) {
            continue;
        }
        std::string error;
        // If the move fails, the record is still returned, its path names the rotation file it
        // came from, and neither rotation file is deleted.
        if (Rename(*candidate, strMain_, error)) {
            engine::FlushDirectory(strDir_);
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

// The caller must hold kLock_, which is not recursive and so cannot be taken again here. Returns
// the new path, or an empty string when there was no file or the rename failed.
std::string SaveFileSet::MoveAsideLocked(const std::string& _strReason) {
    if (!Exists(strMain_)) {
        return {};
    }
    const engine::CivilTime t = TimeSystemHelper::GetCurrentNowDateTime().Civil();
    const std::string stem = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", strMain_, _strReason,
                                         t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string target = stem;
    // Two files set aside within the same second would get the same stem, and rename() would
    // replace the first. The second therefore gets "-1", the third "-2".
    for (int n = 1; Exists(target); ++n) {
        target = fmt::format("{}-{}", stem, n);
    }
    std::string error;
    if (!Rename(strMain_, target, error)) {
        engine::Log::Error("{}", error);
        return {};
    }
    engine::FlushDirectory(strDir_);
    engine::Log::Warning("save file set aside as {}", target);
    return target;
}

void SaveFileSet::DeleteAll() {
    std::lock_guard lock(kLock_);
    RemoveIfExists(strMain_);
    RemoveIfExists(strPre_);
    RemoveIfExists(strTemp_);
}
