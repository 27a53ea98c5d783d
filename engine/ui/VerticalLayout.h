#pragma once
#include "engine/ui/Layout.h"

namespace engine::ui {

// Items in a column, `gap` apart; the column aligned vertically in the box, each item
// horizontally.
class VerticalLayout : public Layout {
  public:
    Point arrange(const std::vector<DisplayObject*>& items, float width, float height) override;
};

}  // namespace engine::ui
