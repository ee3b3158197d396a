// Names for temporary files written beside a file before they are renamed into its place. Each name
// belongs to one process and one call, so two processes writing the same file never write into each
// other's temporary, and clean-up can tell a dead process's leftovers from a live one's.
#pragma once

#include <string>

namespace engine {

// "<path>.tmp-<pid>-<process token>-<n>": a new name on every call.
std::string TemporaryPathFor(const std::string& path);
// Deletes the temporaries of `path` left by processes that have ended (and by an earlier process that
// had this one's id); never one of a live process. Safe off the main thread (it does not log).
void RemoveStaleTemporaries(const std::string& path);

}  // namespace engine
