#include "engine/core/NumberText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

std::string shortestNumberText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const bool negative = std::signbit(value);
    std::string sign = negative ? "-" : "";
    if (value == 0) return sign + "0";

    // The fewest significant digits that read back exactly; 17 always do.
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    // buffer: [-]d[.ddd]e±XX, whatever the decimal point of the locale
    std::string digits;
    const char* p = buffer + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific.append(".").append(digits, 1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed;
    if (exponent < 0) {
        fixed.assign("0.");
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed.append(digits);
    } else if (exponent + 1 > count) {
        // a whole number too long for its shortest digits: written exactly, as the C++ library does
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
        fixed = buffer;
    } else if (exponent + 1 == count) {
        fixed = digits;
    } else {
        fixed.assign(digits, 0, static_cast<std::size_t>(exponent + 1));
        fixed.append(".").append(digits, static_cast<std::size_t>(exponent + 1));
    }
    // the plain form wins a tie
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::optional<double> parseNumberText(std::string_view text) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    if (equalsIgnoringCase(rest, "inf") || equalsIgnoringCase(rest, "infinity"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (equalsIgnoringCase(rest, "nan")) return negative ? -std::nan("") : std::nan("");

    // digits with an optional point, at least one digit, then an optional exponent
    std::size_t i = 0, mantissaDigits = 0;
    while (i < rest.size() && isDigit(rest[i])) ++i, ++mantissaDigits;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && isDigit(rest[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
        std::size_t exponentStart = j;
        while (j < rest.size() && isDigit(rest[j])) ++j;
        if (j > exponentStart) i = j;  // "1e" reads as far as the 1, and then is not whole
    }
    if (i != rest.size()) return std::nullopt;

    // The C library reads the point of its locale; the text has ours, so it is read in place of it.
    std::string copy(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
        for (char& c : copy)
            if (c == '.') c = point;
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

}  // namespace engine
