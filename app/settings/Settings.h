#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/runtime/SharedStore.h"
#include "settings/SettingKeys.h"

// Every persistent setting, counter and profile value of the app, in the store "Settings".
// The keys, their types, defaults, the values that fit them and their panel rows are one list
// (SettingKeys.h); each key has a static getter and setter named like it (the store's spelling
// is kept), and a descriptor (`of`) that the panels, the advanced window and the presets read.
//
// Setters store their argument unchanged. Getters never fail, whatever the store holds:
//  - a missing key reads as its type's empty value: no, NaN, 0 or the empty text, except that
//    a real with a range or choices reads its default (NaN fits none), as does a whole number
//    whose range leaves 0 out;
//  - a stored value that does not fit its key reads as the key's default, with one warning
//    naming the key (until the key is next written): a kind the getter cannot read (a text
//    under a yes/no or a number key), a yes/no that is neither yes, no, 0 nor 1, a number
//    outside the key's range or not among its choices, a real that is not finite where a range
//    applies; the odd value stays in the store until the key is written;
//  - text keys read any kind: a number as its shortest decimal text (106 as "106"), a yes/no
//    as "true" or "false";
//  - numbers are read from numbers and from texts that are a whole decimal number (the size
//    defaults are stored as texts); whole-number getters drop the fraction first.
// Only the frame thread uses the settings.
class Settings {
  public:
    using Value = engine::SharedStore::Value;
    struct Entry {
        std::string key;
        Value value;
    };

    // --- the keys ---
#define PLIMSY_SETTING_ENUM(name, ...) name,
    enum class Key { PLIMSY_SETTING_KEYS(PLIMSY_SETTING_ENUM) };
#undef PLIMSY_SETTING_ENUM
    enum class Type { Flag, Real, Int, Text, Code };
    enum class Group { Mark, Activity, Global, User, Count, Startup };
    enum class Control { None, Count, Size, Time, Volume, Toggle, Custom };
    // The values that fit a key: any, a range (with the step of its controls), or a list.
    struct Fits {
        enum class Kind { Any, Range, Choices } kind = Kind::Any;
        double minimum = 0, maximum = 0, step = 1;
        std::vector<double> choices;
    };
    struct Descriptor {
        Key key;
        std::string name;
        Type type;
        Group group;
        Value defaultValue;
        Fits fits;
        Control control;
        std::string label;
    };
    // In the list's order, which is the order the defaults are written in.
    static const std::vector<Descriptor>& descriptors();
    static const Descriptor& of(Key key);
    // The descriptor of a stored key, or null for a key the app does not know.
    static const Descriptor* find(std::string_view name);
    // Any key through its descriptor: a number as its getter reads it (yes/no as 1 or 0), and
    // written as its setter writes it.
    static double number(Key key);
    static void setNumber(Key key, double value);
    static bool flag(Key key);
    static void setFlag(Key key, bool value);
    // Any key as text: a text key as its getter reads it, others as their reading in decimal.
    static std::string text(Key key);

    // The store lives in `dataDir`; reopening replaces the store of this run (what was not
    // flushed is dropped, as when the app ends). Used before the first access otherwise opens
    // SDL's per-user folder.
    static void open(const std::filesystem::path& dataDir);
    static void close();
    static bool isOpen();
    // Counts the stores opened so far: what is made once a run is made again for a new store.
    static unsigned openings();
    static engine::SharedStore& store();
    static int numKeys();
    static std::vector<std::string> keys();

    static void flush();
    // The activity defaults (qsDefault), the global ones, then clears the preset marks.
    static void setDefaults();
    static void setDefaultUsers();
    static void setDefaultCounts();
    static void clearBtns();
    // Erases the store, on disk and in memory, and writes every default; no flush.
    static void clear();
    // A store without `aboutCount` was written by an older release.
    static bool lastSettingisNew();

    // The defaults, in the order they are written.
    static const std::vector<Entry>& activityDefaults();   // qsDefault
    static const std::vector<Entry>& globalDefaults();     // setDefaults, after qsDefault
    static const std::vector<Entry>& userDefaults();       // setDefaultUsers
    static const std::vector<Entry>& countDefaults();      // setDefaultCounts
    static const std::vector<std::string>& presetMarks();  // clearBtns
    static std::optional<Value> defaultOf(const std::string& key);
    // A size default as it is stored: rounded to two significant digits, as text.
    static std::string sizeText(double value);

    // The activity defaults, with no preset mark: the "Default Settings" preset and the first
    // part of setDefaults. The other presets and their confirmation are Presets', which read
    // and write these settings.
    static void qsDefault();

    // Values of this run only.
    static int count;
    static bool showFirstTimePopups;
    static int firstToolTip();
    // Above TOOLTIPHELPTIMES stores 0.
    static void firstToolTip(int value);
    static const std::vector<std::string> genders;
    static const std::vector<std::string> favGames;

    // Bounds of the numeric settings.
#define PLIMSY_SETTING_BOUND(name, value) static constexpr double name = value;
    PLIMSY_SETTING_BOUNDS(PLIMSY_SETTING_BOUND)
#undef PLIMSY_SETTING_BOUND
    // The match sizes and bubble counts, paired in this order.
    static const std::vector<double> bubbleMatchSizes;
    static const std::vector<int> bubbleMatchNumbers;

    // --- one getter and setter per key ---
#define PLIMSY_SETTING_ACCESSORS_Flag(name) \
    static bool name();                     \
    static void name(bool value);
#define PLIMSY_SETTING_ACCESSORS_Real(name) \
    static double name();                   \
    static void name(double value);
#define PLIMSY_SETTING_ACCESSORS_Int(name) \
    static int name();                     \
    static void name(int value);
#define PLIMSY_SETTING_ACCESSORS_Text(name) \
    static std::string name();              \
    static void name(const std::string& value);
#define PLIMSY_SETTING_ACCESSORS_Code(name)
#define PLIMSY_SETTING_ACCESSORS(name, type, ...) PLIMSY_SETTING_ACCESSORS_##type(name)
    PLIMSY_SETTING_KEYS(PLIMSY_SETTING_ACCESSORS)
#undef PLIMSY_SETTING_ACCESSORS

    // Start-up stores 0 (ordinary start), 1 (new user or agreement pending) or 2 (new
    // version); the yes/no reading is yes for 1 and 2.
    static bool firstRun();
    static int firstRunCode();
    static void setFirstRunCode(int code);
    // Storing the volume also tells the volume listener (the sound manager, which sets itself
    // here). `brushSize` reads whole steps 0..9: it names the brush picture "Brush<digit>".
    static void (*volumeListener)(double volume);
    // Finger 1..10; 0 outside that.
    static int paintColor(int finger);

  private:
    static void writeGroup(Group group);
    static int firstToolTip_;
};
