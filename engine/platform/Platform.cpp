/*
 * Finds the data directory, reads and writes whole files, and keeps the preferences. The
 * preferences live in one in-memory JSON object, loaded on first use from the current data
 * directory and written back only by Save; changing the directory marks it unloaded. One mutex
 * guards that object and the directory override: the public methods of both classes take it, and
 * the helpers they call expect it to be held. The file functions touch neither the mutex nor the
 * store.
 */
#include "engine/content/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

namespace engine {
namespace {

std::mutex gMutex;  // the store may be saved from the save writer's thread
std::string gOverride;

struct Store {
    bool loaded = false;
    std::string file;
    nlohmann::json values = nlohmann::json::object();
};
Store gStore;

// A variable set to empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/swiftblade; with no HOME either, the path is relative to the working directory.
std::string EnvDir() {
    if (const char* d = std::getenv("SWIFTBLADE_DATA_DIR"); d && *d) {
        return d;
    }
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        return std::string(x) + "/swiftblade";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/swiftblade";
}

// Names ending in Locked need gMutex held by the caller. The mutex is not recursive, so code under
// it calls this and not DataDirectory::Path, which would lock again. The path is returned even
// when the directory cannot be created.
std::string DirLocked() {
    std::string dir = gOverride.empty() ? EnvDir() : gOverride;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("data directory {} cannot be created: {}", dir, ec.message());
    }
    return dir;
}

void LoadLocked() {
    gStore.file = DirLocked() + "/prefs.json";
    gStore.values = nlohmann::json::object();
    // Set before the file is read, so an early return below leaves an empty store that counts as
    // loaded and is not read again on each access.
    gStore.loaded = true;
    RemoveStaleTemporaries(gStore.file);
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (ReadRegularFile(gStore.file, bytes, why)) {
        case RegularFileRead::Read:
            break;
        case RegularFileRead::NotRegular:
            // Reading a FIFO or a device in its place would block the start or read something else.
            Log::Error("preferences {} are not a regular file; starting empty", gStore.file);
            return;
        case RegularFileRead::Missing:
        case RegularFileRead::CannotOpen:
            return;
    }
    try {
        nlohmann::json j =
            ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (j.is_object()) {
            gStore.values = std::move(j);
        } else {
            Log::Error("preferences {} are not an object; starting empty", gStore.file);
        }
    } catch (const nlohmann::json::exception& ex) {
        Log::Error("preferences {} cannot be read ({}); starting empty", gStore.file, ex.what());
    }
}

nlohmann::json& Values() {
    if (!gStore.loaded) {
        LoadLocked();
    }
    return gStore.values;
}

// Values are kept as {"i": n}, {"f": x} or {"s": text} so each key keeps its kind.
std::optional<nlohmann::json> Get(const std::string& key, const char* kind) {
    auto& v = Values();
    auto it = v.find(key);
    // An entry of another kind, or one that is not an object at all, counts as missing: {"i": 5}
    // asked for as "f" gives nullopt.
    if (it == v.end() || !it->is_object() || !it->contains(kind)) {
        return std::nullopt;
    }
    return (*it)[kind];
}

}  // namespace

std::string DataDirectory::Path() {
    std::lock_guard lock(gMutex);
    return DirLocked();
}

void DataDirectory::Set(const std::string& path) {
    std::lock_guard lock(gMutex);
    gOverride = path;
    gStore.loaded = false;  // the store of the new directory is read on next use
}

namespace {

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

}  // namespace

// Use bytes only when the result is Read: returns before the read loop leave its old contents, and
// a failed read can leave part of the file in it. Missing leaves why untouched.
RegularFileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return RegularFileRead::Missing;
        }
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return RegularFileRead::CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        why = fmt::format("{} is {}", path, KindOf(st.st_mode));
        return RegularFileRead::NotRegular;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        return RegularFileRead::CannotOpen;
    }
    if (::fstat(fd, &st) != 0) {
        why = fmt::format("cannot open {}: {}", path, std::strerror(errno));
        ::close(fd);
        return RegularFileRead::CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        why = fmt::format("{} is {}", path, KindOf(st.st_mode));
        ::close(fd);
        return RegularFileRead::NotRegular;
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
            return RegularFileRead::CannotOpen;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return RegularFileRead::Read;
}

// Best effort: a failure is not reported. WriteFileAtomically does not call this, so a caller that
// needs the rename itself on disk calls it afterwards.
void FlushDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteFileDurably(const std::string& path, const void* data, std::size_t size, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next turn starts at offset 4
    // with 6 left. A size of 0 skips the loop and leaves an empty file.
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = fmt::format("cannot write {}: {}", path, std::strerror(errno));
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The content must be on disk before WriteFileAtomically renames the file; otherwise a crash
    // could leave the final name on incomplete data.
    if (::fsync(fd) != 0) {
        error = fmt::format("cannot flush {}: {}", path, std::strerror(errno));
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // close can still report a delayed write error, so success is known only after it. It is not
    // tried again, because Linux releases the descriptor even when it fails.
    if (::close(fd) != 0) {
        error = fmt::format("cannot flush {}: {}", path, std::strerror(errno));
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    // A name of this process's own: two processes saving the same file never share a temporary.
    const std::string tmp = TemporaryPathFor(path);
    std::string error;
    if (!WriteFileDurably(tmp, bytes.data(), bytes.size(), error)) {
        Log::Error("{}", error);
        return false;
    }
    // The temporary lies in the same directory as path, so the rename replaces the old file in one
    // step; if it fails, the old file is still there.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot move {} into place: {}", tmp, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(gMutex);
    // Replaces the whole entry, so a key has one kind at a time: after SetInt and then SetFloat on
    // one key, GetInt gives its default.
    Values()[key] = {{"i", value}};
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) {
    std::lock_guard lock(gMutex);
    auto v = Get(key, "i");
    if (!v || !v->is_number_integer()) {
        return defaultValue;
    }
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
    // is checked in its own type. 3000000000 does not fit and gives the default; converted
    // unchecked it would come out as -1294967296.
    const bool fits = v->is_number_unsigned() ? std::in_range<std::int32_t>(v->get<std::uint64_t>())
                                              : std::in_range<std::int32_t>(v->get<std::int64_t>());
    return fits ? v->get<std::int32_t>() : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(gMutex);
    Values()[key] = {{"f", value}};
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(gMutex);
    auto v = Get(key, "f");
    // The file is outside bytes: a double past float range would not convert.
    return v && v->is_number() && std::fabs(v->get<double>()) <= std::numeric_limits<float>::max()
               ? v->get<float>()
               : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(gMutex);
    Values()[key] = {{"s", value}};
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(gMutex);
    auto v = Get(key, "s");
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    return Values().contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    Values().erase(key);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(gMutex);
    // Going through Values() makes sure the store counts as loaded; otherwise the next access
    // would read the old entries back from the file, which stays unchanged until Save.
    Values() = nlohmann::json::object();
}

bool Preferences::Save() {
    std::string text;
    std::string file;
    {
        std::lock_guard lock(gMutex);
        // Values() runs before file is copied because loading is what sets it. Only the snapshot
        // is taken under the lock, so other threads can use the preferences while the disk is
        // being flushed.
        text = Values().dump(2);
        file = gStore.file;
    }
    return WriteFileAtomically(file, text);
}

void Preferences::Reload() {
    std::lock_guard lock(gMutex);
    LoadLocked();
}

std::string Preferences::FilePath() {
    std::lock_guard lock(gMutex);
    // Called for its side effect: file is empty or out of date until the store is loaded.
    Values();
    return gStore.file;
}

}  // namespace engine
