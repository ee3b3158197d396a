// Where the game keeps its files: $SWIFTBLADE_DATA_DIR, else $XDG_DATA_HOME/swiftblade, else
// ~/.local/share/swiftblade; a run (or a test) may set another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// Flushes a directory, so the renames in it are on disk.
void FlushDirectory(const std::string& dir);

enum class RegularFileRead { Read, Missing, NotRegular, CannotOpen };
// Reads the whole of `path` when it is a regular file. The type is checked before opening (opening a
// device can act on it) and again on the descriptor, which is opened without blocking, so a FIFO swapped
// in between cannot stop the reader. `why` says what went wrong; safe off the main thread (no log).
RegularFileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace engine
