// Plimsy Baby Free. Until the product's screens exist, the app shows the engine's demo pages.
#include <cstdio>
#include <string>
#include <variant>

#include "DemoPages.h"
#include "engine/core/App.h"
#include "engine/display/Stage.h"

int main(int argc, char** argv) {
    auto parsed = engine::AppOptions::parse(argc, argv);
    if (auto* err = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "plimsy-baby-free: %s\nusage: plimsy-baby-free %s\n", err->c_str(),
                     engine::AppOptions::usage());
        return 2;
    }
    engine::App app(std::get<engine::AppOptions>(parsed));
    return app.run([](engine::App& a) { a.stage().addChild(demo::DemoBrowser::create()); });
}
