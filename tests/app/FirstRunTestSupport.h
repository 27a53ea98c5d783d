#pragma once
// The set-up the first-run screens need: a stage on a virtual clock, the store, sounds on a
// recording system with the button sounds registered, and recorded alerts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontRegistry.h"
#include "utils/SoundManager.h"

namespace app_test {

// The fonts the app registers at start-up: its built-in TrueType faces and the bitmap fonts of
// the fonts folder beside the binary. Registered once per test program.
inline void registerProductFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = engine::text::FontRegistry::instance();
    const struct {
        const char* file;
        const char* name;
        bool bold;
    } faces[] = {{"fonts/Verdana.ttf", "Verdana", false},
                 {"fonts/Verdana-Bold.ttf", "Verdana", true},
                 {"fonts/PUSAB.ttf", "PUSAB", false},
                 {"fonts/Ubuntu.ttf", "Ubuntu", false}};
    for (const auto& f : faces)
        if (auto bytes = engine::EmbeddedFiles::find(f.file))
            reg.registerTrueType(f.name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()),
                                 f.bold);
    const std::filesystem::path dir = std::filesystem::path(PLIMSY_BINARY_DIR) / "fonts" / "2x";
    for (const char* name : {"kristen", "snap", "snapLarge", "snapWhite", "cheeseburger"})
        if (!reg.has(name))
            reg.registerBitmapFontFile((dir / (std::string(name) + ".fnt")).string(), name);
}

class FirstRunFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        writeAllDefaults();
        utils::SoundManager::registerButtonSounds();
    }

    // Taps the middle of an object as it shows on the stage.
    void tapOn(const engine::DisplayObject& object) {
        auto b = object.getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    int timesPlayed(const std::string& id) const {
        int n = 0;
        for (const auto& p : sounds.played())
            if (p.id == id) ++n;
        return n;
    }

    // Depth-first search of the stage for an object of a type.
    template <class T>
    static T* find(engine::DisplayObject& from) {
        if (auto* t = dynamic_cast<T*>(&from)) return t;
        if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&from))
            for (const auto& child : c->children())
                if (T* t = find<T>(*child)) return t;
        return nullptr;
    }

    engine::testing::Harness h;
};

}  // namespace app_test
