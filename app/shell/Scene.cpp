/*
 * Gives a screen its common life cycle: an optional home button, a slide in from the left and
 * disposal on leaving the stage. initScene must run once a shared pointer owns the scene, since
 * the removal listener and the delayed toTop both take a weak pointer from it.
 */
#include "shell/Scene.h"

#include "Assets.h"
#include "Txt.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "widgets/VDButton.h"

namespace scenes {

Scene::~Scene() = default;

void Scene::initScene(bool withHome) {
    showHome = withHome;
    if (showHome) showHomeBtn();
    // Leaving the display list ends the scene; the shell never shows a scene twice.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    removedListener_ = addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event& e) {
        auto self = weak.lock();
        // Only the scene's own removal ends it; an event whose target is a child is ignored.
        if (self && e.target() == self.get()) self->dispose();
    });
}

void Scene::showHomeBtn() {
    homeButton = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnHomeUp"));
    homeButton->setPosition(10, 10);
    homeButton->setName("backButton");
    // The home button always carries its shadow, whatever the shadows setting says.
    homeButton->setFilter(engine::DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1.f, 0.5f));
    homeButton->setToolTip(Txt::homeBtnTip);
    addChild(homeButton);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // Content added within these 0.2 s ends up beneath the home button and the menu.
    engine::juggler().delayedCall(*this, 0.2, [weak] {
        if (auto self = std::dynamic_pointer_cast<Scene>(weak.lock())) self->toTop();
    });
}

void Scene::toTop() {
    if (homeButton && homeButton->parent() == this) setChildIndex(homeButton.get(), numChildren() - 1);
    if (menu && menu->parent() == this) setChildIndex(menu.get(), numChildren() - 1);
}

void Scene::transitionSetup() { setX(-width()); }

void Scene::transitionStart() {
    engine::juggler().tween(*this, 1.0, {{"x", 0}}, "easeOutSine");
}

void Scene::dispose() {
    // The removal listener and an owner may both ask for disposal; the second request does
    // nothing.
    if (isDisposed()) return;
    removeEventListener(engine::Event::REMOVED_FROM_STAGE, removedListener_);
    Sprite::dispose();
}

}  // namespace scenes
