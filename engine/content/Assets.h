// Where the shipped content lives and how content paths are checked and read.
// The root is SWIFTBLADE_ASSETS_DIR unless the environment (SWIFTBLADE_ASSETS) or a test says otherwise.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    // The assets directory: the override if set, else $SWIFTBLADE_ASSETS, else the build's default.
    static std::filesystem::path Root();
    // Folder that resource paths are relative to: <root>/Resources.
    static std::filesystem::path ResourcesRoot();
    // Tests point the content at their own fixtures; an empty path removes the override.
    static void SetRootOverride(std::filesystem::path root);

    // A content path is a relative name with '/' separators; "..", an absolute path or a backslash is
    // refused with a logged error naming `what` (the caller's kind of path).
    static bool IsAllowedPath(std::string_view path, std::string_view what);

    // The whole file as text; nullopt when it cannot be opened.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // The file parsed as JSON; a file that cannot be read or parsed is logged as a warning (the content
    // check fails on it) and gives nullopt.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file);
    // The file's path relative to the assets root, for messages ("Scenes/Boot.json").
    static std::string DisplayName(const std::filesystem::path& file);
};

// Restores the previous assets root when it goes (tests).
class ScopedAssetsRoot {
public:
    explicit ScopedAssetsRoot(std::filesystem::path root);
    ~ScopedAssetsRoot();
    ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
    ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace engine
