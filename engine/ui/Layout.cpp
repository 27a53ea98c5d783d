/*
 * Offsets an item's position by its bounds: position 50 with bounds from 30 becomes x + 20.
 */
#include "engine/ui/Layout.h"

#include "engine/display/DisplayObject.h"

namespace engine::ui {

void Layout::place(DisplayObject& item, float x, float y) {
    Rect b = item.bounds();
    item.setPosition(x + (item.x() - b.x), y + (item.y() - b.y));
}

}  // namespace engine::ui
