#pragma once
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class DisplayObject;
}

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct Padding {
    float top = 0, right = 0, bottom = 0, left = 0;
    static Padding all(float p) { return {p, p, p, p}; }
};

// Places the items of a group or a scroll container. Invisible items take no room.
class Layout {
  public:
    virtual ~Layout() = default;
    float gap = 0;
    Padding padding;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;

    // Positions the items inside a box of `width` x `height` (0: as large as the content) and
    // returns the content's size, padding included.
    virtual Point arrange(const std::vector<DisplayObject*>& items, float width, float height) = 0;

  protected:
    // Moves an item so that its bounds' top-left lands at (x, y), whatever its pivot.
    static void place(DisplayObject& item, float x, float y);
};

}  // namespace engine::ui
