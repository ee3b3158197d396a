/*
 * Scans the raw text for nesting depth before handing it to the parser, so a document that is too
 * deep is refused without building any of it.
 */
#include "engine/content/JsonParse.h"

#include <iterator>

namespace engine {

namespace {
std::string TooDeepMessage(std::size_t offset) {
    return "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
           std::to_string(offset) + ")";
}
}  // namespace

// The base class keeps its own copy of the message, so the temporary string may go.
JsonTooDeepError::JsonTooDeepError(std::size_t offset) : exception(0, TooDeepMessage(offset).c_str()) {}

// With the limit at 128, a text of 129 "[" returns offset 128, the bracket that raises the depth
// to 129.
std::size_t FindJsonTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // A backslash as the last character moves i past the end, which simply ends the
                // loop.
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth) {
                    return i;
                }
                break;
            case ']':
            case '}':
                // A stray closer is the parser's to report; it must not buy extra depth.
                depth = depth > 0 ? depth - 1 : 0;
                break;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

nlohmann::json ParseJson(std::string_view text) {
    if (const std::size_t at = FindJsonTooDeep(text); at != std::string_view::npos) {
        throw JsonTooDeepError(at);
    }
    return nlohmann::json::parse(text);
}

nlohmann::json ParseJson(std::istream& in) {
    // The depth scan needs the whole text before parsing starts, so the stream is read to its end
    // first.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseJson(std::string_view(text));
}

}  // namespace engine
