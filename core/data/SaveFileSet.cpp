/*
 * Swaps a new save into place by renames and, on reading, tries the save first and then the
 * rotation files, newest first. File bytes go through SaveFileCodec, and a failed read or decode
 * becomes an empty result that sends the load on to the next file. Writing, loading, moving aside
 * and deleting hold one mutex for their whole run, while the existence checks take none. Failed
 * renames are reported as text; failed removals are ignored.
 */
#include "core/data/SaveFileSet.h"

#include "core/foundation/TimeSystemHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The error_code overload does not throw, so a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A missing file is no error here, and a failed removal goes unreported.
void RemoveIfExists(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Renames are durable only once the directory itself is flushed.
void FlushDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
    // POSIX rename replaces an existing target in one step, so a stale "_Temp" needs no removal
    // beforehand.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = fmt::format("cannot move {} to {}: {}", from, to, std::strerror(errno));
        return false;
    }
    return true;
}

SaveFileCodec::Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    SaveFileCodec::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("cannot read " + path);
    }
    return bytes;
}

}  // namespace

SaveFileSet::SaveFileSet(const std::string& _strDir, const std::string& _strBaseName)
    : strDir_(_strDir),
      strMain_(_strDir + "/" + _strBaseName + ".sav"),
      strPre_(_strDir + "/" + _strBaseName + "_Pre.sav"),
      strTemp_(_strDir + "/" + _strBaseName + "_Temp.sav") {}

// Between the two renames of WriteRotated no file has the main name, so false does not prove that
// there is no save; AnyExists also looks at the rotation files.
bool SaveFileSet::MainExists() const {
    return Exists(strMain_);
}

bool SaveFileSet::AnyExists() const {
    return Exists(strMain_) || Exists(strPre_) || Exists(strTemp_);
}

bool SaveFileSet::WriteRotated(const SaveFileCodec::Bytes& _kBytes, std::string& _strError) {
    std::lock_guard lock(kLock_);
    if (!engine::WriteFileDurably(strPre_, _kBytes.data(), _kBytes.size(), _strError)) {
        return false;
    }
    // On a first save there is no old file: only the second rename runs, and a failure there has
    // nothing to restore.
    const bool hadMain = Exists(strMain_);
    if (hadMain && !Rename(strMain_, strTemp_, _strError)) {
        RemoveIfExists(strPre_);
        return false;
    }
    if (!Rename(strPre_, strMain_, _strError)) {
        std::string restoreError;
        if (hadMain && !Rename(strTemp_, strMain_, restoreError)) {
            _strError += "; " + restoreError;  // the old save stays whole as "_Temp", which a load reads
        }
        RemoveIfExists(strPre_);
        return false;
    }
    // The new name must be durable before "_Temp" goes, or a power cut could lose both the swap
    // and the old save.
    FlushDirectory(strDir_);
    RemoveIfExists(strTemp_);
    return true;
}

// Exceptions from reading or decoding end here as an empty result, so Load can try its next
// candidate.
std::optional<SaveFileSet::Loaded> SaveFileSet::TryRead(const std::string& _strPath,
                                                        SaveFileForm _kFlags) const {
    try {
        Loaded out;
        out.record = SaveFileCodec::Decode(ReadAll(_strPath), _kFlags, out.form);
        out.path = _strPath;
        return out;
    } catch (const std::exception& e) {
        engine::Log::Error("存档损坏！{} ({})", e.what(), _strPath);
        return std::nullopt;
    }
}

std::optional<SaveFileSet::Loaded> SaveFileSet::Load(SaveFileForm _kFlags) {
    std::lock_guard lock(kLock_);
    if (Exists(strMain_)) {
        if (auto loaded = TryRead(strMain_, _kFlags)) {
            // With the main file whole, a leftover "_Pre" is dropped even if it is complete.
            RemoveIfExists(strPre_);
            RemoveIfExists(strTemp_);
            return loaded;
        }
        MoveAsideLocked("corrupt");
    }
    // A crash between the two renames leaves the new save as "_Pre" and the old one as "_Temp".
    for (const std::string* candidate : {&strPre_, &strTemp_}) {
        if (!Exists(*candidate)) {
            continue;
        }
        // "_Pre" comes first because it is the newer one; if it was cut off while being written it
        // fails to decode and "_Temp" gets its turn.
        auto loaded = TryRead(*candidate, _kFlags);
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
            // The record is still returned, with its path naming the rotation file, which stays
            // where it is.
            engine::Log::Error("save recovered from {} but not moved into place: {}", *candidate, error);
        }
        return loaded;
    }
    return std::nullopt;
}

std::string SaveFileSet::MoveMainAside(const std::string& _strReason) {
    std::lock_guard lock(kLock_);
    return MoveAsideLocked(_strReason);
}

// The caller must hold kLock_. The mutex is not recursive, so Load calls this method and not
// MoveMainAside, which would lock again.
std::string SaveFileSet::MoveAsideLocked(const std::string& _strReason) {
    if (!Exists(strMain_)) {
        return {};
    }
    const engine::CivilTime t = TimeSystemHelper::GetCurrentNowDateTime().Civil();
    const std::string stem = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", strMain_, _strReason,
                                         t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string target = stem;
    // Two moves within one second would share a stem: the first gets
    // "x.sav.corrupt-20300102-030405", the next the same name with "-1" added, then "-2".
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

// Waits for a running swap to end. Files set aside earlier keep their names and are not touched.
void SaveFileSet::DeleteAll() {
    std::lock_guard lock(kLock_);
    RemoveIfExists(strMain_);
    RemoveIfExists(strPre_);
    RemoveIfExists(strTemp_);
}
