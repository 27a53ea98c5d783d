/*
 * Keeps a list of items beside the child list and arranges it through a layout object. Changes to
 * the group mark it dirty and validate at once; changes inside items are noticed by comparing
 * their sizes with those recorded at the last pass, at the latest when the group renders.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/HorizontalLayout.h"

namespace engine::ui {

std::shared_ptr<LayoutGroup> LayoutGroup::create(std::shared_ptr<Layout> layout) {
    auto g = std::shared_ptr<LayoutGroup>(new LayoutGroup());
    g->layout_ = layout ? std::move(layout) : std::make_shared<HorizontalLayout>();
    return g;
}

DisplayObject& LayoutGroup::addItem(const DisplayObjectPtr& item) {
    if (!item) throw std::logic_error("LayoutGroup: the item is null");
    auto it = std::find(items_.begin(), items_.end(), item);
    // Adding an item again moves it to the end; a second entry would be placed twice.
    if (it != items_.end()) items_.erase(it);
    items_.push_back(item);
    addChild(item);
    dirty_ = true;
    validate();
    return *item;
}

DisplayObjectPtr LayoutGroup::removeItem(DisplayObject* item, bool dispose) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](auto& p) { return p.get() == item; });
    if (it == items_.end()) return nullptr;
    // Holds the item past both removals so that it can be returned.
    DisplayObjectPtr keep = *it;
    items_.erase(it);
    removeChild(item, dispose);
    dirty_ = true;
    validate();
    return keep;
}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    layout_ = layout ? std::move(layout) : std::make_shared<HorizontalLayout>();
    dirty_ = true;
    validate();
}

void LayoutGroup::setMinWidth(float w) {
    minW_ = std::max(0.f, w);
    dirty_ = true;
    validate();
}

void LayoutGroup::setMinHeight(float h) {
    minH_ = std::max(0.f, h);
    dirty_ = true;
    validate();
}

void LayoutGroup::setExplicitSize(float w, float h) {
    explicitW_ = std::max(0.f, w);
    explicitH_ = std::max(0.f, h);
    dirty_ = true;
    validate();
}

void LayoutGroup::setBackground(DisplayObjectPtr background) {
    if (background_) removeChild(background_.get());
    background_ = std::move(background);
    // Index 0 puts the background behind the items. It is not in the item list, so the layout does
    // not place it.
    if (background_) addChildAt(background_, 0);
    dirty_ = true;
    validate();
}

bool LayoutGroup::itemsChanged() const {
    if (sizes_.size() != items_.size()) return true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& it = items_[i];
        // Hidden items count as -1, so showing or hiding one registers as a change.
        float w = it->visible() ? it->width() : -1, h = it->visible() ? it->height() : -1;
        if (sizes_[i].first != w || sizes_[i].second != h) return true;
    }
    return false;
}

void LayoutGroup::settle(DisplayObject& item) {
    if (auto* group = dynamic_cast<LayoutGroup*>(&item)) group->validate();
}

void LayoutGroup::validate() {
    if (validating_) return;
    // Nested groups settle before the check below, because their new sizes may be what makes this
    // group need a pass.
    for (auto& it : items_) settle(*it);
    if (!dirty_ && !itemsChanged()) return;
    validating_ = true;
    std::vector<DisplayObject*> raw;
    for (auto& it : items_) raw.push_back(it.get());
    float w = explicitW_ > 0 ? explicitW_ : minW_, h = explicitH_ > 0 ? explicitH_ : minH_;
    Point content = layout_->arrange(raw, w, h);
    // An explicit size wins even over larger content: content 140 wide gives 140 with a minimum of
    // 100, but 100 with an explicit 100. Each axis decides separately.
    float fw = explicitW_ > 0 ? explicitW_ : std::max(minW_, content.x);
    float fh = explicitH_ > 0 ? explicitH_ : std::max(minH_, content.y);
    setSize(fw, fh);
    if (background_) {
        background_->setPosition(0, 0);
        background_->setWidth(fw);
        background_->setHeight(fh);
    }
    sizes_.clear();
    // Recorded after arranging, so that size changes made by the layout itself do not trigger
    // another pass.
    for (auto& it : items_)
        sizes_.emplace_back(it->visible() ? it->width() : -1, it->visible() ? it->height() : -1);
    dirty_ = false;
    validating_ = false;
}

void LayoutGroup::render(Painter& painter) {
    validate();
    Control::render(painter);
}

}  // namespace engine::ui
