/*
 * Looks settings up in a fixed order of sources and gives back the first text found. Find tries
 * the environment, then the data directory's file, then the shipped defaults; a source that is
 * missing, broken or lacks the key lets the next one answer. FindSecret shares the environment
 * step and the JSON reader but has a single file to fall back on, whose place it compares with the
 * data directory first.
 */
#include "engine/platform/Settings.h"

#include "engine/content/Assets.h"
#include "engine/content/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// The key's text in one settings file; a file that is missing has none, one that is broken is logged
// (by name only) and has none.
// A parse error quotes the text it stopped at, so for a secrets file it is not told.
std::optional<std::string> FromFile(const std::filesystem::path& file, std::string_view key,
                                    bool sayWhy = true) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    try {
        const nlohmann::json j = ParseJson(in);
        if (!j.is_object()) {
            Log::Error("settings {} are not an object", file.string());
            return std::nullopt;
        }
        auto it = j.find(std::string(key));
        if (it == j.end()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            Log::Error("setting {} in {} is not a text", key, file.string());
            return std::nullopt;
        }
        return it->get<std::string>();
    } catch (const nlohmann::json::exception& ex) {
        if (sayWhy) {
            Log::Error("settings {} cannot be read ({})", file.string(), ex.what());
        } else {
            Log::Error("settings {} cannot be read", file.string());
        }
        return std::nullopt;
    }
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "SWIFTBLADE_";
    for (char c : key) {
        // Different keys can meet in one name: "des.key" and "des-key" both give
        // SWIFTBLADE_DES_KEY. The cast to unsigned char is needed because toupper is undefined for
        // negative values other than EOF.
        name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    // An empty variable counts as unset, so it cannot be used to blank out a value from a file.
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) {
        return std::string(env);
    }
    if (auto v = FromFile(std::filesystem::path(DataDirectory::Path()) / "settings.json", key)) {
        return v;
    }
    return FromFile(Assets::Root() / "Config" / "Settings.json", key);
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

std::filesystem::path Settings::SecretsFile() {
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        dir = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".config";
    } else {
        // An empty path means there is no place to look, and FindSecret then gives nullopt.
        return {};
    }
    return dir / "swiftblade" / "secrets.json";
}

std::optional<std::string> Settings::FindSecret(std::string_view key) {
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env && *env) {
        return std::string(env);
    }
    const std::filesystem::path file = SecretsFile();
    if (file.empty()) {
        return std::nullopt;
    }
    std::error_code ec;
    // Resolves links and dots in the parts that exist, so a configuration directory that links
    // into the data directory is recognised.
    const auto data = std::filesystem::weakly_canonical(DataDirectory::Path(), ec);
    const auto secrets = std::filesystem::weakly_canonical(file, ec);
    const auto rel = secrets.lexically_relative(data);
    // With data at /d, a file /d/c/secrets.json has the relative path "c/secrets.json" and is
    // refused, while /c/secrets.json gives "../c/secrets.json" and is read.
    if (!ec && !rel.empty() && *rel.begin() != "..") {
        Log::Warning("a secrets file inside the data directory is not read");
        return std::nullopt;
    }
    return FromFile(file, key, false);
}

}  // namespace engine
