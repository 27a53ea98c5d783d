/*
 * Checks the conversion of doubles to their shortest text and back. The writer is held against a
 * table and against std::to_chars on 20000 generated values, and each text is read back and
 * compared bit for bit. The reader is then tried on a table of whole numbers and of near misses it
 * must refuse.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/NumberText.h"

using engine::parseNumberText;
using engine::shortestNumberText;

namespace {

// What the store wrote before, through the C++ library where it has floating-point to_chars.
std::string libraryText(double value) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, has 24 characters, so
    // the buffer cannot run out and the error code needs no check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double fromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

TEST(NumberText, WritesTheShortestTextInThePlainOrExponentForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter form wins and a tie stays plain: 10000 and 1e+04 both have five characters, so
    // 10000 is kept, while 100000 has six and becomes 1e+05. Likewise 0.001 stays and 0.0001 turns
    // into 1e-04.
    const Case cases[] = {{0, "0"},
                          {-0.0, "-0"},
                          {1, "1"},
                          {-106, "-106"},
                          {0.1, "0.1"},
                          {1.5, "1.5"},
                          {100, "100"},
                          {123456789012, "123456789012"},
                          {1e20, "1e+20"},
                          {1e21, "1e+21"},
                          {1.5e-7, "1.5e-07"},
                          {0.001, "0.001"},
                          {0.0001, "1e-04"},
                          {10000, "10000"},
                          {100000, "1e+05"},
                          {1428547813435902208.0, "1428547813435902208"},
                          {1.0 / 3, "0.3333333333333333"},
                          {5e-324, "5e-324"},
                          {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
                          {HUGE_VAL, "inf"},
                          {-HUGE_VAL, "-inf"},
                          {std::nan(""), "nan"}};
    for (const auto& c : cases) EXPECT_EQ(shortestNumberText(c.value), c.text) << c.text;
}

TEST(NumberText, MatchesWhatTheStoreWroteBeforeAndReadsItBackExactly) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> settingLike(-2000, 2000);
    for (int i = 0; i < 20000; ++i) {
        // any bit pattern, and values of the sizes the settings hold, rounded to a few places
        double value = i % 2 ? fromBits(random()) : std::round(settingLike(random) * 1000) / 1000;
        // The text of a NaN does not carry its payload bits, so the exact comparison below could
        // not hold for it.
        if (std::isnan(value)) continue;
        const std::string text = shortestNumberText(value);
        ASSERT_EQ(text, libraryText(value)) << std::hexfloat << value;
        auto back = parseNumberText(text);
        ASSERT_TRUE(back) << text;
        // Comparing bits rather than values also catches a lost sign on zero, since -0.0 == 0.0.
        ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
    }
}

TEST(NumberText, ReadsOnlyAWholeDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Digits may be missing on one side of the point but not on both. A number too large for a
    // double is refused, although infinity spelt as a word is accepted.
    const Case cases[] = {{"106", 106},
                          {"-1.5", -1.5},
                          {"0.25", 0.25},
                          {".5", 0.5},
                          {"5.", 5},
                          {"1e3", 1000},
                          {"1E-2", 0.01},
                          {"2.5e+1", 25},
                          {"inf", HUGE_VAL},
                          {"-Infinity", -HUGE_VAL},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {".", std::nullopt},
                          {"+1", std::nullopt},
                          {" 1", std::nullopt},
                          {"1 ", std::nullopt},
                          {"1e", std::nullopt},
                          {"1e+", std::nullopt},
                          {"0x10", std::nullopt},
                          {"1,5", std::nullopt},
                          {"12abc", std::nullopt},
                          {"1e999", std::nullopt},
                          {"-1e999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parseNumberText(c.text), c.value) << '"' << c.text << '"';
    // Kept out of the table because a NaN does not compare equal to itself.
    auto nan = parseNumberText("nan");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}
