/*
 * Checks how log text is cut to a length, and that one tag given to Log turns up both in warning
 * lines and in the names of the harness's scratch folders. Warnings are caught by pointing the
 * stderr descriptor at a temporary file while a call runs. Tag and sink are shared by the whole
 * program, so the test that changes them puts both back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

using engine::Log;

TEST(Log, ExcerptsKeepWholeCharactersAndSayWhatWasLeftOut) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string excerpt;
    };
    // The limit counts characters, not bytes: three é take six bytes, and a limit of 2 keeps four
    // of them and reports 1 left out.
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

namespace {
// What `fn` writes to stderr.
template <class Fn>
std::string stderrOf(Fn fn) {
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    const int saved = ::dup(::fileno(stderr));
    ::dup2(::fileno(file), ::fileno(stderr));
    fn();
    // Flushed while the descriptor still points at the file; later, buffered text would land on
    // the real stderr.
    std::fflush(stderr);
    ::dup2(saved, ::fileno(stderr));
    ::close(saved);
    std::string out;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) out += static_cast<char>(c);
    std::fclose(file);
    return out;
}

// Puts the program's tag back at the end of a test.
struct TagGuard {
    std::string tag = Log::tag();
    ~TagGuard() { Log::setTag(tag); }
};
}  // namespace

TEST(Log, LinesAndScratchFoldersCarryTheTagTheProgramGives) {
    TagGuard guard;
    // With an empty sink, warnings go to stderr, where stderrOf can read them.
    const Log::Sink previous = Log::setSink({});
    struct Case {
        std::string given, tag;
    };
    for (const Case& c : {Case{"", "app"}, Case{"kite", "kite"}}) {
        Log::setTag(c.given);
        EXPECT_EQ(Log::tag(), c.tag);
        EXPECT_EQ(stderrOf([] { Log::warning("no such font"); }),
                  "[" + c.tag + "] warning: no such font\n");
        engine::testing::Harness h;
        EXPECT_EQ(h.dataDir().filename().string().rfind(c.tag + "-test-", 0), 0u)
            << h.dataDir();
    }
    Log::setSink(previous);
}
