#include "PlimsyBabyFree.h"

#include <stdexcept>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/text/FontRegistry.h"
#include "engine/core/App.h"
#include "engine/display/Stage.h"
#include "utils/ModeCheck.h"

namespace {
// The built-in TrueType faces, and the bitmap fonts of the fonts folder as the queue loads them.
void registerFonts(float scaleFactor) {
    auto& fonts = engine::text::FontRegistry::instance();
    const struct {
        const char* file;
        const char* name;
        bool bold;
    } faces[] = {{"fonts/Verdana.ttf", "Verdana", false},
                 {"fonts/Verdana-Bold.ttf", "Verdana", true},
                 {"fonts/PUSAB.ttf", "PUSAB", false},
                 {"fonts/Ubuntu.ttf", "Ubuntu", false}};
    for (auto& f : faces) {
        auto bytes = engine::EmbeddedFiles::find(f.file);
        if (!bytes) throw std::runtime_error(std::string("The built-in font ") + f.file + " is missing");
        fonts.registerTrueType(f.name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()), f.bold);
    }
    engine::AssetManager::addFileHandler(".fnt", [scaleFactor](const std::string& name,
                                                               const std::filesystem::path& path) {
        engine::text::FontRegistry::instance().registerBitmapFontFile(path.string(), name, scaleFactor);
    });
}
}  // namespace

PlimsyBabyFree::PlimsyBabyFree(engine::App& app) {
    registerFonts(2);
    bool iOS = app.options().platform == "ios";
    // Stage units land on whole pixels on iOS, as that platform's art expects.
    app.setPixelPerfect(iOS);

    auto assets = std::make_shared<engine::AssetManager>(2, utils::ModeCheck::isDebugPlayer());
    for (const char* folder : {"audio", "fonts/2x", "textures/2x"}) assets->enqueue(folder);

    game_ = Game::create();
    app.stage().addChild(game_);
    // The start-up picture is drawn at one picture pixel per stage unit and covers the stage.
    game_->start(Assets::getTexture("startupHD"), assets);
}
