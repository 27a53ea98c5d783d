/*
 * Wraps the first demonstration page with the given name in a scene, beneath the scene's other
 * children; an unknown name logs a warning and still returns a scene, without a page.
 */
#include "guardian/DemoScene.h"

#include "DemoPages.h"
#include "engine/core/Log.h"

namespace scenes {

std::shared_ptr<DemoScene> DemoScene::create(const std::string& page) {
    auto s = std::shared_ptr<DemoScene>(new DemoScene());
    s->initScene(true);
    s->setShowAds(false);
    s->page_ = page;
    s->setName(page);
    for (const auto& p : demo::demoPages())
        if (p.name == page) {
            s->addChildAt(p.make(), 0);
            return s;
        }
    engine::Log::warning("no demonstration page \"" + page + "\"");
    return s;
}

}  // namespace scenes
