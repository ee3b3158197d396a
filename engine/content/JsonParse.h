// The one way the game parses JSON it reads from files: documents nested deeper than a fixed limit are
// refused before they are parsed, so a broken or hostile file can never overflow the stack, or cost
// time and memory with the square of its depth, while it is parsed, copied or written back out.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nested deeper than this are refused; shipped content needs a small part of it.
inline constexpr int kMaxJsonDepth = 128;

// A document nested too deep. It is a nlohmann::json::exception, so every reader's existing handler
// for malformed text reports it too.
class JsonTooDeepError final : public nlohmann::json::exception {
public:
    explicit JsonTooDeepError(std::size_t offset);
};

// The offset of the bracket that opens level kMaxJsonDepth + 1, or npos when the text stays within the
// limit. Brackets inside strings do not count; the text need not be valid JSON.
std::size_t FindJsonTooDeep(std::string_view text);

// Parses the text (or the rest of the stream); throws JsonTooDeepError past the depth limit and
// nlohmann::json::parse_error for malformed text.
nlohmann::json ParseJson(std::string_view text);
nlohmann::json ParseJson(std::istream& in);

}  // namespace engine
