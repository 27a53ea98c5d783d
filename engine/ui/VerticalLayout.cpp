/*
 * Stacks the visible items in two passes: the first measures the column, the second places each
 * item. Hidden items take neither space nor gap. The result is the padded content size, which may
 * be smaller than the box.
 */
#include "engine/ui/VerticalLayout.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace engine::ui {

Point VerticalLayout::arrange(const std::vector<DisplayObject*>& items, float width, float height) {
    float total = 0, widest = 0;
    int n = 0;
    for (DisplayObject* it : items) {
        if (!it->visible()) continue;
        Rect b = it->bounds();
        total += b.height;
        widest = std::max(widest, b.width);
        ++n;
    }
    if (n > 1) total += gap * (n - 1);
    Point content{widest + padding.left + padding.right, total + padding.top + padding.bottom};
    // The box grows to hold the content, so room does not go negative. Two items 20 high with gap
    // 10, no padding and height 100 leave 50: Middle starts at 25, Bottom at 50.
    float w = std::max(width, content.x), h = std::max(height, content.y);
    float room = h - padding.top - padding.bottom - total;
    float y = padding.top + (verticalAlign == VerticalAlign::Middle   ? room / 2
                             : verticalAlign == VerticalAlign::Bottom ? room
                                                                      : 0);
    float inner = w - padding.left - padding.right;
    for (DisplayObject* it : items) {
        if (!it->visible()) continue;
        Rect b = it->bounds();
        float x = padding.left + (horizontalAlign == HorizontalAlign::Center ? (inner - b.width) / 2
                                  : horizontalAlign == HorizontalAlign::Right ? inner - b.width
                                                                              : 0);
        place(*it, x, y);
        y += b.height + gap;
    }
    return content;
}

}  // namespace engine::ui
