#pragma once
#include <memory>
#include <vector>

#include "engine/core/EventDispatcher.h"

namespace engine::ui {

class Radio;

// Keeps exactly one of its radios selected (once any is); dispatches CHANGE when the
// selection moves.
class ToggleGroup : public EventDispatcher, public std::enable_shared_from_this<ToggleGroup> {
  public:
    static std::shared_ptr<ToggleGroup> create() { return std::make_shared<ToggleGroup>(); }

    void addItem(const std::shared_ptr<Radio>& radio);
    void removeItem(Radio* radio);
    int numItems() const { return static_cast<int>(items_.size()); }
    Radio* itemAt(int index) const;
    int selectedIndex() const { return selected_; }
    // -1 clears the selection (only when selection is not required). Out of range: ignored.
    void setSelectedIndex(int index);
    Radio* selectedItem() const { return itemAt(selected_); }
    void setSelectedItem(Radio* radio);
    // True (default): the first radio added is selected and the selection cannot be cleared.
    bool isSelectionRequired() const { return required_; }
    void setSelectionRequired(bool r) { required_ = r; }

  private:
    void prune();
    std::vector<std::weak_ptr<Radio>> items_;
    int selected_ = -1;
    bool required_ = true;
};

using ToggleGroupPtr = std::shared_ptr<ToggleGroup>;

}  // namespace engine::ui
