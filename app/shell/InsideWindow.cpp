/*
 * Lays out a tinted panel with a hidden header strip and a vertical list, both sized from the
 * panel's picture. Items go into the list through addToScroll(); addHeader() reveals the strip and
 * shortens the list beneath it. After each change of width or height the pivot is computed again
 * from the panel.
 */
#include "shell/InsideWindow.h"

#include <algorithm>

#include "Assets.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/VerticalLayout.h"

namespace scenes::components {

namespace {
constexpr std::uint32_t kDefaultTint = 0x996633;
constexpr float kSideMargin = 70;  // the list and the header leave this much of the panel free
constexpr float kHeaderMinWidth = 760;
constexpr float kListTop = 4, kListTopBelowHeader = 74;
constexpr float kListInset = 12, kListInsetBelowHeader = 90;
}  // namespace

std::shared_ptr<InsideWindow> InsideWindow::create() {
    auto w = std::shared_ptr<InsideWindow>(new InsideWindow());
    w->init();
    return w;
}

void InsideWindow::init() {
    background_ = engine::Image::create(Assets::getAtlas()->getTexture("WindowInside"));
    background_->setColor(kDefaultTint);
    addChild(background_);
    const float pw = background_->width(), ph = background_->height();

    heading_ = engine::ui::LayoutGroup::create(std::make_shared<engine::ui::HorizontalLayout>());
    heading_->setName("mainScroll");
    heading_->setPosition(44, 2);
    // A narrow panel still gets the minimum: a width of 800 gives max(730, 760) = 760, one of 900
    // gives 830.
    heading_->setMinWidth(std::max(pw - kSideMargin, kHeaderMinWidth));
    heading_->setVisible(false);
    addChild(heading_);

    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 20;
    scrollList_ = engine::ui::ScrollContainer::create(pw - kSideMargin, ph - kListInset, layout);
    scrollList_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    scrollList_->setPosition(35, kListTop);
    addChild(scrollList_);

    centrePivot();
}

void InsideWindow::addToScroll(const engine::DisplayObjectPtr& item) {
    scrollList_->addItem(item);
}

// Position and height are absolute, so a further call adds another item to the strip without
// moving the list again. In a panel 500 high the list goes from y 4 and height 488 to y 74 and
// height 410, ending at 484 instead of 492.
void InsideWindow::addHeader(const engine::DisplayObjectPtr& item) {
    heading_->setVisible(true);
    scrollList_->setY(kListTopBelowHeader);
    scrollList_->setHeight(background_->height() - kListInsetBelowHeader);
    heading_->addItem(item);
}

void InsideWindow::centrePivot() {
    // The panel's middle, whatever the scale: callers place the window by its centre.
    setPivotX(background_->width() / 2);
    setPivotY(background_->height() / 2);
}

void InsideWindow::setWidth(float w) {
    Sprite::setWidth(w);
    centrePivot();
}

void InsideWindow::setHeight(float h) {
    Sprite::setHeight(h);
    centrePivot();
}

}  // namespace scenes::components
