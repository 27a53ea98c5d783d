/*
 * Keeps named values (bool, number or text) in memory and mirrors them in one SQLite file per
 * store. The constructor opens the file and loads its rows; from then on reads and changes touch
 * only entries_, which holds the order, and index_, which maps a key to its place there. flush()
 * writes the whole list back in one transaction, while clear() empties memory and file together.
 * All disk work goes through open(), which moves an unusable file aside and starts a new one. If
 * no file can be opened, the store goes on in memory and the next flush() tries again.
 */
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/SharedStore.h"

#include <SDL.h>
#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a file as one of ours ("PLMY"); a SQLite file without it belongs to someone else.
constexpr int kApplicationId = 0x504C4D59;
// openFile() takes only this exact number. Raising it without adding an upgrade step would make it
// move existing stores aside and start empty.
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps exactly the kind we bind.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(position INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
    "type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2), value)";

// The sidecar files SQLite may leave beside the store; they travel with it when it is moved.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

// Joins the general text for rc with the connection's own detail when they differ, as in "SQL
// logic error (no such table: entries)". The detail belongs to the latest call on db, so ask
// before making another call or closing.
std::string sqliteMessage(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* detail = sqlite3_errmsg(db);
        if (detail != nullptr && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts, so the destructor needs
    // no check. Callers test ok() before stepping.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // Keeps the result in rc_, so that message() speaks of the latest step and not of the prepare.
    int step() { return rc_ = sqlite3_step(stmt_); }
    std::string message() const { return sqliteMessage(db_, rc_); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Reads the first column of the first row. On failure, which includes a query without rows, `out`
// keeps its old value and `problem` says why.
bool readInt(sqlite3* db, const char* sql, long long& out, std::string& problem) {
    Statement s(db, sql);
    if (!s.ok() || s.step() != SQLITE_ROW) {
        problem = s.message();
        return false;
    }
    out = sqlite3_column_int64(s.get(), 0);
    return true;
}

// Local time to the second: 15 characters plus the terminator. Two calls within one second give
// the same text, so moveAside() adds a counter where needed.
std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // The bytes must be unsigned: as signed chars, UTF-8 bytes from 0x80 up would be negative and
    // fall into the control character branch.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    static const char* digits = "0123456789abcdef";
                    out += "\\u00";
                    out += digits[c >> 4];
                    out += digits[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

SharedStore::SharedStore(std::string_view name, fs::path dataDir)
    : name_(name), dataDir_(std::move(dataDir)) {
    // Checked before the name becomes part of a path: with letters and digits only, it cannot hold
    // a separator or dots that lead out of dataDir_.
    if (!isValidName(name)) {
        throw std::logic_error("SharedStore: a store name is 1 to 64 letters and digits");
    }
    if (!dataDir_.empty()) path_ = dataDir_ / (name_ + ".sqlite");
    std::string problem;
    // A file that cannot be opened is logged, not thrown; the object stays usable with whatever is
    // set during this run.
    if (!open(true, problem)) Log::error(describe() + ": " + problem + "; changes stay in memory");
}

// Only closes the file. Changes made since the last flush() are lost, so the owner has to flush
// first.
SharedStore::~SharedStore() {
    closeFile();
}

// Returns an empty path when SDL has no folder to offer. A store built with that path works in
// memory only.
fs::path SharedStore::defaultDataDir(const AppDescriptor& app) {
    char* pref = SDL_GetPrefPath(app.maker.c_str(), app.name.c_str());
    if (pref == nullptr) {
        Log::error(std::string("store: the system gives no folder for app data: ") +
                   SDL_GetError());
        return {};
    }
    fs::path dir(pref);
    // SDL allocated the string, so it goes back through SDL_free once the path holds a copy.
    SDL_free(pref);
    return dir;
}

bool SharedStore::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Compares plain ASCII ranges, so the answer does not depend on the locale and accented
        // letters are refused.
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

// Works only while Type follows the order of the alternatives in Value: bool 0, number 1, text 2.
// The same numbers stand in the file's type column, so reordering them would misread existing
// stores.
SharedStore::Type SharedStore::typeOf(const Value& value) {
    return static_cast<Type>(value.index());
}

std::string_view SharedStore::typeName(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Number:
            return "number";
        case Type::Text:
            return "text";
    }
    return "?";
}

// Accepts exactly the words typeName() gives, case included: "bool" is found, "Bool" is not.
std::optional<SharedStore::Type> SharedStore::parseTypeName(std::string_view text) {
    for (Type t : {Type::Bool, Type::Number, Type::Text}) {
        if (typeName(t) == text) return t;
    }
    return std::nullopt;
}

std::string SharedStore::describe() const {
    return "store '" + name_ + "'";
}

// ---- memory

const SharedStore::Entry* SharedStore::find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    // The pointer leads into entries_ and goes stale once an entry is added or removed, so the
    // getters copy the value out.
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool SharedStore::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<SharedStore::Value> SharedStore::get(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr) return std::nullopt;
    return e->value;
}

// The typed getters never convert. A missing key and a value of another kind both give nullopt:
// text "5" is not a number to getNumber().
std::optional<bool> SharedStore::getBool(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr || !std::holds_alternative<bool>(e->value)) return std::nullopt;
    return std::get<bool>(e->value);
}

std::optional<double> SharedStore::getNumber(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr || !std::holds_alternative<double>(e->value)) return std::nullopt;
    return std::get<double>(e->value);
}

std::optional<std::string> SharedStore::getText(std::string_view key) const {
    const Entry* e = find(key);
    if (e == nullptr || !std::holds_alternative<std::string>(e->value)) return std::nullopt;
    return std::get<std::string>(e->value);
}

// Changes memory only and marks it dirty; flush() takes it to disk. An existing key keeps its
// place in the order, a new one goes to the end.
void SharedStore::set(std::string_view key, Value value) {
    if (key.empty()) throw std::logic_error("SharedStore: a key must not be empty");
    auto it = index_.find(std::string(key));
    if (it != index_.end()) {
        Value& held = entries_[it->second].value;
        // A NaN is never equal to itself, yet setting NaN over NaN changes nothing on disk.
        const bool same = held.index() == value.index() &&
                          (held == value || (std::holds_alternative<double>(held) &&
                                             std::isnan(std::get<double>(held)) &&
                                             std::isnan(std::get<double>(value))));
        // An entry with asFound came from a row whose type and value disagree. Setting even an
        // equal value has to go on, so that the row is written cleanly next time.
        if (same && !entries_[it->second].asFound) return;
        held = std::move(value);
        // Without asFound, flush() takes the type from the new value instead of repeating the old
        // row's type.
        entries_[it->second].asFound.reset();
        dirty_ = true;
        return;
    }
    // The size before the push is the new entry's place: with two entries held, the third gets 2.
    index_.emplace(std::string(key), entries_.size());
    entries_.push_back({std::string(key), std::move(value), std::nullopt});
    dirty_ = true;
}

bool SharedStore::remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    // The place is copied first because erasing from index_ invalidates the iterator.
    std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Every entry behind the gap has moved down by one, and index_ must follow. Removing B from A,
    // B, C moves C from 2 to 1. The cost grows with the number of entries behind the removed one.
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].key] = i;
    dirty_ = true;
    return true;
}

std::vector<std::string> SharedStore::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.key);
    return out;
}

// ---- disk

bool SharedStore::exec(const char* sql, std::string& problem) {
    char* error = nullptr;
    // Runs several statements in a row and stops at the first that fails, so a failure after BEGIN
    // can leave a transaction open for the caller to roll back.
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        problem = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return false;
    }
    return true;
}

void SharedStore::closeFile() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        // A null db_ means closed: it makes a second call harmless and lets open() try again
        // later.
        db_ = nullptr;
    }
}

// Does nothing when a connection exists. Only the constructor asks for the values; flush() and
// clear() pass false, so memory is not replaced by what the file holds.
bool SharedStore::open(bool loadValues, std::string& problem) {
    if (db_ != nullptr) return true;
    if (path_.empty()) {
        problem = "there is no data directory";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !fs::is_directory(dataDir_, ec)) {
        problem = "cannot use the data directory " + dataDir_.string() + " (" +
                  (ec ? ec.message() : std::string("not a directory")) + ")";
        return false;
    }
    bool damaged = false;
    std::string why;
    if (openFile(loadValues, why, damaged)) return true;
    // Only a damaged file is moved, and only one new attempt follows. Other failures, such as a
    // denied open, leave the file where it is.
    if (damaged) {
        if (!moveAside(why, problem)) return false;
        damaged = false;
        if (openFile(loadValues, why, damaged)) return true;
    }
    problem = "cannot open " + path_.string() + " (" + why + ")";
    return false;
}

// Opens and checks the file. Sets `damaged` when the file is there but is not a sound store of
// ours, which is the only case where moving it aside helps.
bool SharedStore::openFile(bool loadValues, std::string& problem, bool& damaged) {
    std::error_code ec;
    // Looks at the path itself without following links, so a symbolic link also counts as
    // something other than a file.
    auto status = fs::symlink_status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        problem = "something other than a file is in its place";
        damaged = true;
        return false;
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqliteMessage(db_, rc);
        // SQLite usually hands out a connection even when opening fails. It holds the error text
        // read above and still has to be closed.
        closeFile();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db_, 2000);

    // Reading the page count is the first read: SQLite rolls back a hot journal left by a
    // crash here, and garbage shows up as "not a database".
    long long pages = 0;
    if (!readInt(db_, "PRAGMA page_count", pages, problem)) {
        // Extended codes are on, so the low byte is cut out to get the primary code: 267 & 0xFF is
        // 11, SQLITE_CORRUPT. It has to be read before the connection closes.
        int code = sqlite3_errcode(db_) & 0xFF;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        closeFile();
        return false;
    }
    // Rollback journal, synced on commit: one file between runs, no shared-memory file, and
    // a commit is atomic even when the process dies half-way. secure_delete zeroes what clear()
    // and rewrites drop.
    if (!exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON;",
              problem)) {
        int code = sqlite3_errcode(db_) & 0xFF;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        closeFile();
        return false;
    }
    if (pages == 0) {
        // A new (or empty) file: make it ours. A crash during the very first write also ends
        // here, since the journal restores the empty file.
        if (!createSchema(problem)) {
            closeFile();
            return false;
        }
        return true;
    }
    long long appId = 0, schema = 0;
    if (!readInt(db_, "PRAGMA application_id", appId, problem) ||
        !readInt(db_, "PRAGMA user_version", schema, problem)) {
        damaged = true;
        closeFile();
        return false;
    }
    if (appId != kApplicationId || schema != kSchemaVersion) {
        problem = "not a store of this app";
        damaged = true;
        closeFile();
        return false;
    }
    {
        // The inner block finalizes this statement before closeFile() runs; with one still alive,
        // sqlite3_close_v2 would keep the file open.
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok() || check.step() != SQLITE_ROW) {
            problem = check.message();
            damaged = true;
        } else {
            // A sound file gives the single row "ok"; otherwise the rows describe problems, and
            // the first is enough for the message.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (text == nullptr || std::string_view(text) != "ok") {
                problem = std::string("damaged: ") + (text != nullptr ? text : "?");
                damaged = true;
            }
        }
    }
    if (damaged) {
        closeFile();
        return false;
    }
    if (loadValues) {
        if (!loadEntries(problem)) {
            damaged = true;
            closeFile();
            return false;
        }
    }
    return true;
}

bool SharedStore::createSchema(std::string& problem) {
    // Table, application id and version are committed together, so a crash cannot leave a file
    // that has pages but lacks the marks openFile() checks.
    std::string sql = "BEGIN IMMEDIATE; DROP TABLE IF EXISTS entries; ";
    sql += kCreateTable;
    sql += "; PRAGMA application_id=" + std::to_string(kApplicationId) +
           "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (exec(sql.c_str(), problem)) return true;
    std::string ignored;
    // The rollback reports into its own string, so the caller still gets the error that stopped
    // the creation.
    exec("ROLLBACK", ignored);
    return false;
}

bool SharedStore::loadEntries(std::string& problem) {
    Statement s(db_, "SELECT key, type, value FROM entries ORDER BY position");
    if (!s.ok()) {
        problem = s.message();
        return false;
    }
    // Rows are collected in locals and moved into the members only after a complete read, so a
    // failed load leaves entries_ and index_ as they were.
    std::vector<Entry> loaded;
    std::unordered_map<std::string, std::size_t> index;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        sqlite3_stmt* st = s.get();
        auto columnText = [st](int column) {
            // The length comes from SQLite rather than from a terminator, so text with a zero byte
            // inside is kept whole.
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                               static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
        };
        // A row no key can name is of no use to anyone; the next flush drops it.
        std::string key = sqlite3_column_type(st, 0) == SQLITE_TEXT ? columnText(0) : "";
        // Of rows with the same key, the first by position wins.
        if (key.empty() || index.count(key) != 0) {
            Log::warning(describe() + ": skipped a row with an empty, repeated or non-text key");
            continue;
        }
        int type = sqlite3_column_int(st, 1);
        int storage = sqlite3_column_type(st, 2);
        Value value;
        bool matches = true;
        // Kept beside the double because a double cannot hold every 64-bit integer:
        // 9007199254740993 would come back as 9007199254740992.
        long long integer = storage == SQLITE_INTEGER ? sqlite3_column_int64(st, 2) : 0;
        if (storage == SQLITE_INTEGER && type == 0) {
            // A bool row must hold 0 or 1. One that holds 5 is offered as the number 5, and
            // asFound remembers type 0 and integer 5 for the next flush.
            matches = integer == 0 || integer == 1;
            value = matches ? Value(integer == 1) : Value(static_cast<double>(integer));
        } else if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            matches = type == 1;
            value = sqlite3_column_double(st, 2);
        } else if (storage == SQLITE_NULL) {
            // SQLite turns NaN into NULL.
            matches = type == 1;
            value = std::numeric_limits<double>::quiet_NaN();
        } else {
            matches = type == 2 && storage == SQLITE_TEXT;
            value = columnText(2);
        }
        // Has to come before the push: the key is still intact here, and loaded.size() is still
        // the new entry's place.
        index.emplace(key, loaded.size());
        loaded.push_back(
            {std::move(key), std::move(value),
             matches ? std::nullopt : std::optional<AsFound>({type, storage, integer})});
    }
    // The loop ends on any code but a row; only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) {
        problem = s.message();
        return false;
    }
    entries_ = std::move(loaded);
    index_ = std::move(index);
    return true;
}

bool SharedStore::moveAside(const std::string& why, std::string& problem) {
    // The connection must be gone before the rename, or SQLite would go on working with the moved
    // file.
    closeFile();
    std::string suffix = ".broken-" + timeStamp();
    fs::path aside = path_.string() + suffix;
    std::error_code ec;
    // A rename can replace an existing file, so the name is changed until nothing holds it: first
    // the bare time stamp, then with -1, -2 and so on.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path_.string() + suffix + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        problem = path_.string() + " is unusable (" + why + ") and could not be moved aside (" +
                  ec.message() + ")";
        return false;
    }
    // A journal left beside a moved file must not be played into the new one.
    for (const char* sidecar : kSidecars) {
        // With time stamp T, "a.sqlite-journal" becomes "a.sqlite.broken-T-journal", the name
        // SQLite looks for beside the kept file.
        fs::path from = path_.string() + sidecar;
        if (fs::exists(fs::symlink_status(from, ec))) {
            std::error_code moveError;
            fs::rename(from, aside.string() + sidecar, moveError);
            // If the sidecar cannot be moved it is deleted; losing it is better than having it
            // beside the new store.
            if (moveError) fs::remove_all(from, moveError);
        }
    }
    Log::warning(describe() + ": " + path_.string() + " is unusable (" + why + "); kept it as " +
                 aside.string() + " and started with an empty store");
    return true;
}

// Replaces all rows, even when nothing has changed. On failure memory and dirty_ stay as they are,
// so a later call can try again.
bool SharedStore::flush() {
    std::string problem;
    // Memory is what this run knows; a file reached only now is overwritten, not read.
    if (!open(false, problem)) {
        Log::error(describe() + ": flush failed, nothing was written: " + problem);
        return false;
    }
    // Each failing step leaves through the lambda's return, which finalizes the insert statement
    // before the rollback below.
    bool written = [&] {
        if (!exec("BEGIN IMMEDIATE", problem)) return false;
        if (!exec("DELETE FROM entries", problem)) return false;
        Statement insert(db_, "INSERT INTO entries(position, key, type, value) VALUES(?,?,?,?)");
        if (!insert.ok()) {
            problem = insert.message();
            return false;
        }
        sqlite3_stmt* st = insert.get();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // A statement that has been stepped must be reset before it accepts new bindings; on
            // the first pass this does nothing.
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(i));
            // SQLITE_STATIC makes SQLite use the bytes in place. That holds because entries_ does
            // not change before the step is done.
            sqlite3_bind_text(st, 2, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 3,
                             e.asFound ? e.asFound->type : static_cast<int>(e.value.index()));
            // A row whose type and value disagreed goes back as it was found, with its old type
            // and exact integer or blob, unless set() has replaced it.
            if (e.asFound && e.asFound->storage == SQLITE_INTEGER) {
                sqlite3_bind_int64(st, 4, e.asFound->integer);
            } else if (e.asFound && e.asFound->storage == SQLITE_BLOB) {
                const auto& t = std::get<std::string>(e.value);
                sqlite3_bind_blob(st, 4, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            } else if (auto b = std::get_if<bool>(&e.value)) {
                sqlite3_bind_int(st, 4, *b ? 1 : 0);
            } else if (auto d = std::get_if<double>(&e.value)) {
                // SQLite stores a NaN as NULL, and loadEntries() turns it back into NaN.
                sqlite3_bind_double(st, 4, *d);
            } else {
                const auto& t = std::get<std::string>(e.value);
                sqlite3_bind_text(st, 4, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            }
            if (insert.step() != SQLITE_DONE) {
                problem = insert.message();
                return false;
            }
        }
        return exec("COMMIT", problem);
    }();
    if (written) {
        dirty_ = false;
#ifdef __EMSCRIPTEN__
        // A page's files are in memory; the browser's database keeps the folder (web/store.js).
        EM_ASM({ if (Module.keepFolder) Module.keepFolder(UTF8ToString($0)); }, dataDir_.c_str());
#endif
        return true;
    }
    std::string ignored;
    // Autocommit is off only while a transaction is open. After a failed BEGIN, or an error on
    // which SQLite rolled back by itself, there is nothing left to undo.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    Log::error(describe() + ": flush failed, " + path_.string() + " keeps its previous contents (" +
               problem + ")");
    return false;
}

// Unlike set() and remove(), this does not wait for flush(). When it returns false, memory is
// empty but the file may still hold the old rows; dirty_ stays true, and a successful flush()
// removes them.
bool SharedStore::clear() {
    entries_.clear();
    index_.clear();
    // The disk is emptied here at once; until it is, memory differs from it.
    dirty_ = true;
    std::string problem;
    if (!open(false, problem)) {
        Log::error(describe() + ": clear emptied memory only: " + problem);
        return false;
    }
    if (exec("BEGIN IMMEDIATE; DELETE FROM entries; COMMIT;", problem)) {
        dirty_ = false;
        return true;
    }
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    Log::error(describe() + ": clear could not erase " + path_.string() + " (" + problem + ")");
    return false;
}

// ---- automation

std::string SharedStore::toJson() const {
    std::string out = "[";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // Puts each entry on a line of its own; an empty store gives "[]" and a line end.
        out += i == 0 ? "\n" : ",\n";
        out += "{\"key\":";
        appendJsonString(out, e.key);
        out += ",\"type\":\"";
        out += typeName(typeOf(e.value));
        out += "\",\"value\":";
        if (auto b = std::get_if<bool>(&e.value)) {
            out += *b ? "true" : "false";
        } else if (auto d = std::get_if<double>(&e.value)) {
            // JSON has no NaN or infinity, so these appear as null while the type still says
            // "number".
            out += std::isfinite(*d) ? shortestNumberText(*d) : "null";
        } else {
            appendJsonString(out, std::get<std::string>(e.value));
        }
        out += "}";
    }
    out += entries_.empty() ? "]\n" : "\n]\n";
    return out;
}

// Sets a value given as text and returns false, with a warning, for input it refuses. Like set(),
// it changes memory only.
bool SharedStore::setFromText(std::string_view key, std::string_view type,
                              std::string_view valueText) {
    auto refuse = [&](const std::string& why) {
        Log::warning(describe() + ": refused to set '" + std::string(key) + "': " + why);
        return false;
    };
    // Tested here because set() throws on an empty key, whereas this method reports bad input by
    // its result.
    if (key.empty()) return refuse("the key is empty");
    auto kind = parseTypeName(type);
    if (!kind) return refuse("unknown type '" + std::string(type) + "' (bool, number or text)");
    switch (*kind) {
        case Type::Bool:
            // Only these four spellings count: "TRUE" or "yes" is refused and leaves the entry
            // unchanged.
            if (valueText == "true" || valueText == "1") {
                set(key, Value(true));
            } else if (valueText == "false" || valueText == "0") {
                set(key, Value(false));
            } else {
                return refuse("'" + std::string(valueText) + "' is not true or false");
            }
            return true;
        case Type::Number: {
            auto number = parseNumberText(valueText);
            if (!number) return refuse("'" + std::string(valueText) + "' is not a number");
            set(key, Value(*number));
            return true;
        }
        case Type::Text:
            set(key, Value(std::string(valueText)));
            return true;
    }
    return false;
}

}  // namespace engine
