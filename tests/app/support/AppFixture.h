#pragma once
// Shared set-up of the product tests: the settings store in a scratch folder, the sound manager
// on a recording sound system, an alert presenter that keeps what it was asked to show, and for
// the screens a stage on a virtual clock with the defaults a run starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AssetsAudio.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/RecordingSoundSystem.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontRegistry.h"
#include "engine/ui/Theme.h"
#include "settings/Presets.h"
#include "settings/Settings.h"
#include "tests/engine/support/TestSupport.h"
#include "utils/ModeCheck.h"
#include "utils/PaintingFiles.h"
#include "utils/SoundManager.h"

namespace app_test {

using testsupport::ScratchDir;

// A tiny valid WAV file: the recording system only checks the header.
inline std::vector<std::uint8_t> tinyWav() {
    // The whole header in one go: RIFF, then the format chunk, then an empty data chunk.
    return {'R', 'I', 'F', 'F', 36,   0,    0, 0,    'W',  'A', 'V', 'E', 'f', 'm', 't',
            ' ', 16,  0,   0,   0,    1,    0, 1,    0,    0x22, 0x56, 0,  0,   0x44, 0xAC,
            0,   0,   2,   0,   16,   0,    'd', 'a', 't', 'a', 0,   0,   0,   0};
}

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

// Stored values of each kind, as the tables of expected values write them.
inline Settings::Value yes() {
    return Settings::Value(true);
}
inline Settings::Value no() {
    return Settings::Value(false);
}
inline Settings::Value num(double d) {
    return Settings::Value(d);
}
inline Settings::Value text(const char* s) {
    return Settings::Value(std::string(s));
}

// Values compared by kind and value; NaN equals NaN.
inline bool sameValue(const Settings::Value& a, const Settings::Value& b) {
    if (a.index() != b.index()) return false;
    if (const double* d = std::get_if<double>(&a)) {
        double e = std::get<double>(b);
        return (std::isnan(*d) && std::isnan(e)) || *d == e || std::abs(*d - e) < 1e-9;
    }
    return a == b;
}

// A stored value that may be missing (which never matches).
inline bool sameValue(const std::optional<Settings::Value>& a, const Settings::Value& b) {
    return a && sameValue(*a, b);
}

inline std::string describe(const Settings::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
    if (const double* d = std::get_if<double>(&v)) return "number " + std::to_string(*d);
    return "text \"" + std::get<std::string>(v) + "\"";
}

// Depth-first search below an object for one of a type.
template <class T>
T* find(engine::DisplayObject& from) {
    if (auto* t = dynamic_cast<T*>(&from)) return t;
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&from))
        for (const auto& child : c->children())
            if (T* t = find<T>(*child)) return t;
    return nullptr;
}

// Every object of a type at or below an object.
template <class T>
std::vector<T*> findAll(engine::DisplayObject& from) {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(&from)) out.push_back(t);
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&from))
        for (const auto& child : c->children()) {
            auto below = findAll<T>(*child);
            out.insert(out.end(), below.begin(), below.end());
        }
    return out;
}

// Every test starts with an empty store of its own, a fresh sound manager state on a recording
// system, global volume 1, no debug runtime and a presenter that records alerts; what a test
// changes of these is put back afterwards.
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::open(dir.path());
        utils::SoundManager::getInstance().useSystem(&sounds);
        utils::SoundManager::getInstance().setGlobalVolume(1);
        utils::ModeCheck::setDebugPlayer(false);
        Presets::setAlertPresenter([this](Presets::Alert a) { alerts.push_back(std::move(a)); });
    }
    void TearDown() override {
        Presets::setAlertPresenter({});
        utils::ModeCheck::setDebugPlayer(false);
        utils::SoundManager::getInstance().useSystem(nullptr);
        utils::SoundManager::getInstance().setGlobalVolume(1);
        // Paintings still being written reach the scratch folder before it goes.
        utils::PaintingFiles::shutDown();
        Settings::close();
    }

    void writeAllDefaults() {
        Settings::setDefaults();
        Settings::setDefaultUsers();
        Settings::setDefaultCounts();
    }

    // Registers a sound made by the recording system under the id.
    void addSound(const std::string& id) {
        auto bytes = tinyWav();
        utils::SoundManager::getInstance().addSound(id, sounds.loadFromMemory(id, bytes));
    }

    // How often the sound registered under the id was played.
    int played(std::string_view id) const {
        int n = 0;
        for (const auto& p : sounds.played()) n += p.id == id ? 1 : 0;
        return n;
    }

    ScratchDir dir;
    engine::FrameQueue frames;
    engine::RecordingSoundSystem sounds{frames, 8};
    std::vector<Presets::Alert> alerts;
};

// A screen's world: the store holding a first run's defaults, the button sounds, and a stage on a
// virtual clock (drawn for real where the test looks at pixels). Whatever is left on the stage
// is disposed at the end, and the theme is as it was.
class StageFixture : public AppFixture {
  protected:
    explicit StageFixture(
        engine::testing::Harness::Painting painting = engine::testing::Harness::Painting::Null)
        : h(painting) {}
    // Gl painting on a surface of that many pixels.
    StageFixture(int surfaceWidth, int surfaceHeight)
        : h(engine::testing::Harness::Painting::Gl, 960, 540, surfaceWidth, surfaceHeight) {}

    void SetUp() override {
        AppFixture::SetUp();
        writeAllDefaults();
        AssetsAudio::registerButtonSounds();
    }
    void TearDown() override {
        h.stage().removeChildren(0, -1, true);
        h.advance(0.1);  // nothing left on the clock may reach the disposed objects
        engine::ui::Theme::current().fontName = themeFont;
        AppFixture::TearDown();
    }

    // Taps the middle of an object as it shows on the stage.
    void tapOn(const engine::DisplayObject& object) {
        auto b = object.getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::string themeFont = engine::ui::Theme::current().fontName;
    engine::testing::Harness h;
};

}  // namespace app_test
