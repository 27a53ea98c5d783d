#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/runtime/SharedStore.h"

// Every persistent setting, counter and profile value of the app, in the store "Settings".
// One static getter and setter per key, named like the key (the store's spelling is kept).
//
// Setters store their argument unchanged. Getters never fail, whatever the store holds:
//  - a missing key reads as its kind's empty value: no, NaN, 0 or the empty text;
//  - a value of a kind the getter cannot read (a text under a yes/no key, a yes/no under a
//    number key, a text that is not a number) reads as the key's default;
//  - text keys read any kind: a number as its shortest decimal text (106 as "106"), a yes/no
//    as "true" or "false";
//  - numbers are read from numbers and from texts that are a whole decimal number (the size
//    defaults are stored as texts); yes/no keys read a number as yes when it is not 0;
//  - a key with a range or a list of choices reads a value outside them as follows: a number
//    that is not finite, or not one of the choices, gives the default; any other number is
//    clamped to the range.
// Only the frame thread uses the settings.
class Settings {
  public:
    using Value = engine::SharedStore::Value;
    struct Entry {
        std::string key;
        Value value;
    };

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
    static constexpr double BUBBLES_MIN = 5, BUBBLES_MAX = 200;
    static constexpr double BUBBLESIZE_MIN = 0.2, BUBBLESIZE_MAX = 1.5;
    static constexpr double BUBBLESPEED_MIN = 5, BUBBLESPEED_MAX = 45;
    static constexpr double BALLOONS_MIN = 5, BALLOONS_MAX = 500;
    static constexpr double BALLOONSIZE_MIN = 0.2, BALLOONSIZE_MAX = 1.5;
    static constexpr double BALLOONSPEED_MIN = 5, BALLOONSPEED_MAX = 45;
    static constexpr double BRUSHSIZE_MIN = 0, BRUSHSIZE_MAX = 9;
    static constexpr double VOLUME_MIN = 0, VOLUME_MAX = 1;
    // The match sizes and bubble counts, paired in this order.
    static const std::vector<double> bubbleMatchSizes;
    static const std::vector<int> bubbleMatchNumbers;

    // --- start-up and bookkeeping ---
    static std::string version();
    static void version(const std::string& value);
    // Start-up stores 0 (ordinary start), 1 (new user or agreement pending) or 2 (new
    // version); the yes/no reading is yes for 1 and 2.
    static bool firstRun();
    static int firstRunCode();
    static void setFirstRunCode(int code);
    static bool firstRunThisVer();
    static void firstRunThisVer(bool value);
    static bool showEULA();
    static void showEULA(bool value);
    static double runCount();
    static void runCount(double value);
    static double timesRan();
    static void timesRan(double value);
    static double cpuSpeed();
    static void cpuSpeed(double value);
    static double cpuSpeedOld();
    static void cpuSpeedOld(double value);
    static double benchmark();
    static void benchmark(double value);

    // --- global options ---
    static bool hasSound();
    static void hasSound(bool value);
    static bool hasMusic();
    static void hasMusic(bool value);
    // Also sets the sound manager's global volume.
    static double volume();
    static void volume(double value);
    static double volumeMenu();
    static void volumeMenu(double value);
    static bool hasMenuProtection();
    static void hasMenuProtection(bool value);
    static bool hasShadows();
    static void hasShadows(bool value);
    static bool showToolTips();
    static void showToolTips(bool value);
    static bool hasSceneTransitions();
    static void hasSceneTransitions(bool value);
    static bool hasMenuMovment();
    static void hasMenuMovment(bool value);
    static bool hasScreenMovment();
    static void hasScreenMovment(bool value);
    static bool hasBgMovment();
    static void hasBgMovment(bool value);
    static bool hasMenuParticles();
    static void hasMenuParticles(bool value);
    static bool hasIntroFilters();
    static void hasIntroFilters(bool value);
    static bool hasObjectSway();
    static void hasObjectSway(bool value);
    static bool hasExplosions();
    static void hasExplosions(bool value);
    static bool hasEndingDisplays();
    static void hasEndingDisplays(bool value);
    // Guide hands and scroll hints stand still in one colour instead of bouncing, shaking and
    // changing colour.
    static bool hasStillHints();
    static void hasStillHints(bool value);
    // The animated title stands still instead of bobbing.
    static bool hasStillTitles();
    static void hasStillTitles(bool value);

    // --- bubble activities ---
    static bool hasBubbleParticle();
    static void hasBubbleParticle(bool value);
    static bool hasBubbleRespawn();
    static void hasBubbleRespawn(bool value);
    static bool hasColoredBubbles();
    static void hasColoredBubbles(bool value);
    static bool hasTransparentBubbles();
    static void hasTransparentBubbles(bool value);
    static bool hasSolidBubbles();
    static void hasSolidBubbles(bool value);
    static bool hasParticleBubbles();
    static void hasParticleBubbles(bool value);
    static double bubbleSizeMin();
    static void bubbleSizeMin(double value);
    static double bubbleSizeMax();
    static void bubbleSizeMax(double value);
    static double bubbleSpeedMin();
    static void bubbleSpeedMin(double value);
    static double bubbleSpeedMax();
    static void bubbleSpeedMax(double value);
    static double bubblesMax();
    static void bubblesMax(double value);

    // --- Bubble Match ---
    static bool hasColoredBubbleMatch();
    static void hasColoredBubbleMatch(bool value);
    static bool hasParticleBubbleMatch();
    static void hasParticleBubbleMatch(bool value);
    static double bubbleMatchSize();
    static void bubbleMatchSize(double value);
    static int bubbleMatchNumber();
    static void bubbleMatchNumber(int value);
    static bool hasBubbleMatchFlipped();
    static void hasBubbleMatchFlipped(bool value);
    // Each pair carries a mark of its own on the shell, for a child who cannot tell the colours
    // apart.
    static bool hasBubbleMatchShapes();
    static void hasBubbleMatchShapes(bool value);

    // --- Balloon Pop ---
    static bool hasBalloonParticle();
    static void hasBalloonParticle(bool value);
    static bool hasBalloonRespawn();
    static void hasBalloonRespawn(bool value);
    static bool hasTransparentBallons();
    static void hasTransparentBallons(bool value);
    static bool hasSolidBallons();
    static void hasSolidBallons(bool value);
    static bool hasParticleBallons();
    static void hasParticleBallons(bool value);
    static double balloonSizeMin();
    static void balloonSizeMin(double value);
    static double balloonSizeMax();
    static void balloonSizeMax(double value);
    static double balloonSpeedMin();
    static void balloonSpeedMin(double value);
    static double balloonSpeedMax();
    static void balloonSpeedMax(double value);
    static double balloonsMax();
    static void balloonsMax(double value);
    static bool hasBalloonNudging();
    static void hasBalloonNudging(bool value);

    // --- Ten Finger Paint ---
    // Whole steps 0..9: it names the brush picture "Brush<digit>".
    static double brushSize();
    static void brushSize(double value);
    static bool hasPaintParticle();
    static void hasPaintParticle(bool value);
    static bool hasPaintRandomColors();
    static void hasPaintRandomColors(bool value);
    static int paintColor1();
    static void paintColor1(int value);
    static int paintColor2();
    static void paintColor2(int value);
    static int paintColor3();
    static void paintColor3(int value);
    static int paintColor4();
    static void paintColor4(int value);
    static int paintColor5();
    static void paintColor5(int value);
    static int paintColor6();
    static void paintColor6(int value);
    static int paintColor7();
    static void paintColor7(int value);
    static int paintColor8();
    static void paintColor8(int value);
    static int paintColor9();
    static void paintColor9(int value);
    static int paintColor10();
    static void paintColor10(int value);
    // Finger 1..10; 0 outside that.
    static int paintColor(int finger);

    // --- quick preset marks ---
    static bool btnSlow();
    static void btnSlow(bool value);
    static bool btnFast();
    static void btnFast(bool value);
    static bool btnSmall();
    static void btnSmall(bool value);
    static bool btnLarge();
    static void btnLarge(bool value);
    static bool btnQuite();
    static void btnQuite(bool value);
    static bool btnLoud();
    static void btnLoud(bool value);
    static bool btnLChallenging();
    static void btnLChallenging(bool value);
    static bool btnCChallenging();
    static void btnCChallenging(bool value);
    static bool btnIChallenging();
    static void btnIChallenging(bool value);
    static bool btnMChallenging();
    static void btnMChallenging(bool value);
    static bool btnAuto();
    static void btnAuto(bool value);
    static bool btnCalm();
    static void btnCalm(bool value);

    // --- profile ---
    static std::string totName();
    static void totName(const std::string& value);
    static double totAgeInMonths();
    static void totAgeInMonths(double value);
    static int totGender();
    static void totGender(int value);
    static int totFavGame();
    static void totFavGame(int value);
    static std::string parentName();
    static void parentName(const std::string& value);
    static double parentAge();
    static void parentAge(double value);
    static int parentGender();
    static void parentGender(int value);
    static int parentFavGame();
    static void parentFavGame(int value);

    // --- visit counters ---
    static double introCount();
    static void introCount(double value);
    static int slideOutCount();
    static void slideOutCount(int value);
    static double bubblePopCount();
    static void bubblePopCount(double value);
    static double bubblePopTopCount();
    static void bubblePopTopCount(double value);
    static double bubbleMatchCount();
    static void bubbleMatchCount(double value);
    static double balloonPopCount();
    static void balloonPopCount(double value);
    static double paintCount();
    static void paintCount(double value);
    static double settingsCount();
    static void settingsCount(double value);
    static double userInfoCount();
    static void userInfoCount(double value);
    static int benchmarkCount();
    static void benchmarkCount(int value);
    static int aboutCount();
    static void aboutCount(int value);

  private:
    static void writeEntries(const std::vector<Entry>& entries);
    static int firstToolTip_;
};
