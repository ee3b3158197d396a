/*
 * Builds temporary names that carry the process id, a random per-process token and a counter, and
 * later reads the first two back from names in the same directory to find leftovers. Both
 * functions depend on one name format, so a change in one must be matched in the other.
 */
#include "engine/platform/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string_view>

namespace engine {
namespace {

// Tells this process from an earlier one that had the same id (containers often reuse small ids).
std::uint32_t ProcessToken() {
    static const std::uint32_t token = [] {
        std::random_device rd;
        return static_cast<std::uint32_t>(rd());
    }();
    return token;
}

std::atomic<std::uint64_t> gCount{0};

// Signal 0 sends nothing and just checks the id. Only ESRCH means the process is gone; EPERM means
// it runs under another user, so its files are kept.
bool ProcessEnded(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
    return fmt::format("{}.tmp-{}-{:08x}-{}", path, static_cast<long>(::getpid()), ProcessToken(),
                       gCount.fetch_add(1));
}

void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    const long self = static_cast<long>(::getpid());
    const std::string selfToken = fmt::format("{:08x}", ProcessToken());
    std::error_code ec;
    fs::directory_iterator it(target.has_parent_path() ? target.parent_path() : fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        // "<pid>-<token>-<n>"; anything else is not ours to judge.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        long pid = 0;
        const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // kill treats zero and negative ids as process groups, so only positive ones go on to
        // ProcessEnded.
        if (err != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '-') {
            continue;
        }
        const std::string_view token =
            std::string_view(end + 1, rest.data() + rest.size() - (end + 1)).substr(0, selfToken.size());
        // Under this process's own id the token decides: a matching one marks a temporary that may
        // still be in use here, a different one a leftover of an earlier process.
        const bool stale = pid == self ? token != selfToken : ProcessEnded(pid);
        if (stale) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

}  // namespace engine
