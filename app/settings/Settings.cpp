#include "settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "Constants.h"
#include "engine/core/Log.h"
#include "utils/SoundManager.h"

namespace {

using Value = Settings::Value;
using Entry = Settings::Entry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<engine::SharedStore>& storage() {
    static std::unique_ptr<engine::SharedStore> store;
    return store;
}

// Numbers from numbers, and from texts that are one whole decimal number.
std::optional<double> toNumber(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const std::string* s = std::get_if<std::string>(&v)) {
        double out = 0;
        const char* first = s->data();
        const char* last = first + s->size();
        auto [end, ec] = std::from_chars(first, last, out);
        if (ec == std::errc() && end == last && !s->empty()) return out;
    }
    return std::nullopt;
}

std::optional<bool> toBool(const Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) return !std::isnan(*d) && *d != 0;
    return std::nullopt;
}

// The integer reading drops the fraction; what does not fit an int saturates, NaN is 0.
int toInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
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

void warnOnce(const char* key, const std::string& reading) {
    if (!warnedKeys().insert(key).second) return;
    engine::Log::warning(std::string("setting ") + key + " holds " +
                         describe(Settings::store().get(key)) + "; it reads as " + reading);
}

std::string numberText(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

bool readBool(const char* key) {
    auto v = Settings::store().get(key);
    if (!v) return false;
    if (auto b = toBool(*v)) return *b;
    auto def = Settings::defaultOf(key);
    bool out = def ? toBool(*def).value_or(false) : false;
    warnOnce(key, std::string("its default, ") + (out ? "yes" : "no"));
    return out;
}

double defaultNumber(const char* key) {
    auto def = Settings::defaultOf(key);
    return def ? toNumber(*def).value_or(kNaN) : kNaN;
}

// Without `warn` the caller reports what it makes of the value itself.
double readNumber(const char* key, bool warn = true) {
    auto v = Settings::store().get(key);
    if (!v) return kNaN;
    if (auto d = toNumber(*v)) return *d;
    double def = defaultNumber(key);
    if (warn) warnOnce(key, "its default, " + numberText(def));
    return def;
}

double readNumberIn(const char* key, double lo, double hi) {
    auto v = Settings::store().get(key);
    double d = readNumber(key, false);
    if (!std::isfinite(d) || (v && !toNumber(*v))) {
        double def = defaultNumber(key);
        warnOnce(key, "its default, " + numberText(def));
        return def;
    }
    double out = std::clamp(d, lo, hi);
    if (out != d) warnOnce(key, numberText(out) + ", the nearest value of its range");
    return out;
}

int readInt(const char* key, bool warn = true) {
    auto v = Settings::store().get(key);
    if (!v) return 0;
    if (auto d = toNumber(*v)) return toInt(*d);
    int def = toInt(defaultNumber(key));
    if (warn) warnOnce(key, "its default, " + std::to_string(def));
    return def;
}

// An index or code that must lie in [lo, hi]; anything else reads as the default.
int readIntIn(const char* key, int lo, int hi) {
    int i = readInt(key, false);
    auto v = Settings::store().get(key);
    bool usable = v && toNumber(*v);
    if (!usable || i < lo || i > hi) {
        int def = toInt(defaultNumber(key));
        // A missing key keeps its documented reading, 0, when 0 is a choice.
        if (!v && 0 >= lo && 0 <= hi) return 0;
        warnOnce(key, "its default, " + std::to_string(def));
        return def;
    }
    return i;
}

// Texts from texts, numbers and yes/no: 106 reads as "106", 1.5 as "1.5", yes as "true".
std::string toText(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    const double d = std::get<double>(v);
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string readText(const char* key) {
    auto v = Settings::store().get(key);
    return v ? toText(*v) : std::string();
}

void writeBool(const char* key, bool value) {
    warnedKeys().erase(key);
    Settings::store().setBool(key, value);
}
void writeNumber(const char* key, double value) {
    warnedKeys().erase(key);
    Settings::store().setNumber(key, value);
}
void writeText(const char* key, const std::string& value) {
    warnedKeys().erase(key);
    Settings::store().setText(key, value);
}

}  // namespace

// --- store ---------------------------------------------------------------------------------

namespace {
unsigned openedStores = 0;
}  // namespace

void Settings::open(const std::filesystem::path& dataDir) {
    // Another store: what it holds has not been reported yet.
    warnedKeys().clear();
    storage().reset();
    storage() = std::make_unique<engine::SharedStore>("Settings", dataDir);
    ++openedStores;
}

unsigned Settings::openings() {
    return openedStores;
}

void Settings::close() {
    storage().reset();
}

bool Settings::isOpen() {
    return storage() != nullptr;
}

engine::SharedStore& Settings::store() {
    if (!storage()) open(engine::SharedStore::defaultDataDir());
    return *storage();
}

int Settings::numKeys() {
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
    std::snprintf(buf, sizeof buf, "%.2g", value);
    return buf;
}

const std::vector<Entry>& Settings::activityDefaults() {
    static const std::vector<Entry> entries = {
        {"showToolTips", true},
        {"hasSceneTransitions", true},
        {"hasMenuMovment", true},
        {"hasScreenMovment", true},
        {"hasBgMovment", true},
        {"hasMenuParticles", true},
        {"hasIntroFilters", true},
        {"hasObjectSway", true},
        {"hasExplosions", true},
        {"hasEndingDisplays", true},
        {"hasStillHints", false},
        {"hasStillTitles", false},

        {"hasBubbleParticle", false},
        {"hasBubbleRespawn", true},
        {"hasColoredBubbles", true},
        {"hasTransparentBubbles", true},
        {"hasSolidBubbles", true},
        {"hasParticleBubbles", true},
        {"bubbleSizeMin", sizeText(0.375)},
        {"bubbleSizeMax", sizeText(0.75)},
        {"bubbleSpeedMin", 15.0},
        {"bubbleSpeedMax", 40.0},
        {"bubblesMax", std::floor(BUBBLES_MAX / 12)},

        {"hasColoredBubbleMatch", true},
        {"hasParticleBubbleMatch", true},
        {"bubbleMatchSize", 0.5},
        {"bubbleMatchNumber", 18.0},
        {"hasBubbleMatchFlipped", true},
        {"hasBubbleMatchShapes", false},

        {"hasBalloonParticle", false},
        {"hasBalloonRespawn", false},
        {"hasTransparentBallons", true},
        {"hasSolidBallons", true},
        {"hasParticleBallons", true},
        {"balloonSizeMin", sizeText(0.375)},
        {"balloonSizeMax", sizeText(1.5)},
        {"balloonSpeedMin", 15.0},
        {"balloonSpeedMax", 40.0},
        {"balloonsMax", std::floor(BALLOONS_MAX / 12)},
        {"hasBalloonNudging", true},

        {"brushSize", 5.0},
        {"hasPaintParticle", true},
        {"hasPaintRandomColors", true},
        {"paintColor1", double{0xFF0000}},
        {"paintColor2", double{0x00FF00}},
        {"paintColor3", double{0x0000FF}},
        {"paintColor4", double{0x00FFFF}},
        {"paintColor5", double{0xFF00FF}},
        {"paintColor6", double{0x00FF00}},
        {"paintColor7", double{0x800000}},
        {"paintColor8", double{0x808000}},
        {"paintColor9", double{0x800080}},
        {"paintColor10", double{0xC0C0C0}},
    };
    return entries;
}

const std::vector<Entry>& Settings::globalDefaults() {
    static const std::vector<Entry> entries = {
        {"hasMenuProtection", true}, {"showEULA", true},  {"cpuSpeed", 0.0},
        {"cpuSpeedOld", 0.0},        {"timesRan", 0.0},   {"firstRunThisVer", true},
        {"hasShadows", true},        {"benchmark", 0.0},  {"hasSound", true},
        {"hasMusic", true},          {"volumeMenu", 0.5}, {"volume", 0.5},
    };
    return entries;
}

const std::vector<Entry>& Settings::userDefaults() {
    static const std::vector<Entry> entries = {
        {"totName", std::string("Toddler")},
        {"totAgeInMonths", 16.0},
        {"totGender", 0.0},
        {"totFavGame", 0.0},
        {"parentName", std::string("Guardian")},
        {"parentAge", 29.0},
        {"parentGender", 1.0},
        {"parentFavGame", 0.0},
    };
    return entries;
}

const std::vector<Entry>& Settings::countDefaults() {
    static const std::vector<Entry> entries = {
        {"runCount", 0.0},        {"introCount", 0.0},        {"slideOutCount", 0.0},
        {"bubblePopCount", 0.0},  {"bubblePopTopCount", 0.0}, {"bubbleMatchCount", 0.0},
        {"balloonPopCount", 0.0}, {"paintCount", 0.0},        {"settingsCount", 0.0},
        {"userInfoCount", 0.0},   {"benchmarkCount", 0.0},    {"aboutCount", 0.0},
    };
    return entries;
}

const std::vector<std::string>& Settings::presetMarks() {
    static const std::vector<std::string> marks = {
        "btnSlow",         "btnFast",         "btnSmall",        "btnLarge",
        "btnQuite",        "btnLoud",         "btnLChallenging", "btnCChallenging",
        "btnIChallenging", "btnMChallenging", "btnAuto",         "btnCalm",
    };
    return marks;
}

std::optional<Value> Settings::defaultOf(const std::string& key) {
    static const std::unordered_map<std::string, Value> all = [] {
        std::unordered_map<std::string, Value> m;
        for (const auto* list :
             {&activityDefaults(), &globalDefaults(), &userDefaults(), &countDefaults()})
            for (const auto& e : *list) m.emplace(e.key, e.value);
        for (const auto& mark : presetMarks()) m.emplace(mark, false);
        return m;
    }();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
}

void Settings::writeEntries(const std::vector<Entry>& entries) {
    for (const auto& e : entries) store().set(e.key, e.value);
}

void Settings::setDefaults() {
    qsDefault();
    for (const auto& e : globalDefaults()) {
        // The volume goes through its setter so the sound manager follows it.
        if (e.key == "volume")
            volume(std::get<double>(e.value));
        else
            store().set(e.key, e.value);
    }
    clearBtns();
}

void Settings::setDefaultUsers() {
    writeEntries(userDefaults());
}

void Settings::setDefaultCounts() {
    writeEntries(countDefaults());
}

void Settings::clearBtns() {
    for (const auto& mark : presetMarks()) store().setBool(mark, false);
}

void Settings::clear() {
    store().clear();
    setDefaults();
    setDefaultUsers();
    setDefaultCounts();
}

bool Settings::lastSettingisNew() {
    return !store().has("aboutCount");
}

// --- the default preset --------------------------------------------------------------------

void Settings::qsDefault() {
    clearBtns();
    for (const auto& e : activityDefaults()) store().set(e.key, e.value);
}

// --- run-time values -----------------------------------------------------------------------

int Settings::count = 0;
bool Settings::showFirstTimePopups = false;
int Settings::firstToolTip_ = 1;
const std::vector<std::string> Settings::genders = {"Male", "Female"};
const std::vector<std::string> Settings::favGames = {
    "Pick One", "Paint", "Balloons", "Bubble Pop", "Bubble Pop Top", "Bubble Match"};
const std::vector<double> Settings::bubbleMatchSizes = {0.8, 0.63, 0.5, 0.32};
const std::vector<int> Settings::bubbleMatchNumbers = {8, 10, 18, 36};

int Settings::firstToolTip() {
    return firstToolTip_;
}

void Settings::firstToolTip(int value) {
    firstToolTip_ = value > Constants::TOOLTIPHELPTIMES ? 0 : value;
}

// --- accessors -----------------------------------------------------------------------------

#define PLIMSY_BOOL_SETTING(name)     \
    bool Settings::name() {           \
        return readBool(#name);       \
    }                                 \
    void Settings::name(bool value) { \
        writeBool(#name, value);      \
    }
#define PLIMSY_REAL_SETTING(name)       \
    double Settings::name() {           \
        return readNumber(#name);       \
    }                                   \
    void Settings::name(double value) { \
        writeNumber(#name, value);      \
    }
#define PLIMSY_RANGED_SETTING(name, lo, hi) \
    double Settings::name() {               \
        return readNumberIn(#name, lo, hi); \
    }                                       \
    void Settings::name(double value) {     \
        writeNumber(#name, value);          \
    }
#define PLIMSY_INT_SETTING(name)     \
    int Settings::name() {           \
        return readInt(#name);       \
    }                                \
    void Settings::name(int value) { \
        writeNumber(#name, value);   \
    }
#define PLIMSY_CHOICE_SETTING(name, lo, hi) \
    int Settings::name() {                  \
        return readIntIn(#name, lo, hi);    \
    }                                       \
    void Settings::name(int value) {        \
        writeNumber(#name, value);          \
    }
#define PLIMSY_TEXT_SETTING(name)                   \
    std::string Settings::name() {                  \
        return readText(#name);                     \
    }                                               \
    void Settings::name(const std::string& value) { \
        writeText(#name, value);                    \
    }

PLIMSY_TEXT_SETTING(version)

bool Settings::firstRun() {
    return readBool("firstRun");
}

int Settings::firstRunCode() {
    // A yes/no written by hand reads as the code it stands for; anything else as a number.
    auto v = store().get("firstRun");
    if (v && std::holds_alternative<bool>(*v)) return readBool("firstRun") ? 1 : 0;
    return readInt("firstRun");
}

void Settings::setFirstRunCode(int code) {
    writeNumber("firstRun", code);
}

PLIMSY_BOOL_SETTING(firstRunThisVer)
PLIMSY_BOOL_SETTING(showEULA)
PLIMSY_REAL_SETTING(runCount)
PLIMSY_REAL_SETTING(timesRan)
PLIMSY_REAL_SETTING(cpuSpeed)
PLIMSY_REAL_SETTING(cpuSpeedOld)
PLIMSY_REAL_SETTING(benchmark)

PLIMSY_BOOL_SETTING(hasSound)
PLIMSY_BOOL_SETTING(hasMusic)

double Settings::volume() {
    return readNumberIn("volume", VOLUME_MIN, VOLUME_MAX);
}

void Settings::volume(double value) {
    writeNumber("volume", value);
    // The manager gets what the getter reads, so a bad value never reaches a channel.
    utils::SoundManager::getInstance().setGlobalVolume(volume());
}

PLIMSY_RANGED_SETTING(volumeMenu, VOLUME_MIN, VOLUME_MAX)
PLIMSY_BOOL_SETTING(hasMenuProtection)
PLIMSY_BOOL_SETTING(hasShadows)
PLIMSY_BOOL_SETTING(showToolTips)
PLIMSY_BOOL_SETTING(hasSceneTransitions)
PLIMSY_BOOL_SETTING(hasMenuMovment)
PLIMSY_BOOL_SETTING(hasScreenMovment)
PLIMSY_BOOL_SETTING(hasBgMovment)
PLIMSY_BOOL_SETTING(hasMenuParticles)
PLIMSY_BOOL_SETTING(hasIntroFilters)
PLIMSY_BOOL_SETTING(hasObjectSway)
PLIMSY_BOOL_SETTING(hasStillHints)
PLIMSY_BOOL_SETTING(hasStillTitles)
PLIMSY_BOOL_SETTING(hasBubbleMatchShapes)
PLIMSY_BOOL_SETTING(hasExplosions)
PLIMSY_BOOL_SETTING(hasEndingDisplays)

PLIMSY_BOOL_SETTING(hasBubbleParticle)
PLIMSY_BOOL_SETTING(hasBubbleRespawn)
PLIMSY_BOOL_SETTING(hasColoredBubbles)
PLIMSY_BOOL_SETTING(hasTransparentBubbles)
PLIMSY_BOOL_SETTING(hasSolidBubbles)
PLIMSY_BOOL_SETTING(hasParticleBubbles)
PLIMSY_RANGED_SETTING(bubbleSizeMin, BUBBLESIZE_MIN, BUBBLESIZE_MAX)
PLIMSY_RANGED_SETTING(bubbleSizeMax, BUBBLESIZE_MIN, BUBBLESIZE_MAX)
PLIMSY_RANGED_SETTING(bubbleSpeedMin, BUBBLESPEED_MIN, BUBBLESPEED_MAX)
PLIMSY_RANGED_SETTING(bubbleSpeedMax, BUBBLESPEED_MIN, BUBBLESPEED_MAX)
PLIMSY_RANGED_SETTING(bubblesMax, BUBBLES_MIN, BUBBLES_MAX)

PLIMSY_BOOL_SETTING(hasColoredBubbleMatch)
PLIMSY_BOOL_SETTING(hasParticleBubbleMatch)

double Settings::bubbleMatchSize() {
    double d = readNumber("bubbleMatchSize", false);
    for (double size : bubbleMatchSizes)
        if (std::abs(d - size) < 1e-9) return size;
    double def = defaultNumber("bubbleMatchSize");
    warnOnce("bubbleMatchSize", "its default, " + numberText(def));
    return def;
}

void Settings::bubbleMatchSize(double value) {
    writeNumber("bubbleMatchSize", value);
}

int Settings::bubbleMatchNumber() {
    // Only the listed counts pair up on the board.
    int n = readInt("bubbleMatchNumber", false);
    if (std::find(bubbleMatchNumbers.begin(), bubbleMatchNumbers.end(), n) !=
        bubbleMatchNumbers.end())
        return n;
    int def = toInt(defaultNumber("bubbleMatchNumber"));
    warnOnce("bubbleMatchNumber", "its default, " + std::to_string(def));
    return def;
}

void Settings::bubbleMatchNumber(int value) {
    writeNumber("bubbleMatchNumber", value);
}

PLIMSY_BOOL_SETTING(hasBubbleMatchFlipped)

PLIMSY_BOOL_SETTING(hasBalloonParticle)
PLIMSY_BOOL_SETTING(hasBalloonRespawn)
PLIMSY_BOOL_SETTING(hasTransparentBallons)
PLIMSY_BOOL_SETTING(hasSolidBallons)
PLIMSY_BOOL_SETTING(hasParticleBallons)
PLIMSY_RANGED_SETTING(balloonSizeMin, BALLOONSIZE_MIN, BALLOONSIZE_MAX)
PLIMSY_RANGED_SETTING(balloonSizeMax, BALLOONSIZE_MIN, BALLOONSIZE_MAX)
PLIMSY_RANGED_SETTING(balloonSpeedMin, BALLOONSPEED_MIN, BALLOONSPEED_MAX)
PLIMSY_RANGED_SETTING(balloonSpeedMax, BALLOONSPEED_MIN, BALLOONSPEED_MAX)
PLIMSY_RANGED_SETTING(balloonsMax, BALLOONS_MIN, BALLOONS_MAX)
PLIMSY_BOOL_SETTING(hasBalloonNudging)

double Settings::brushSize() {
    return std::floor(readNumberIn("brushSize", BRUSHSIZE_MIN, BRUSHSIZE_MAX));
}

void Settings::brushSize(double value) {
    writeNumber("brushSize", value);
}

PLIMSY_BOOL_SETTING(hasPaintParticle)
PLIMSY_BOOL_SETTING(hasPaintRandomColors)
PLIMSY_CHOICE_SETTING(paintColor1, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor2, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor3, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor4, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor5, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor6, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor7, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor8, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor9, 0, 0xFFFFFF)
PLIMSY_CHOICE_SETTING(paintColor10, 0, 0xFFFFFF)

int Settings::paintColor(int finger) {
    if (finger < 1 || finger > 10) return 0;
    std::string key = "paintColor" + std::to_string(finger);
    return readIntIn(key.c_str(), 0, 0xFFFFFF);
}

PLIMSY_BOOL_SETTING(btnSlow)
PLIMSY_BOOL_SETTING(btnFast)
PLIMSY_BOOL_SETTING(btnSmall)
PLIMSY_BOOL_SETTING(btnLarge)
PLIMSY_BOOL_SETTING(btnQuite)
PLIMSY_BOOL_SETTING(btnLoud)
PLIMSY_BOOL_SETTING(btnLChallenging)
PLIMSY_BOOL_SETTING(btnCChallenging)
PLIMSY_BOOL_SETTING(btnIChallenging)
PLIMSY_BOOL_SETTING(btnMChallenging)
PLIMSY_BOOL_SETTING(btnAuto)
PLIMSY_BOOL_SETTING(btnCalm)

PLIMSY_TEXT_SETTING(totName)
PLIMSY_REAL_SETTING(totAgeInMonths)
PLIMSY_CHOICE_SETTING(totGender, 0, static_cast<int>(genders.size()) - 1)
PLIMSY_CHOICE_SETTING(totFavGame, 0, static_cast<int>(favGames.size()) - 1)
PLIMSY_TEXT_SETTING(parentName)
PLIMSY_REAL_SETTING(parentAge)
PLIMSY_CHOICE_SETTING(parentGender, 0, static_cast<int>(genders.size()) - 1)
PLIMSY_CHOICE_SETTING(parentFavGame, 0, static_cast<int>(favGames.size()) - 1)

PLIMSY_REAL_SETTING(introCount)
PLIMSY_INT_SETTING(slideOutCount)
PLIMSY_REAL_SETTING(bubblePopCount)
PLIMSY_REAL_SETTING(bubblePopTopCount)
PLIMSY_REAL_SETTING(bubbleMatchCount)
PLIMSY_REAL_SETTING(balloonPopCount)
PLIMSY_REAL_SETTING(paintCount)
PLIMSY_REAL_SETTING(settingsCount)
PLIMSY_REAL_SETTING(userInfoCount)
PLIMSY_INT_SETTING(benchmarkCount)
PLIMSY_INT_SETTING(aboutCount)
