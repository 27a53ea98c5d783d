/*
 * Adds a factory for each page name to the game's scene registry during static initialisation, and
 * builds the scene that hosts the chosen page.
 */
#include "demopages/DemoScene.h"

#include <utility>

#include "DemoPages.h"
#include "Game.h"
#include "engine/core/Log.h"

namespace scenes {

namespace {
// The test panel's pages among the screens, by the navigation names its buttons carry.
constexpr std::pair<const char*, const char*> kPages[] = {
    {"scenes::TextureScene", "textures"},      {"scenes::TouchScene", "multitouch"},
    {"scenes::TextScene", "text"},             {"scenes::AnimationScene", "animations"},
    {"scenes::CustomHitTestScene", "hittest"}, {"scenes::MovieScene", "movieclip"},
    {"scenes::FilterScene", "filters"},        {"scenes::BlendModeScene", "blendmodes"},
    {"scenes::RenderTextureScene", "rendertexture"}, {"scenes::BenchmarkScene", "displaybench"},
    {"scenes::MaskScene", "clipping"},         {"scenes::ParticleScene", "particles"},
    {"scenes::UITests", "gallery"}};

const bool kRegistered = [] {
    for (auto [name, page] : kPages) {
        std::string p = page;
        // The factory captures its own string by value, so it can run long after this loop has
        // ended.
        Game::sceneRegistry()[name] = [p] { return DemoScene::create(p); };
    }
    return true;
}();
}  // namespace

std::shared_ptr<DemoScene> DemoScene::create(const std::string& page) {
    auto s = std::shared_ptr<DemoScene>(new DemoScene());
    s->initScene(true);
    s->setShowAds(false);
    s->page_ = page;
    s->setName(page);
    // The page goes in at index 0, beneath whatever initScene(true) has added. Without a match the
    // scene is still returned, never null, and a warning is logged.
    for (const auto& p : demo::demoPages())
        if (p.name == page) {
            s->addChildAt(p.make(), 0);
            return s;
        }
    engine::Log::warning("no demonstration page \"" + page + "\"");
    return s;
}

}  // namespace scenes
