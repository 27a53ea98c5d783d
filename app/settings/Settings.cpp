/*
 * Reads and writes named settings in one key-value store, driven by a descriptor table that is
 * expanded from a macro list. A read fetches the raw value, converts it to the key's type and
 * checks it against the descriptor; a value that fails is reported once and replaced by the
 * default. The setters and the default groups all store through one write function, which also
 * lets the key be reported again and tells the volume listener. The store opens on first use
 * unless `open` has chosen a folder before.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "Config.h"
#include "Constants.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace {

using Value = Settings::Value;
using Entry = Settings::Entry;
using Key = Settings::Key;
using Descriptor = Settings::Descriptor;
using Fits = Settings::Fits;

// NaN fails each comparison, so it fits neither a range nor a choice list. That is how a missing
// real ends at its default there.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returned by reference so that open and close can replace the pointer itself. As a local static
// it is ready even when another file's set-up code asks first.
std::unique_ptr<engine::SharedStore>& storage() {
    static std::unique_ptr<engine::SharedStore> store;
    return store;
}

// Numbers from numbers, and from texts that are one whole decimal number.
std::optional<double> toNumber(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const std::string* s = std::get_if<std::string>(&v)) {
        if (auto number = engine::parseNumberText(*s)) return number;
    }
    return std::nullopt;
}

// Yes/no from yes/no, and from the numbers 0 and 1.
std::optional<bool> toBool(const Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    // Any other number, such as 2, has no yes/no reading and falls through to nothing, which makes
    // readFlag use the default.
    if (const double* d = std::get_if<double>(&v); d && (*d == 0 || *d == 1)) return *d == 1;
    return std::nullopt;
}

// The integer reading drops the fraction; what does not fit an int saturates, NaN is 0.
int toInt(double d) {
    // This test comes first because NaN would pass both comparisons below and reach the cast,
    // which is undefined for it.
    if (std::isnan(d)) return 0;
    // Casting a double outside int's range is undefined, so both ends are cut off here. Infinity
    // and 1e12 both give the largest int.
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast cuts towards zero: 4.7 gives 4 and -4.7 gives -4.
    return static_cast<int>(d);
}

// A stored value the getter cannot use is named in the log once, not at every read; writing
// the key again through its setter lets a later bad value be reported too.
std::unordered_set<std::string>& warnedKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

std::string describe(const std::optional<Value>& v) {
    if (!v) return "nothing (the key is missing)";
    std::string text;
    if (const std::string* s = std::get_if<std::string>(&*v)) {
        // Long texts are cut to keep the log line short: one of 45 characters shows its first 40,
        // then "..." and "(45 characters)".
        text = "the text \"" + s->substr(0, 40) + (s->size() > 40 ? "...\"" : "\"");
        if (s->size() > 40) text += " (" + std::to_string(s->size()) + " characters)";
    } else if (const bool* b = std::get_if<bool>(&*v)) {
        text = *b ? "yes" : "no";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "the number %.17g", std::get<double>(*v));
        text = buf;
    }
    return text;
}

std::string numberText(double d) {
    char buf[64];
    // Seventeen significant digits tell any two doubles apart, at the price of 0.1 printing as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

void warnOnce(const Descriptor& d, const std::string& reading) {
    // insert reports false when the name is already in the set, so repeated reads stop here before
    // the message is built.
    if (!warnedKeys().insert(d.name).second) return;
    engine::Log::warning("setting " + d.name + " holds " + describe(Settings::store().get(d.name)) +
                         "; it reads as " + reading);
}

// A yes/no default needs its own case because toNumber refuses that kind. A default that is no
// number gives NaN, which toInt later turns into 0.
double defaultNumber(const Descriptor& d) {
    if (const bool* b = std::get_if<bool>(&d.defaultValue)) return *b ? 1 : 0;
    return toNumber(d.defaultValue).value_or(kNaN);
}

bool defaultFlag(const Descriptor& d) {
    return toBool(d.defaultValue).value_or(false);
}

// The tolerance lets a computed value match its listed one: 0.1 + 0.2 counts as 0.3. An empty list
// matches nothing.
bool isChoice(const Fits& fits, double v) {
    return std::any_of(fits.choices.begin(), fits.choices.end(),
                       [v](double c) { return std::abs(v - c) < 1e-9; });
}

// Whether a number read from the store fits the key (for whole numbers, once truncated).
bool fitsKey(const Fits& fits, double v) {
    switch (fits.kind) {
        case Fits::Kind::Any:
            return true;
        case Fits::Kind::Range:
            // Both bounds belong to the range.
            return std::isfinite(v) && v >= fits.minimum && v <= fits.maximum;
        case Fits::Kind::Choices:
            return isChoice(fits, v);
    }
    return false;
}

bool readFlag(const Descriptor& d) {
    auto v = Settings::store().get(d.name);
    // A missing key returns before the default is looked at, so a flag whose default is yes still
    // reads no until the defaults are written.
    if (!v) return false;
    if (auto b = toBool(*v)) return *b;
    const bool out = defaultFlag(d);
    warnOnce(d, std::string("its default, ") + (out ? "yes" : "no"));
    return out;
}

double readRealAsStored(const Descriptor& d) {
    auto v = Settings::store().get(d.name);
    // A missing key goes on as NaN, while a value that cannot be converted leaves `n` empty and
    // goes straight to the default.
    std::optional<double> n = v ? toNumber(*v) : std::optional<double>(kNaN);
    // With no limits on the key, a missing value is simply NaN. With a range or choices it
    // continues, fails fitsKey and is logged as missing.
    if (n && (!v && d.fits.kind == Fits::Kind::Any)) return kNaN;
    if (n && fitsKey(d.fits, *n)) {
        // A choice reads as the value listed, not as a neighbour a float away.
        if (d.fits.kind == Fits::Kind::Choices)
            for (double c : d.fits.choices)
                if (std::abs(*n - c) < 1e-9) return c;
        return *n;
    }
    const double def = defaultNumber(d);
    warnOnce(d, "its default, " + numberText(def));
    return def;
}

double readReal(const Descriptor& d) {
    // The fit is checked on the stored value, before the brush step is cut: 4.7 itself must lie in
    // the range, and only then becomes 4.
    const double v = readRealAsStored(d);
    // The brush is named by its whole step ("Brush4" for 4.7).
    return d.key == Key::brushSize ? std::floor(v) : v;
}

int readInt(const Descriptor& d) {
    auto v = Settings::store().get(d.name);
    std::optional<double> n = v ? toNumber(*v) : std::optional<double>(0.0);
    const bool ranged = d.fits.kind != Fits::Kind::Any;
    // The fit is checked after truncation: with a range of 1 to 10, 10.9 reads as 10, while 0.9
    // becomes 0 and is refused. NaN is tested separately, since toInt would make it a 0 that might
    // fit.
    if (n && !(ranged && std::isnan(*n)) && fitsKey(d.fits, toInt(*n))) return toInt(*n);
    const int def = toInt(defaultNumber(d));
    warnOnce(d, "its default, " + std::to_string(def));
    return def;
}

// Texts from texts, numbers and yes/no: 106 reads as "106", 1.5 as "1.5", yes as "true".
std::string toText(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    // Only a number is left at this point; std::get would throw for another kind.
    const double d = std::get<double>(v);
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return engine::shortestNumberText(d);
}

// Each kind of value has a text form, so this reader has no default to fall back on and never
// warns.
std::string readText(const Descriptor& d) {
    auto v = Settings::store().get(d.name);
    return v ? toText(*v) : std::string();
}

void write(Key key, Value value) {
    const Descriptor& d = Settings::of(key);
    // Erased before the listener part below, which reads the volume back: a warning raised by that
    // read is then remembered and not repeated.
    warnedKeys().erase(d.name);
    Settings::store().set(d.name, std::move(value));
    // The listener gets what the getter reads, so a bad value never reaches a channel.
    if (key == Key::volume && Settings::volumeListener)
        Settings::volumeListener(Settings::volume());
}

// The profile's choices as constants: the key list is then the same however early it is first
// read, even by another file's set-up before this file's own values exist.
constexpr const char* kGenderNames[] = {"Male", "Female"};
constexpr const char* kFavGameNames[] = {"Pick One",   "Paint",          "Balloons",
                                         "Bubble Pop", "Bubble Pop Top", "Bubble Match"};

template <std::size_t N>
constexpr double lastIndex(const char* const (&)[N]) {
    // Taking the array by reference keeps its length N, so the bound follows the names: six names
    // give 5.
    return static_cast<double>(N) - 1;
}

}  // namespace

// --- the keys ------------------------------------------------------------------------------

const std::vector<Descriptor>& Settings::descriptors() {
    // The list's own words for its defaults and fits.
    static const Value yes{true}, no{false};
    auto num = [](double d) { return Value(d); };
    auto text = [](const char* s) { return Value(std::string(s)); };
    auto range = [](double lo, double hi, double step) {
        return Fits{Fits::Kind::Range, lo, hi, step, {}};
    };
    auto among = [](std::vector<double> choices) {
        // The zero bounds are fillers; fitsKey looks only at the list for this kind.
        return Fits{Fits::Kind::Choices, 0, 0, 1, std::move(choices)};
    };
#define ANY \
    Fits {}
#define RANGE(lo, hi, step) range(lo, hi, step)
#define CHOICES(...) among({__VA_ARGS__})
// `#name` turns the identifier into the stored key. Renaming an entry in the list therefore leaves
// values saved under the old name unread.
#define PLIMSY_SETTING_DESCRIPTOR(name, type, group, def, fits, control, label) \
    Descriptor{Key::name,  #name, Type::type,       Group::group,               \
               Value(def), fits,  Control::control, label},
    // Built once and never changed, so references and pointers into it stay valid for the rest of
    // the run.
    static const std::vector<Descriptor> all = {PLIMSY_SETTING_KEYS(PLIMSY_SETTING_DESCRIPTOR)};
#undef PLIMSY_SETTING_DESCRIPTOR
#undef CHOICES
#undef RANGE
#undef ANY
    return all;
}

const Descriptor& Settings::of(Key key) {
    // The enum and the table are expanded from the same list, so a key's number is also its
    // position.
    return descriptors()[static_cast<std::size_t>(key)];
}

const Descriptor* Settings::find(std::string_view name) {
    // The map's views point into the names held by the static table, so no text is copied.
    static const std::unordered_map<std::string_view, const Descriptor*> byName = [] {
        std::unordered_map<std::string_view, const Descriptor*> m;
        for (const auto& d : descriptors()) m.emplace(d.name, &d);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

double Settings::number(Key key) {
    const Descriptor& d = of(key);
    switch (d.type) {
        case Type::Flag:
            return readFlag(d) ? 1 : 0;
        case Type::Real:
            return readReal(d);
        case Type::Int:
            return readInt(d);
        case Type::Code:
            return firstRunCode();
        case Type::Text:
            // A text that is not a number gives NaN, and so does a stored yes/no, which readText
            // turns into "true" or "false".
            return toNumber(Value(readText(d))).value_or(kNaN);
    }
    return kNaN;
}

// Whole-number keys are truncated before storing, so 4.7 is kept as 4. A text key receives the
// number itself, and its getter turns it into text.
void Settings::setNumber(Key key, double value) {
    const Descriptor& d = of(key);
    if (d.type == Type::Flag)
        write(key, Value(value != 0));
    else if (d.type == Type::Int || d.type == Type::Code)
        write(key, Value(static_cast<double>(toInt(value))));
    else
        write(key, Value(value));
}

bool Settings::flag(Key key) {
    // Going through number() covers the other types too: a first-run code of 2 counts as yes.
    return number(key) != 0;
}

void Settings::setFlag(Key key, bool value) {
    write(key, Value(value));
}

std::string Settings::text(Key key) {
    const Descriptor& d = of(key);
    // A flag passes through number() here, so yes comes out as "1", not "true".
    return d.type == Type::Text ? readText(d) : toText(Value(number(key)));
}

// --- store ---------------------------------------------------------------------------------

namespace {
// Closing does not change it, so a close followed by an open still shows as a new number.
unsigned openedStores = 0;
}  // namespace

void Settings::open(const std::filesystem::path& dataDir) {
    // Another store: what it holds has not been reported yet.
    warnedKeys().clear();
    // The old store is destroyed before the new one is built, so two never exist at once, even for
    // the same folder. The assignment alone would build the new one first.
    storage().reset();
    storage() = std::make_unique<engine::SharedStore>("Settings", dataDir);
    ++openedStores;
}

unsigned Settings::openings() {
    return openedStores;
}

void Settings::close() {
    // The next access opens the default folder, not the one last passed to open.
    storage().reset();
}

bool Settings::isOpen() {
    return storage() != nullptr;
}

// The reference is good only until the next open or close, so callers should fetch it anew.
engine::SharedStore& Settings::store() {
    if (!storage()) open(engine::SharedStore::defaultDataDir(config::appDescriptor()));
    return *storage();
}

int Settings::numKeys() {
    // Asking for the count goes through store() and so opens the store if none is open.
    return static_cast<int>(store().size());
}

std::vector<std::string> Settings::keys() {
    return store().keys();
}

void Settings::flush() {
    store().flush();
}

// --- defaults ------------------------------------------------------------------------------

std::string Settings::sizeText(double value) {
    char buf[32];
    // 0.456 becomes "0.46"; from 100 upwards the exponent form appears, as in "1.2e+02" for 123.
    std::snprintf(buf, sizeof buf, "%.2g", value);
    return buf;
}

namespace {
std::vector<Entry> entriesOf(Settings::Group group) {
    std::vector<Entry> out;
    for (const auto& d : Settings::descriptors())
        if (d.group == group) out.push_back({d.name, d.defaultValue});
    return out;
}
}  // namespace

const std::vector<Entry>& Settings::activityDefaults() {
    static const std::vector<Entry> entries = entriesOf(Group::Activity);
    return entries;
}

const std::vector<Entry>& Settings::globalDefaults() {
    static const std::vector<Entry> entries = entriesOf(Group::Global);
    return entries;
}

const std::vector<Entry>& Settings::userDefaults() {
    static const std::vector<Entry> entries = entriesOf(Group::User);
    return entries;
}

const std::vector<Entry>& Settings::countDefaults() {
    static const std::vector<Entry> entries = entriesOf(Group::Count);
    return entries;
}

const std::vector<std::string>& Settings::presetMarks() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> out;
        for (const auto& e : entriesOf(Group::Mark)) out.push_back(e.key);
        return out;
    }();
    return marks;
}

std::optional<Value> Settings::defaultOf(const std::string& key) {
    // Start-up writes its keys itself: they have no default.
    const Descriptor* d = find(key);
    if (!d || d->group == Group::Startup) return std::nullopt;
    return d->defaultValue;
}

void Settings::writeGroup(Group group) {
    // Existing values are overwritten. Each key goes through write, so a group that contains the
    // volume also calls the listener.
    for (const auto& d : descriptors())
        if (d.group == group) write(d.key, d.defaultValue);
}

// The user, count and start-up groups keep their values.
void Settings::setDefaults() {
    qsDefault();
    writeGroup(Group::Global);
    clearBtns();
}

void Settings::setDefaultUsers() {
    writeGroup(Group::User);
}

void Settings::setDefaultCounts() {
    writeGroup(Group::Count);
}

void Settings::clearBtns() {
    writeGroup(Group::Mark);
}

void Settings::clear() {
    // The start-up keys are erased too and are not written back by the calls below.
    store().clear();
    setDefaults();
    setDefaultUsers();
    setDefaultCounts();
}

bool Settings::lastSettingisNew() {
    // Only the key's presence matters, not its value.
    return !store().has(of(Key::aboutCount).name);
}

// --- the default preset --------------------------------------------------------------------

void Settings::qsDefault() {
    clearBtns();
    writeGroup(Group::Activity);
}

// --- run-time values -----------------------------------------------------------------------

void (*Settings::volumeListener)(double) = nullptr;
int Settings::count = 0;
bool Settings::showFirstTimePopups = false;
int Settings::firstToolTip_ = 1;
const std::vector<std::string> Settings::genders(std::begin(kGenderNames), std::end(kGenderNames));
const std::vector<std::string> Settings::favGames(std::begin(kFavGameNames),
                                                  std::end(kFavGameNames));
// of() builds the table on demand, so this works during static set-up. Another file's set-up code
// may still find this vector empty.
const std::vector<double> Settings::bubbleMatchSizes = of(Key::bubbleMatchSize).fits.choices;
const std::vector<int> Settings::bubbleMatchNumbers = [] {
    const auto& counts = of(Key::bubbleMatchNumber).fits.choices;
    // The vector's range constructor converts each double to int and keeps the order, which the
    // pairing with the sizes relies on.
    return std::vector<int>(counts.begin(), counts.end());
}();

int Settings::firstToolTip() {
    return firstToolTip_;
}

void Settings::firstToolTip(int value) {
    // A value equal to the limit is kept; only a greater one becomes 0.
    firstToolTip_ = value > Constants::TOOLTIPHELPTIMES ? 0 : value;
}

// --- accessors -----------------------------------------------------------------------------

#define PLIMSY_SETTING_DEFINE_Flag(name) \
    bool Settings::name() {              \
        return readFlag(of(Key::name));  \
    }                                    \
    void Settings::name(bool value) {    \
        write(Key::name, Value(value));  \
    }
#define PLIMSY_SETTING_DEFINE_Real(name) \
    double Settings::name() {            \
        return readReal(of(Key::name));  \
    }                                    \
    void Settings::name(double value) {  \
        write(Key::name, Value(value));  \
    }
// The store holds numbers as doubles, which represent each int exactly, so nothing is lost on the
// way.
#define PLIMSY_SETTING_DEFINE_Int(name)                      \
    int Settings::name() {                                   \
        return readInt(of(Key::name));                       \
    }                                                        \
    void Settings::name(int value) {                         \
        write(Key::name, Value(static_cast<double>(value))); \
    }
#define PLIMSY_SETTING_DEFINE_Text(name)            \
    std::string Settings::name() {                  \
        return readText(of(Key::name));             \
    }                                               \
    void Settings::name(const std::string& value) { \
        write(Key::name, Value(value));             \
    }
// Empty on purpose: the code type gets its accessors by hand below, because its getter also
// accepts a yes/no.
#define PLIMSY_SETTING_DEFINE_Code(name)
// The type word from the list is pasted onto the macro name. A new type needs its own macro here
// and in the header, and a case in number().
#define PLIMSY_SETTING_DEFINE(name, type, ...) PLIMSY_SETTING_DEFINE_##type(name)
PLIMSY_SETTING_KEYS(PLIMSY_SETTING_DEFINE)
#undef PLIMSY_SETTING_DEFINE

bool Settings::firstRun() {
    return firstRunCode() != 0;
}

int Settings::firstRunCode() {
    // A yes/no written by hand reads as the code it stands for; anything else as a number.
    const Descriptor& d = of(Key::firstRun);
    auto v = store().get(d.name);
    // Caught before readInt, which cannot read a yes/no and would warn and give the default.
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
    return readInt(d);
}

void Settings::setFirstRunCode(int code) {
    write(Key::firstRun, Value(static_cast<double>(code)));
}

int Settings::paintColor(int finger) {
    if (finger < 1 || finger > 10) return 0;
    const auto first = static_cast<int>(Key::paintColor1);
    // Relies on the ten paint colour keys standing side by side in the list: finger 3 is the first
    // key plus 2. A key inserted among them would shift the rest.
    return readInt(of(static_cast<Key>(first + finger - 1)));
}
