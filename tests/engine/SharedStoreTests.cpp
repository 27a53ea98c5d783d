/*
 * Tests a named key-value store that holds bools, numbers and texts and keeps them in a file. Each
 * test works in a ScratchDir of its own, so the repeated name "Settings" never meets another
 * test's data. Values go into memory through the setters and reach the file on flush() or clear();
 * the persistence tests then open a second SharedStore on the same directory, or run the probe
 * program, to see what was written. samples() and sameValue() serve the checks that must tell
 * kinds and odd values apart exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "tests/engine/support/TestSupport.h"
#include "engine/runtime/SharedStore.h"

using engine::SharedStore;
using testsupport::LogCapture;
using testsupport::runProcess;
using testsupport::ScratchDir;

namespace {

// The program that runProcess starts for the two cross-process tests. Its first argument is a
// verb, "dump" or "write", and its second the store's directory.
std::string probe() {
    return PLIMSY_STORE_PROBE;
}

// Equality that treats NaN as equal to NaN, which the variant's own == does not. The kinds are
// compared first: the number 0.38 and the text "0.38" differ by index, and the later
// std::get<double>(b) would throw on a text.
bool sameValue(const SharedStore::Value& a, const SharedStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto d = std::get_if<double>(&a)) {
        double e = std::get<double>(b);
        if (std::isnan(*d)) return std::isnan(e);
        return *d == e;
    }
    return a == b;
}

struct Sample {
    std::string key;
    SharedStore::Value value;
};

const std::vector<Sample>& samples() {
    // Built once, so the loop that writes and the loop that checks walk the same list. It pairs
    // 0.38 as a number with "0.38" as a text, and goes to the edges of double. The "nul" text
    // passes its length, 3, because a plain C string would end at the zero byte and become "a".
    static const std::vector<Sample> list = {
        {"hasSound", SharedStore::Value(true)},
        {"hasMusic", SharedStore::Value(false)},
        {"volume", SharedStore::Value(0.38)},
        {"bubbleSizeMin", SharedStore::Value(std::string("0.38"))},
        {"runCount", SharedStore::Value(0.0)},
        {"huge", SharedStore::Value(1.7976931348623157e308)},
        {"tiny", SharedStore::Value(-4.9e-324)},
        {"notANumber", SharedStore::Value(std::numeric_limits<double>::quiet_NaN())},
        {"infinite", SharedStore::Value(-std::numeric_limits<double>::infinity())},
        {"empty", SharedStore::Value(std::string())},
        {"totName", SharedStore::Value(std::string("Zoë \"Bub\" ✓\nline\\two"))},
        {"nul", SharedStore::Value(std::string("a\0b", 3))},
    };
    return list;
}

}  // namespace

// A getter of the wrong kind returns nullopt instead of converting, even where the text would
// parse as the number.
TEST(SharedStore, KeepsEachKindApartAndReadsMissingKeysAsEmpty) {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    store.setNumber("number", 0.38);
    store.setText("text", "0.38");
    store.setBool("yes", true);

    // Comparing the optional with a plain value checks two things at once, since an empty optional
    // equals no number.
    EXPECT_EQ(store.getNumber("number"), 0.38);
    EXPECT_EQ(store.getText("number"), std::nullopt);
    EXPECT_EQ(store.getText("text"), "0.38");
    EXPECT_EQ(store.getNumber("text"), std::nullopt);
    EXPECT_EQ(store.getBool("yes"), true);
    EXPECT_EQ(store.getNumber("yes"), std::nullopt);
    EXPECT_FALSE(store.has("missing"));
    EXPECT_EQ(store.get("missing"), std::nullopt);
    EXPECT_EQ(store.getBool("missing"), std::nullopt);

    // Re-writing a key with another kind replaces the kind too.
    store.setText("number", "now a text");
    EXPECT_EQ(store.getNumber("number"), std::nullopt);
    EXPECT_EQ(store.getText("number"), "now a text");
}

// Order belongs to the key, not to the latest write: overwriting keeps the place, while removing
// and writing again moves the key to the end.
TEST(SharedStore, KeysFollowTheOrderOfFirstWriting) {
    ScratchDir dir;
    {
        SharedStore store("Settings", dir.path());
        // Traced: c a d b, then c a b once "d" is removed, then c a b d when it returns, and "e"
        // last.
        for (const char* k : {"c", "a", "d", "b"}) store.setNumber(k, 1);
        store.setNumber("a", 2);  // keeps its place
        EXPECT_TRUE(store.remove("d"));
        EXPECT_FALSE(store.remove("d"));
        store.setBool("d", true);  // back at the end
        store.setText("e", "x");
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"c", "a", "b", "d", "e"}));
        EXPECT_EQ(store.getNumber("a"), 2);
        EXPECT_TRUE(store.flush());
    }
    // The first store has been destroyed with its scope, so the order has to come back from the
    // file.
    SharedStore reopened("Settings", dir.path());
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"c", "a", "b", "d", "e"}));
}

TEST(SharedStore, ValuesSurviveARestartInTheSameProcess) {
    ScratchDir dir;
    {
        SharedStore store("Settings", dir.path());
        for (const auto& s : samples()) store.set(s.key, s.value);
        // An assertion, because the comparisons below mean nothing if the write failed.
        ASSERT_TRUE(store.flush());
        // Destroying a store does not flush it, so this key must be gone after reopening. If it
        // were saved, the size check below would find 13 entries and not 12.
        store.setNumber("afterFlush", 1);  // never flushed
    }
    SharedStore reopened("Settings", dir.path());
    ASSERT_EQ(reopened.size(), samples().size());
    for (const auto& s : samples()) {
        auto v = reopened.get(s.key);
        // Must stop the test here on a missing key, as the next line dereferences the optional.
        ASSERT_TRUE(v) << s.key;
        EXPECT_TRUE(sameValue(*v, s.value)) << s.key;
    }
    EXPECT_FALSE(reopened.has("afterFlush"));
}

// The store stays open here while the probe reads, so flush() alone has to make the data visible
// to another process, without waiting for the destructor.
TEST(SharedStore, AnotherProcessReadsWhatThisOneFlushed) {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    store.setBool("hasSound", false);
    store.setNumber("volume", 0.38);
    store.setText("bubbleSizeMin", "0.38");
    store.setNumber("bubblesMax", 16);
    store.setText("totName", "Tot \"T\"");
    store.setNumber("nan", std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(store.flush());

    auto result = runProcess({probe(), "dump", dir.path().string()});
    ASSERT_EQ(result.exitCode, 0);
    // JSON has no NaN, so the value becomes null while "type" still says number. Whole numbers
    // print without a fraction, 16 and not 16.0.
    EXPECT_EQ(result.output,
              "[\n"
              "{\"key\":\"hasSound\",\"type\":\"bool\",\"value\":false},\n"
              "{\"key\":\"volume\",\"type\":\"number\",\"value\":0.38},\n"
              "{\"key\":\"bubbleSizeMin\",\"type\":\"text\",\"value\":\"0.38\"},\n"
              "{\"key\":\"bubblesMax\",\"type\":\"number\",\"value\":16},\n"
              "{\"key\":\"totName\",\"type\":\"text\",\"value\":\"Tot \\\"T\\\"\"},\n"
              "{\"key\":\"nan\",\"type\":\"number\",\"value\":null}\n"
              "]\n");
    // Ties the two dumps together: the probe's output from disk must match this store's JSON from
    // memory byte for byte.
    EXPECT_EQ(result.output, store.toJson());
}

TEST(SharedStore, ThisProcessReadsWhatAnotherOneFlushed) {
    ScratchDir dir;
    // After the directory come triples of key, kind and text. "flag" appears twice: the last
    // triple sets its value to false, yet it stays first in the key order.
    auto result = runProcess({probe(),     "write",  dir.path().string(),  //
                              "flag",      "bool",   "true",               //
                              "ratio",     "number", "0.38",               //
                              "ratioText", "text",   "0.38",               //
                              "inf",       "number", "inf",                //
                              "nan",       "number", "nan",                //
                              "flag",      "bool",   "0"});
    ASSERT_EQ(result.exitCode, 0);
    SharedStore store("Settings", dir.path());
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"flag", "ratio", "ratioText", "inf", "nan"}));
    EXPECT_EQ(store.getBool("flag"), false);
    EXPECT_EQ(store.getNumber("ratio"), 0.38);
    EXPECT_EQ(store.getText("ratioText"), "0.38");
    EXPECT_EQ(store.getNumber("inf"), std::numeric_limits<double>::infinity());
    // The fallback 0 is not NaN, so a missing key fails this check instead of passing it.
    EXPECT_TRUE(std::isnan(store.getNumber("nan").value_or(0)));
}

TEST(SharedStore, ClearErasesMemoryAndDisk) {
    ScratchDir dir;
    {
        SharedStore store("Settings", dir.path());
        store.setText("version", "1.0.6-a");
        store.setNumber("aboutCount", 3);
        ASSERT_TRUE(store.flush());
        // No flush() follows: clear() has to reach the file by itself, which the reopened store
        // then confirms.
        EXPECT_TRUE(store.clear());
        EXPECT_EQ(store.size(), 0u);
        EXPECT_FALSE(store.has("version"));
    }
    SharedStore reopened("Settings", dir.path());
    EXPECT_EQ(reopened.size(), 0u);
    // Erased values are not left readable in the file either.
    std::string bytes;
    {
        // Reads the raw file, since a store reports only live entries and would not show old bytes
        // left behind in it.
        FILE* f = std::fopen(reopened.filePath().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    EXPECT_EQ(bytes.find("1.0.6-a"), std::string::npos);
}

TEST(SharedStore, FlushReportsSuccessAndAnEmptyStoreFlushes) {
    ScratchDir dir;
    // Created before the store, so messages logged while opening it are counted too.
    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_TRUE(store.isOnDisk());
    EXPECT_TRUE(store.flush());
    store.setNumber("x", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.remove("x"));
    EXPECT_TRUE(store.flush());
    // A temporary second store opens the file while the first still has it open; it must see that
    // "x" was removed on disk as well.
    EXPECT_EQ(SharedStore("Settings", dir.path()).size(), 0u);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 0u);
}

// isDirty() compares content, not calls: a write that leaves the value as it was must not mark the
// store.
TEST(SharedStore, KnowsWhetherMemoryHoldsAnythingTheDiskDoesNot) {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    store.setNumber("volume", 0.5);
    store.setNumber("level", nan);
    store.setText("name", "Ada");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    // Each step starts from a flushed store.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool dirty;
    };
    // The cases share one store and depend on their order. "another number" leaves 0.6 in
    // "volume", so the text "0.6" after it differs by kind alone, and the last case removes the
    // key added just before.
    const std::vector<Case> cases = {
        {"the same number", [&] { store.setNumber("volume", 0.5); }, false},
        {"NaN over NaN", [&] { store.setNumber("level", nan); }, false},
        {"the same text", [&] { store.setText("name", "Ada"); }, false},
        {"a missing key removed", [&] { store.remove("none"); }, false},
        {"another number", [&] { store.setNumber("volume", 0.6); }, true},
        {"a number over NaN", [&] { store.setNumber("level", 1); }, true},
        {"the same value of another kind", [&] { store.setText("volume", "0.6"); }, true},
        {"a new key", [&] { store.setBool("hasSound", true); }, true},
        {"a key removed", [&] { store.remove("hasSound"); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(store.isDirty(), c.dirty) << c.what;
        // Gives the next case its clean start; without it one dirty case would make the later ones
        // look dirty.
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.isDirty()) << c.what;
    }
    // Clearing writes the empty store at once.
    store.setNumber("volume", 0.1);
    // The write just above left something unsaved, so a clean state afterwards shows that clear()
    // needs no flush().
    EXPECT_TRUE(store.clear());
    EXPECT_FALSE(store.isDirty());
}

TEST(SharedStore, StoresOfDifferentNamesAreSeparateFiles) {
    ScratchDir dir;
    SharedStore a("Settings", dir.path());
    SharedStore b("Other2", dir.path());
    a.setNumber("k", 1);
    b.setNumber("k", 2);
    ASSERT_TRUE(a.flush());
    ASSERT_TRUE(b.flush());
    EXPECT_EQ(SharedStore("Settings", dir.path()).getNumber("k"), 1);
    EXPECT_EQ(SharedStore("Other2", dir.path()).getNumber("k"), 2);
    // The file is the store's name plus ".sqlite", directly inside the given directory.
    EXPECT_EQ(a.filePath(), dir.path() / "Settings.sqlite");
}

TEST(SharedStore, NamesAreLettersAndDigitsOnly) {
    ScratchDir dir;
    for (const char* bad : {"", "../Settings", "Set tings", "a/b", "name.db", "x;DROP", "ü"}) {
        // The constructor refuses the name before it creates anything, which the empty directory
        // below confirms. Non-ASCII letters such as "ü" are refused as well.
        EXPECT_THROW(SharedStore(bad, dir.path()), std::logic_error) << bad;
    }
    EXPECT_TRUE(SharedStore::isValidName("Settings2"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SharedStore, SetFromTextAcceptsTheThreeKindsAndRefusesBadInput) {
    ScratchDir dir;
    LogCapture log;
    SharedStore store("Settings", dir.path());
    struct Case {
        const char* type;
        const char* text;
        // Empty means that setFromText must refuse the input.
        std::optional<SharedStore::Value> expected;
    };
    const Case cases[] = {
        {"bool", "true", SharedStore::Value(true)},
        {"bool", "0", SharedStore::Value(false)},
        {"bool", "yes", std::nullopt},
        {"number", "0.38", SharedStore::Value(0.38)},
        {"number", "-12", SharedStore::Value(-12.0)},
        {"number", "1e3", SharedStore::Value(1000.0)},
        {"number", "0.38x", std::nullopt},
        {"number", "", std::nullopt},
        {"number", " 1", std::nullopt},
        {"text", "0.38", SharedStore::Value(std::string("0.38"))},
        {"text", "", SharedStore::Value(std::string())},
        {"real", "1", std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts each case without the key; otherwise a value accepted earlier would still be
        // there when a refused case checks that "k" is absent.
        store.remove("k");
        bool ok = store.setFromText("k", c.type, c.text);
        EXPECT_EQ(ok, c.expected.has_value()) << c.type << " " << c.text;
        if (c.expected) {
            ASSERT_TRUE(store.get("k"));
            EXPECT_TRUE(sameValue(*store.get("k"), *c.expected)) << c.type << " " << c.text;
        } else {
            EXPECT_FALSE(store.has("k")) << c.type << " " << c.text;
        }
    }
    // An empty key is refused with false here, whereas setNumber throws for it.
    EXPECT_FALSE(store.setFromText("", "text", "x"));
    // One warning for each refusal: five in the table ("yes", "0.38x", the empty number, " 1" and
    // the kind "real") plus the empty key. Accepted input and removing a missing key add none.
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 6u);
}

TEST(SharedStore, JsonDumpEscapesTextsAndFollowsTheOrder) {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    EXPECT_EQ(store.toJson(), "[]\n");
    store.setText("z", std::string("tab\tctl\x01 \"q\" \\ ✓"));
    store.setNumber("a", -0.5);
    store.setBool("m", true);
    EXPECT_EQ(store.toJson(),
              "[\n"
              "{\"key\":\"z\",\"type\":\"text\",\"value\":\"tab\\tctl\\u0001 \\\"q\\\" \\\\ ✓\"},\n"
              "{\"key\":\"a\",\"type\":\"number\",\"value\":-0.5},\n"
              "{\"key\":\"m\",\"type\":\"bool\",\"value\":true}\n"
              "]\n");
}

TEST(SharedStore, EmptyKeysAreMisuse) {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    EXPECT_THROW(store.setNumber("", 1), std::logic_error);
}
