// The rich-text subset labels understand: <color=#rrggbb[aa]> or a colour name, <size=N>, <b>, <i>,
// and their closing tags. Anything else is shown as it is written.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    std::optional<float> size;   // none: the label's size
    bool bold = false;
    bool italic = false;
};

// Splits a rich text into runs; tags that are not understood stay in the text.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text a reader sees: the understood tags removed.
std::string StripRichText(std::string_view text);
// "#rrggbb", "#rrggbbaa" or a name (red, green, blue, white, black, yellow, ...).
std::optional<Color> ParseHtmlColor(std::string_view s);

}  // namespace engine
