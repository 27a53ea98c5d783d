#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

struct AppDescriptor;

// A persistent key-value store kept in one SQLite file, "<name>.sqlite" in the data directory.
// Values are yes/no, numbers or texts and keep their kind: the number 0.38 and the text "0.38"
// are different values. Keys keep the order in which they were first written.
//
// Changes live in memory until flush(), which writes everything in one transaction: a crash in
// the middle leaves the old or the new contents on disk, never a mix. Disk trouble never throws:
// a file SQLite cannot read, or another program's, is moved aside and the store starts empty;
// an unusable directory leaves a store that works in memory while flush() reports failure.
// A row whose value does not match its recorded kind (a text under "number", a 3 under "bool",
// as a hand or another program may leave it) costs nothing else: it reads as the value it holds
// and is written back exactly as found until the key is set again. Only the frame thread uses
// a store.
class SharedStore {
  public:
    enum class Type { Bool, Number, Text };
    using Value = std::variant<bool, double, std::string>;

    // The name is letters and digits only (misuse throws std::logic_error); the path is never
    // built from anything else.
    SharedStore(std::string_view name, std::filesystem::path dataDir);
    ~SharedStore();
    SharedStore(const SharedStore&) = delete;
    SharedStore& operator=(const SharedStore&) = delete;

    // SDL's per-user folder of the app, by its maker and name; empty (and logged) when the
    // system has none.
    static std::filesystem::path defaultDataDir(const AppDescriptor& app);
    static bool isValidName(std::string_view name);
    static Type typeOf(const Value& value);
    static std::string_view typeName(Type type);
    static std::optional<Type> parseTypeName(std::string_view text);

    const std::string& name() const { return name_; }
    const std::filesystem::path& filePath() const { return path_; }
    // True while the file is open; false when the store only lives in memory.
    bool isOnDisk() const { return db_ != nullptr; }

    bool has(std::string_view key) const;
    std::optional<Value> get(std::string_view key) const;
    // Typed reads give a value only when the key holds that kind of value.
    std::optional<bool> getBool(std::string_view key) const;
    std::optional<double> getNumber(std::string_view key) const;
    std::optional<std::string> getText(std::string_view key) const;

    // A key that exists keeps its place; a new key goes to the end. Empty keys are misuse.
    void set(std::string_view key, Value value);
    void setBool(std::string_view key, bool value) { set(key, Value(value)); }
    void setNumber(std::string_view key, double value) { set(key, Value(value)); }
    void setText(std::string_view key, std::string value) { set(key, Value(std::move(value))); }
    bool remove(std::string_view key);

    std::vector<std::string> keys() const;
    std::size_t size() const { return entries_.size(); }

    // Writes the whole store in one transaction; false (logged once) when that failed.
    bool flush();
    // True while memory holds a change that no flush has written yet (a value set to what it
    // already was is no change).
    bool isDirty() const { return dirty_; }
    // Erases every value, in memory and on disk; false (logged) when the disk could not be
    // reached, memory is cleared anyway.
    bool clear();

    // [{"key": ..., "type": "bool"|"number"|"text", "value": ...}, ...] in the store's order;
    // numbers that JSON cannot hold (NaN, infinities) are written as null.
    std::string toJson() const;
    // Writes a value given as text, for automation: type "bool" (true/false/1/0), "number"
    // (a decimal number, whole text) or "text". Bad input is refused with false, never thrown.
    bool setFromText(std::string_view key, std::string_view type, std::string_view valueText);

  private:
    // How an odd row lay on disk: its kind column, SQLite's own type of its value and, for a
    // whole number, the number itself (a double may not hold it exactly).
    struct AsFound {
        int type;
        int storage;
        long long integer;
    };
    struct Entry {
        std::string key;
        Value value;
        std::optional<AsFound> asFound;
    };

    const Entry* find(std::string_view key) const;
    // Opens the file, recovering a damaged one; loads its values into memory when asked.
    bool open(bool loadValues, std::string& problem);
    bool openFile(bool loadValues, std::string& problem, bool& damaged);
    bool loadEntries(std::string& problem);
    bool createSchema(std::string& problem);
    bool moveAside(const std::string& why, std::string& problem);
    void closeFile();
    bool exec(const char* sql, std::string& problem);
    std::string describe() const;

    std::string name_;
    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    bool dirty_ = false;
};

}  // namespace engine
