/*
 * Arranges a row in two passes: the first sums widths and finds the tallest item, the second
 * places each item from left to right. Hidden items are skipped in both, so they add neither width
 * nor gap.
 */
#include "engine/ui/HorizontalLayout.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace engine::ui {

Point HorizontalLayout::arrange(const std::vector<DisplayObject*>& items, float width,
                                float height) {
    float total = 0, tallest = 0;
    int n = 0;
    for (DisplayObject* it : items) {
        if (!it->visible()) continue;
        Rect b = it->bounds();
        total += b.width;
        tallest = std::max(tallest, b.height);
        ++n;
    }
    if (n > 1) total += gap * (n - 1);
    Point content{total + padding.left + padding.right, tallest + padding.top + padding.bottom};
    float w = std::max(width, content.x), h = std::max(height, content.y);
    // Never negative beyond rounding, since w is at least the content's width. Widths 40 and 60,
    // gap 10 and side paddings of 5 in a box of 200 leave 200 - 5 - 5 - 110 = 80, so a centred row
    // starts at 5 + 40 = 45.
    float room = w - padding.left - padding.right - total;
    float x = padding.left + (horizontalAlign == HorizontalAlign::Center  ? room / 2
                              : horizontalAlign == HorizontalAlign::Right ? room
                                                                          : 0);
    float inner = h - padding.top - padding.bottom;
    for (DisplayObject* it : items) {
        if (!it->visible()) continue;
        Rect b = it->bounds();
        float y = padding.top + (verticalAlign == VerticalAlign::Middle   ? (inner - b.height) / 2
                                 : verticalAlign == VerticalAlign::Bottom ? inner - b.height
                                                                          : 0);
        place(*it, x, y);
        x += b.width + gap;
    }
    return content;
}

}  // namespace engine::ui
