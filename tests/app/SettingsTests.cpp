/*
 * Checks how application settings are written, kept on disk and read back through typed accessors,
 * including what the accessors make of missing, misfitting or older data. Values travel two ways
 * here: `Settings` setters and getters apply the rules of each key, while `Settings::store()`
 * shows or plants the raw value underneath, so a test can tell what is stored from what is read.
 * One settings store is open at a time and shared by the whole test, which is why tests close it,
 * reopen it on another folder or restore keys they disturb. A table of expected defaults serves
 * the earlier tests, and kept database files with their dumps serve the later ones.
 */
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "Constants.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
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
    // Built on the first call and shared afterwards, so callers may hold the reference. The kind
    // of each value matters as much as its amount: the bubble and balloon sizes are texts, so
    // num(0.38) in place of text("0.38") would be a different value. A new default needs a row
    // here, or the defaults test stops at its key.
    static const std::map<std::string, Value> m = {
        {KEY(firstRunThisVer), yes()},
        {KEY(showEULA), yes()},
        {KEY(runCount), num(0)},
        {KEY(timesRan), num(0)},
        {KEY(cpuSpeed), num(0)},
        {KEY(cpuSpeedOld), num(0)},
        {KEY(benchmark), num(0)},
        {KEY(hasSound), yes()},
        {KEY(hasMusic), yes()},
        {KEY(volume), num(0.5)},
        {KEY(volumeMenu), num(0.5)},
        {KEY(hasMenuProtection), yes()},
        {KEY(hasShadows), yes()},
        {KEY(showToolTips), yes()},
        {KEY(hasSceneTransitions), yes()},
        {KEY(hasMenuMovment), yes()},
        {KEY(hasScreenMovment), yes()},
        {KEY(hasBgMovment), yes()},
        {KEY(hasMenuParticles), yes()},
        {KEY(hasIntroFilters), yes()},
        {KEY(hasObjectSway), yes()},
        {KEY(hasExplosions), yes()},
        {KEY(hasEndingDisplays), yes()},
        {KEY(hasStillHints), no()},
        {KEY(hasStillTitles), no()},
        {KEY(hasBubbleParticle), no()},
        {KEY(hasBubbleRespawn), yes()},
        {KEY(hasColoredBubbles), yes()},
        {KEY(hasTransparentBubbles), yes()},
        {KEY(hasSolidBubbles), yes()},
        {KEY(hasParticleBubbles), yes()},
        {KEY(bubbleSizeMin), text("0.38")},
        {KEY(bubbleSizeMax), text("0.75")},
        {KEY(bubbleSpeedMin), num(15)},
        {KEY(bubbleSpeedMax), num(40)},
        {KEY(bubblesMax), num(16)},
        {KEY(hasColoredBubbleMatch), yes()},
        {KEY(hasParticleBubbleMatch), yes()},
        {KEY(bubbleMatchSize), num(0.5)},
        {KEY(bubbleMatchNumber), num(18)},
        {KEY(hasBubbleMatchFlipped), yes()},
        {KEY(hasBubbleMatchShapes), no()},
        {KEY(hasBalloonParticle), no()},
        {KEY(hasBalloonRespawn), no()},
        {KEY(hasTransparentBallons), yes()},
        {KEY(hasSolidBallons), yes()},
        {KEY(hasParticleBallons), yes()},
        {KEY(balloonSizeMin), text("0.38")},
        {KEY(balloonSizeMax), text("1.5")},
        {KEY(balloonSpeedMin), num(15)},
        {KEY(balloonSpeedMax), num(40)},
        {KEY(balloonsMax), num(41)},
        {KEY(hasBalloonNudging), yes()},
        {KEY(brushSize), num(5)},
        {KEY(hasPaintParticle), yes()},
        {KEY(hasPaintRandomColors), yes()},
        {KEY(paintColor1), num(0xFF0000)},
        {KEY(paintColor2), num(0x00FF00)},
        {KEY(paintColor3), num(0x0000FF)},
        {KEY(paintColor4), num(0x00FFFF)},
        {KEY(paintColor5), num(0xFF00FF)},
        {KEY(paintColor6), num(0x00FF00)},
        {KEY(paintColor7), num(0x800000)},
        {KEY(paintColor8), num(0x808000)},
        {KEY(paintColor9), num(0x800080)},
        {KEY(paintColor10), num(0xC0C0C0)},
        {KEY(btnSlow), no()},
        {KEY(btnFast), no()},
        {KEY(btnSmall), no()},
        {KEY(btnLarge), no()},
        {KEY(btnQuite), no()},
        {KEY(btnLoud), no()},
        {KEY(btnLChallenging), no()},
        {KEY(btnCChallenging), no()},
        {KEY(btnIChallenging), no()},
        {KEY(btnMChallenging), no()},
        {KEY(btnAuto), no()},
        {KEY(btnCalm), no()},
        {KEY(totName), text("Toddler")},
        {KEY(totAgeInMonths), num(16)},
        {KEY(totGender), num(0)},
        {KEY(totFavGame), num(0)},
        {KEY(parentName), text("Guardian")},
        {KEY(parentAge), num(29)},
        {KEY(parentGender), num(1)},
        {KEY(parentFavGame), num(0)},
        {KEY(introCount), num(0)},
        {KEY(slideOutCount), num(0)},
        {KEY(bubblePopCount), num(0)},
        {KEY(bubblePopTopCount), num(0)},
        {KEY(bubbleMatchCount), num(0)},
        {KEY(balloonPopCount), num(0)},
        {KEY(paintCount), num(0)},
        {KEY(settingsCount), num(0)},
        {KEY(userInfoCount), num(0)},
        {KEY(benchmarkCount), num(0)},
        {KEY(aboutCount), num(0)},
    };
    return m;
}

}  // namespace

// The tests use `dir` and an already open store without setting them up, so both come from the
// fixture. Defaults are not written for them: a test that needs them calls writeAllDefaults()
// itself.
class SettingsTest : public AppFixture {};

// Compares the store with the table in both directions. The loop proves that no stored key is
// unexpected and that each value matches in kind and amount; the sizes afterwards prove that no
// expected key is absent.
TEST_F(SettingsTest, DefaultsFillExactlyTheKnownKeysWithTheirKindsAndValues) {
    writeAllDefaults();
    const auto& expected = expectedDefaults();
    std::set<std::string> seen;
    for (const auto& key : Settings::keys()) {
        seen.insert(key);
        auto want = expected.find(key);
        ASSERT_NE(want, expected.end()) << "unexpected key " << key;
        // Dereferenced without a check because the key was just listed by the store itself.
        Value got = *Settings::store().get(key);
        EXPECT_TRUE(sameValue(got, want->second))
            << key << ": " << describe(got) << " instead of " << describe(want->second);
    }
    // `seen` drops duplicates while numKeys() counts what the store reports, so the two checks
    // together also catch a key listed twice.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(Settings::numKeys(), static_cast<int>(expected.size()));
    // Start-up writes these two itself.
    EXPECT_FALSE(Settings::store().has(KEY(version)));
    EXPECT_FALSE(Settings::store().has(KEY(firstRun)));
}

TEST_F(SettingsTest, DefaultsReadBackThroughTheirAccessors) {
    writeAllDefaults();
    EXPECT_DOUBLE_EQ(Settings::bubbleSizeMin(), 0.38);
    EXPECT_DOUBLE_EQ(Settings::bubbleSizeMax(), 0.75);
    EXPECT_DOUBLE_EQ(Settings::balloonSizeMin(), 0.38);
    EXPECT_DOUBLE_EQ(Settings::balloonSizeMax(), 1.5);
    EXPECT_EQ(Settings::bubblesMax(), 16);
    EXPECT_EQ(Settings::balloonsMax(), 41);
    // Both fingers default to 0x00FF00, so the equality is intended and not a slip in the table.
    EXPECT_EQ(Settings::paintColor6(), Settings::paintColor2());
    EXPECT_EQ(Settings::bubbleMatchNumber(), 18);
    // The stored number is an index into the list of names: the default parentGender of 1 picks
    // "Female". at() throws on an index outside the list instead of reading past its end.
    EXPECT_EQ(Settings::genders.at(Settings::parentGender()), "Female");
    EXPECT_EQ(Settings::favGames.at(Settings::totFavGame()), "Pick One");
    EXPECT_EQ(Settings::totName(), "Toddler");
    EXPECT_TRUE(Settings::showEULA());
    // Turns false once the defaults are in the store; the test on an empty store expects true from
    // the same call.
    EXPECT_FALSE(Settings::lastSettingisNew());
    // Fingers count from 1, and the key name is put together from the number, so finger 10 looks
    // up "paintColor10" and expects 0xC0C0C0. Numbers are held as double, hence the cast before
    // comparing with the int getter.
    for (int finger = 1; finger <= 10; ++finger)
        EXPECT_EQ(Settings::paintColor(finger),
                  static_cast<int>(std::get<double>(
                      expectedDefaults().at("paintColor" + std::to_string(finger)))));
    // 0 and 11 are the nearest values outside the ten fingers; both give 0 and do not wrap or
    // fail.
    EXPECT_EQ(Settings::paintColor(0), 0);
    EXPECT_EQ(Settings::paintColor(11), 0);
}

// Leaves out writeAllDefaults() on purpose of the case: the store must be empty for these
// readings. What "empty" means depends on the getter, and ranged keys are the exception that gives
// a default.
TEST_F(SettingsTest, MissingKeysReadAsTheEmptyValueOfTheirKind) {
    // Before the defaults of a first run: no shadow on the loading screen, no version.
    EXPECT_FALSE(Settings::hasShadows());
    EXPECT_FALSE(Settings::firstRun());
    EXPECT_EQ(Settings::version(), "");
    // A number getter returning double can report a missing key as NaN, whereas the int getter for
    // aboutCount has no such value and gives 0. Code that does arithmetic on runCount before the
    // defaults exist has to expect NaN.
    EXPECT_TRUE(std::isnan(Settings::runCount()));
    EXPECT_EQ(Settings::aboutCount(), 0);
    EXPECT_EQ(Settings::totName(), "");
    EXPECT_TRUE(Settings::lastSettingisNew());
    // A ranged key cannot read NaN: it falls back to its default.
    EXPECT_DOUBLE_EQ(Settings::volume(), 0.5);
    EXPECT_EQ(Settings::brushSize(), 5);
    // Still zero after all the readings above, so a getter that falls back to a default does not
    // write that default into the store.
    EXPECT_EQ(Settings::numKeys(), 0);
}

TEST_F(SettingsTest, AStoreWrittenInOneRunIsReadWithItsKindsInTheNext) {
    writeAllDefaults();
    Settings::version("1.0.6-a");
    // Written after `version`, and neither key is among the defaults, so firstRun is the last key
    // to enter the store. The check on keys().back() at the end rests on this order; the setters
    // below change keys that already have a place.
    Settings::setFirstRunCode(2);
    Settings::hasMusic(false);
    Settings::volume(0.3);
    Settings::bubbleMatchNumber(36);
    Settings::totName("Zoë");
    Settings::cpuSpeed(123456);
    Settings::flush();
    Settings::paintColor1(0x123456);  // after the last flush: not kept
    Settings::close();

    // Opens the same folder again, so everything checked from here on has come from disk.
    // paintColor1 therefore shows the flushed default 0xFF0000 and not the 0x123456 set after the
    // flush.
    Settings::open(dir.path());
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(version)), text("1.0.6-a")));
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(firstRun)), num(2)));
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(hasMusic)), no()));
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(bubbleMatchNumber)), num(36)));
    // The size defaults stay texts on disk.
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(bubbleSizeMin)), text("0.38")));
    EXPECT_TRUE(Settings::firstRun());
    EXPECT_DOUBLE_EQ(Settings::volume(), 0.3);
    EXPECT_EQ(Settings::totName(), "Zoë");
    EXPECT_EQ(Settings::cpuSpeed(), 123456);
    EXPECT_EQ(Settings::paintColor1(), 0xFF0000);
    // The store keeps the order of first writing.
    EXPECT_EQ(Settings::keys().front(), KEY(btnSlow));
    EXPECT_EQ(Settings::keys().back(), KEY(firstRun));
}

TEST_F(SettingsTest, FirstRunCodesReadAsYesForOneAndTwo) {
    struct Case {
        int code;
        bool yes;
    };
    // The code is stored as a number and not as yes/no, because 1 and 2 must stay distinct for
    // firstRunCode() even though firstRun() reads both as true.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Settings::setFirstRunCode(c.code);
        EXPECT_EQ(Settings::firstRun(), c.yes) << c.code;
        EXPECT_EQ(Settings::firstRunCode(), c.code);
        EXPECT_TRUE(sameValue(Settings::store().get(KEY(firstRun)), num(c.code)));
    }
}

TEST_F(SettingsTest, FirstToolTipAboveTheHelpTimesBecomesZero) {
    // The calls below probe the last accepted value, 3, and the first one above it, 4. With
    // another limit they would no longer sit on the edge, so the test stops here if the constant
    // changes.
    ASSERT_EQ(Constants::TOOLTIPHELPTIMES, 3);
    Settings::firstToolTip(3);
    EXPECT_EQ(Settings::firstToolTip(), 3);
    Settings::firstToolTip(4);
    EXPECT_EQ(Settings::firstToolTip(), 0);
    Settings::firstToolTip(1);
}

// Puts changed values on disk first, since clear() has to be shown to remove flushed data as well
// as what is in memory.
TEST_F(SettingsTest, ClearWipesTheDiskAndWritesDefaultsSoTheNextStartIsANewUser) {
    writeAllDefaults();
    Settings::version("1.0.6-a");
    Settings::runCount(7);
    Settings::totName("Max");
    Settings::hasSound(false);
    Settings::btnLoud(true);
    Settings::flush();

    Settings::clear();
    // Reads as empty because the defaults written by clear() do not include `version`; the other
    // keys below come back with their default values.
    EXPECT_EQ(Settings::version(), "");
    EXPECT_EQ(Settings::runCount(), 0);
    EXPECT_EQ(Settings::totName(), "Toddler");
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_FALSE(Settings::btnLoud());
    EXPECT_FALSE(Settings::lastSettingisNew());
    EXPECT_EQ(Settings::numKeys(), static_cast<int>(expectedDefaults().size()));

    // Not flushed: the next run finds an empty store.
    Settings::close();
    // Zero keys here proves two things: the profile flushed earlier is gone from disk, and the
    // defaults written by clear() had not reached it. A flush inside clear() would make this test
    // fail.
    Settings::open(dir.path());
    EXPECT_EQ(Settings::numKeys(), 0);
    EXPECT_EQ(Settings::version(), "");
}

// Range checks belong to the getters. The raw store is inspected because Settings::brushSize()
// would hide the 42 behind its default of 5.
TEST_F(SettingsTest, SettersStoreOutOfRangeValuesUnchanged) {
    Settings::brushSize(42);
    Settings::volume(-1);
    Settings::bubbleMatchNumber(9);
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(brushSize)), num(42)));
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(volume)), num(-1)));
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(bubbleMatchNumber)), num(9)));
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
    // These adapters give getters of three return types one signature, so one table can hold them
    // all. Their function pointer parameters also choose the getter where a setter shares its
    // name: `r` accepts only a function taking nothing and returning double. A yes/no result
    // becomes 1 or 0.
    auto b = [](bool (*f)()) { return [f] { return f() ? 1.0 : 0.0; }; };
    auto r = [](double (*f)()) { return [f] { return f(); }; };
    auto i = [](int (*f)()) { return [f] { return static_cast<double>(f()); }; };
    // Conversion comes before the range check: 4.7 is cut to 4, text "7" reads as 7, but "0.3 "
    // with its trailing space is no number. A match size of 0.6 is refused although it lies
    // between the default 0.5 and the accepted 0.63, so that key is not checked by range alone.
    // For yes/no keys a 3 gives the default, which is why it is tried on one key defaulting to yes
    // and one defaulting to no. A huge count is the exception: 1e20 is capped at INT_MAX.
    const std::vector<Case> cases = {
        {KEY(brushSize), num(42), r(Settings::brushSize), 5},
        {KEY(brushSize), num(-3), r(Settings::brushSize), 5},
        {KEY(brushSize), num(4.7), r(Settings::brushSize), 4},
        {KEY(brushSize), text("7"), r(Settings::brushSize), 7},
        {KEY(brushSize), yes(), r(Settings::brushSize), 5},
        {KEY(volume), num(-0.5), r(Settings::volume), 0.5},
        {KEY(volume), num(7), r(Settings::volume), 0.5},
        {KEY(volume), num(1e308), r(Settings::volume), 0.5},
        {KEY(volume), num(nan), r(Settings::volume), 0.5},
        {KEY(volume), text("loud"), r(Settings::volume), 0.5},
        {KEY(volume), text("0.3"), r(Settings::volume), 0.3},
        {KEY(volume), text("0.3 "), r(Settings::volume), 0.5},
        {KEY(volumeMenu), num(-inf), r(Settings::volumeMenu), 0.5},
        {KEY(bubblesMax), num(1e9), r(Settings::bubblesMax), 16},
        {KEY(balloonsMax), num(-2), r(Settings::balloonsMax), 41},
        {KEY(bubbleSizeMin), text(""), r(Settings::bubbleSizeMin), 0.38},
        {KEY(balloonSizeMax), num(inf), r(Settings::balloonSizeMax), 1.5},
        {KEY(bubbleSpeedMax), num(100), r(Settings::bubbleSpeedMax), 40},
        {KEY(balloonSpeedMin), num(1), r(Settings::balloonSpeedMin), 15},
        {KEY(totAgeInMonths), text("abc"), r(Settings::totAgeInMonths), 16},
        {KEY(totGender), num(std::nan("")), i(Settings::totGender), 0},
        {KEY(bubbleMatchSize), num(0.6), r(Settings::bubbleMatchSize), 0.5},
        {KEY(bubbleMatchSize), text("0.63"), r(Settings::bubbleMatchSize), 0.63},
        {KEY(bubbleMatchNumber), num(9), i(Settings::bubbleMatchNumber), 18},
        {KEY(bubbleMatchNumber), num(36.9), i(Settings::bubbleMatchNumber), 36},
        {KEY(paintColor3), num(-1), i(Settings::paintColor3), 0x0000FF},
        {KEY(paintColor1), num(0x1000000), i(Settings::paintColor1), 0xFF0000},
        {KEY(totGender), num(5), i(Settings::totGender), 0},
        {KEY(parentGender), num(-1), i(Settings::parentGender), 1},
        {KEY(parentFavGame), num(6), i(Settings::parentFavGame), 0},
        {KEY(totFavGame), num(5), i(Settings::totFavGame), 5},
        {KEY(aboutCount), num(1e20), i(Settings::aboutCount), INT_MAX},
        {KEY(slideOutCount), num(nan), i(Settings::slideOutCount), 0},
        {KEY(slideOutCount), text("7"), i(Settings::slideOutCount), 7},
        {KEY(runCount), yes(), r(Settings::runCount), 0},
        {KEY(firstRun), text("yes"), b(Settings::firstRun), 0},
        {KEY(firstRun), yes(), b(Settings::firstRun), 1},
        {KEY(firstRun), num(nan), b(Settings::firstRun), 0},
        {KEY(hasSound), text("false"), b(Settings::hasSound), 1},
        {KEY(hasSound), num(0), b(Settings::hasSound), 0},
        {KEY(hasSound), num(1), b(Settings::hasSound), 1},
        {KEY(hasSound), num(3), b(Settings::hasSound), 1},
        {KEY(hasBubbleParticle), num(3), b(Settings::hasBubbleParticle), 0},
        {KEY(hasBalloonNudging), num(nan), b(Settings::hasBalloonNudging), 1},
        {KEY(hasBubbleParticle), text("x"), b(Settings::hasBubbleParticle), 0},
    };
    for (const auto& c : cases) {
        // All cases share one store, so each puts back what it found. firstRun has no default and
        // is absent at this point; an empty `before` means the key has to be removed again, not
        // set.
        auto before = Settings::store().get(c.key);
        Settings::store().set(c.key, c.stored);
        // A getter that let NaN through would fail here too, since NaN compares equal to nothing.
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
    // Whole numbers come out without a decimal part, 106 as "106", and 0.1 stays "0.1" without the
    // digits of its binary form. Yes/no values become words, not 1 and 0.
    const std::vector<Case> cases = {
        {num(106), "106"}, {num(1.5), "1.5"}, {num(-3), "-3"},         {num(0.1), "0.1"},
        {num(nan), "NaN"}, {yes(), "true"},   {Value(false), "false"}, {text("1.0.6-a"), "1.0.6-a"},
        {text(""), ""},
    };
    for (const auto& c : cases) {
        // The same value goes into a key without a default and into one that has a default, so
        // both are shown to convert alike.
        Settings::store().set(KEY(version), c.stored);
        EXPECT_EQ(Settings::version(), c.expected) << "version holding " << describe(c.stored);
        Settings::store().set(KEY(totName), c.stored);
        EXPECT_EQ(Settings::totName(), c.expected) << "totName holding " << describe(c.stored);
    }
    Settings::store().remove(KEY(version));
    EXPECT_EQ(Settings::version(), "");

    // Fractions are cut, not rounded, so 1.9 gives 1 and not 2. Text that is no number gives 0,
    // which firstRun() reads as no.
    const std::vector<std::pair<Value, int>> codes = {
        {num(2), 2}, {num(1.9), 1}, {text("2"), 2}, {yes(), 1}, {Value(false), 0}, {text("x"), 0}};
    for (const auto& [stored, code] : codes) {
        Settings::store().set(KEY(firstRun), stored);
        EXPECT_EQ(Settings::firstRunCode(), code) << "firstRun holding " << describe(stored);
    }
}

// 0.375 lies exactly halfway between 0.37 and 0.38 and goes up, giving the text the size defaults
// use. 1.5 needs no more digits and gets no trailing zero.
TEST_F(SettingsTest, SizeTextsKeepTwoSignificantDigits) {
    EXPECT_EQ(Settings::sizeText(0.375), "0.38");
    EXPECT_EQ(Settings::sizeText(0.75), "0.75");
    EXPECT_EQ(Settings::sizeText(1.5), "1.5");
}

TEST(ConstantsTest, HighResolutionMeansWiderThan1920Pixels) {
    EXPECT_FALSE(Constants::isHiResWidth(1920));
    EXPECT_TRUE(Constants::isHiResWidth(1921));
    // An unknown width counts as not high resolution, so callers need not test for it first.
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

// The data folder comes from a macro that the build has to define. These files are reference data:
// tests work on copies, because opening and flushing a store may change it.
const fs::path kStores = fs::path(PLIMSY_TEST_DATA) / "settings";

// Binary mode keeps line ends as they are, since the result is compared byte for byte. A file that
// cannot be opened gives an empty string, so a missing dump shows up as a failed comparison and
// not as an error of its own.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of a kept store in `dir`, opened as the settings store.
void openCopy(const std::string& name, const fs::path& dir) {
    // The copy must be in place before open(), which reads whatever file the folder holds.
    // copy_file throws if the kept store is missing, so a test cannot go on with an empty store
    // unnoticed.
    fs::copy_file(kStores / name / "Settings.sqlite", dir / "Settings.sqlite",
                  fs::copy_options::overwrite_existing);
    Settings::open(dir);
}

// Every key as its getter reads it.
std::map<std::string, std::string> readings() {
    std::map<std::string, std::string> out;
    // Goes through the descriptors and not the stored keys, so a key absent from the store still
    // gets an entry with the reading its getter falls back to. Two such maps can then be compared
    // key by key.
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
    // Capturing starts before the store is opened, so the count at the end covers warnings from
    // loading as well as from reading.
    testsupport::LogCapture log;
    openCopy("profile", copy.path());
    EXPECT_EQ(Settings::store().toJson(), fileText(kStores / "profile.json"));
    // Every stored key is one of ours, and its getter reads what is stored, without a warning.
    for (const auto& key : Settings::keys()) {
        const Settings::Descriptor* d = Settings::find(key);
        // ASSERT and not EXPECT, because `d` is dereferenced just below.
        ASSERT_NE(d, nullptr) << key;
        const Value stored = *Settings::store().get(key);
        // Branches on the kind found in the store, not on the kind the descriptor declares, and
        // asks the getter for that same kind. A raw value replaced by a default would differ from
        // the getter's answer. The last branch takes what is neither yes/no nor number as text;
        // std::get throws if that were ever untrue.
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
            // Works for all four added keys because each defaults to no. A later key defaulting to
            // yes could not simply join the set.
            EXPECT_FALSE(Settings::flag(d.key)) << d.name;
        }
    // Closes the gap left by the loops: stored keys are all known and the four added ones are
    // absent, so matching totals mean no other key is missing.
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
    // Covers both ways to misfit. Some rows have the wrong kind, such as a text for hasShadows or
    // a yes for brushSize; others have the right kind with an unusable value, such as 1e308 for
    // volume. The `sql` texts are pasted into the statement as they are, so text values carry
    // their own quotes.
    const std::vector<Case> cases = {
        {KEY(totAgeInMonths), 1, "'abc'"},  {KEY(hasSound), 0, "3"},          {KEY(hasShadows), 2, "'yes'"},
        {KEY(volume), 1, "1e308"},          {KEY(volumeMenu), 1, "NULL"},     {KEY(balloonsMax), 1, "-1"},
        {KEY(paintColor3), 1, "-1"},        {KEY(bubbleMatchNumber), 1, "9"}, {KEY(totGender), 1, "7"},
        {KEY(bubbleSizeMin), 2, "'0.4x'"},  {KEY(brushSize), 0, "1"},         {KEY(slideOutCount), 2, "'x'"},
        {KEY(hasBalloonNudging), 1, "0.5"},
    };
    testsupport::ScratchDir before;
    openCopy("profile", before.path());
    // Readings of the untouched profile, held as plain strings, so they stay valid when other
    // stores are opened in the loop.
    const auto profile = readings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case starts from a fresh copy, so exactly one key is odd at a time and the single
        // warning expected below can only be about that key.
        testsupport::ScratchDir copy;
        fs::copy_file(kStores / "profile" / "Settings.sqlite", copy.path() / "Settings.sqlite");
        const fs::path file = copy.path() / "Settings.sqlite";
        // Done before open(), so the settings code meets the odd value while loading, as it would
        // at a real start.
        testsupport::execOnFile(file, "UPDATE entries SET type=" + std::to_string(c.type) +
                                          ", value=" + c.sql + " WHERE key='" + c.key + "'");
        // Taken from the file and not from the table, so the later comparisons are between two
        // rows read in the same way.
        const std::string odd = testsupport::rowOnFile(file, c.key, true);

        testsupport::LogCapture log;
        Settings::open(copy.path());
        const Settings::Descriptor& d = *Settings::find(c.key);
        auto now = readings();
        readings();  // a second reading warns no more
        for (const auto& [key, reading] : profile) {
            // The damaged key is left out here and judged separately below; any other difference
            // would mean that one bad value had spread.
            if (key != c.key) {
                EXPECT_EQ(now[key], reading) << key;
            }
        }
        EXPECT_EQ(now[c.key], Settings::text(d.key));
        // Guards the table itself: if the profile held the default for this key, falling back to
        // it would look the same as reading the stored value.
        EXPECT_NE(now[c.key], profile.at(c.key)) << "the case must change the reading";
        // A yes/no key reads as "1" or "0" through text(), unlike a text key that holds a yes and
        // reads as "true". The expected text is therefore spelled out from the descriptor's
        // default.
        const std::string def = d.type == Settings::Type::Flag
                                    ? (std::get<bool>(d.defaultValue) ? "1" : "0")
                                    : Settings::text(d.key);
        EXPECT_EQ(now[c.key], def);
        // Stops the test on any other count, since the next check takes the first captured line
        // and needs one to exist. One is also the limit after two full readings.
        ASSERT_EQ(log.countAtLeast(engine::LogLevel::Warning), 1u);
        // The space after the key ends the name, so a warning about volumeMenu cannot pass for one
        // about volume.
        EXPECT_NE(log.lines()[0].text.find(std::string("setting ") + c.key + " "),
                  std::string::npos)
            << log.lines()[0].text;
        // Counts the entries of the folder: Settings.sqlite has to be the only one. A bad value
        // must not make the store treat the whole file as damaged and start another beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(copy.path()), fs::directory_iterator{}), 1)
            << "the file was set aside";

        // Other writes leave the odd value on disk; writing the key replaces it.
        Settings::totName("Ada");
        // Forces a write of an unrelated key, because only then does the next check show that
        // saving leaves the odd row alone.
        Settings::flush();
        EXPECT_EQ(testsupport::rowOnFile(file, c.key, true), odd);
        // Writes back the very value the getter hands out. The reading stays the same, yet the row
        // changes, since an explicit write replaces what the file held.
        Settings::setNumber(d.key, Settings::number(d.key));
        Settings::flush();
        EXPECT_NE(testsupport::rowOnFile(file, c.key, true), odd);
        // Closes the store while `copy` is still in scope, so it is not left open on a folder that
        // belongs to this pass alone.
        Settings::close();
    }
    // The last pass left no store open; this returns to the fixture's own folder, the state the
    // test began with.
    Settings::open(dir.path());
}
