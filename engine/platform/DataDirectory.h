// Where the game keeps its files: $SWIFTBLADE_DATA_DIR, else $XDG_DATA_HOME/swiftblade, else
// ~/.local/share/swiftblade; a run (or a test) may set another.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class DataDirectory {
public:
    // The directory, created when missing.
    static std::string Path();
    // Uses `path` from now on; empty goes back to the environment's.
    static void Set(const std::string& path);
};

// Writes `bytes` to `path` through a temporary file that is flushed to disk and then renamed into
// place, so the file is either the old one or the whole new one. False (and logged) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// Writes `size` bytes to `path` itself and flushes them to disk; safe off the main thread (it does not
// log). On failure the partial file is removed and `error` says why.
bool WriteFileDurably(const std::string& path, const void* data, std::size_t size, std::string& error);

}  // namespace engine
