#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Log;

TEST(Log, ExcerptsKeepWholeCharactersAndSayWhatWasLeftOut) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string excerpt;
    };
    const std::vector<Case> cases = {
        {"short", 200, "short"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef... (1 more characters)"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9... (1 more characters)"},  // é é é
        {"a\xF0\x9F\x98\x80" "b", 2, "a\xF0\x9F\x98\x80... (1 more characters)"},   // a 😀 b
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::excerpt(c.text, c.max), c.excerpt) << c.text;
}
