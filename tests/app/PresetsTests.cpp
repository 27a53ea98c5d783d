/*
 * Checks which keys each quick-settings preset writes to the settings store, and how its alerts
 * and confirmations behave. Expected results are key-to-value tables, assembled from smaller ones
 * with merge, where the later table wins. The exact-write test fills the store with a marker text,
 * applies a preset and compares every key against its table. Further tests run presets in
 * sequence, feed qsAuto different speeds, and answer alerts through the fixture's `alerts` list
 * or, with the presenter emptied, on a real stage. Settings is reached through static calls, so
 * one preset's writes stay until the store is filled again.
 */
#include <map>
#include <memory>

#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "Txt.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Alert.h"

using app_test::AppFixture;
using app_test::describe;
using app_test::sameValue;
using app_test::no;
using app_test::num;
using app_test::yes;
using Value = Settings::Value;

namespace {


using Writes = std::map<std::string, Value>;

// The `off` loop runs second, so a key named in both lists would end as no.
Writes marks(std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
    Writes w;
    for (const char* m : on) w[m] = yes();
    for (const char* m : off) w[m] = no();
    return w;
}

// `a` is a copy, so a constant such as kLarge can serve as a base without being changed. On a
// shared key the value from `b` replaces the one from `a`, so the argument order matters in the
// nested calls below.
Writes merge(Writes a, const Writes& b) {
    for (const auto& [k, v] : b) a[k] = v;
    return a;
}

// The cleared opposite belongs to the table too: qsSlow must write btnFast as no, not just btnSlow
// as yes. A key that is absent here must not be written at all.
const Writes kSlow = merge(marks({KEY(btnSlow)}, {KEY(btnFast)}), {{KEY(hasBgMovment), no()},
                                                             {KEY(bubblesMax), num(50)},
                                                             {KEY(balloonsMax), num(133)},
                                                             {KEY(hasShadows), no()},
                                                             {KEY(hasSolidBallons), no()},
                                                             {KEY(hasIntroFilters), no()},
                                                             {KEY(hasParticleBubbles), no()}});
// Holds the same nine keys as kSlow with every flag turned round, so going from one preset to the
// other leaves no value of the first behind.
const Writes kFast = merge(marks({KEY(btnFast)}, {KEY(btnSlow)}), {{KEY(hasBgMovment), yes()},
                                                             {KEY(bubblesMax), num(100)},
                                                             {KEY(balloonsMax), num(250)},
                                                             {KEY(hasShadows), yes()},
                                                             {KEY(hasSolidBallons), yes()},
                                                             {KEY(hasIntroFilters), yes()},
                                                             {KEY(hasParticleBubbles), yes()}});
// Also the base of kLeast, as kSmall is of kMost: a number changed here changes what that
// challenge preset is expected to write.
const Writes kLarge = merge(marks({KEY(btnLarge)}, {KEY(btnSmall)}), {{KEY(bubbleMatchSize), num(0.8)},
                                                                {KEY(bubbleMatchNumber), num(8)},
                                                                {KEY(bubbleSizeMax), num(1.5)},
                                                                {KEY(bubbleSizeMin), num(1.3)},
                                                                {KEY(balloonSizeMax), num(1.5)},
                                                                {KEY(balloonSizeMin), num(1.3)}});
const Writes kSmall = merge(marks({KEY(btnSmall)}, {KEY(btnLarge)}), {{KEY(bubbleMatchSize), num(0.32)},
                                                                {KEY(bubbleMatchNumber), num(36)},
                                                                {KEY(bubbleSizeMax), num(0.4)},
                                                                {KEY(bubbleSizeMin), num(0.2)},
                                                                {KEY(balloonSizeMax), num(0.4)},
                                                                {KEY(balloonSizeMin), num(0.2)}});
// Both volume presets switch hasSound on, so picking either of them after muting brings the sound
// back. The two volumes are separate keys and differ here, 0.2 against 0.5.
const Writes kQuite = merge(marks({KEY(btnQuite)}, {KEY(btnLoud)}),
                            {{KEY(hasSound), yes()}, {KEY(volume), num(0.2)}, {KEY(volumeMenu), num(0.5)}});
const Writes kLoud = merge(marks({KEY(btnLoud)}, {KEY(btnQuite)}),
                           {{KEY(hasSound), yes()}, {KEY(volume), num(1)}, {KEY(volumeMenu), num(1)}});

// Starts from the one set mark, lays `values` over it and writes the other three marks as no at
// the end, so exactly one challenge mark is yes as long as `values` holds none of the four.
Writes challenge(const char* mark, Writes values) {
    std::vector<const char*> others;
    // The std::string makes this a comparison of text. Comparing two const char* would compare
    // addresses, and equal literals are not guaranteed to share one.
    for (const char* m :
         {KEY(btnLChallenging), KEY(btnCChallenging), KEY(btnIChallenging), KEY(btnMChallenging)})
        if (std::string(m) != mark) others.push_back(m);
    Writes w = merge(marks({mark}, {}), values);
    for (const char* m : others) w[m] = no();
    return w;
}

// The settings panel shows the balloon keys as seconds on screen, so a larger number means a
// slower object: 45 is slow and 5 is fast. Equal minimum and maximum, as in speeds(45, 45, 45,
// 45), leave no spread.
Writes speeds(double balloonMin, double balloonMax, double bubbleMin, double bubbleMax) {
    return {{KEY(balloonSpeedMin), num(balloonMin)},
            {KEY(balloonSpeedMax), num(balloonMax)},
            {KEY(bubbleSpeedMin), num(bubbleMin)},
            {KEY(bubbleSpeedMax), num(bubbleMax)}};
}

// Bubbles and balloons share one range: sizes(0.5, 18, 0.2, 1.5) sets both minimums to 0.2 and
// both maximums to 1.5.
Writes sizes(double matchSize, double matchNumber, double min, double max) {
    return {{KEY(bubbleMatchSize), num(matchSize)}, {KEY(bubbleMatchNumber), num(matchNumber)},
            {KEY(bubbleSizeMin), num(min)},         {KEY(bubbleSizeMax), num(max)},
            {KEY(balloonSizeMin), num(min)},        {KEY(balloonSizeMax), num(max)}};
}

// The three bare bools are easy to swap at the call. Among the challenge tables only kLeast has
// nudging and flipping off, and only kLeast and kCasual have colored on.
Writes matchFlags(bool nudging, bool flipped, bool colored) {
    return {{KEY(hasBalloonNudging), Value(nudging)},
            {KEY(hasBubbleMatchFlipped), Value(flipped)},
            {KEY(hasColoredBubbleMatch), Value(colored)}};
}

// The kLarge base brings btnLarge and btnSmall along, so this preset moves the size marks as well
// as the challenge marks. The table comes to 21 keys: 8 from kLarge, 4 speeds, 3 flags, 2 counts
// and 4 challenge marks.
const Writes kLeast =
    challenge(KEY(btnLChallenging),
              merge(merge(merge(kLarge, speeds(45, 45, 45, 45)), matchFlags(false, false, true)),
                    {{KEY(balloonsMax), num(50)}, {KEY(bubblesMax), num(20)}}));
// Built from sizes() and not from kLarge or kSmall, so it has no size mark and the preset must
// leave those two alone. The .0 forces floating division: 500.0 / 7 is about 71.43, while 500 / 7
// would be 71.
const Writes kCasual = challenge(
    KEY(btnCChallenging), merge(merge(merge(sizes(0.63, 10, 0.5, 1.2), speeds(5, 22, 5, 22)),
                                   matchFlags(true, true, true)),
                             {{KEY(balloonsMax), num(500.0 / 7)}, {KEY(bubblesMax), num(200.0 / 7)}}));
// No size mark here either: the range runs from kSmall's minimum, 0.2, to kLarge's maximum, 1.5,
// so neither mark would describe it.
const Writes kIntermediate =
    challenge(KEY(btnIChallenging), merge(merge(merge(sizes(0.5, 18, 0.2, 1.5), speeds(5, 15, 5, 15)),
                                             matchFlags(true, true, false)),
                                       {{KEY(balloonsMax), num(125)}, {KEY(bubblesMax), num(50)}}));
// The counterpart of kLeast: it takes kSmall as its base and therefore expects btnSmall set and
// btnLarge cleared.
const Writes kMost =
    challenge(KEY(btnMChallenging),
              merge(merge(merge(kSmall, speeds(5, 5, 5, 5)), matchFlags(true, true, false)),
                    {{KEY(balloonsMax), num(500)}, {KEY(bubblesMax), num(75)}}));

// Nothing floats, sways, bounces or flashes; the slowest balloons and bubbles; soft sounds;
// marked pairs in Bubble Match.
const Writes kCalm = merge(merge(marks({KEY(btnCalm)}, {KEY(btnLoud)}), speeds(45, 45, 45, 45)),
                           {{KEY(hasMenuMovment), no()},
                            {KEY(hasScreenMovment), no()},
                            {KEY(hasObjectSway), no()},
                            {KEY(hasBgMovment), no()},
                            {KEY(hasStillHints), yes()},
                            {KEY(hasStillTitles), yes()},
                            {KEY(hasIntroFilters), no()},
                            {KEY(hasExplosions), no()},
                            {KEY(hasMenuParticles), no()},
                            {KEY(hasPaintParticle), no()},
                            {KEY(hasSound), yes()},
                            {KEY(volume), num(0.3)},
                            {KEY(volumeMenu), num(0.3)},
                            {KEY(hasBubbleMatchShapes), yes()}});

// Clears all twelve preset marks and then adds the activity defaults. It is a function called from
// the test body, so Settings::activityDefaults() is read while the test runs and not during static
// initialisation.
Writes defaultWrites() {
    Writes w = marks(
        {}, {KEY(btnSlow), KEY(btnFast), KEY(btnSmall), KEY(btnLarge), KEY(btnQuite), KEY(btnLoud), KEY(btnLChallenging),
             KEY(btnCChallenging), KEY(btnIChallenging), KEY(btnMChallenging), KEY(btnAuto), KEY(btnCalm)});
    // Runs after the marks, so a default for the same key would win over the no.
    for (const auto& e : Settings::activityDefaults()) w[e.key] = e.value;
    return w;
}

// `apply` is a plain function pointer, so a preset fits in the list only if it can be called with
// no arguments and returns nothing.
struct PresetCase {
    const char* name;
    void (*apply)();
    Writes writes;
};

class PresetsTest : public AppFixture {
  protected:
    // Every key of a full store holds a text no preset writes, so every write shows.
    void markEverything() {
        writeAllDefaults();
        // Uses the same key list as expectExactly, so a key the preset skips is sure to hold the
        // marker when it is compared.
        for (const auto& key : Settings::keys()) Settings::store().setText(key, "untouched");
    }

    // Works in both directions: a key outside the table must still hold the marker, and a key in
    // the table must hold the table's value. The loop follows Settings::keys(), so a new setting
    // is compared only once it is in that list.
    void expectExactly(const Writes& writes, const char* name) {
        for (const auto& key : Settings::keys()) {
            // Dereferenced without a check, so every key must be present in the store;
            // markEverything has to run first.
            Value got = *Settings::store().get(key);
            auto it = writes.find(key);
            if (it == writes.end()) {
                EXPECT_TRUE(sameValue(got, Value(std::string("untouched"))))
                    << name << " wrote " << key << " = " << describe(got);
            } else {
                EXPECT_TRUE(sameValue(got, it->second))
                    << name << ": " << key << " is " << describe(got) << ", not "
                    << describe(it->second);
            }
        }
    }
};

}  // namespace

TEST_F(PresetsTest, EachPresetWritesExactlyItsTable) {
    // qsAuto is left out because its result depends on the measured speed; AutoTuningBySpeed
    // covers it. qsDefault comes from Settings, the others from Presets.
    const std::vector<PresetCase> cases = {
        {"qsSlow", Presets::qsSlow, kSlow},
        {"qsFast", Presets::qsFast, kFast},
        {"qsLarge", Presets::qsLarge, kLarge},
        {"qsSmall", Presets::qsSmall, kSmall},
        {"qsQuite", Presets::qsQuite, kQuite},
        {"qsLoud", Presets::qsLoud, kLoud},
        {"qsLeastChallenge", Presets::qsLeastChallenge, kLeast},
        {"qsCasualChallenge", Presets::qsCasualChallenge, kCasual},
        {"qsIntermediateChallenge", Presets::qsIntermediateChallenge, kIntermediate},
        {"qsMostChallenge", Presets::qsMostChallenge, kMost},
        {"qsCalm", Presets::qsCalm, kCalm},
        {"qsDefault", Settings::qsDefault, defaultWrites()},
    };
    for (const auto& c : cases) {
        // Marked again for each preset. Otherwise the values written by the previous one would be
        // reported as writes of this one.
        markEverything();
        c.apply();
        expectExactly(c.writes, c.name);
    }
    // None of these twelve presets may raise an alert by itself, unlike qsAuto, which reports its
    // result in one.
    EXPECT_TRUE(alerts.empty());
}

// Follows the marks through three presets. qsLarge sets btnLarge, then qsMostChallenge has to move
// the size mark to btnSmall because its table contains kSmall.
TEST_F(PresetsTest, ChallengeMarksAndSizeMarksCombine) {
    writeAllDefaults();
    Presets::qsLarge();
    Presets::qsMostChallenge();
    EXPECT_TRUE(Settings::btnSmall());
    EXPECT_TRUE(Settings::btnMChallenging());
    EXPECT_FALSE(Settings::btnLarge());
    EXPECT_FALSE(Settings::btnLChallenging() || Settings::btnCChallenging() ||
                 Settings::btnIChallenging());

    // Casual leaves the size marks as they were.
    Presets::qsCasualChallenge();
    EXPECT_TRUE(Settings::btnSmall());
    EXPECT_FALSE(Settings::btnMChallenging());
    // 500 / 7 is 71.4286 and 200 / 7 is 28.5714, each about 0.0014 from the rounded number given
    // here and so well inside 0.005.
    EXPECT_NEAR(Settings::balloonsMax(), 71.43, 0.005);
    EXPECT_NEAR(Settings::bubblesMax(), 28.57, 0.005);
}

// Sets values by hand between two presets, so a setting that qsDefault spares can be told from one
// it writes back. The two volumes get different numbers, 0.9 and 0.1, so a mix-up between them
// would show.
TEST_F(PresetsTest, DefaultLeavesSoundShadowsProtectionProfileAndCountersAlone) {
    writeAllDefaults();
    Presets::qsMostChallenge();
    Settings::hasSound(false);
    Settings::volume(0.9);
    Settings::volumeMenu(0.1);
    Settings::hasShadows(false);
    Settings::hasMenuProtection(false);
    Settings::totName("Max");
    Settings::paintCount(4);
    Settings::brushSize(9);

    Settings::qsDefault();
    EXPECT_FALSE(Settings::hasSound());
    EXPECT_DOUBLE_EQ(Settings::volume(), 0.9);
    EXPECT_DOUBLE_EQ(Settings::volumeMenu(), 0.1);
    EXPECT_FALSE(Settings::hasShadows());
    EXPECT_FALSE(Settings::hasMenuProtection());
    EXPECT_EQ(Settings::totName(), "Max");
    EXPECT_EQ(Settings::paintCount(), 4);
    // The brush size is not among the spared settings: it goes from 9 back to its default of 5,
    // while paintCount keeps its 4.
    EXPECT_EQ(Settings::brushSize(), 5);
    EXPECT_FALSE(Settings::btnSmall() || Settings::btnMChallenging());
    // Read from the store and not through the getter, because the default is held as the text
    // "1.5". Before qsDefault the Most preset had put 0.4 here.
    EXPECT_TRUE(sameValue(Settings::store().get(KEY(balloonSizeMax)), Value(std::string("1.5"))));
}

// Each limit belongs to the faster group: 19999 is still low and 20000 is moderate, 99999 is
// moderate and 100000 is high. The speed is passed in, so no fixture or stored setting is needed.
TEST(PresetsSpeedTest, LabelsFollowTheMeasuredSpeed) {
    struct Case {
        double speed;
        const char* label;
    };
    for (Case c :
         {Case{0, "Low Speed"}, Case{19999, "Low Speed"}, Case{20000, "Moderate Speed"},
          Case{99999, "Moderate Speed"}, Case{100000, "High Speed"}, Case{5e6, "High Speed"}})
        EXPECT_EQ(Presets::speedLabel(c.speed), c.label) << c.speed;
}

// Runs qsAuto on both sides of each speed limit and checks the settings, the marks and the alert
// text.
TEST_F(PresetsTest, AutoTuningBySpeed) {
    struct Case {
        double speed;
        const char* label;
        bool shadowsBefore;
        bool transitions, shadows, menuMovement, bgMovement, particles;
        double bubbles, balloons;
    };
    // Shadows are never switched on in these rows. Low and moderate speed turn them off, and high
    // speed keeps what was there, which is why 100000 appears once with shadows off before and
    // once with them on.
    const std::vector<Case> cases = {
        {19999, "Low Speed", true, false, false, false, false, false, 50, 133},
        {20000, "Moderate Speed", true, true, false, true, false, true, 60, 100},
        {99999, "Moderate Speed", false, true, false, true, false, true, 60, 100},
        {100000, "High Speed", false, true, false, true, true, true, 16, 41},
        {100000, "High Speed", true, true, true, true, true, true, 16, 41},
    };
    for (const auto& c : cases) {
        writeAllDefaults();
        // Loud and Most leave values that the tuning has to replace or keep: bubbleSizeMin at 0.2,
        // bubblesMax at 75, volume at 1 and several marks set.
        Presets::qsLoud();
        Presets::qsMostChallenge();
        Settings::hasShadows(c.shadowsBefore);
        Settings::cpuSpeed(c.speed);
        // Emptied in each pass, since the checks below expect exactly one alert and read it at
        // index 0.
        alerts.clear();

        Presets::qsAuto();
        EXPECT_EQ(Settings::hasSceneTransitions(), c.transitions) << c.speed;
        EXPECT_EQ(Settings::hasShadows(), c.shadows) << c.speed;
        EXPECT_EQ(Settings::hasMenuMovment(), c.menuMovement) << c.speed;
        EXPECT_EQ(Settings::hasBgMovment(), c.bgMovement) << c.speed;
        EXPECT_EQ(Settings::hasMenuParticles(), c.particles) << c.speed;
        EXPECT_EQ(Settings::bubblesMax(), c.bubbles) << c.speed;
        EXPECT_EQ(Settings::balloonsMax(), c.balloons) << c.speed;
        // The sizes come back from the defaults; the volume preset is kept.
        EXPECT_DOUBLE_EQ(Settings::bubbleSizeMin(), 0.38);
        // The volume stays at the 1 written by qsLoud although the btnLoud mark is cleared: the
        // loop below accepts btnAuto as the only mark still set.
        EXPECT_DOUBLE_EQ(Settings::volume(), 1);
        for (const auto& mark : Settings::presetMarks())
            EXPECT_EQ(*Settings::store().getBool(mark), mark == KEY(btnAuto)) << mark;

        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Auto Settings");
        EXPECT_EQ(alerts[0].text, std::string("Your settings have been adjusted for a\n") +
                                      c.label + " mobile device.");
        EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Ok"});
    }
}

// The alert hands the label of the pressed button to onClose, and only the exact text "Yes" runs
// the action.
TEST_F(PresetsTest, AreYouSureRunsTheActionOnlyOnYes) {
    int runs = 0;
    Presets::areYouSure([&] { ++runs; }, "Small Objects");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Small Objects");
    EXPECT_EQ(alerts[0].text, "Are you sure you wish to change\nthe settings to Small Objects?");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Yes", "No"}));

    // Three answers go to the same recorded alert, and `runs` reads 0 after "No" and the empty
    // answer, then 1 after "Yes".
    alerts[0].onClose("No");
    alerts[0].onClose("");
    EXPECT_EQ(runs, 0);
    alerts[0].onClose("Yes");
    EXPECT_EQ(runs, 1);

    // Without a name, the title falls back to "Quick Settings" and the question to the general
    // text.
    Presets::areYouSure([&] { ++runs; });
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].title, "Quick Settings");
    EXPECT_EQ(alerts[1].text, Txt::changeSettings + "?");
}

// The token must watch the owner without keeping it alive. If it held a reference, owner.reset()
// would not end the owner's life and "Yes" would still run the action.
TEST_F(PresetsTest, AreYouSureDropsTheActionOfAnOwnerThatDied) {
    int runs = 0;
    // Only the lifetime matters, so a single char is enough of an owner.
    auto owner = std::make_shared<char>(0);
    Presets::areYouSure([&] { ++runs; }, "Hi Volume", engine::LifeToken(owner));
    owner.reset();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].onClose("Yes");
    EXPECT_EQ(runs, 0);
}

namespace {

// Searches the tree depth first and returns the first alert, or null if there is none or `node` is
// null. The pointer does not own the alert. The alert test comes before the container test, so a
// match ends the search without entering its children.
engine::ui::Alert* findAlert(engine::DisplayObject* node) {
    if (auto* alert = dynamic_cast<engine::ui::Alert*>(node)) return alert;
    if (auto* box = dynamic_cast<engine::DisplayObjectContainer*>(node))
        for (const auto& child : box->children())
            if (auto* found = findAlert(child.get())) return found;
    return nullptr;
}

}  // namespace

TEST_F(PresetsTest, TheConfirmationIsTheControlsLibrarysModalAlert) {
    // With the presenter emptied, the confirmation is no longer recorded in `alerts`, so this test
    // looks for it in the display tree.
    Presets::setAlertPresenter({});
    // The harness supplies the stage and has to exist before areYouSure is called;
    // WithoutAStageNothingIsConfirmed shows what happens otherwise.
    engine::testing::Harness h;
    writeAllDefaults();
    Presets::areYouSure(Presets::qsSmall, Txt::smallObjects);
    engine::ui::Alert* alert = findAlert(&h.stage());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Small Objects");
    EXPECT_EQ(alert->message(), Presets::areYouSureText("Small Objects"));
    ASSERT_EQ(alert->buttons().size(), 2u);
    // Showing the question must not apply the preset yet.
    EXPECT_FALSE(Settings::btnSmall());

    // Button 0 is "Yes". Its bounds are taken in stage coordinates because the tap, aimed at the
    // button's centre, is given in them. This local hides the yes() helper for the rest of the
    // test.
    engine::Rect yes = alert->buttons()[0]->getBounds(&h.stage());
    h.tap(yes.x + yes.width / 2, yes.y + yes.height / 2);
    EXPECT_TRUE(Settings::btnSmall());
    // Searches again and does not use `alert`, which may no longer point to a living object once
    // the tap has closed it.
    EXPECT_EQ(findAlert(&h.stage()), nullptr);
}

// No harness is created here, so there is no stage to show an alert on. A question that cannot be
// shown counts as not confirmed, and its action does not run.
TEST_F(PresetsTest, WithoutAStageNothingIsConfirmed) {
    Presets::setAlertPresenter({});
    int runs = 0;
    Presets::areYouSure([&] { ++runs; }, "Loud");
    writeAllDefaults();
    // 5 lies far below the limit of 20000, so the low-speed tuning applies and scene transitions
    // end up off.
    Settings::cpuSpeed(5);
    Presets::qsAuto();  // the preset still applies; only its alert is missing
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Settings::btnAuto());
    EXPECT_FALSE(Settings::hasSceneTransitions());
}

namespace {

// A desktop that asks for less motion gets "Calm" suggested after the first run's tuning; the
// suggestion changes nothing unless answered "Yes", and other desktops are not asked.
TEST_F(PresetsTest, TheFirstRunSuggestsCalmWhereTheDesktopAsksForLessMotion) {
    struct Case {
        const char* desktop;
        const char* answer;
        bool asked, calm;
    };
    // The third case has an empty answer because no question is expected; `asked` keeps it from
    // being used.
    for (Case c : {Case{"1", "Yes", true, true}, Case{"1", "No", true, false},
                   Case{"0", "", false, false}}) {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.answer);
        testsupport::ScopedEnv env("PLIMSY_REDUCED_MOTION", c.desktop);
        writeAllDefaults();
        alerts.clear();
        Presets::qsAuto(true);
        // Only the tuning alert is there at first. The suggestion follows when that one is closed,
        // so the two never compete for the screen.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Auto Settings");
        // The callback may be empty, and calling an empty std::function would throw.
        if (alerts[0].onClose) alerts[0].onClose("Ok");
        ASSERT_EQ(alerts.size(), c.asked ? 2u : 1u);
        if (c.asked) {
            EXPECT_EQ(alerts[1].title, "Calm");
            alerts[1].onClose(c.answer);
        }
        EXPECT_EQ(Settings::btnCalm(), c.calm);
        // hasStillHints is one of the keys in kCalm, so it shows that the preset itself was
        // applied and not just its mark set.
        EXPECT_EQ(Settings::hasStillHints(), c.calm);
    }
    // The quick settings' "Auto Settings" never asks.
    testsupport::ScopedEnv env("PLIMSY_REDUCED_MOTION", "1");
    // The environment asks for less motion here as well, so the missing argument to qsAuto is what
    // keeps the second alert away.
    alerts.clear();
    Presets::qsAuto();
    ASSERT_EQ(alerts.size(), 1u);
    if (alerts[0].onClose) alerts[0].onClose("Ok");
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace
