#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "Constants.h"
#include "tests/app/support/AppFixture.h"
#include "tests/engine/support/StoreFile.h"

using app_test::AppFixture;
using app_test::describe;
using app_test::no;
using app_test::num;
using app_test::sameValue;
using app_test::text;
using app_test::yes;
using Value = Settings::Value;

namespace {

// What a new store holds after the three default groups, key by key.
const std::map<std::string, Value>& expectedDefaults() {
    static const std::map<std::string, Value> m = {
        {"firstRunThisVer", yes()},
        {"showEULA", yes()},
        {"runCount", num(0)},
        {"timesRan", num(0)},
        {"cpuSpeed", num(0)},
        {"cpuSpeedOld", num(0)},
        {"benchmark", num(0)},
        {"hasSound", yes()},
        {"hasMusic", yes()},
        {"volume", num(0.5)},
        {"volumeMenu", num(0.5)},
        {"hasMenuProtection", yes()},
        {"hasShadows", yes()},
        {"showToolTips", yes()},
        {"hasSceneTransitions", yes()},
        {"hasMenuMovment", yes()},
        {"hasScreenMovment", yes()},
        {"hasBgMovment", yes()},
        {"hasMenuParticles", yes()},
        {"hasIntroFilters", yes()},
        {"hasObjectSway", yes()},
        {"hasExplosions", yes()},
        {"hasEndingDisplays", yes()},
        {"hasStillHints", no()},
        {"hasStillTitles", no()},
        {"hasBubbleParticle", no()},
        {"hasBubbleRespawn", yes()},
        {"hasColoredBubbles", yes()},
        {"hasTransparentBubbles", yes()},
        {"hasSolidBubbles", yes()},
        {"hasParticleBubbles", yes()},
        {"bubbleSizeMin", text("0.38")},
        {"bubbleSizeMax", text("0.75")},
        {"bubbleSpeedMin", num(15)},
        {"bubbleSpeedMax", num(40)},
        {"bubblesMax", num(16)},
        {"hasColoredBubbleMatch", yes()},
        {"hasParticleBubbleMatch", yes()},
        {"bubbleMatchSize", num(0.5)},
        {"bubbleMatchNumber", num(18)},
        {"hasBubbleMatchFlipped", yes()},
        {"hasBubbleMatchShapes", no()},
        {"hasBalloonParticle", no()},
        {"hasBalloonRespawn", no()},
        {"hasTransparentBallons", yes()},
        {"hasSolidBallons", yes()},
        {"hasParticleBallons", yes()},
        {"balloonSizeMin", text("0.38")},
        {"balloonSizeMax", text("1.5")},
        {"balloonSpeedMin", num(15)},
        {"balloonSpeedMax", num(40)},
        {"balloonsMax", num(41)},
        {"hasBalloonNudging", yes()},
        {"brushSize", num(5)},
        {"hasPaintParticle", yes()},
        {"hasPaintRandomColors", yes()},
        {"paintColor1", num(0xFF0000)},
        {"paintColor2", num(0x00FF00)},
        {"paintColor3", num(0x0000FF)},
        {"paintColor4", num(0x00FFFF)},
        {"paintColor5", num(0xFF00FF)},
        {"paintColor6", num(0x00FF00)},
        {"paintColor7", num(0x800000)},
        {"paintColor8", num(0x808000)},
        {"paintColor9", num(0x800080)},
        {"paintColor10", num(0xC0C0C0)},
        {"btnSlow", no()},
        {"btnFast", no()},
        {"btnSmall", no()},
        {"btnLarge", no()},
        {"btnQuite", no()},
        {"btnLoud", no()},
        {"btnLChallenging", no()},
        {"btnCChallenging", no()},
        {"btnIChallenging", no()},
        {"btnMChallenging", no()},
        {"btnAuto", no()},
        {"btnCalm", no()},
        {"totName", text("Toddler")},
        {"totAgeInMonths", num(16)},
        {"totGender", num(0)},
        {"totFavGame", num(0)},
        {"parentName", text("Guardian")},
        {"parentAge", num(29)},
        {"parentGender", num(1)},
        {"parentFavGame", num(0)},
        {"introCount", num(0)},
        {"slideOutCount", num(0)},
        {"bubblePopCount", num(0)},
        {"bubblePopTopCount", num(0)},
        {"bubbleMatchCount", num(0)},
        {"balloonPopCount", num(0)},
        {"paintCount", num(0)},
        {"settingsCount", num(0)},
        {"userInfoCount", num(0)},
        {"benchmarkCount", num(0)},
        {"aboutCount", num(0)},
    };
    return m;
}

}  // namespace

class SettingsTest : public AppFixture {};

TEST_F(SettingsTest, DefaultsFillExactlyTheKnownKeysWithTheirKindsAndValues) {
    writeAllDefaults();
    const auto& expected = expectedDefaults();
    std::set<std::string> seen;
    for (const auto& key : Settings::keys()) {
        seen.insert(key);
        auto want = expected.find(key);
        ASSERT_NE(want, expected.end()) << "unexpected key " << key;
        Value got = *Settings::store().get(key);
        EXPECT_TRUE(sameValue(got, want->second))
            << key << ": " << describe(got) << " instead of " << describe(want->second);
    }
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(Settings::numKeys(), static_cast<int>(expected.size()));
    // Start-up writes these two itself.
    EXPECT_FALSE(Settings::store().has("version"));
    EXPECT_FALSE(Settings::store().has("firstRun"));
}

TEST_F(SettingsTest, DefaultsReadBackThroughTheirAccessors) {
    writeAllDefaults();
    EXPECT_DOUBLE_EQ(Settings::bubbleSizeMin(), 0.38);
    EXPECT_DOUBLE_EQ(Settings::bubbleSizeMax(), 0.75);
    EXPECT_DOUBLE_EQ(Settings::balloonSizeMin(), 0.38);
    EXPECT_DOUBLE_EQ(Settings::balloonSizeMax(), 1.5);
    EXPECT_EQ(Settings::bubblesMax(), 16);
    EXPECT_EQ(Settings::balloonsMax(), 41);
    EXPECT_EQ(Settings::paintColor6(), Settings::paintColor2());
    EXPECT_EQ(Settings::bubbleMatchNumber(), 18);
    EXPECT_EQ(Settings::genders.at(Settings::parentGender()), "Female");
    EXPECT_EQ(Settings::favGames.at(Settings::totFavGame()), "Pick One");
    EXPECT_EQ(Settings::totName(), "Toddler");
    EXPECT_TRUE(Settings::showEULA());
    EXPECT_FALSE(Settings::lastSettingisNew());
    for (int finger = 1; finger <= 10; ++finger)
        EXPECT_EQ(Settings::paintColor(finger),
                  static_cast<int>(std::get<double>(
                      expectedDefaults().at("paintColor" + std::to_string(finger)))));
    EXPECT_EQ(Settings::paintColor(0), 0);
    EXPECT_EQ(Settings::paintColor(11), 0);
}

TEST_F(SettingsTest, MissingKeysReadAsTheEmptyValueOfTheirKind) {
    // Before the defaults of a first run: no shadow on the loading screen, no version.
    EXPECT_FALSE(Settings::hasShadows());
    EXPECT_FALSE(Settings::firstRun());
    EXPECT_EQ(Settings::version(), "");
    EXPECT_TRUE(std::isnan(Settings::runCount()));
    EXPECT_EQ(Settings::aboutCount(), 0);
    EXPECT_EQ(Settings::totName(), "");
    EXPECT_TRUE(Settings::lastSettingisNew());
    // A ranged key cannot read NaN: it falls back to its default.
    EXPECT_DOUBLE_EQ(Settings::volume(), 0.5);
    EXPECT_EQ(Settings::brushSize(), 5);
    EXPECT_EQ(Settings::numKeys(), 0);
}

TEST_F(SettingsTest, AStoreWrittenInOneRunIsReadWithItsKindsInTheNext) {
    writeAllDefaults();
    Settings::version("1.0.6-a");
    Settings::setFirstRunCode(2);
    Settings::hasMusic(false);
    Settings::volume(0.3);
    Settings::bubbleMatchNumber(36);
    Settings::totName("Zoë");
    Settings::cpuSpeed(123456);
    Settings::flush();
    Settings::paintColor1(0x123456);  // after the last flush: not kept
    Settings::close();

    Settings::open(dir.path());
    EXPECT_TRUE(sameValue(Settings::store().get("version"), text("1.0.6-a")));
    EXPECT_TRUE(sameValue(Settings::store().get("firstRun"), num(2)));
    EXPECT_TRUE(sameValue(Settings::store().get("hasMusic"), no()));
    EXPECT_TRUE(sameValue(Settings::store().get("bubbleMatchNumber"), num(36)));
    // The size defaults stay texts on disk.
    EXPECT_TRUE(sameValue(Settings::store().get("bubbleSizeMin"), text("0.38")));
    EXPECT_TRUE(Settings::firstRun());
    EXPECT_DOUBLE_EQ(Settings::volume(), 0.3);
    EXPECT_EQ(Settings::totName(), "Zoë");
    EXPECT_EQ(Settings::cpuSpeed(), 123456);
    EXPECT_EQ(Settings::paintColor1(), 0xFF0000);
    // The store keeps the order of first writing.
    EXPECT_EQ(Settings::keys().front(), "btnSlow");
    EXPECT_EQ(Settings::keys().back(), "firstRun");
}

TEST_F(SettingsTest, FirstRunCodesReadAsYesForOneAndTwo) {
    struct Case {
        int code;
        bool yes;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Settings::setFirstRunCode(c.code);
        EXPECT_EQ(Settings::firstRun(), c.yes) << c.code;
        EXPECT_EQ(Settings::firstRunCode(), c.code);
        EXPECT_TRUE(sameValue(Settings::store().get("firstRun"), num(c.code)));
    }
}

TEST_F(SettingsTest, FirstToolTipAboveTheHelpTimesBecomesZero) {
    ASSERT_EQ(Constants::TOOLTIPHELPTIMES, 3);
    Settings::firstToolTip(3);
    EXPECT_EQ(Settings::firstToolTip(), 3);
    Settings::firstToolTip(4);
    EXPECT_EQ(Settings::firstToolTip(), 0);
    Settings::firstToolTip(1);
}

TEST_F(SettingsTest, ClearWipesTheDiskAndWritesDefaultsSoTheNextStartIsANewUser) {
    writeAllDefaults();
    Settings::version("1.0.6-a");
    Settings::runCount(7);
    Settings::totName("Max");
    Settings::hasSound(false);
    Settings::btnLoud(true);
    Settings::flush();

    Settings::clear();
    EXPECT_EQ(Settings::version(), "");
    EXPECT_EQ(Settings::runCount(), 0);
    EXPECT_EQ(Settings::totName(), "Toddler");
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_FALSE(Settings::btnLoud());
    EXPECT_FALSE(Settings::lastSettingisNew());
    EXPECT_EQ(Settings::numKeys(), static_cast<int>(expectedDefaults().size()));

    // Not flushed: the next run finds an empty store.
    Settings::close();
    Settings::open(dir.path());
    EXPECT_EQ(Settings::numKeys(), 0);
    EXPECT_EQ(Settings::version(), "");
}

TEST_F(SettingsTest, SettersStoreOutOfRangeValuesUnchanged) {
    Settings::brushSize(42);
    Settings::volume(-1);
    Settings::bubbleMatchNumber(9);
    EXPECT_TRUE(sameValue(Settings::store().get("brushSize"), num(42)));
    EXPECT_TRUE(sameValue(Settings::store().get("volume"), num(-1)));
    EXPECT_TRUE(sameValue(Settings::store().get("bubbleMatchNumber"), num(9)));
}

// A store changed behind the app's back (by hand, by a script, by a damaged file) never makes
// a getter fail or hand out a value outside what the screens can use: what does not fit its key
// reads as the key's default.
TEST_F(SettingsTest, BadStoredValuesReadAsTheirKeysDefaults) {
    writeAllDefaults();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        Value stored;
        std::function<double()> read;
        double expected;
    };
    auto b = [](bool (*f)()) { return [f] { return f() ? 1.0 : 0.0; }; };
    auto r = [](double (*f)()) { return [f] { return f(); }; };
    auto i = [](int (*f)()) { return [f] { return static_cast<double>(f()); }; };
    const std::vector<Case> cases = {
        {"brushSize", num(42), r(Settings::brushSize), 5},
        {"brushSize", num(-3), r(Settings::brushSize), 5},
        {"brushSize", num(4.7), r(Settings::brushSize), 4},
        {"brushSize", text("7"), r(Settings::brushSize), 7},
        {"brushSize", yes(), r(Settings::brushSize), 5},
        {"volume", num(-0.5), r(Settings::volume), 0.5},
        {"volume", num(7), r(Settings::volume), 0.5},
        {"volume", num(1e308), r(Settings::volume), 0.5},
        {"volume", num(nan), r(Settings::volume), 0.5},
        {"volume", text("loud"), r(Settings::volume), 0.5},
        {"volume", text("0.3"), r(Settings::volume), 0.3},
        {"volume", text("0.3 "), r(Settings::volume), 0.5},
        {"volumeMenu", num(-inf), r(Settings::volumeMenu), 0.5},
        {"bubblesMax", num(1e9), r(Settings::bubblesMax), 16},
        {"balloonsMax", num(-2), r(Settings::balloonsMax), 41},
        {"bubbleSizeMin", text(""), r(Settings::bubbleSizeMin), 0.38},
        {"balloonSizeMax", num(inf), r(Settings::balloonSizeMax), 1.5},
        {"bubbleSpeedMax", num(100), r(Settings::bubbleSpeedMax), 40},
        {"balloonSpeedMin", num(1), r(Settings::balloonSpeedMin), 15},
        {"totAgeInMonths", text("abc"), r(Settings::totAgeInMonths), 16},
        {"totGender", num(std::nan("")), i(Settings::totGender), 0},
        {"bubbleMatchSize", num(0.6), r(Settings::bubbleMatchSize), 0.5},
        {"bubbleMatchSize", text("0.63"), r(Settings::bubbleMatchSize), 0.63},
        {"bubbleMatchNumber", num(9), i(Settings::bubbleMatchNumber), 18},
        {"bubbleMatchNumber", num(36.9), i(Settings::bubbleMatchNumber), 36},
        {"paintColor3", num(-1), i(Settings::paintColor3), 0x0000FF},
        {"paintColor1", num(0x1000000), i(Settings::paintColor1), 0xFF0000},
        {"totGender", num(5), i(Settings::totGender), 0},
        {"parentGender", num(-1), i(Settings::parentGender), 1},
        {"parentFavGame", num(6), i(Settings::parentFavGame), 0},
        {"totFavGame", num(5), i(Settings::totFavGame), 5},
        {"aboutCount", num(1e20), i(Settings::aboutCount), INT_MAX},
        {"slideOutCount", num(nan), i(Settings::slideOutCount), 0},
        {"slideOutCount", text("7"), i(Settings::slideOutCount), 7},
        {"runCount", yes(), r(Settings::runCount), 0},
        {"firstRun", text("yes"), b(Settings::firstRun), 0},
        {"firstRun", yes(), b(Settings::firstRun), 1},
        {"firstRun", num(nan), b(Settings::firstRun), 0},
        {"hasSound", text("false"), b(Settings::hasSound), 1},
        {"hasSound", num(0), b(Settings::hasSound), 0},
        {"hasSound", num(1), b(Settings::hasSound), 1},
        {"hasSound", num(3), b(Settings::hasSound), 1},
        {"hasBubbleParticle", num(3), b(Settings::hasBubbleParticle), 0},
        {"hasBalloonNudging", num(nan), b(Settings::hasBalloonNudging), 1},
        {"hasBubbleParticle", text("x"), b(Settings::hasBubbleParticle), 0},
    };
    for (const auto& c : cases) {
        auto before = Settings::store().get(c.key);
        Settings::store().set(c.key, c.stored);
        EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.key << " holding " << describe(c.stored);
        if (before)
            Settings::store().set(c.key, *before);
        else
            Settings::store().remove(c.key);
    }
}

// Text keys, `version` among them, read every kind as text, as the other getters convert what
// they find; the start-up marker reads through the number getter.
TEST_F(SettingsTest, TextKeysReadNumbersAndYesNoAsText) {
    writeAllDefaults();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Value stored;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {num(106), "106"}, {num(1.5), "1.5"}, {num(-3), "-3"},         {num(0.1), "0.1"},
        {num(nan), "NaN"}, {yes(), "true"},   {Value(false), "false"}, {text("1.0.6-a"), "1.0.6-a"},
        {text(""), ""},
    };
    for (const auto& c : cases) {
        Settings::store().set("version", c.stored);
        EXPECT_EQ(Settings::version(), c.expected) << "version holding " << describe(c.stored);
        Settings::store().set("totName", c.stored);
        EXPECT_EQ(Settings::totName(), c.expected) << "totName holding " << describe(c.stored);
    }
    Settings::store().remove("version");
    EXPECT_EQ(Settings::version(), "");

    const std::vector<std::pair<Value, int>> codes = {
        {num(2), 2}, {num(1.9), 1}, {text("2"), 2}, {yes(), 1}, {Value(false), 0}, {text("x"), 0}};
    for (const auto& [stored, code] : codes) {
        Settings::store().set("firstRun", stored);
        EXPECT_EQ(Settings::firstRunCode(), code) << "firstRun holding " << describe(stored);
    }
}

TEST_F(SettingsTest, SizeTextsKeepTwoSignificantDigits) {
    EXPECT_EQ(Settings::sizeText(0.375), "0.38");
    EXPECT_EQ(Settings::sizeText(0.75), "0.75");
    EXPECT_EQ(Settings::sizeText(1.5), "1.5");
}

TEST(ConstantsTest, HighResolutionMeansWiderThan1920Pixels) {
    EXPECT_FALSE(Constants::isHiResWidth(1920));
    EXPECT_TRUE(Constants::isHiResWidth(1921));
    EXPECT_FALSE(Constants::isHiResWidth(std::nullopt));
    EXPECT_EQ(Constants::CenterX, 480);
    EXPECT_EQ(Constants::CenterY, 270);
}

// --- stores written before -----------------------------------------------------------------
// tests/data/settings/ holds two stores written by the settings code of an earlier build, each
// with the store dump that build made of it: the defaults, and a profile with every key changed
// from its default. The keys, their kinds, their defaults and what they read must not move.

namespace {

namespace fs = std::filesystem;

const fs::path kStores = fs::path(PLIMSY_TEST_DATA) / "settings";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of a kept store in `dir`, opened as the settings store.
void openCopy(const std::string& name, const fs::path& dir) {
    fs::copy_file(kStores / name / "Settings.sqlite", dir / "Settings.sqlite",
                  fs::copy_options::overwrite_existing);
    Settings::open(dir);
}

// Every key as its getter reads it.
std::map<std::string, std::string> readings() {
    std::map<std::string, std::string> out;
    for (const auto& d : Settings::descriptors()) out[d.name] = Settings::text(d.key);
    return out;
}

}  // namespace

TEST_F(SettingsTest, TheDefaultsAreWrittenExactlyAsBefore) {
    Settings::clear();
    // Keys, order, kinds and values, as the earlier build dumped its own defaults.
    EXPECT_EQ(Settings::store().toJson(), fileText(kStores / "defaults.json"));
    // And every key of the list has a default there, but for the two start-up writes itself.
    for (const auto& d : Settings::descriptors())
        EXPECT_EQ(Settings::store().has(d.name), d.group != Settings::Group::Startup) << d.name;
}

TEST_F(SettingsTest, AProfileWrittenBeforeReadsBackInFull) {
    testsupport::ScratchDir copy;
    testsupport::LogCapture log;
    openCopy("profile", copy.path());
    EXPECT_EQ(Settings::store().toJson(), fileText(kStores / "profile.json"));
    // Every stored key is one of ours, and its getter reads what is stored, without a warning.
    for (const auto& key : Settings::keys()) {
        const Settings::Descriptor* d = Settings::find(key);
        ASSERT_NE(d, nullptr) << key;
        const Value stored = *Settings::store().get(key);
        if (const bool* b = std::get_if<bool>(&stored)) {
            EXPECT_EQ(Settings::flag(d->key), *b) << key;
        } else if (const double* n = std::get_if<double>(&stored)) {
            EXPECT_DOUBLE_EQ(Settings::number(d->key), *n) << key;
        } else {
            EXPECT_EQ(Settings::text(d->key), std::get<std::string>(stored)) << key;
        }
    }
    // The keys added since that profile was written are missing from it and read as their
    // defaults; every other key is there.
    const std::set<std::string> added = {"btnCalm", "hasStillHints", "hasStillTitles",
                                         "hasBubbleMatchShapes"};
    for (const auto& d : Settings::descriptors())
        if (added.count(d.name)) {
            EXPECT_FALSE(Settings::store().has(d.name)) << d.name;
            EXPECT_FALSE(Settings::flag(d.key)) << d.name;
        }
    EXPECT_EQ(Settings::numKeys() + static_cast<int>(added.size()),
              static_cast<int>(Settings::descriptors().size()));
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 0u);
}

// A value in the file that does not fit its key, as a hand or another program may leave it:
// the key reads as its default with one warning naming it, every other key of the profile
// reads as before, and the odd value stays in the file until the key is written.
TEST_F(SettingsTest, AnOddStoredValueCostsOnlyItsOwnKey) {
    struct Case {
        const char* key;
        int type;         // the kind column: 0 yes/no, 1 number, 2 text
        const char* sql;  // the value as SQL writes it
    };
    const std::vector<Case> cases = {
        {"totAgeInMonths", 1, "'abc'"},  {"hasSound", 0, "3"},          {"hasShadows", 2, "'yes'"},
        {"volume", 1, "1e308"},          {"volumeMenu", 1, "NULL"},     {"balloonsMax", 1, "-1"},
        {"paintColor3", 1, "-1"},        {"bubbleMatchNumber", 1, "9"}, {"totGender", 1, "7"},
        {"bubbleSizeMin", 2, "'0.4x'"},  {"brushSize", 0, "1"},         {"slideOutCount", 2, "'x'"},
        {"hasBalloonNudging", 1, "0.5"},
    };
    testsupport::ScratchDir before;
    openCopy("profile", before.path());
    const auto profile = readings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        testsupport::ScratchDir copy;
        fs::copy_file(kStores / "profile" / "Settings.sqlite", copy.path() / "Settings.sqlite");
        const fs::path file = copy.path() / "Settings.sqlite";
        testsupport::execOnFile(file, "UPDATE entries SET type=" + std::to_string(c.type) +
                                          ", value=" + c.sql + " WHERE key='" + c.key + "'");
        const std::string odd = testsupport::rowOnFile(file, c.key, true);

        testsupport::LogCapture log;
        Settings::open(copy.path());
        const Settings::Descriptor& d = *Settings::find(c.key);
        auto now = readings();
        readings();  // a second reading warns no more
        for (const auto& [key, reading] : profile) {
            if (key != c.key) {
                EXPECT_EQ(now[key], reading) << key;
            }
        }
        EXPECT_EQ(now[c.key], Settings::text(d.key));
        EXPECT_NE(now[c.key], profile.at(c.key)) << "the case must change the reading";
        const std::string def = d.type == Settings::Type::Flag
                                    ? (std::get<bool>(d.defaultValue) ? "1" : "0")
                                    : Settings::text(d.key);
        EXPECT_EQ(now[c.key], def);
        ASSERT_EQ(log.countAtLeast(engine::LogLevel::Warning), 1u);
        EXPECT_NE(log.lines()[0].text.find(std::string("setting ") + c.key + " "),
                  std::string::npos)
            << log.lines()[0].text;
        EXPECT_EQ(std::distance(fs::directory_iterator(copy.path()), fs::directory_iterator{}), 1)
            << "the file was set aside";

        // Other writes leave the odd value on disk; writing the key replaces it.
        Settings::totName("Ada");
        Settings::flush();
        EXPECT_EQ(testsupport::rowOnFile(file, c.key, true), odd);
        Settings::setNumber(d.key, Settings::number(d.key));
        Settings::flush();
        EXPECT_NE(testsupport::rowOnFile(file, c.key, true), odd);
        Settings::close();
    }
    Settings::open(dir.path());
}
