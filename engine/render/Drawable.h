#pragma once
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/render/BlendMode.h"

namespace engine {

class Painter;

// Something a render texture can draw (the display list's objects are): the texture makes
// itself the painter's target around the call and knows nothing more of it.
class Drawable {
  public:
    virtual ~Drawable() = default;
    // False when drawing would show nothing (hidden, or fully transparent).
    virtual bool showsAnything() const = 0;
    // Draws with its own transform, or `matrix` in place of it, its alpha times `alpha`, and
    // `blendMode` unless Auto (then its own); the painter's state is as before afterwards.
    virtual void drawWith(Painter& painter, std::optional<Matrix> matrix, float alpha,
                          BlendMode blendMode) = 0;
};

}  // namespace engine
