/*
 * Finds the assets root, checks content paths and reads files as text or JSON. The root is worked
 * out on each call, so a changed override takes effect at once. A file that cannot be opened or
 * parsed gives an empty optional, which callers have to test.
 */
#include "engine/content/Assets.h"

#include "engine/content/JsonParse.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef SWIFTBLADE_ASSETS_DIR
#define SWIFTBLADE_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
std::filesystem::path& Override() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

std::filesystem::path Assets::Root() {
    if (!Override().empty()) {
        return Override();
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SWIFTBLADE_ASSETS"); env && *env) {
        return env;
    }
    return SWIFTBLADE_ASSETS_DIR;
}

std::filesystem::path Assets::ResourcesRoot() {
    return Root() / "Resources";
}

void Assets::SetRootOverride(std::filesystem::path root) {
    Override() = std::move(root);
}

bool Assets::IsAllowedPath(std::string_view path, std::string_view what) {
    const char* why = nullptr;
    // This matches the two dots anywhere, so "a..b" is refused as well as "../a". An empty path
    // passes all the tests.
    if (path.find("..") != std::string_view::npos) {
        why = "contains \"..\"";
    } else if (path.find('\\') != std::string_view::npos) {
        why = "contains a backslash";
    } else if (!path.empty() && path.front() == '/') {
        why = "is absolute";
    } else if (path.size() >= 2 && path[1] == ':') {
        // "C:clips" has no slash or backslash, so the tests above let it through.
        why = "names a drive";
    } else if (path.find('\0') != std::string_view::npos) {
        why = "contains a NUL character";
    }
    if (why) {
        Log::Error("{} path \"{}\" {} and is refused", what, path, why);
        return false;
    }
    return true;
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Assets::ReadJson(const std::filesystem::path& file) {
    auto text = ReadText(file);
    if (!text) {
        Log::Warning("{}: cannot be read", DisplayName(file));
        return std::nullopt;
    }
    try {
        return ParseJson(*text);
    } catch (const nlohmann::json::exception& ex) {
        Log::Warning("{}: not valid JSON: {}", DisplayName(file), ex.what());
        return std::nullopt;
    }
}

std::string Assets::DisplayName(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, Root(), ec);
    // A file outside the root would get a path climbing with "..", so it is shown as it was given.
    if (ec || rel.empty() || rel.native().starts_with("..")) {
        return file.generic_string();
    }
    return rel.generic_string();
}

// The old override is saved before the body replaces it. Nested scopes have to end in reverse
// order of creation for the right root to come back.
ScopedAssetsRoot::ScopedAssetsRoot(std::filesystem::path root) : previous_(Override()) {
    Assets::SetRootOverride(std::move(root));
}

ScopedAssetsRoot::~ScopedAssetsRoot() {
    Assets::SetRootOverride(previous_);
}

}  // namespace engine
