/*
 * Turns UTF-8 text into a flat list of code points, each with its bold flag, and can flatten such
 * a list back to UTF-8. The parser walks the decoded text once; at '<' or '&' it asks a matcher
 * how many characters a tag or entity takes up, and 0 means the character is shown as it stands.
 * The plain text comes from the same parser, so both views agree on what counts as markup.
 */
#include "engine/text/TextMarkup.h"

#include <cctype>
#include <cstdlib>

#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

// Only the text is folded to lower case, so `word` must already be lower case. The length check
// comes first, so a tag cut off by the end of the text simply does not match.
bool startsWithNoCase(std::u32string_view s, std::size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        char32_t c = s[at + k];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != static_cast<unsigned char>(word[k])) return false;
    }
    return true;
}

// Length of a known tag at `at` (0 when none) and what it does.
enum class Tag { None, BoldOn, BoldOff, Break };
// A tag has to match whole, '>' included, so "<b >" stays visible text. No entry is a prefix of
// another, which leaves the table order free.
std::size_t matchTag(std::u32string_view s, std::size_t at, Tag& tag) {
    static const struct {
        std::string_view text;
        Tag tag;
    } kTags[] = {{"<b>", Tag::BoldOn},       {"</b>", Tag::BoldOff}, {"<br>", Tag::Break},
                 {"<br/>", Tag::Break},      {"<br />", Tag::Break}, {"<strong>", Tag::BoldOn},
                 {"</strong>", Tag::BoldOff}};
    for (auto& t : kTags)
        if (startsWithNoCase(s, at, t.text)) {
            tag = t.tag;
            return t.text.size();
        }
    tag = Tag::None;
    return 0;
}

std::size_t matchEntity(std::u32string_view s, std::size_t at, char32_t& out) {
    static const struct {
        std::string_view text;
        char32_t cp;
    } kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},    {"&gt;", '>'},
                     {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", 0xA0}};
    for (auto& e : kEntities)
        if (startsWithNoCase(s, at, e.text)) {
            out = e.cp;
            return e.text.size();
        }
    // The shortest numeric form, "&#N;", has four characters. For "&#65;" the digits start at
    // offset 2, the value is 'A' and 5 is returned.
    if (at + 3 < s.size() && s[at + 1] == '#') {
        bool hex = s[at + 2] == 'x' || s[at + 2] == 'X';
        std::size_t k = at + (hex ? 3 : 2);
        std::string digits;
        // Eight digits fit an unsigned long even at 32 bits. A ninth digit sits where ';' is
        // expected, so the whole reference is shown as written.
        while (k < s.size() && digits.size() < 8 && s[k] < 128 &&
               (hex ? std::isxdigit(static_cast<int>(s[k])) : std::isdigit(static_cast<int>(s[k]))))
            digits.push_back(static_cast<char>(s[k++]));
        if (!digits.empty() && k < s.size() && s[k] == ';') {
            unsigned long v = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
            out = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
                      ? Utf8::kReplacement
                      : static_cast<char32_t>(v);
            return k + 1 - at;
        }
    }
    return 0;
}

}  // namespace

std::vector<StyledChar> TextMarkup::parse(std::string_view text, bool markup, bool bold) {
    std::u32string s = Utf8::decode(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    int boldDepth = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = s[i];
        if (markup && c == '<') {
            Tag tag;
            if (std::size_t n = matchTag(s, i, tag)) {
                if (tag == Tag::BoldOn) ++boldDepth;
                // A stray closing tag is swallowed without taking the depth below zero, so a later
                // opening tag still works.
                if (tag == Tag::BoldOff && boldDepth > 0) --boldDepth;
                if (tag == Tag::Break) out.push_back({'\n', bold || boldDepth > 0});
                i += n;
                continue;
            }
        }
        if (markup && c == '&') {
            char32_t e;
            if (std::size_t n = matchEntity(s, i, e)) {
                // The decoded character is not scanned again: "&lt;b&gt;" shows "<b>" and does not
                // start bold.
                out.push_back({e, bold || boldDepth > 0});
                i += n;
                continue;
            }
        }
        // "\r\n" and a lone "\r" are line breaks as well.
        if (c == '\r') {
            // Skips the '\r' here and the '\n' at the loop's end, so the pair gives one break.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            c = '\n';
        }
        out.push_back({c, bold || boldDepth > 0});
        ++i;
    }
    return out;
}

std::string TextMarkup::plainText(std::string_view text, bool markup) {
    std::string out;
    for (const StyledChar& c : parse(text, markup, false)) Utf8::append(out, c.cp);
    return out;
}

}  // namespace engine::text
