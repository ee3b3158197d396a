// The platform's key-value preference store: integer, float and text values by key, kept as a JSON
// file in the data directory. Changes are kept in memory until Save.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Preferences {
public:
    static void SetInt(const std::string& key, std::int32_t value);
    // The default when the key is missing or holds another kind of value.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk (temporary file, flush, rename). False when it could not be written.
    static bool Save();
    // Drops what is in memory and reads the file of the current data directory again.
    static void Reload();
    // The file the store lives in.
    static std::string FilePath();
};

}  // namespace engine
