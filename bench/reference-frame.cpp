// The reference frame of the screen benchmark: one full-stage background picture drawn through
// the engine's own frame loop (events, frame logic, render, finish, swap) on the real clock, for
// a fixed time, under whatever limits the caller runs it with (cores, surface size).
//
//   reference-frame [--screen WxH] [--seconds S]
//
// Prints one JSON line: {"screen":"reference","frames","mean","p50","p95","p99","max",...}.
// A screen's p95 divided by this one's compares runs on a machine whose speed varies.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/render/Texture.h"
#include "engine/testing/AppScriptHost.h"

using namespace engine;

int main(int argc, char** argv) {
    int width = 960, height = 540;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--screen" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
        if (a == "--seconds" && (seconds = std::atof(argv[i + 1])) > 0) continue;
        std::fprintf(stderr, "usage: reference-frame [--screen WxH] [--seconds S]\n");
        return 2;
    }
    auto dir = std::filesystem::temp_directory_path() / ("reference-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "run.txt";
    auto stats = dir / "stats.jsonl";

    AppOptions o;
    o.headless = true;
    o.mute = true;
    o.screenWidth = width;
    o.screenHeight = height;
    o.clock = AppOptions::Clock::Real;
    o.script = script.string();
    o.statsFile = stats.string();
    // A second to settle (first uploads, shader compilation), then the measured time.
    std::ofstream(script) << "wait " << 1 + seconds << "\n";
    App app(o, {.title = "reference-frame"});
    int code = testing::AppScriptHost(app).run([&](App& a) {
        // A background as the screens use them: twice the stage's pixels, soft colour waves
        // with fine grain, drawn at the stage's size.
        PixelData px(1920, 1080);
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                unsigned grain = (x * 7919u + y * 104729u) % 23u;
                unsigned r = 60 + unsigned(50 * (1 + std::sin(x * 0.004))) + grain;
                unsigned g = 90 + unsigned(40 * (1 + std::cos(y * 0.006))) + grain;
                unsigned b = 150 + unsigned(40 * (1 + std::sin((x + y) * 0.003)));
                px.setPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
            }
        // One pixel a shade short of opaque keeps the picture blended, as every run measured
        // it before the painter stopped blending under opaque pictures: the yardstick stays
        // the same from run to run.
        px.setPixel(0, 0, (px.pixel(0, 0) & 0xFFFFFF) | 0xFE000000u);
        auto bg = Image::create(Texture::fromPixels(std::move(px), 2, "reference"));
        a.stage().addChild(bg);
        a.setStatsScreen("settle");
        // The measured part starts after the first second.
        a.stage().juggler().delayedCall(*bg, 1.0, [&a] { a.setStatsScreen("reference"); });
    });
    std::ifstream f(stats);
    std::string line, out;
    while (std::getline(f, line))
        if (line.find("\"screen\":\"reference\"") != std::string::npos) out = line;
    std::printf("%s\n", out.c_str());
    std::filesystem::remove_all(dir);
    return code;
}
