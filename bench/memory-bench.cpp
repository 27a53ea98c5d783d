// Resident memory of the product, screen by screen: the start-up, the main menu and every screen
// of the scene registry (so a screen added there joins without a change here), each shown for a
// fixed time, the whole round visited twice. Prints the peak and the final resident memory of
// every visit, the GL texture memory then alive, and a breakdown of the process at the end.
//
//   memory-bench [--screen WxH] [--seconds S] [--rounds N] [--only NAME] [--textures]
//
// It runs the program's own start-up (the same entry, store, sound and advertising set-up as
// the app) headless under the virtual clock, on a store past the first run. Goals: no peak
// above 200 MB, and each screen's final memory on its last visit within 5 % of its first.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Game.h"
#include "PlimsyBabyFree.h"
#include "engine/ads/DesktopBannerAds.h"
#include "engine/ads/DesktopInterstitialAds.h"
#include "engine/core/MemoryRelease.h"
#include "engine/host/App.h"
#include "engine/render/Texture.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/SdlSoundSystem.h"
#include "engine/runtime/SharedStore.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int width = 1280, height = 720;
    double seconds = 10;
    int rounds = 2;
    std::string only;
    bool textures = false;
};

double megabytes(long kb) {
    return kb / 1024.0;
}

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    long rss = 0, hwm = 0;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::atol(line.c_str() + 6);
    }
    return {rss, hwm};
}

// What the allocator hands out now and what it holds free, in kB (every arena; zero where the C
// library cannot tell): resident memory beyond the two is code, stacks and the driver's own maps.
std::pair<long, long> heapKb() {
#if defined(__GLIBC__)
    struct mallinfo2 m = mallinfo2();
    return {long((m.uordblks + m.hblkhd) / 1024), long(m.fordblks / 1024)};
#else
    return {0, 0};
#endif
}

// Starts a new peak: the kernel's high-water mark goes back to the current resident size.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Resident kB by kind of mapping: heap and anonymous memory (ours and the driver's data),
// the GL driver's code, everything else.
std::map<std::string, long> residentByKind() {
    std::ifstream in("/proc/self/smaps");
    std::string line, kind = "other";
    std::map<std::string, long> out;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17 &&
            line.rfind("Rss:", 0) != 0) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode >> path;
            if (path.empty() || path == "[heap]")
                kind = "heap and anonymous";
            else if (path.find("LLVM") != std::string::npos ||
                     path.find("dri") != std::string::npos ||
                     path.find("gallium") != std::string::npos ||
                     path.find("libGL") != std::string::npos ||
                     path.find("libEGL") != std::string::npos)
                kind = "GL driver code";
            else if (path.find("plimsy") != std::string::npos ||
                     path.find("bench") != std::string::npos)
                kind = "program";
            else if (path[0] == '[')
                kind = "stack and kernel";
            else
                kind = "libraries";
        } else if (line.rfind("Rss:", 0) == 0) {
            out[kind] += std::atol(line.c_str() + 4);
        }
    }
    return out;
}

struct Row {
    std::string screen;
    int visit;
    long peakKb, finalKb;
    std::size_t glBytes, glTextures;
    long heapUsedKb, heapFreeKb;
};

void printRow(const Row& r) {
    std::printf("%-34s %5d %9.1f %9.1f %10.1f %9zu %9.1f %9.1f\n", r.screen.c_str(), r.visit,
                megabytes(r.peakKb), megabytes(r.finalKb), r.glBytes / 1048576.0, r.glTextures,
                megabytes(r.heapUsedKb), megabytes(r.heapFreeKb));
    std::fflush(stdout);
}

void printTextures() {
    std::vector<std::pair<std::size_t, std::string>> live;
    engine::RootTexture::forEachLive([&](const engine::RootTexture& t) {
        live.emplace_back(std::size_t(t.width()) * t.height() * 4,
                          t.name() + " " + std::to_string(t.width()) + "x" +
                              std::to_string(t.height()) + (t.isRenderTarget() ? " (target)" : "") +
                              (t.holdsPixels() ? " (pixels held)" : ""));
    });
    std::sort(live.rbegin(), live.rend());
    for (auto& [bytes, what] : live)
        std::printf("    %8.2f MB  %s\n", bytes / 1048576.0, what.c_str());
}

// A store past the first run: every default, the agreement accepted, this version recorded, and
// every screen seen once, so that no first-visit pop-up stands in for the screen on the first
// round and the rounds measure the same thing.
void prepareStore(const fs::path& dir) {
    Settings::open(dir);
    Settings::setDefaults();
    Settings::setDefaultUsers();
    Settings::setDefaultCounts();
    Settings::showEULA(false);
    Settings::version(std::string(engine::AppDescriptor::versionNumber()) + "-a");
    const std::string& benchmarkCount = Settings::of(Settings::Key::benchmarkCount).name;
    for (const auto& entry : Settings::countDefaults())
        if (entry.key != benchmarkCount) Settings::store().setFromText(entry.key, "number", "1");
    Settings::runCount(2);
    Settings::flush();
    Settings::close();
}

int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--screen") {
            if (std::sscanf(next(), "%dx%d", &o.width, &o.height) != 2) return 2;
        } else if (a == "--seconds") {
            o.seconds = std::atof(next());
        } else if (a == "--rounds") {
            o.rounds = std::max(1, std::atoi(next()));
        } else if (a == "--only") {
            o.only = next();
        } else if (a == "--textures") {
            o.textures = true;
        } else {
            std::fprintf(stderr,
                         "usage: memory-bench [--screen WxH] [--seconds S] [--rounds N] "
                         "[--only NAME] [--textures]\n");
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::releaseFreedMemoryEagerly();  // as the app's main does
    Options o;
    if (int bad = parse(argc, argv, o)) return bad;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    fs::path dataDir = fs::temp_directory_path() / ("memory-bench-" + std::to_string(getpid()));
    prepareStore(dataDir);

    engine::AppOptions options;
    options.headless = true;
    options.mute = true;
    options.screenWidth = o.width;
    options.screenHeight = o.height;
    options.clock = engine::AppOptions::Clock::Virtual;
    options.seed = 1;

    engine::ads::DesktopBannerAds banners;
    engine::ads::DesktopInterstitialAds second;
    Game::setAdServices(&banners, &second);

    std::vector<Row> rows;
    std::printf("memory-bench: %dx%d, %.0f s a screen, %d rounds, LP_NUM_THREADS=%s\n", o.width,
                o.height, o.seconds, o.rounds,
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(driver default)");
    std::printf("%-34s %5s %9s %9s %10s %9s %9s %9s\n", "screen", "visit", "peak MB", "final MB",
                "GL tex MB", "textures", "heap MB", "free MB");

    std::map<std::string, long> breakdown;
    engine::App app(options);
    std::unique_ptr<engine::SdlSoundSystem> sound;
    std::unique_ptr<PlimsyBabyFree> entry;
    int code = app.run([&](engine::App& a) {
        Settings::open(dataDir);
        sound = std::make_unique<engine::SdlSoundSystem>(a.frameQueue());
        sound->setMuted(true);
        utils::SoundManager::getInstance().useSystem(sound.get());
        resetPeak();
        entry = std::make_unique<PlimsyBabyFree>(a);
        Game* game = Game::instance();

        auto measure = [&](const std::string& screen, int visit) {
            a.runSeconds(o.seconds);
            auto [rss, hwm] = residentKb();
            auto [used, free] = heapKb();
            rows.push_back({screen, visit, hwm, rss, engine::RootTexture::liveGlBytes(),
                            std::size_t(engine::RootTexture::liveGlTextures()), used, free});
            printRow(rows.back());
            if (o.textures) printTextures();
            resetPeak();
        };
        auto leave = [&] {
            game->closeScene();
            a.runSeconds(1.5);  // the slide-out ends and the scene is disposed
        };

        measure("start-up", 1);
        for (int round = 1; round <= o.rounds; ++round) {
            leave();
            game->showMainMenu();
            measure("main menu", round);
            for (const auto& [name, factory] : Game::sceneRegistry()) {
                if (!o.only.empty() && name != o.only) continue;
                leave();
                game->showScene(name);
                measure(name, round);
            }
        }
        leave();
        game->showMainMenu();
        a.runSeconds(o.seconds);
        breakdown = residentByKind();
        a.requestQuit(0);
    });

    long worstPeak = 0;
    for (auto& r : rows) worstPeak = std::max(worstPeak, r.peakKb);
    std::printf("\nresident at the main menu at the end, by kind:\n");
    long total = 0;
    for (auto& [kind, kb] : breakdown) {
        std::printf("    %8.1f MB  %s\n", megabytes(kb), kind.c_str());
        total += kb;
    }
    std::printf("    %8.1f MB  in all\n", megabytes(total));
    std::printf("\nhighest peak: %.1f MB (goal 200 MB: %s)\n", megabytes(worstPeak),
                worstPeak <= 200 * 1024 ? "met" : "missed");
    double worstGrowth = 0;
    std::string grower;
    for (auto& first : rows) {
        if (first.visit != 1) continue;
        for (auto& last : rows)
            if (last.screen == first.screen && last.visit == o.rounds && o.rounds > 1) {
                double g = double(last.finalKb - first.finalKb) / first.finalKb;
                if (g > worstGrowth) worstGrowth = g, grower = first.screen;
            }
    }
    if (o.rounds > 1)
        std::printf(
            "largest growth of a screen's final memory from its first visit to its last: "
            "%.1f %%%s (goal 5 %%: %s)\n",
            worstGrowth * 100, grower.empty() ? "" : (" (" + grower + ")").c_str(),
            worstGrowth <= 0.05 ? "met" : "missed");

    entry.reset();
    utils::SoundManager::getInstance().useSystem(nullptr);
    sound.reset();
    Game::setAdServices(nullptr, nullptr);
    Settings::close();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return code;
}
