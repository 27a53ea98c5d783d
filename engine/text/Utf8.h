#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// UTF-8 helpers that never fail: malformed bytes decode to U+FFFD, so text from the user or a
// file is always shown, never refused.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string decode(std::string_view s);
    static void append(std::string& out, char32_t cp);
    static std::string encode(std::u32string_view cps);
    // The same text with every malformed sequence replaced by U+FFFD (valid UTF-8 out).
    static std::string sanitize(std::string_view s) { return encode(decode(s)); }
    static std::size_t length(std::string_view s) { return decode(s).size(); }
    // Removes the last code point of valid UTF-8.
    static void popBack(std::string& s);
    // The first `maxCodePoints` code points.
    static std::string truncate(std::string_view s, std::size_t maxCodePoints);
};

}  // namespace engine::text
