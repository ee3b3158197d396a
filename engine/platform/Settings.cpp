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
std::optional<std::string> FromFile(const std::filesystem::path& file, std::string_view key) {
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
        Log::Error("settings {} cannot be read ({})", file.string(), ex.what());
        return std::nullopt;
    }
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "SWIFTBLADE_";
    for (char c : key) {
        name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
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

}  // namespace engine
