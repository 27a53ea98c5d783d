#include "PlimsyBabyFree.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TrueTypeFont.h"
#include "settings/Settings.h"
#include "utils/ModeCheck.h"
#include "utils/PaintingFiles.h"

namespace {
// The built-in TrueType faces, and the bitmap fonts of the fonts folder as the queue loads them
// (their pages are pictures of the same folder, which the queue has already made textures of).
void registerFonts(const std::shared_ptr<engine::AssetManager>& assets) {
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
        // Built-in files live for the whole run: the faces read them where they lie.
        fonts.registerTrueType(f.name, engine::text::TrueTypeFont::fromStaticMemory(*bytes, f.name),
                               f.bold);
    }
    std::weak_ptr<engine::AssetManager> weakAssets = assets;
    engine::AssetManager::addFileHandler(".fnt", [weakAssets](const std::string& name,
                                                              const std::filesystem::path& path) {
        auto manager = weakAssets.lock();
        if (!manager) return;
        std::ifstream in(path, std::ios::binary);
        std::string fnt((std::istreambuf_iterator<char>(in)), {});
        std::vector<engine::TexturePtr> pages;
        for (const auto& file : engine::text::BitmapFont::pageFiles(fnt, path.string())) {
            auto page = manager->getTexture(std::filesystem::path(file).stem().string());
            pages.push_back(page ? page
                                 : engine::Texture::fromPngFile((path.parent_path() / file).string(),
                                                                manager->scaleFactor()));
        }
        engine::text::FontRegistry::instance().registerBitmapFont(name, fnt, pages);
    });
}
}  // namespace

PlimsyBabyFree::PlimsyBabyFree(engine::App& app) {
    // Whatever was set or painted since the last write reaches the disk when the app may not
    // come back.
    app.onSave = [] {
        Settings::flush();
        utils::PaintingFiles::saveAllNow();
    };
    app.onCloseRequest = [] {
        if (auto* game = Game::instance()) game->confirmExit();
    };

    bool iOS = app.options().platform == "ios";
    // Stage units land on whole pixels on iOS, as that platform's art expects.
    app.setPixelPerfect(iOS);

    auto assets = std::make_shared<engine::AssetManager>(2, utils::ModeCheck::isDebugPlayer());
    registerFonts(assets);
    for (const char* folder : {"audio", "fonts/2x", "textures/2x"}) assets->enqueue(folder);

    game_ = Game::create();
    app.stage().addChild(game_);
    // The start-up picture is drawn at one picture pixel per stage unit and covers the stage.
    game_->start(Assets::getTexture("startupHD"), assets);
}
