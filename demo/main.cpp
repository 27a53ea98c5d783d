// The engine demo: pages of what the engine can draw and do.
#include <cstdio>
#include <string>
#include <variant>

#include "DemoPages.h"
#include "engine/host/App.h"
#include "engine/core/LeakCheckSupport.h"
#include "engine/display/Stage.h"
#include "engine/testing/AppScriptHost.h"

int main(int argc, char** argv) {
    auto parsed = engine::AppOptions::parse(argc, argv, {"--page"});
    if (auto* err = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "engine-demo: %s\nusage: engine-demo %s [--page NAME]\n", err->c_str(),
                     engine::AppOptions::usage());
        return 2;
    }
    auto options = std::get<engine::AppOptions>(parsed);
    if (options.help) {
        std::printf("usage: engine-demo %s [--page NAME]\n", engine::AppOptions::usage());
        return 0;
    }
    // The demo opens on the basics page unless asked for another.
    std::string page = "basics";
    for (std::size_t i = 0; i + 1 < options.extra.size(); ++i)
        if (options.extra[i] == "--page") page = options.extra[i + 1];
    int code = 0;
    {
        engine::App app(options, {.title = "Engine demo"});
        code = engine::testing::AppScriptHost(app).run(
            [&](engine::App& a) { a.stage().addChild(demo::DemoBrowser::create(page)); });
    }
    // The run is over; check for leaks before the GL driver's exit-time teardown.
    engine::checkLeaksNow();
    return code;
}
