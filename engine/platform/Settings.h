// Settings that are not content and not player preferences (keys, vectors, service ids). A value is
// looked up in the environment ($SWIFTBLADE_<KEY>, the key upper-cased with '.' and '-' as '_'), then in
// settings.json of the data directory, then in the shipped defaults (assets/Config/Settings.json).
// Values may be secret: nothing here logs or prints one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The text value of the key, or nullopt when no source has one.
    static std::optional<std::string> Find(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback = "");
    // A credential: from the environment, else from secrets.json in the user's configuration directory
    // ($XDG_CONFIG_HOME/swiftblade, else ~/.config/swiftblade), never from the shipped files or the data
    // directory (a secrets file inside the data directory is ignored).
    static std::optional<std::string> FindSecret(std::string_view key);
    static std::filesystem::path SecretsFile();
    // The environment variable that overrides the key ("des.key" → "SWIFTBLADE_DES_KEY").
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
