#pragma once
#include "engine/ui/Layout.h"

namespace engine::ui {

// Items in a row, `gap` apart; the row aligned horizontally in the box, each item vertically.
class HorizontalLayout : public Layout {
  public:
    Point arrange(const std::vector<DisplayObject*>& items, float width, float height) override;
};

}  // namespace engine::ui
