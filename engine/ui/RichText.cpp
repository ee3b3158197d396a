/*
 * Turns tagged label text into runs of one style each. ParseRichText scans once and asks ReadTag
 * about every '<'; an opening tag pushes a changed copy of the top style, a closing one pops.
 * StripRichText joins the same runs, so the visible text and the styled runs agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <map>

namespace engine {

std::optional<Color> ParseHtmlColor(std::string_view s) {
    // The transparent std::less<> lets find take a string_view without building a string. Names
    // match in lower case only.
    static const std::map<std::string, Color, std::less<>> kNames{
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        s = s.substr(1, s.size() - 2);
    }
    if (auto it = kNames.find(s); it != kNames.end()) {
        return it->second;
    }
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given.
    float c[4] = {0, 0, 0, 1};
    // Seven characters give three rounds and nine give four, so c is never overrun.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
        // from_chars stops quietly at a bad digit, so "1g" is caught only by the end pointer.
        if (ec != std::errc() || p != s.data() + 3 + i * 2) {
            return std::nullopt;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

namespace {

struct Style {
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;
};

// Reads a tag at text[pos] ('<'); returns its length when it is one we understand.
std::size_t ReadTag(std::string_view text, std::size_t pos, std::vector<Style>& stack) {
    auto end = text.find('>', pos);
    if (end == std::string_view::npos) {
        return 0;
    }
    std::string_view tag = text.substr(pos + 1, end - pos - 1);
    // A copy: the stack stays untouched if the tag's value turns out to be unreadable.
    Style top = stack.back();
    if (tag == "b" || tag == "i") {
        (tag == "b" ? top.bold : top.italic) = true;
        stack.push_back(top);
    } else if (tag.rfind("color=", 0) == 0) {
        auto c = ParseHtmlColor(tag.substr(6));
        if (!c) {
            return 0;
        }
        top.color = c;
        stack.push_back(top);
    } else if (tag.rfind("size=", 0) == 0) {
        float v = 0;
        auto num = tag.substr(5);
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        // The whole value must be a number; "12px" is refused and the tag stays in the text.
        if (ec != std::errc() || p != num.data() + num.size()) {
            return 0;
        }
        top.size = v;
        stack.push_back(top);
    } else if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
        // The base style is never popped, so stack.back() stays valid; a stray closing tag
        // vanishes from the text without effect.
        if (stack.size() > 1) {
            stack.pop_back();
        }
    } else {
        return 0;
    }
    // Both brackets count: "<b>" gives 3. Zero is kept for "not a tag".
    return end - pos + 1;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{Style{}};
    TextRun current;
    auto flush = [&] {
        if (!current.text.empty()) {
            runs.push_back(current);
        }
        current = TextRun{};
        const Style& s = stack.back();
        current.color = s.color;
        current.size = s.size;
        current.bold = s.bold;
        current.italic = s.italic;
    };
    // Pushes nothing, as the run is still empty; it only loads the base style. Adjacent tags
    // likewise leave no empty runs.
    flush();
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // The run so far keeps the style it started with; the next one takes the new style.
            if (std::size_t n = ReadTag(text, i, stack)) {
                flush();
                i += n;
                continue;
            }
        }
        current.text.push_back(text[i]);
        ++i;
    }
    // Stores the last run, which no tag follows; unclosed tags simply last to the end.
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) {
        out += r.text;
    }
    return out;
}

}  // namespace engine
