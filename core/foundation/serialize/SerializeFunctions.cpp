#include "core/foundation/serialize/SerializeFunctions.h"

#include "engine/content/JsonParse.h"

#include <string_view>

namespace PublicLib::json_save {

nlohmann::json Parse(const std::vector<std::uint8_t>& bytes) {
    try {
        return engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const nlohmann::json::exception& e) {
        throw SerializationException(std::string("json save: ") + e.what());
    }
}

void CheckRead(const engine::JsonDiagnostics& diag) {
    for (const engine::JsonIssue& issue : diag.Issues()) {
        // Unknown keys and values read as their default because JSON cannot hold them (a non-finite
        // float) are what the reader passes over, already logged by the diagnostics.
        if (issue.keptDefault || std::string_view(issue.message).starts_with("unknown key")) {
            continue;
        }
        throw SerializationException("json save: " + issue.path + ": " + issue.message);
    }
}

std::vector<std::uint8_t> ToBytes(const nlohmann::json& j) {
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return {text.begin(), text.end()};
}

}  // namespace PublicLib::json_save
