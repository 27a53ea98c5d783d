#pragma once
// The store's file as SQLite itself sees it, for tests that leave in it what a hand or another
// program might, and read back what the app wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline void execOnFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The row of `key`: "kind|SQLite's type|value" (as SQL quotes it), or with `byValue` only
// "kind|value", a number in full so that -1 and -1.0 read alike.
inline std::string rowOnFile(const std::filesystem::path& file, const std::string& key,
                             bool byValue = false) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    const std::string value =
        byValue ? "CASE WHEN typeof(value) IN ('integer', 'real') THEN printf('%.17g', value) "
                  "ELSE quote(value) END"
                : "typeof(value) || '|' || quote(value)";
    const std::string sql =
        "SELECT type || '|' || " + value + " FROM entries WHERE key='" + key + "'";
    sqlite3_exec(
        db, sql.c_str(),
        [](void* text, int, char** columns, char**) {
            *static_cast<std::string*>(text) = columns[0] != nullptr ? columns[0] : "";
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
