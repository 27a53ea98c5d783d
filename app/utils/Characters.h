#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace utils {

// Counting what a reader sees as characters in text typed in any script: a letter together with
// the marks and joiners that belong to it (accents, vowel signs, emoji modifiers) is one.
class Characters {
  public:
    // The number of characters of UTF-8 text.
    static std::size_t count(std::string_view utf8);
    // The first `n` characters, never cutting one apart.
    static std::string first(std::string_view utf8, std::size_t n);
    // True for a code point that extends the character before it.
    static bool extendsPrevious(char32_t cp);
};

}  // namespace utils
