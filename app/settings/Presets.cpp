/*
 * Writes groups of settings for each quick preset, tunes the settings to the measured processor
 * speed, and shows the alerts that go with this. The presets only call accessors of Settings, and
 * some build on others: the least and most challenging ones start from large and small objects,
 * and the automatic one starts from the defaults. Where presets are combined, the later write
 * wins, so the order of calls is part of the result. Every alert goes through showAlert, which
 * picks the presenter, the library's alert or, without a stage, just a log line.
 */
#include "settings/Presets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Txt.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/ui/Alert.h"
#include "settings/Settings.h"

// Empty until setAlertPresenter is called, and an empty presenter means the library's own alert.
Presets::AlertPresenter Presets::presenter_;

// Writes the same nine settings as qsFast with other values, so going from one to the other leaves
// nothing of the first behind. A setting added to one of them belongs in the other too.
void Presets::qsSlow() {
    Settings::btnSlow(true);
    Settings::btnFast(false);
    Settings::hasBgMovment(false);
    Settings::bubblesMax(50);
    Settings::balloonsMax(133);
    Settings::hasShadows(false);
    Settings::hasSolidBallons(false);
    Settings::hasIntroFilters(false);
    Settings::hasParticleBubbles(false);
}

void Presets::qsFast() {
    Settings::btnSlow(false);
    Settings::btnFast(true);
    Settings::hasBgMovment(true);
    Settings::bubblesMax(100);
    // Half of the bound of 500, so 250 balloons.
    Settings::balloonsMax(Settings::BALLOONS_MAX / 2);
    Settings::hasShadows(true);
    Settings::hasSolidBallons(true);
    Settings::hasIntroFilters(true);
    Settings::hasParticleBubbles(true);
}

// Covers the same settings as qsSmall, so either fully replaces the other. The sizes span the top
// 0.2 of the range: with a maximum of 1.5 they run from 1.3 to 1.5. qsLeastChallenge starts from
// this preset.
void Presets::qsLarge() {
    Settings::btnLarge(true);
    Settings::btnSmall(false);
    setBoard(0);
    Settings::bubbleSizeMax(Settings::BUBBLESIZE_MAX);
    Settings::bubbleSizeMin(Settings::BUBBLESIZE_MAX - 0.2);
    Settings::balloonSizeMax(Settings::BALLOONSIZE_MAX);
    Settings::balloonSizeMin(Settings::BALLOONSIZE_MAX - 0.2);
}

// The mirror of qsLarge, spanning the bottom 0.2 of the range: 0.2 to 0.4. qsMostChallenge starts
// from it, so a change here shows there as well.
void Presets::qsSmall() {
    Settings::btnLarge(false);
    Settings::btnSmall(true);
    setBoard(3);
    Settings::bubbleSizeMax(Settings::BUBBLESIZE_MIN + 0.2);
    Settings::bubbleSizeMin(Settings::BUBBLESIZE_MIN);
    Settings::balloonSizeMax(Settings::BALLOONSIZE_MIN + 0.2);
    Settings::balloonSizeMin(Settings::BALLOONSIZE_MIN);
}

void Presets::qsQuite() {
    Settings::btnQuite(true);
    Settings::btnLoud(false);
    // Switched on here too, so the preset gives soft sound and not silence when sound was off
    // before. The menu volume stays above the activity volume, 0.5 against 0.2.
    Settings::hasSound(true);
    Settings::volume(0.2);
    Settings::volumeMenu(0.5);
}

void Presets::qsLoud() {
    Settings::btnQuite(false);
    Settings::btnLoud(true);
    Settings::hasSound(true);
    Settings::volume(1);
    Settings::volumeMenu(1);
}

// Writes all four challenge marks, true for the given key and false for the rest, so at most one
// is ever left set. With btnIChallenging, the third becomes true and the other three false. A key
// outside the four would clear them all.
void Presets::setChallengeMark(Settings::Key mark) {
    using Key = Settings::Key;
    for (Key k :
         {Key::btnLChallenging, Key::btnCChallenging, Key::btnIChallenging, Key::btnMChallenging})
        Settings::setFlag(k, k == mark);
}

// Takes the size and the count from the same place in their two lists, so the bubbles fit the
// board. The at() calls throw std::out_of_range for a place past the end, so both lists must be
// long enough for the places 0 to 3 used in this class.
void Presets::setBoard(std::size_t board) {
    // Bubble Match's sizes and counts go in pairs.
    Settings::bubbleMatchSize(Settings::bubbleMatchSizes.at(board));
    Settings::bubbleMatchNumber(Settings::bubbleMatchNumbers.at(board));
}

void Presets::qsCalm() {
    Settings::btnCalm(true);
    Settings::btnLoud(false);
    Settings::hasMenuMovment(false);
    Settings::hasScreenMovment(false);
    Settings::hasObjectSway(false);
    Settings::hasBgMovment(false);
    Settings::hasStillHints(true);
    Settings::hasStillTitles(true);
    // Bursts of particles and the intro's filters are the flashes and flickers.
    Settings::hasIntroFilters(false);
    // Each source of flashes has its own switch, so a new kind of effect needs its own line here
    // to be covered by the calm preset.
    Settings::hasExplosions(false);
    Settings::hasMenuParticles(false);
    Settings::hasPaintParticle(false);
    // The speeds are the seconds a crossing takes: the most is the slowest.
    Settings::balloonSpeedMin(Settings::BALLOONSPEED_MAX);
    Settings::balloonSpeedMax(Settings::BALLOONSPEED_MAX);
    // Minimum and maximum are the same 45 seconds, which leaves no spread: no bubble can be faster
    // than the slowest crossing.
    Settings::bubbleSpeedMin(Settings::BUBBLESPEED_MAX);
    Settings::bubbleSpeedMax(Settings::BUBBLESPEED_MAX);
    Settings::hasSound(true);
    Settings::volume(0.3);
    Settings::volumeMenu(0.3);
    Settings::hasBubbleMatchShapes(true);
}

// qsLarge comes first and supplies the big sizes and the board with place 0. It writes no counts
// or speeds, so those are set here: a tenth of the bounds gives 50 balloons and 20 bubbles, all at
// the slowest crossing of 45 seconds.
void Presets::qsLeastChallenge() {
    qsLarge();
    setChallengeMark(Settings::Key::btnLChallenging);
    Settings::balloonsMax(Settings::BALLOONS_MAX / 10);
    Settings::bubblesMax(Settings::BUBBLES_MAX / 10);
    Settings::balloonSpeedMin(Settings::BALLOONSPEED_MAX);
    Settings::balloonSpeedMax(Settings::BALLOONSPEED_MAX);
    Settings::bubbleSpeedMin(Settings::BUBBLESPEED_MAX);
    Settings::bubbleSpeedMax(Settings::BUBBLESPEED_MAX);
    Settings::hasBalloonNudging(false);
    Settings::hasBubbleMatchFlipped(false);
    Settings::hasColoredBubbleMatch(true);
}

void Presets::qsCasualChallenge() {
    setChallengeMark(Settings::Key::btnCChallenging);
    setBoard(1);
    // Trims 0.3 from both ends of the size range: from 0.2 to 1.5 it becomes 0.5 to 1.2. The
    // balloons get the same.
    Settings::bubbleSizeMin(Settings::BUBBLESIZE_MIN + 0.3);
    Settings::bubbleSizeMax(Settings::BUBBLESIZE_MAX - 0.3);
    Settings::balloonSizeMin(Settings::BALLOONSIZE_MIN + 0.3);
    Settings::balloonSizeMax(Settings::BALLOONSIZE_MAX - 0.3);
    // Sevenths are kept as they come, fractions and all.
    Settings::balloonsMax(Settings::BALLOONS_MAX / 7);
    // 200 / 7 is about 28.57, and it is stored that way because the setting is a real number. Code
    // that needs a whole count has to round it itself.
    Settings::bubblesMax(Settings::BUBBLES_MAX / 7);
    Settings::balloonSpeedMin(Settings::BALLOONSPEED_MIN);
    // The shortest crossing stays at 5 seconds and the longest is cut to half the bound, rounded
    // down: 45 / 2 = 22.5 becomes 22.
    Settings::balloonSpeedMax(std::floor(Settings::BALLOONSPEED_MAX / 2));
    Settings::bubbleSpeedMin(Settings::BUBBLESPEED_MIN);
    Settings::bubbleSpeedMax(std::floor(Settings::BUBBLESPEED_MAX / 2));
    Settings::hasBalloonNudging(true);
    Settings::hasBubbleMatchFlipped(true);
    Settings::hasColoredBubbleMatch(true);
}

void Presets::qsIntermediateChallenge() {
    setChallengeMark(Settings::Key::btnIChallenging);
    setBoard(2);
    // Uses the full size range, so the smallest and largest objects can appear together.
    Settings::bubbleSizeMin(Settings::BUBBLESIZE_MIN);
    Settings::bubbleSizeMax(Settings::BUBBLESIZE_MAX);
    Settings::balloonSizeMin(Settings::BALLOONSIZE_MIN);
    Settings::balloonSizeMax(Settings::BALLOONSIZE_MAX);
    // A quarter of the bounds gives 125 balloons and 50 bubbles. Both divide evenly now, so the
    // rounding matters only if a bound changes.
    Settings::balloonsMax(std::floor(Settings::BALLOONS_MAX / 4));
    Settings::bubblesMax(std::floor(Settings::BUBBLES_MAX / 4));
    Settings::balloonSpeedMin(Settings::BALLOONSPEED_MIN);
    // A third of 45 is 15, so crossings take between 5 and 15 seconds, against 5 to 22 in the
    // casual preset.
    Settings::balloonSpeedMax(std::floor(Settings::BALLOONSPEED_MAX / 3));
    Settings::bubbleSpeedMin(Settings::BUBBLESPEED_MIN);
    Settings::bubbleSpeedMax(std::floor(Settings::BUBBLESPEED_MAX / 3));
    Settings::hasBalloonNudging(true);
    Settings::hasBubbleMatchFlipped(true);
    Settings::hasColoredBubbleMatch(false);
}

// Starts from qsSmall for the small sizes and the board with place 3, then adds the marks, counts
// and speeds that qsSmall does not write. Balloons go up to their bound of 500, while bubbles stop
// at 75, below their bound of 200. Minimum and maximum crossing are both 5 seconds, so everything
// moves at the fastest pace.
void Presets::qsMostChallenge() {
    qsSmall();
    setChallengeMark(Settings::Key::btnMChallenging);
    Settings::balloonsMax(Settings::BALLOONS_MAX);
    Settings::bubblesMax(75);
    Settings::balloonSpeedMin(Settings::BALLOONSPEED_MIN);
    Settings::balloonSpeedMax(Settings::BALLOONSPEED_MIN);
    Settings::bubbleSpeedMin(Settings::BUBBLESPEED_MIN);
    Settings::bubbleSpeedMax(Settings::BUBBLESPEED_MIN);
    Settings::hasBalloonNudging(true);
    Settings::hasBubbleMatchFlipped(true);
    Settings::hasColoredBubbleMatch(false);
}

void Presets::qsDefault() {
    Settings::qsDefault();
}

// Both limits are exclusive: 19999 is low, 20000 is already moderate, and 100000 is high.
// applyAuto compares with the same two constants, so the label and the settings it chooses agree.
std::string Presets::speedLabel(double cpuSpeed) {
    if (cpuSpeed < LOW_SPEED_BELOW) return "Low Speed";
    if (cpuSpeed < MODERATE_SPEED_BELOW) return "Moderate Speed";
    return "High Speed";
}

// Settings are written first and the alert only reports them, so they hold however the alert is
// closed. The desktop is asked only when suggestCalm is set, which spares other calls the start of
// an outside command.
void Presets::qsAuto(bool suggestCalm) {
    const std::string label = applyAuto();
    if (!suggestCalm || !desktopPrefersReducedMotion()) {
        showAutoSettings(label);
        return;
    }
    // The question is opened from the close handler of the first alert, so the two appear one
    // after the other. The handler ignores which button was used, so closing the first alert
    // without a button leads to the question as well.
    showAlert({Txt::autoSettings, autoSettingsText(label), {"Ok"}, [](const std::string&) {
                   showAlert({Txt::calm, Txt::reducedMotionQ, {Txt::yes, Txt::no},
                              [](const std::string& button) {
                                  // Only the yes button counts. No, or closing without a button,
                                  // keeps the automatic settings already written.
                                  if (button != Txt::yes) return;
                                  qsCalm();
                                  // The answer can come long after qsAuto has returned, so the
                                  // calm settings are flushed here and not left to the caller.
                                  Settings::flush();
                              }});
               }});
}

// The environment variable decides alone whenever it exists: "1" means yes, and any other value,
// even an empty one, means no without asking GNOME. Otherwise the command runs and this call waits
// for it. If it cannot start or prints nothing, the answer stays empty and the result is false.
bool Presets::desktopPrefersReducedMotion() {
    if (const char* said = std::getenv("PLIMSY_REDUCED_MOTION")) return std::string(said) == "1";
    std::string answer;
    if (FILE* p = ::popen("gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null",
                          "r")) {
        char line[64];
        if (std::fgets(line, sizeof line, p)) answer = line;
        ::pclose(p);
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The line read still ends in a newline, so "false\n" passes here but would fail a plain
    // comparison.
    return answer.rfind("false", 0) == 0;
}

// Layers its writes: the defaults first, then a preset for the speed, then single corrections, and
// the marks last. A speed of 50000 gives "Moderate Speed" with 60 bubbles and 100 balloons. From
// 100000 up neither branch runs, and the values from qsDefault stay as they are.
std::string Presets::applyAuto() {
    qsDefault();
    double speed = Settings::cpuSpeed();
    std::string label = speedLabel(speed);
    // A speed of 0, the default in the key list, also lands here. The switches after qsSlow must
    // follow it, as they narrow what it leaves on.
    if (speed < LOW_SPEED_BELOW) {
        qsSlow();
        Settings::hasSceneTransitions(false);
        Settings::hasMenuMovment(false);
        Settings::hasScreenMovment(false);
        Settings::hasMenuParticles(false);
        Settings::hasIntroFilters(false);
        Settings::hasBgMovment(false);
    } else if (speed < MODERATE_SPEED_BELOW) {
        // qsFast must run before these lines: it sets 100 bubbles, 250 balloons, shadows and
        // background movement, and the lines below take parts of that back.
        qsFast();
        Settings::bubblesMax(60);
        Settings::balloonsMax(100);
        Settings::hasShadows(false);
        Settings::hasBgMovment(false);
    }
    // qsSlow and qsFast set their own marks along the way. Clearing all marks after them, and only
    // then setting the automatic one, leaves that as the single mark shown.
    Settings::clearBtns();
    Settings::btnAuto(true);
    return label;
}

std::string Presets::autoSettingsText(const std::string& label) {
    return "Your settings have been adjusted for a\n" + label + " mobile device.";
}

void Presets::showAutoSettings(const std::string& label) {
    showAlert({Txt::autoSettings, autoSettingsText(label), {"Ok"}, {}});
}

// An empty text drops the " to " part, so the question ends right after the general wording. With
// a preset's name it becomes that wording, " to ", the name and a question mark.
std::string Presets::areYouSureText(const std::string& text) {
    return Txt::changeSettings + (text.empty() ? "" : " to " + text) + "?";
}

std::string Presets::areYouSureTitle(const std::string& text) {
    return text.empty() ? Txt::quickSettings : text;
}

// The action and the owner's token are moved into the close handler, so they last as long as the
// alert does. Without an owner there is no lifetime check, and the action must then not rely on
// objects that may be gone by the time of the answer.
void Presets::areYouSure(std::function<void()> action, const std::string& text,
                         std::optional<engine::LifeToken> owner) {
    auto onClose = [action = std::move(action), owner = std::move(owner)](const std::string& b) {
        // Closing without a button arrives as an empty text, which is not yes and so counts as a
        // refusal. An empty action is caught here too, since calling one would throw.
        if (b != Txt::yes || !action) return;
        // Checked at the moment of the answer, not when the question is put, because the owner may
        // go away while the alert is open.
        if (owner && owner->expired()) return;
        action();
    };
    showAlert({areYouSureTitle(text), areYouSureText(text), {Txt::yes, Txt::no}, onClose});
}

void Presets::setAlertPresenter(AlertPresenter presenter) {
    presenter_ = std::move(presenter);
}

bool Presets::hasAlertPresenter() {
    return static_cast<bool>(presenter_);
}

void Presets::showAlert(Alert alert) {
    // The presenter comes before the stage check, so alerts can be shown and answered with no
    // stage at all. It takes over the alert and with it the duty to call onClose.
    if (presenter_) {
        presenter_(std::move(alert));
        return;
    }
    // Without a stage there is nobody to ask: the alert is skipped, and so is its action.
    if (!engine::Stage::current()) {
        engine::Log::warning("alert not shown, there is no stage: " + alert.title);
        return;
    }
    auto onClose = std::move(alert.onClose);
    engine::ui::Alert::show(std::move(alert.text), std::move(alert.title), std::move(alert.buttons),
                            [onClose = std::move(onClose)](int, const std::string& label) {
                                // Alerts that only inform, such as the one from showAutoSettings,
                                // carry no handler, and calling an empty std::function throws
                                // std::bad_function_call. The button's index is dropped because
                                // handlers compare labels.
                                if (onClose) onClose(label);
                            });
}
