// Plimsy Baby Free: the program.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "Config.h"
#include "Game.h"
#include "MonkeyGuide.h"
#include "PlimsyBabyFree.h"
#include "engine/ads/DesktopBannerAds.h"
#include "engine/ads/DesktopInterstitialAds.h"
#include "engine/ads/RecordingBannerAds.h"
#include "engine/ads/RecordingInterstitialAds.h"
#include "engine/core/LeakCheckSupport.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryRelease.h"
#include "engine/host/App.h"
#include "engine/runtime/Browser.h"
#include "engine/runtime/Capabilities.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/SdlSoundSystem.h"
#include "engine/runtime/SharedStore.h"
#include "engine/testing/AppScriptHost.h"
#include "settings/Settings.h"
#include "utils/ModeCheck.h"
#include "utils/PaintingFiles.h"
#include "utils/SoundManager.h"
#include "widgets/WebLinks.h"

namespace {
// The program's own option: a scripted run with a window may hand links to the real browser.
constexpr const char* kOpenUrls = "--open-urls";

// "12.350 started pop2 channel 3": every sound started, stolen or dropped, at the clock's time.
void logSound(std::ofstream& out, const engine::SoundReport& r) {
    using What = engine::SoundReport::What;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", engine::Clock::shared().elapsedSeconds());
    out << time << (r.what == What::Started ? " started " : r.what == What::Stolen ? " stolen " : " dropped ")
        << r.id;
    if (r.channel >= 0) out << " channel " << r.channel;
    out << std::endl;  // whole lines, even if the run ends badly
}

int run(int argc, char** argv) {
    // Lines logged before the host loop exists carry the app's tag too.
    engine::Log::setTag(config::appDescriptor().tag);
    auto parsed = engine::AppOptions::parse(argc, argv, {kOpenUrls});
    if (auto* err = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "plimsy-baby-free: %s\nusage: plimsy-baby-free %s [%s]\n",
                     err->c_str(), engine::AppOptions::usage(), kOpenUrls);
        return 2;
    }
    const auto options = std::get<engine::AppOptions>(parsed);
    if (options.help) {
        std::printf("usage: plimsy-baby-free %s [%s]\n", engine::AppOptions::usage(), kOpenUrls);
        return 0;
    }
    if (std::any_of(options.extra.begin(), options.extra.end(),
                    [](const std::string& a) { return a != kOpenUrls; })) {
        std::fprintf(stderr, "plimsy-baby-free: %s takes no value\n", kOpenUrls);
        return 2;
    }
    // The one browser of the run; headless and scripted runs record addresses instead.
    const auto browser = utils::WebLinks::makeBrowser(options.headless, !options.script.empty(),
                                                      !options.extra.empty());
    utils::WebLinks::setBrowser(browser.get());
    utils::ModeCheck::setDebugPlayer(options.debugRuntime);
    auto& caps = engine::Capabilities::shared();
    if (auto platform = engine::Capabilities::parsePlatform(options.platform)) caps.setPlatform(*platform);
    if (options.debugRuntime) caps.setDebuggerOverride(true);

    // The advertising networks: a desktop has none, so their extensions do nothing here. A run
    // that pretends to be a phone gets stand-ins that keep what they were asked and send
    // nothing anywhere.
    std::unique_ptr<engine::ads::BannerAds> banners;
    std::unique_ptr<engine::ads::InterstitialAds> second;
    if (caps.platform() == engine::Platform::Desktop) {
        banners = std::make_unique<engine::ads::DesktopBannerAds>();
        second = std::make_unique<engine::ads::DesktopInterstitialAds>();
    } else {
        banners = std::make_unique<engine::ads::RecordingBannerAds>(true);
        second = std::make_unique<engine::ads::RecordingInterstitialAds>(true);
    }
    Game::setAdServices(banners.get(), second.get());

    std::ofstream soundLog;
    if (!options.soundLogFile.empty()) {
        soundLog.open(options.soundLogFile, std::ios::trunc);
        if (!soundLog) {
            std::fprintf(stderr, "plimsy-baby-free: cannot write %s\n", options.soundLogFile.c_str());
            return 2;
        }
    }

    engine::App app(options, config::appDescriptor());
    engine::testing::AppScriptHost host(app);
    std::unique_ptr<engine::SdlSoundSystem> sound;
    std::unique_ptr<PlimsyBabyFree> entry;
    int code = 1;
    try {
        code = host.run([&](engine::App& a) {
            Settings::open(options.dataDir.empty() ? engine::SharedStore::defaultDataDir(config::appDescriptor())
                                                   : std::filesystem::path(options.dataDir));
            sound = std::make_unique<engine::SdlSoundSystem>(a.frameQueue());
            if (options.mute) sound->setMuted(true);
            if (soundLog.is_open())
                sound->setReportHandler([&](const engine::SoundReport& r) { logSound(soundLog, r); });
            utils::SoundManager::getInstance().useSystem(sound.get());
            host.onDumpStore = [] { return Settings::store().toJson(); };
            host.onStoreSet = [](const std::string& key, const std::string& type, const std::string& value) {
                return Settings::store().setFromText(key, type, value);
            };
            host.onStoreFlush = [] { return Settings::store().flush(); };
            host.onOpenScreen = [](const std::string& name) {
                return Game::instance() && Game::instance()->openScreen(name);
            };
            host.guide = std::make_unique<utils::MonkeyGuide>();
            entry = std::make_unique<PlimsyBabyFree>(a);
        });
    } catch (const std::runtime_error& e) {
        // A broken install (a missing or damaged asset) ends with the file's name.
        engine::Log::error(e.what());
        code = 1;
    }
    // Sounds belong to the system that made them: let go of them before it goes.
    entry.reset();
    // The last painting is on the disk before the writer goes.
    utils::PaintingFiles::shutDown();
    utils::SoundManager::getInstance().useSystem(nullptr);
    sound.reset();
    Game::setAdServices(nullptr, nullptr);
    utils::WebLinks::setBrowser(nullptr);
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    engine::releaseFreedMemoryEagerly();
    int code = run(argc, argv);
    // Everything of the run is gone; check for leaks before the GL driver's exit-time teardown.
    engine::checkLeaksNow();
    return code;
}
