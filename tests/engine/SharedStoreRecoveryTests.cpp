#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/runtime/SharedStore.h"
#include "tests/engine/support/StoreFile.h"
#include "tests/engine/support/TestSupport.h"

using engine::LogLevel;
using engine::SharedStore;
using testsupport::LogCapture;
using testsupport::ScratchDir;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> keptAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a test for a prefix.
        if (e.path().filename().string().rfind("Settings.sqlite.broken-", 0) == 0) {
            found.push_back(e.path());
        }
    }
    return found;
}

// A valid store of ours with a few values, as bytes.
std::string goodStoreBytes() {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    // 200 values of 40 characters are 8,000 bytes before the keys are counted. The file is
    // therefore longer than the pieces cut from it below and reaches past offset 4096, where the
    // scrambling begins.
    for (int i = 0; i < 200; ++i) store.setText("key" + std::to_string(i), std::string(40, 'v'));
    store.flush();
    return readFile(store.filePath());
}

// Another program's SQLite file: valid, but not ours.
std::string foreignDatabaseBytes() {
    ScratchDir dir;
    SharedStore store("Settings", dir.path());
    store.setNumber("x", 1);
    store.flush();
    // Four header bytes change and nothing else, so SQLite itself still accepts the file; the
    // store has to notice the wrong id on its own.
    std::string bytes = readFile(store.filePath());
    // application_id lives at offset 68 of the header.
    bytes[68] = bytes[69] = bytes[70] = bytes[71] = 0;
    return bytes;
}

}  // namespace

struct DamagedFile {
    const char* name;
    // A plain function pointer, to which lambdas without captures convert. The bytes are made when
    // the test runs, not when the suite is registered.
    std::string (*make)();
};

// GoogleTest finds this overload through the argument's type and uses it in its messages;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class SharedStoreRecovery : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(SharedStoreRecovery, MovesTheFileAsideAndStartsEmpty) {
    ScratchDir dir;
    fs::path file = dir.path() / "Settings.sqlite";
    std::string original = GetParam().make();
    writeFile(file, original);

    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_TRUE(store.isOnDisk());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1u);

    auto aside = keptAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original);  // kept as it was
    ASSERT_FALSE(log.lines().empty());
    // The last message must say where the old file went, so that a user can find it.
    EXPECT_NE(log.lines().back().text.find(aside[0].string()), std::string::npos);

    // The fresh store works and later runs see it without complaint.
    store.setText("version", "1.0.6-a");
    EXPECT_TRUE(store.flush());
    log.clear();
    SharedStore again("Settings", dir.path());
    EXPECT_EQ(again.getText("version"), "1.0.6-a");
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 0u);
}

// The damage ranges from bytes that were never a database to a valid one with a different id.
// "HeaderOnly" keeps 100 bytes, the exact length of SQLite's file header, with no content behind
// it. The last argument names each test, and GoogleTest accepts letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(
    Files, SharedStoreRecovery,
    ::testing::Values(DamagedFile{"Garbage",
                                  [] {
                                      // A fixed pattern, the same on each run. It starts with 0,
                                      // then 7919 % 251 = 138, so it cannot pass for SQLite's
                                      // header, which begins with readable text.
                                      std::string s;
                                      for (int i = 0; i < 5000; ++i)
                                          s += static_cast<char>((i * 7919) % 251);
                                      return s;
                                  }},
                      DamagedFile{"TextFile",
                                  [] { return std::string("hasSound=true\nvolume=0.5\n"); }},
                      DamagedFile{"Truncated", [] { return goodStoreBytes().substr(0, 1500); }},
                      DamagedFile{"HeaderOnly", [] { return goodStoreBytes().substr(0, 100); }},
                      DamagedFile{"PagesScrambled",
                                  [] {
                                      // The first 4096 bytes, header included, stay intact, so the
                                      // file still looks like a store at its start and the damage
                                      // lies further in.
                                      std::string s = goodStoreBytes();
                                      for (std::size_t i = 4096; i < s.size(); i += 3)
                                          s[i] = '\x5A';
                                      return s;
                                  }},
                      DamagedFile{"ForeignDatabase", foreignDatabaseBytes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedStoreRecoveryEdge, AnEmptyFileIsAnEmptyStore) {
    ScratchDir dir;
    // SQLite regards a file of zero length as an empty database, so there is nothing to move aside
    // and no warning.
    writeFile(dir.path() / "Settings.sqlite", "");
    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_TRUE(store.isOnDisk());
    EXPECT_EQ(store.size(), 0u);
    store.setBool("hasSound", true);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SharedStore("Settings", dir.path()).getBool("hasSound"), true);
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 0u);
}

TEST(SharedStoreRecoveryEdge, ADirectoryInTheFilesPlaceIsMovedAside) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "Settings.sqlite" / "inner");
    writeFile(dir.path() / "Settings.sqlite" / "inner" / "note", "kept");
    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1u);
    auto aside = keptAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The directory is moved as a whole, with what lies inside it.
    EXPECT_EQ(readFile(aside[0] / "inner" / "note"), "kept");
    store.setNumber("n", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SharedStore("Settings", dir.path()).getNumber("n"), 2);
}

TEST(SharedStoreRecoveryEdge, TwoDamagedFilesInARowAreBothKept) {
    ScratchDir dir;
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // appended rather than added to a literal: GCC 12 at -O3 warns falsely on the latter
        std::string garbage = "garbage number ";
        garbage += std::to_string(i);
        writeFile(dir.path() / "Settings.sqlite", garbage);
        SharedStore store("Settings", dir.path());
    }
    EXPECT_EQ(keptAside(dir.path()).size(), 2u);
}

// An unwritable data directory. Permissions do not stop root, so the directory is made
// unusable structurally: it lies under a regular file, which no user can create a folder in.
TEST(SharedStoreUnwritable, ADataDirectoryThatCannotExistGivesAClearError) {
    ScratchDir dir;
    writeFile(dir.path() / "plainFile", "x");
    fs::path impossible = dir.path() / "plainFile" / "data";
    LogCapture log;
    SharedStore store("Settings", impossible);
    EXPECT_FALSE(store.isOnDisk());
    EXPECT_EQ(log.countAtLeast(LogLevel::Error), 1u);
    EXPECT_NE(log.lines().back().text.find(impossible.string()), std::string::npos);

    // It still works in memory; every flush fails with one message and never throws.
    store.setNumber("volume", 0.5);
    EXPECT_EQ(store.getNumber("volume"), 0.5);
    for (int i = 0; i < 2; ++i) {
        log.clear();
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    log.clear();
    // clear() reports that the disk wasn't reached, but the values in memory are gone all the
    // same.
    EXPECT_FALSE(store.clear());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store.size(), 0u);
}

// A file that SQLite cannot work with although it is sound: the journal's place is taken by a
// directory, so neither reading nor writing can start, whoever runs the test. The file must not
// be treated as damaged, and a later flush must reach it once the obstacle is gone.
TEST(SharedStoreUnwritable, AFileBlockedByItsJournalIsLeftAloneAndReachedLater) {
    ScratchDir dir;
    {
        // The inner block closes this store before the obstacle is put in place, so the file on
        // disk is complete.
        SharedStore store("Settings", dir.path());
        store.setText("version", "1.0.6-a");
        ASSERT_TRUE(store.flush());
    }
    fs::path journal = dir.path() / "Settings.sqlite-journal";
    // SQLite puts its rollback journal at exactly this path, and a directory there cannot be
    // opened as one.
    fs::create_directory(journal);
    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_FALSE(store.isOnDisk());
    EXPECT_EQ(log.countAtLeast(LogLevel::Error), 1u);
    EXPECT_TRUE(keptAside(dir.path()).empty());

    store.setText("version", "2.0.0-a");
    log.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u);
    // While the store is still blocked, the disk must hold the old text. The lambda moves the
    // obstacle away so that a second store can read the file, then puts it back to keep the first
    // one blocked. A missing value turns into `false`, which is of another type and makes the
    // comparison fail.
    EXPECT_EQ(SharedStore::Value(std::string("1.0.6-a")), [&] {
        fs::rename(journal, dir.path() / "moved");
        SharedStore reader("Settings", dir.path());
        auto v = reader.get("version");
        fs::rename(dir.path() / "moved", journal);
        return v.value_or(SharedStore::Value(false));
    }());

    fs::remove(journal);
    log.clear();
    // The store was opened while blocked, yet it reaches the file now without being reopened. The
    // text set earlier was kept in memory through the failed flush and is written here.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(SharedStore("Settings", dir.path()).getText("version"), "2.0.0-a");
}

TEST(SharedStoreUnwritable, ANonRootUserGetsTheSameForAReadOnlyDirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    ScratchDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directory(data);
    // The owner may list and enter the directory but not create files in it, so the store cannot
    // make its database.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    SharedStore store("Settings", data);
    store.setNumber("n", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.countAtLeast(LogLevel::Error), 2u);  // at the start and at the flush
    fs::permissions(data, fs::perms::owner_all);
}

// A row whose value does not match its kind, as a hand or another program leaves it: only that
// row is odd. The file stays, the other values load, the odd one reads as what it holds and is
// written back exactly as found by every flush until the key is set again.
struct OddRow {
    const char* name;
    int type;
    const char* sql;  // the value as SQL writes it
    SharedStore::Value reads;
};

void PrintTo(const OddRow& row, std::ostream* out) {
    *out << row.name;
}

class SharedStoreOddRow : public ::testing::TestWithParam<OddRow> {};

namespace {

bool sameValue(const SharedStore::Value& a, const SharedStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto d = std::get_if<double>(&a))
        return (std::isnan(*d) && std::isnan(std::get<double>(b))) || *d == std::get<double>(b);
    return a == b;
}

}  // namespace

TEST_P(SharedStoreOddRow, CostsOnlyItsOwnRowAndStaysUntilSetAgain) {
    const OddRow& row = GetParam();
    ScratchDir dir;
    {
        SharedStore store("Settings", dir.path());
        store.setText("totName", "Mia");
        store.setNumber("odd", 1);
        store.setBool("hasSound", false);
        ASSERT_TRUE(store.flush());
    }
    fs::path file = dir.path() / "Settings.sqlite";
    testsupport::execOnFile(file, "UPDATE entries SET type=" + std::to_string(row.type) +
                                      ", value=" + row.sql + " WHERE key='odd'");
    const std::string asFound = testsupport::rowOnFile(file, "odd");

    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"totName", "odd", "hasSound"}));
    EXPECT_EQ(store.getText("totName"), "Mia");
    EXPECT_EQ(store.getBool("hasSound"), false);
    ASSERT_TRUE(store.get("odd").has_value());
    EXPECT_TRUE(sameValue(*store.get("odd"), row.reads)) << asFound;

    // Other changes are written; the odd row is written back as it was.
    store.setText("totName", "Ada");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(testsupport::rowOnFile(file, "odd"), asFound);
    EXPECT_EQ(testsupport::rowOnFile(file, "totName"), "2|text|'Ada'");

    // Set again, the key holds what was set, in its own kind.
    store.setBool("odd", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(testsupport::rowOnFile(file, "odd"), "0|integer|1");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SharedStoreOddRow,
    ::testing::Values(OddRow{"TextUnderNumber", 1, "'abc'", std::string("abc")},
                      OddRow{"ThreeUnderYesNo", 0, "3", 3.0},
                      OddRow{"NumberUnderText", 2, "7", 7.0},
                      OddRow{"TextUnderYesNo", 0, "'yes'", std::string("yes")},
                      OddRow{"RealUnderYesNo", 0, "1.0", 1.0},
                      OddRow{"NullUnderYesNo", 0, "NULL", std::numeric_limits<double>::quiet_NaN()},
                      OddRow{"BlobUnderText", 2, "X'6869'", std::string("hi")},
                      OddRow{"HugeWholeNumberUnderYesNo", 0, "9007199254740993",
                             9007199254740992.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A row no key can name is dropped with a warning; the rest of the file loads.
TEST(SharedStoreOddRowEdge, ARowWithAnEmptyKeyIsSkipped) {
    ScratchDir dir;
    {
        SharedStore store("Settings", dir.path());
        store.setText("totName", "Mia");
        ASSERT_TRUE(store.flush());
    }
    testsupport::execOnFile(dir.path() / "Settings.sqlite",
                            "INSERT INTO entries VALUES(5, '', 2, 'x')");
    LogCapture log;
    SharedStore store("Settings", dir.path());
    EXPECT_TRUE(keptAside(dir.path()).empty());
    EXPECT_EQ(store.keys(), std::vector<std::string>{"totName"});
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1u);
}
