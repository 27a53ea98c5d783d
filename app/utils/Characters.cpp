#include "utils/Characters.h"

#include <algorithm>
#include <utility>

#include "engine/text/Utf8.h"

namespace utils {

namespace {

using Range = std::pair<char32_t, char32_t>;

// Combining marks of the scripts a name is likely typed in, joiners, variation selectors, emoji
// modifiers and tags, and the Hangul vowels and finals that follow a leading consonant. Each
// range inclusive.
constexpr Range kExtenders[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},
    {0x0F71, 0x0F84},   {0x102B, 0x103E},   {0x1160, 0x11FF},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0x302A, 0x302F},
    {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// The Brahmic scripts from Devanagari to Sinhala share one layout of their 128-point blocks:
// signs at the start, vowel signs and the virama in the middle, two more vowel signs later.
bool isIndicMark(char32_t cp) {
    if (cp < 0x0900 || cp > 0x0DFF) return false;
    const char32_t o = cp & 0x7F;
    return o <= 0x03 || (o >= 0x3A && o <= 0x4F && o != 0x3D) || (o >= 0x51 && o <= 0x57) ||
           o == 0x62 || o == 0x63 || (cp >= 0x0DCA && cp <= 0x0DDF);
}

}  // namespace

bool Characters::extendsPrevious(char32_t cp) {
    if (isIndicMark(cp)) return true;
    for (const Range& r : kExtenders)
        if (cp >= r.first && cp <= r.second) return true;
    return false;
}

namespace {
// Where each character starts, as code point indexes.
template <class F>
void forEachCharacter(const std::u32string& cps, F&& onStart) {
    bool joinNext = false;
    int flagHalves = 0;  // regional indicators in a row: two make one flag
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        const bool indicator = c >= 0x1F1E6 && c <= 0x1F1FF;
        const bool secondHalf = indicator && flagHalves % 2 == 1;
        flagHalves = indicator ? flagHalves + 1 : 0;
        const bool extends =
            i > 0 && (joinNext || secondHalf || Characters::extendsPrevious(c));
        // A zero-width joiner glues the next picture to this one (family emoji).
        joinNext = c == 0x200D;
        if (!extends) onStart(i);
    }
}
}  // namespace

std::size_t Characters::count(std::string_view utf8) {
    std::size_t n = 0;
    forEachCharacter(engine::text::Utf8::decode(utf8), [&](std::size_t) { ++n; });
    return n;
}

std::string Characters::first(std::string_view utf8, std::size_t n) {
    const std::u32string cps = engine::text::Utf8::decode(utf8);
    std::size_t seen = 0, cut = cps.size();
    forEachCharacter(cps, [&](std::size_t at) {
        if (seen == n && cut == cps.size()) cut = at;
        ++seen;
    });
    return engine::text::Utf8::encode(std::u32string_view(cps).substr(0, cut));
}

}  // namespace utils
