/*
 * Runs the root of the app: it loads the assets behind a title, settles the settings for this run,
 * and then swaps between the main menu and one screen at a time. init prepares the services, start
 * builds the loading view, and once the queue is done showIntro picks the first screen; later
 * moves come from button names or openScreen. showScene does nothing while current_ is set, so
 * closeScene clears it at once, even before the old screen has slid out. Callbacks that need the
 * root hold it weakly and do nothing once it is gone.
 */
#include "Game.h"

#include <algorithm>

#include "AdvertisingScene.h"
#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "Constants.h"
#include "Txt.h"
#include "activities/balloons/PlimsyBalloons.h"
#include "activities/bubbles/PlimsyBubbleMatch.h"
#include "activities/bubbles/PlimsyBubblePop.h"
#include "activities/bubbles/PlimsyBubblePopTop.h"
#include "activities/paint/TenFingerPaint.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryRelease.h"
#include "engine/ui/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/host/App.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/Capabilities.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Theme.h"
#include "guardian/About.h"
#include "guardian/Benchmark.h"
#include "guardian/Gallery.h"
#include "guardian/HelpOverlay.h"
#include "guardian/SettingsScene.h"
#include "guardian/UserScene.h"
#include "guardian/Welcome.h"
#include "settings/Settings.h"
#include "shell/IntroScene.h"
#include "shell/MainMenu.h"
#include "shell/PlimsyBubbleSelect.h"
#include "shell/RootServices.h"
#include "shell/Scene.h"
#include "utils/ModeCheck.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/ProgressBar.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"

using namespace engine;
using engine::text::TextField;

std::string Game::appVersion = Constants::appVersion;
bool Game::shiftKey = false;
Game* Game::instance_ = nullptr;

namespace {
// The screens reach the root through these, knowing nothing of Game.
const bool kServing = [] {
    // These hooks are set while globals are initialised, when there need not be a root yet, so
    // they look up the registry and the root at the time they are called. Without a root,
    // restartAsFirstRun does nothing.
    scenes::RootServices::hasScreen = [](const std::string& name) {
        return Game::sceneRegistry().count(name) > 0;
    };
    scenes::RootServices::showSecondNetworkAd = &Game::showSecondNetworkAd;
    scenes::RootServices::restartAsFirstRun = [] {
        if (auto* g = Game::instance()) g->restartAsFirstRun();
    };
    return true;
}();
}  // namespace

// A factory runs only when showScene opens its screen, so listing one costs nothing before that.
// The main menu is not listed: it is built once and kept, and openScreen treats its name apart.
// The reference is not const, so callers can add or replace entries.
std::map<std::string, Game::SceneFactory>& Game::sceneRegistry() {
    // Every screen the buttons can open, by its navigation name.
    static std::map<std::string, SceneFactory> registry = {
        {"scenes::IntroScene", [] { return scenes::IntroScene::create(); }},
        {"scenes::Welcome", [] { return scenes::Welcome::create(); }},
        {"scenes::PlimsyBubbleSelect", [] { return scenes::PlimsyBubbleSelect::create(); }},
        {"scenes::UserScene", [] { return scenes::UserScene::create(); }},
        {"scenes::SettingsScene", [] { return scenes::SettingsScene::create(); }},
        {"scenes::PlimsyBalloons", [] { return scenes::PlimsyBalloons::create(); }},
        {"scenes::PlimsyBubblePop", [] { return scenes::PlimsyBubblePop::create(); }},
        {"scenes::PlimsyBubblePopTop", [] { return scenes::PlimsyBubblePopTop::create(); }},
        {"scenes::PlimsyBubbleMatch", [] { return scenes::PlimsyBubbleMatch::create(); }},
        {"scenes::TenFingerPaint", [] { return scenes::TenFingerPaint::create(); }},
        {"scenes::About", [] { return scenes::About::create(); }},
        {"scenes::Gallery", [] { return scenes::Gallery::create(); }},
        {"scenes::Benchmark", [] { return scenes::Benchmark::create(); }},
        {"scenes::AdvertisingScene", [] { return scenes::AdvertisingScene::create(); }},
    };
    return registry;
}

std::shared_ptr<Game> Game::create() {
    auto g = std::shared_ptr<Game>(new Game());
    g->init();
    return g;
}

Game::Game() { instance_ = this; }

Game::~Game() {
    // A newer root may have taken over instance_ already; then its pointer and its adsShowing must
    // survive the end of this one.
    if (instance_ == this) {
        instance_ = nullptr;
        adsShowing = false;
    }
}

void Game::init() {
    ui::Theme::apply(std::make_shared<ui::Theme>());
    // Made here but not yet shown: showMainMenu adds it to the menu once that is built.
    sun_ = ParticleSystem::fromXml(AssetsParticles::ParticleSunColorfulXML.xml(),
                                  AssetsParticles::ParticleSunTexture.create(),
                                  std::string(AssetsParticles::ParticleSunColorfulXML.file));
    sun_->setPosition(0, 0);
    sun_->setEmitterPosition(140, 150);
    sun_->setScale(1);
    AssetsAudio::registerButtonSounds();
    utils::SoundManager::getInstance().setGlobalVolume(1);
    prepareSecondNetwork();
    scenes::Welcome::checkAdsHook = &Game::checkAds;
    sprites::HelpOverlay::advertising() = {[] { return Game::adsShowing; }, &Game::hideAds,
                                           &Game::showAds};
}

void Game::start(TexturePtr background, std::shared_ptr<AssetManager> assets) {
    // Has to come before the queue is started below, which reaches the manager through Assets.
    Assets::setManager(std::move(assets));
    appVersion = std::string(AppDescriptor::versionNumber());
    bool iOS = Capabilities::shared().manufacturer().find("iOS") != std::string::npos;
    // The suffix is part of the version that gets stored and compared: 1.0.6 becomes "1.0.6-i"
    // where the manufacturer contains "iOS" and "1.0.6-a" everywhere else.
    sVersion_ = appVersion + (iOS ? "-i" : "-a");

    addChildAt(Image::create(background), 0);

    auto title = TextField::create(800, 220,
                                   "Vandrel Kinlets<br><b>Plimsy Baby Free</b><br>Version " + sVersion_,
                                   "Verdana", 33, 0x000000);
    title->setMarkup(true);
    title->alignPivot();
    title->setPosition(480, 280);
    title->setFilter(utils::Utils::shadow(4, 0.785f, 0xFFFFFF, 0.5f, 0.9f, 0.2f));
    loadingTitle_ = title;
    addChild(title);

    icon_ = sprites::VDImage::create(Assets::getAtlas()->getTexture("PlimsyBabyFreeIcon114"));
    icon_->setPosition(480, 100);
    icon_->setFilter(utils::Utils::shadow(4, 0.785f, 0xFFFFFF, 0.5f, 0.9f, 0.2f));
    addChild(icon_);

    bar_ = sprites::ProgressBar::create(275, 60);
    bar_->setPosition((960 - 275) / 2.f, 540 * 0.7f);
    addChild(bar_);

    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    Assets::manager()->loadQueue(juggler(), [weak](float ratio) {
        auto g = weak.lock();
        if (!g) return;
        if (g->bar_) g->bar_->setRatio(ratio);
        if (ratio >= 1)
            juggler().delayedCall(*g, 0.15, [weak] {
                auto g = weak.lock();
                if (!g) return;
                if (g->bar_) g->bar_->removeFromParent(true);
                g->bar_.reset();
                g->showIntro();
            });
    });

    // A press bubbles up from the button to this one listener, so screens need no navigation code
    // for their picture buttons.
    addEventListener(Event::TRIGGERED, [weak](Event& e) {
        if (auto g = weak.lock()) g->onTriggered(e);
    });
    juggler().delayedCall(*this, AD_SETUP_DELAY, [weak] {
        if (auto g = weak.lock()) g->setUpAdvertising();
    });
    // Keys are heard only if the root is already on the stage when start runs; nothing attaches
    // these listeners later.
    if (Stage* st = stage())
        for (auto type : {Event::KEY_DOWN, Event::KEY_UP})
            st->addEventListener(type, [weak](Event& e) {
                if (auto g = weak.lock()) g->onKey(static_cast<KeyboardEvent&>(e));
            });
}

void Game::showIntro() {
    Settings::count = Settings::numKeys();
    std::string stored = Settings::version();
    // Code 1 stands for no stored version, 2 for a version other than this one and 0 for the same
    // one. With no new settings found, a stored "1.0.5-a" against "1.0.6-a" gives 2, and the end
    // of this method then opens the welcome screen.
    if (stored.empty()) {
        Settings::setFirstRunCode(1);
        Settings::setDefaults();
        Settings::setDefaultUsers();
        Settings::setDefaultCounts();
    } else if (Settings::lastSettingisNew()) {
        ui::Alert::show("New Settings have been detected - All Settings will be reset to Factory Defaults?",
                        "Debug Version New Settings", {"OK"});
        Settings::clear();
    } else if (stored != sVersion_) {
        Settings::setFirstRunCode(2);
        Settings::firstRunThisVer(true);
    } else {
        Settings::setFirstRunCode(0);
        Settings::firstRunThisVer(false);
    }
    // Written only now, because the comparison above needs the version the previous run stored.
    Settings::version(sVersion_);
    Settings::runCount(Settings::runCount() + 1);

    // The processor speed: how many times the clock can be read in 100 ms.
    Settings::cpuSpeedOld(Settings::cpuSpeed());
    // The last figure was moved to cpuSpeedOld first; the other way round both would hold the new
    // one.
    Settings::cpuSpeed(Capabilities::shared().clockReadsIn100ms());

    Settings::flush();
    // A parent's change on any screen is on disk within a second, a slider's many frames in
    // one write, so a crash or a flat battery loses at most that second.
    juggler().repeatCall(*this, kStoreFlushSeconds, [] {
        if (Settings::isOpen() && Settings::store().isDirty()) Settings::flush();
    });
    utils::SoundManager::getInstance().setGlobalVolume(Settings::volume());

    if (loadingTitle_) loadingTitle_->removeFromParent(true);
    loadingTitle_.reset();
    if (icon_) icon_->removeFromParent(true);
    icon_.reset();

    // Overrides the code chosen above, so the welcome screen opens even when the stored version is
    // the current one.
    if (Settings::showEULA()) Settings::setFirstRunCode(1);
    int code = Settings::firstRunCode();
    showScene(code == 1 || code == 2 ? "scenes::Welcome" : "scenes::IntroScene");
}

void Game::onTriggered(Event& e) {
    // The screens' picture buttons lead somewhere by their names; labelled ones answer alerts.
    auto* button = dynamic_cast<ui::Button*>(e.target());
    if (!button || !button->hasPictures()) return;
    const std::string& name = button->name();
    if (name == "backButton") {
        // A scene already sliding out is not current: the press is ignored.
        if (current_) exitActivity();
        return;
    }
    std::string target = name;
    // With shift held, a VDButton leads to its second name. The prefix test below still looks at
    // the plain name, while the registry is asked for the target.
    if (shiftKey)
        if (auto* vd = dynamic_cast<sprites::VDButton*>(button)) target = vd->nameShift();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with "scenes".
    if (name.rfind("scenes", 0) == 0 && current_) {
        // Closing first and finding nothing to open would leave an empty screen nobody can
        // leave: a screen this build does not have keeps the current one.
        if (!sceneRegistry().count(target)) {
            engine::Log::warning("no screen " + target + "; staying where we are");
            return;
        }
        closeScene();
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
        // closeScene has cleared current_, so showScene will accept the target. With transitions
        // on, the new screen comes in half a second into the one-second slide of the old one.
        juggler().delayedCall(*this, 0.5, [weak, target] {
            if (auto g = weak.lock()) g->showScene(target);
        });
        return;
    }
    // Opens a screen when none is current, as from the main menu. With a screen current, or a name
    // the registry lacks, showScene returns without doing anything.
    showScene(target);
}

void Game::showScene(const std::string& name) {
    if (current_ || name.empty()) return;
    auto it = sceneRegistry().find(name);
    if (it == sceneRegistry().end()) return;
    auto scene = it->second();
    // Transitions alone are not enough: a screen slides in only after closeScene has set slidOut_
    // by sliding one out, so the intro at start-up has no slide to match.
    bool slide = Settings::hasSceneTransitions() && slidOut_;
    if (slide) scene->transitionSetup();
    if (sun_) sun_->stop();
    if (mainMenu_) {
        mainMenu_->stopTweens();
        // Taken off without being disposed of, because the same menu is put back by
        // showMainMenuReady.
        mainMenu_->removeFromParent(false);
    }
    current_ = scene;
    currentName_ = name;
    addChild(scene);
    if (auto* app = App::current()) app->setStatsScreen(name);
    if (slide) scene->transitionStart();
    showAds();
    releaseUnshownSoon();
}

void Game::closeScene() {
    if (!current_) return;
    auto scene = current_;
    // Cleared before the slide and not after it, so that the next screen can open and a back press
    // is ignored while this one is still moving. The tween's callback works on its own pointer to
    // the scene, since current_ may be another screen by then.
    current_.reset();
    currentName_.clear();
    if (Settings::hasSceneTransitions()) {
        slidOut_ = true;
        auto t = juggler().tween(scene, 1.0, {{"x", scene->width()}}, "easeInBack");
        std::weak_ptr<scenes::Scene> weakScene = scene;
        // Each slide-out disposes exactly the scene it moved.
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
        t->onComplete([weakScene, weak] {
            if (auto s = weakScene.lock()) s->removeFromParent(true);
            engine::returnFreeMemory();
            if (auto g = weak.lock()) g->releaseUnshownSoon();
        });
    } else {
        scene->removeFromParent(true);
        engine::returnFreeMemory();
        releaseUnshownSoon();
    }
}

void Game::releaseUnshownSoon() {
    // Once a change has settled (slides and fades over), pictures no frame used since the last
    // look give their GPU copies back; a second look a little later catches what only the
    // screen that left still used at the first. What shows them again reads them again.
    constexpr double kSettleSeconds = 2, kSecondLookSeconds = 4;
    auto release = [] {
        engine::RootTexture::releaseUnused();
        engine::returnFreeMemory();
    };
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    // Cancels whichever look is still waiting, the first or the second, so quick changes do not
    // pile up timers. With changes at 0 s and 1 s, the looks come at 3 s and 7 s.
    pendingRelease_.cancel();
    pendingRelease_ = juggler().delayedCall(*this, kSettleSeconds, [weak, release] {
        release();
        if (auto g = weak.lock())
            g->pendingRelease_ = juggler().delayedCall(*g, kSecondLookSeconds, release);
    });
}

// True means that the name is known, not that the screen is already up: with another screen
// current, the new one follows half a second later. Asking for the main menu while it is attached
// and no screen is current changes nothing.
bool Game::openScreen(const std::string& name) {
    if (name == "MainMenu") {
        if (current_)
            exitActivity();
        else if (!mainMenu_ || mainMenu_->parent() != this)
            showMainMenu();
        return true;
    }
    if (!sceneRegistry().count(name)) return false;
    if (!current_) {
        showScene(name);
        return true;
    }
    // As a navigation button does: the current scene leaves first.
    closeScene();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    juggler().delayedCall(*this, 0.5, [weak, name] {
        if (auto g = weak.lock()) g->showScene(name);
    });
    return true;
}

// Does not touch the settings itself: showIntro decides from the stored version whether this
// counts as a first run. The menu is taken off but kept, and the pause gives a closing screen time
// to move away.
void Game::restartAsFirstRun() {
    closeScene();
    if (mainMenu_ && mainMenu_->parent() == this) {
        mainMenu_->stopTweens();
        mainMenu_->removeFromParent(false);
    }
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    juggler().delayedCall(*this, 0.5, [weak] {
        if (auto g = weak.lock()) g->showIntro();
    });
}

void Game::exitActivity() {
    // The screen has to be closed first, because showMainMenu does not look at current_ and would
    // put the menu on top of an open one.
    closeScene();
    showMainMenu();
}

void Game::showMainMenu() {
    if (auto* app = App::current()) app->setStatsScreen("MainMenu");
    if (mainMenu_) {
        showMainMenuReady();
        return;
    }
    // A second request while the queue is loading is dropped; it would otherwise put up another
    // bar and build another menu.
    if (buildingMenu_) return;
    buildingMenu_ = true;
    bar_ = sprites::ProgressBar::create(275, 60);
    // The same place as the bar in start: (960 - 275) / 2 is 342.5 and 540 * 0.7 is 378.
    bar_->setPosition(342.5f, 378);
    addChild(bar_);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    Assets::manager()->loadQueue(juggler(), [weak](float ratio) {
        auto g = weak.lock();
        if (!g) return;
        if (g->bar_) g->bar_->setRatio(ratio);
        if (ratio < 1) return;
        juggler().delayedCall(*g, 0.15, [weak] {
            auto g = weak.lock();
            if (!g) return;
            if (g->bar_) g->bar_->removeFromParent(true);
            g->bar_.reset();
            g->mainMenu_ = MainMenu::create();
            g->mainMenu_->showSecondNetworkAd = &Game::showSecondNetworkAd;
            // Index 0 puts the sun behind the menu's other children. From here on it leaves and
            // returns with the menu.
            g->mainMenu_->addChildAt(g->sun_, 0);
            g->buildingMenu_ = false;
            g->showMainMenuReady();
        });
    });
}

void Game::showMainMenuReady() {
    releaseUnshownSoon();
    bool transitions = Settings::hasSceneTransitions();
    // Made transparent before it is added, so that no frame shows the full menu ahead of the fade.
    if (transitions) mainMenu_->setAlpha(0);
    addChild(mainMenu_);
    showAdInterstitial();
    showAds();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    // With transitions the sun, the menu's tweens and the following of touches wait for the end of
    // the one-second fade. Without them the first two start at once and touches are followed after
    // two seconds.
    if (transitions) {
        auto t = juggler().tween(mainMenu_, 1.0, {{"alpha", 1}}, "easeInQuart");
        t->onComplete([weak] {
            auto g = weak.lock();
            if (!g) return;
            g->sun_->start();
            g->mainMenu_->startTweens();
            g->listen4Touch();
        });
    } else {
        sun_->start();
        mainMenu_->startTweens();
        juggler().delayedCall(*this, 2.0, [weak] {
            if (auto g = weak.lock()) g->listen4Touch();
        });
    }
}

// Once the menu has been built it asks the question itself, even while a screen covers its place.
// Before that, exitAlert_ keeps a second question from opening over the first; being weak, it does
// not keep a closed alert alive.
void Game::confirmExit() {
    if (mainMenu_) return mainMenu_->confirmExit();
    if (auto open = exitAlert_.lock(); open && open->isOpen()) return;
    exitAlert_ = MainMenu::showExitConfirmation([] {
        if (auto* app = App::current()) app->requestQuit();
    });
}

void Game::listen4Touch() {
    // This runs each time the menu comes up, but the listener stays on the root for good, so a
    // second one would only move the sun twice for each touch.
    if (followingTouches_) return;
    followingTouches_ = true;
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto g = weak.lock()) g->moveParticle(static_cast<TouchEvent&>(e));
    });
}

void Game::moveParticle(TouchEvent& e) {
    if (e.touches().empty() || !sun_) return;
    // Only the first touch is followed. Its global coordinates are used as they are, which fits as
    // long as the sun keeps the position 0, 0 and scale 1 given in init and the menu is not moved
    // or scaled either.
    const Touch& t = e.touches().front();
    sun_->setEmitterPosition(t.globalX, t.globalY);
}

void Game::onKey(KeyboardEvent& e) {
    bool down = e.type() == Event::KEY_DOWN;
    // Read from the event's modifier rather than from the shift key itself. A key-up without the
    // modifier clears the flag, while a key-down without it leaves the flag as it was; onTriggered
    // uses it to choose a button's second name.
    if (e.shiftKey())
        shiftKey = true;
    else if (!down)
        shiftKey = false;
    if (!down) return;
    auto* app = App::current();
    switch (e.keyCode()) {
        case Keys::HOME:
            ui::Alert::show("HOME KEY DETECTED!!!!!!!!!!!!!!!!!!!!!!!!!!!?", "Debug Version HOME Detected", {"OK"});
            if (utils::ModeCheck::isDebugPlayer() && app) app->setStatsVisible(!app->statsVisible());
            e.preventDefault();
            e.stopImmediatePropagation();
            break;
        case Keys::SPACE:
        case Keys::MENU:
            if (utils::ModeCheck::isDebugPlayer() && app) app->setStatsVisible(!app->statsVisible());
            break;
        case Keys::X:
            if (app) app->discardContext();
            break;
        case Keys::BACK:
            // Back is used up here: its default action is prevented and listeners after this one
            // do not get the event.
            e.preventDefault();
            e.stopImmediatePropagation();
            break;
        default: break;
    }
}
