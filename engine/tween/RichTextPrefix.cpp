#include "engine/tween/RichTextPrefix.h"

#include <array>
#include <vector>

namespace engine {

namespace {
// The tags the labels understand; anything else in angle brackets is plain text.
constexpr std::array<std::string_view, 4> kTagNames = {"b", "i", "color", "size"};

struct Tag {
    std::size_t length = 0;  // bytes, brackets included; 0 when no tag starts here
    std::string_view name;
    bool closing = false;
};

Tag ReadTag(std::string_view text, std::size_t at) {
    if (text[at] != '<') {
        return {};
    }
    std::size_t end = text.find('>', at + 1);
    if (end == std::string_view::npos) {
        return {};
    }
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::size_t nameEnd = body.find('=');
    std::string_view name = body.substr(0, nameEnd);
    if (tag.closing && nameEnd != std::string_view::npos) {
        return {};
    }
    for (std::string_view known : kTagNames) {
        if (name == known) {
            tag.name = known;
            tag.length = end - at + 1;
            return tag;
        }
    }
    return {};
}

// Bytes of the UTF-8 sequence that starts with this byte; stray continuation bytes count alone.
std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Walks the text calling onTag(tag, at) and onLetter(at, bytes) in order; either returns false to stop.
template <class OnTag, class OnLetter>
void Walk(std::string_view text, OnTag onTag, OnLetter onLetter) {
    std::size_t i = 0;
    while (i < text.size()) {
        Tag tag = ReadTag(text, i);
        if (tag.length > 0) {
            if (!onTag(tag, i)) {
                return;
            }
            i += tag.length;
            continue;
        }
        std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!onLetter(i, n)) {
            return;
        }
        i += n;
    }
}
}  // namespace

int RichTextPrefix::VisibleLength(std::string_view text) {
    int count = 0;
    Walk(
        text, [](const Tag&, std::size_t) { return true; },
        [&count](std::size_t, std::size_t) {
            ++count;
            return true;
        });
    return count;
}

std::string RichTextPrefix::Prefix(std::string_view text, int letters) {
    if (letters <= 0) {
        return {};
    }
    if (letters >= VisibleLength(text)) {
        return std::string(text);
    }
    std::string out;
    std::vector<std::string_view> open;  // names of the tags open at the cut, innermost last
    int shown = 0;
    Walk(
        text,
        [&](const Tag& tag, std::size_t at) {
            out.append(text.substr(at, tag.length));
            if (!tag.closing) {
                open.push_back(tag.name);
                return true;
            }
            // A closer ends its tag and any tag opened inside it and left open.
            for (std::size_t k = open.size(); k-- > 0;) {
                if (open[k] == tag.name) {
                    open.resize(k);
                    break;
                }
            }
            return true;
        },
        [&](std::size_t at, std::size_t bytes) {
            out.append(text.substr(at, bytes));
            return ++shown < letters;
        });
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += "</";
        out += *it;
        out += '>';
    }
    return out;
}

}  // namespace engine
