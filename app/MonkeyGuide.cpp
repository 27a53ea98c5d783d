/*
 * Walks the app's screens for a scripted test: it names what is showing, lists the names that can
 * turn up, and produces the text commands that carry out an errand. A caller takes an errand from
 * errands(), arms it with beginErrand() and then asks nextStep() for one command at a time,
 * running each before asking again. Steps read the live display tree through Game::instance(), so
 * a command fits the screen only as it is at that moment. checkAnswer() judges the result of a
 * closing or wiping dialog.
 */
#include "MonkeyGuide.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "Game.h"
#include "Txt.h"
#include "activities/Activity.h"
#include "engine/display/Stage.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TreeDump.h"
#include "guardian/AdvancedSettingsWindow.h"
#include "guardian/SettingsScene.h"
#include "settings/Settings.h"
#include "shell/MainMenu.h"
#include "shell/SettingControls.h"
#include "shell/SlideOutTV.h"
#include "utils/ModeCheck.h"
#include "widgets/HoldButton.h"
#include "widgets/ParentalGate.h"
#include "widgets/VDButton.h"

namespace utils {

namespace {
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kAdvanced = "scenes::SettingsScene advanced window";
constexpr const char* kGate = "ParentalGate";
// Past the mark by this much, so the release is clearly on the far side.
constexpr float kPullBeyond = 80;
// Limits for one errand, as beginErrand() zeroes both counters.
constexpr int kMaxPulls = 3, kMaxWaits = 20;

// Must match Game's navigation names, because screensShowing() builds its menu names from
// currentName() and everyScreen() builds them from this list.
const char* const kActivities[] = {"scenes::PlimsyBalloons", "scenes::PlimsyBubblePop",
                                   "scenes::PlimsyBubblePopTop", "scenes::PlimsyBubbleMatch",
                                   "scenes::TenFingerPaint"};

// A menu object can exist while off the stage, so it must also hang directly under the root.
bool mainMenuShowing() {
    Game* g = Game::instance();
    return g && !g->currentScene() && g->mainMenu() && g->mainMenu()->parent() == g;
}

scenes::Activity* currentActivity() {
    Game* g = Game::instance();
    return g ? dynamic_cast<scenes::Activity*>(g->currentScene()) : nullptr;
}

// The middle of `o` in stage units, when a finger put there reaches it.
std::optional<engine::Point> reach(engine::Stage& stage, engine::DisplayObject* o) {
    if (!o || !o->stage() || !engine::testing::isShown(*o)) return std::nullopt;
    // One untouchable ancestor is enough to keep a finger from the object.
    for (const engine::DisplayObject* p = o; p; p = p->parent())
        if (!p->touchable()) return std::nullopt;
    engine::Rect b = o->getBounds(&stage);
    engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
    if (c.x < 0 || c.y < 0 || c.x > stage.stageWidth() || c.y > stage.stageHeight()) return std::nullopt;
    // The hit may be a descendant, such as a label inside a button, so its parents are climbed
    // until `o` turns up. If something else covers the middle, the climb misses `o` and the result
    // is empty.
    for (engine::DisplayObject* h = stage.hitTest(c); h; h = h->parent())
        if (h == o) return c;
    return std::nullopt;
}

std::string at(const char* command, engine::Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f", command, p.x, p.y);
    return buf;
}
}  // namespace

// Both screensShowing() and everyScreen() use this, so the names agree letter for letter, as in
// "scenes::TenFingerPaint menu, protected".
std::string MonkeyGuide::menuName(const std::string& activity, bool protectedMenu) {
    return std::string(activity).append(protectedMenu ? " menu, protected" : " menu, unprotected");
}

// Several names can come back together: an activity with its menu open and lit gives its own name
// and the menu's.
std::vector<std::string> MonkeyGuide::screensShowing(engine::Stage& stage) {
    std::vector<std::string> out;
    Game* g = Game::instance();
    if (!g) return out;
    if (mainMenuShowing()) out.emplace_back(kMainMenu);
    if (!g->currentName().empty()) out.push_back(g->currentName());
    if (auto* a = currentActivity()) {
        auto& menu = a->slideOut();
        if (menu.isOpen() && !menu.screenIsDark())
            out.push_back(menuName(g->currentName(), Settings::hasMenuProtection()));
    }
    if (auto* s = dynamic_cast<scenes::SettingsScene*>(g->currentScene()))
        if (auto* w = s->advancedWindow(); w && w->stage() && engine::testing::isShown(*w))
            out.emplace_back(kAdvanced);
    if (!engine::testing::findVisible(stage, [](engine::DisplayObject& o) {
             return dynamic_cast<scenes::components::ParentalGate*>(&o) != nullptr;
         }).empty())
        out.emplace_back(kGate);
    return out;
}

std::vector<std::string> MonkeyGuide::everyScreen() {
    std::vector<std::string> out{kMainMenu, kAdvanced, kGate};
    // The debugging runtime's test panel is the only way to its pages.
    std::vector<std::string> panel;
    for (const auto& t : scenes::SettingsScene::testScreens()) panel.push_back(t.name);
    for (const auto& [name, factory] : Game::sceneRegistry()) {
        bool onPanel = std::find(panel.begin(), panel.end(), name) != panel.end();
        if (!onPanel || ModeCheck::isDebugPlayer()) out.push_back(name);
    }
    // Five activities in two protection states give ten names.
    for (const char* a : kActivities)
        for (bool p : {true, false}) out.push_back(menuName(a, p));
    return out;
}

std::vector<std::string> MonkeyGuide::errands(engine::Stage& stage) {
    if (currentActivity()) return {kLeave};
    // mainMenuShowing() has to come first, since it guarantees that the instance and its menu are
    // not null.
    if (mainMenuShowing() && reach(stage, Game::instance()->mainMenu()->settingsButton()))
        return {kSettingsHold};
    return {};
}

void MonkeyGuide::beginErrand(const std::string& errand, bool toggle) {
    errand_ = errand;
    toggle_ = toggle;
    toggled_ = done_ = false;
    phase_ = pulls_ = waits_ = 0;
}

// An empty string means finished or given up; done_ is set only along with an errand's last
// command, so it stays false after giving up.
std::string MonkeyGuide::nextStep(engine::Stage& stage) {
    if (done_) return {};
    if (errand_ == kLeave) return leaveStep(stage);
    if (errand_ == kSettingsHold) return holdStep(stage);
    return {};
}

// Held down for longer than the button asks, then let go where it was pressed.
std::string MonkeyGuide::holdStep(engine::Stage& stage) {
    if (phase_ == 0) {
        auto p = mainMenuShowing() ? reach(stage, Game::instance()->mainMenu()->settingsButton())
                                   : std::nullopt;
        if (!p) return {};
        // Kept so that the release lands on the same point, without looking the button up again.
        holdAt_ = *p;
        phase_ = 1;
        return at("down 1", holdAt_);
    }
    if (phase_ == 1) {
        phase_ = 2;
        char buf[32];
        // Rounding to one decimal takes off at most 0.05, well within the 0.3 margin.
        std::snprintf(buf, sizeof buf, "wait %.1f", sprites::HoldButton::kHoldSeconds + 0.3);
        return buf;
    }
    done_ = true;
    return at("up 1", holdAt_);
}

// Out of an activity as its grown-up leaves it: through the menu, whatever the protection.
std::string MonkeyGuide::leaveStep(engine::Stage& stage) {
    auto* a = currentActivity();
    if (!a) return {};
    auto& menu = a->slideOut();
    // The count runs across the whole errand: 20 waits of 0.4 add up to 8 seconds, and the 21st
    // request gives up.
    auto wait = [&] { return ++waits_ > kMaxWaits ? std::string() : std::string("wait 0.4"); };
    // Checked first, because a position measured while the menu moves would be stale when the
    // command runs.
    if (menu.isSliding() || menu.powerBusy()) return wait();
    if (!menu.slideOutOpen()) {
        // The handle, pulled past the mark the protection sets.
        auto p = reach(stage, &menu.handle());
        if (!p) p = reach(stage, &menu.strip());
        // Only a pull with a reachable start is counted; after three, the fourth gives up.
        if (!p || ++pulls_ > kMaxPulls) return {};
        char buf[96];
        std::snprintf(buf, sizeof buf, "drag 1 %.1f %.1f %.1f %.1f 0.6", p->x, p->y,
                      scenes::components::SlideOutTV::leftMark() + kPullBeyond, p->y);
        return buf;
    }
    if (!menu.isOpen()) {
        // Dark: the power button lights it (without protection it lights on its own).
        if (!Settings::hasMenuProtection()) return wait();
        auto p = reach(stage, &menu.btnOpen());
        return p ? at("tap", *p) : std::string();
    }
    if (menu.screenIsDark()) return wait();
    auto& controls = menu.settings();
    if (!controls) return {};
    if (toggle_ && !toggled_) {
        // Set before the reach test, so the lock is tried once at most. If it can't be reached,
        // the same call goes on to the back button.
        toggled_ = true;
        if (auto p = reach(stage, controls->btnLock.get())) return at("tap", *p);
    }
    auto p = reach(stage, controls->mBackButton.get());
    if (!p) return {};
    done_ = true;
    return at("tap", *p);
}

// These titles are the ones checkAnswer() verifies, so a new one belongs in both.
bool MonkeyGuide::endsOrWipes(const std::string& title) {
    return title == Txt::closeApp || title == Txt::clearAllDataT;
}

// Returns an empty string when the outcome is right, otherwise the complaint; other titles are not
// checked and give an empty string.
std::string MonkeyGuide::checkAnswer(engine::testing::ScriptHost& host, const std::string& title) {
    if (title == Txt::closeApp)
        return host.quitRequested() ? std::string() : std::string("the app is still running");
    if (title == Txt::clearAllDataT) {
        // Closed with the factory store on disk, or started over at the welcome.
        if (host.quitRequested())
            return Settings::version().empty() ? std::string() : std::string("the store kept its version");
        Game* g = Game::instance();
        return g && g->currentName() == "scenes::Welcome" ? std::string()
                                                           : std::string("neither closed nor back at the welcome");
    }
    return {};
}

}  // namespace utils
