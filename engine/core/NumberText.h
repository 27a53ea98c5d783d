#pragma once
// Numbers as the store and the settings write them: the shortest decimal text that reads back as
// exactly the same double ("0.1", "1e+20", "-0"), and the strict reading of such a text. Written
// over the C library so that it builds where the C++ library lacks floating-point to_chars.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as `value` bit for bit: plain digits unless the exponent
// form is shorter ("100", "1e+21", "1.5e-07"), "inf", "-inf" and "nan" for the non-finite.
std::string shortestNumberText(double value);

// The whole of `text` as one decimal number (an optional '-', digits with an optional point, an
// optional exponent; also inf, infinity and nan); nothing for anything else, for leading or
// trailing blanks, a '+' sign, hexadecimal, or a value outside the range of a double.
std::optional<double> parseNumberText(std::string_view text);

}  // namespace engine
