/*
 * Keeps an ordered list of weakly held radios and the index of the selected one, and pushes that
 * choice into the radios. Adding and removing drop expired entries first, then use
 * setSelectedIndex() to move the choice; it updates the radios before it dispatches CHANGE. The
 * group must be owned by a shared_ptr, since addItem() calls shared_from_this().
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Radio.h"

namespace engine::ui {

void ToggleGroup::prune() {
    // Remembers the radio, not its index, because erasing shifts positions; if it has expired,
    // nothing matches and the selection stays -1.
    Radio* sel = selectedItem();
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& w) { return w.expired(); }),
                 items_.end());
    selected_ = -1;
    for (int i = 0; i < numItems(); ++i)
        if (itemAt(i) == sel) selected_ = i;
}

void ToggleGroup::addItem(const std::shared_ptr<Radio>& radio) {
    if (!radio) throw std::logic_error("ToggleGroup: the radio is null");
    prune();
    for (auto& w : items_)
        if (w.lock() == radio) return;
    items_.push_back(radio);
    if (radio->group_.get() != this) {
        if (radio->group_) radio->group_->removeItem(radio.get());
        radio->group_ = shared_from_this();
    }
    if (radio->isSelected() || (required_ && selected_ < 0))
        setSelectedIndex(numItems() - 1);
    else
        radio->setSelectedFromGroup(false);
}

void ToggleGroup::removeItem(Radio* radio) {
    prune();
    for (int i = 0; i < numItems(); ++i)
        if (itemAt(i) == radio) {
            items_.erase(items_.begin() + i);
            if (selected_ == i) {
                // Cleared first: had index 0 been removed, setSelectedIndex(0) would otherwise see
                // no difference and return.
                selected_ = -1;
                if (required_ && !items_.empty())
                    setSelectedIndex(0);
                else
                    dispatchEventWith(Event::CHANGE);
            } else if (selected_ > i) {
                // Same radio, new position: with 2 selected, removing 0 makes it 1, without
                // CHANGE.
                --selected_;
            }
            return;
        }
}

Radio* ToggleGroup::itemAt(int index) const {
    if (index < 0 || index >= numItems()) return nullptr;
    return items_[index].lock().get();
}

void ToggleGroup::setSelectedIndex(int index) {
    if (index < -1 || index >= numItems()) return;
    if (index == -1 && required_ && numItems() > 0) return;
    if (index == selected_) return;
    selected_ = index;
    for (int i = 0; i < numItems(); ++i)
        if (Radio* r = itemAt(i)) r->setSelectedFromGroup(i == index);
    dispatchEventWith(Event::CHANGE);
}

void ToggleGroup::setSelectedItem(Radio* radio) {
    for (int i = 0; i < numItems(); ++i)
        if (itemAt(i) == radio) return setSelectedIndex(i);
}

}  // namespace engine::ui
