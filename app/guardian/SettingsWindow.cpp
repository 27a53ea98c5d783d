#include "guardian/SettingsWindow.h"

#include "Assets.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/ui/VerticalLayout.h"

namespace scenes::components {

namespace {
// The picture's grey rim and, along the bottom, its light edge below it, in stage units.
constexpr engine::ui::Padding kFrame{4, 4, 9, 4};
}  // namespace

void SettingsWindow::initWindow(std::uint32_t tint, engine::ui::Padding padding) {
    auto panel = [tint] {
        auto p = engine::Image::create(Assets::getAtlas()->getTexture("WindowInside"));
        p->setColor(tint);
        p->setWidth(WIDTH);
        p->setHeight(HEIGHT);
        return p;
    };
    shadowCaster_ = panel();
    shadowCaster_->setTouchable(false);
    addChild(shadowCaster_);

    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 20;
    scroll_ = engine::ui::ScrollContainer::create(WIDTH, HEIGHT, layout);
    scroll_->setPadding(padding);
    // The panel's picture has a frame of its own: rows scroll out of sight at its inner edge.
    scroll_->setClipInsets(kFrame);
    scroll_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    scroll_->setVerticalScrollPolicy(engine::ui::ScrollContainer::Policy::On);
    scroll_->setBackground(panel());
    addChild(scroll_);
}

void SettingsWindow::castShadow() {
    if (shadowCaster_->filter()) return;
    shadowCaster_->setFilter(
        engine::DropShadowFilter::create(-5, 0.785f, 0x000000, 0.5f, 0.6f, 0.2f));
}

}  // namespace scenes::components
