// Letter-by-letter reveal of a rich-text string: counts visible letters (UTF-8 code points) and cuts a
// prefix that keeps tags whole and closes the tags left open, so every prefix is valid rich text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class RichTextPrefix {
public:
    // Letters a reader sees: tags do not count.
    static int VisibleLength(std::string_view text);
    // The first `letters` visible letters with their tags; the whole text when letters covers it.
    static std::string Prefix(std::string_view text, int letters);
};

}  // namespace engine
