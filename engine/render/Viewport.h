#pragma once
#include "engine/core/Geometry.h"

namespace engine {

// Where the stage lies on the drawing surface: the "showAll" fit, keeping the stage's aspect
// ratio, centred, with bars at the sides or at top and bottom.
class Viewport {
  public:
    Viewport() = default;
    // Fits `stageWidth` x `stageHeight` units into a surface of the given pixel size. With
    // `pixelPerfect` the scale is a whole number where the stage fits at least once, and the
    // viewport lies on whole pixels otherwise.
    static Viewport showAll(float stageWidth, float stageHeight, int surfaceWidth,
                            int surfaceHeight, bool pixelPerfect = false);

    // In surface pixels, origin at the top left.
    const Rect& rect() const { return rect_; }
    // Pixels per stage unit.
    float scale() const { return scale_; }
    float stageWidth() const { return stageWidth_; }
    float stageHeight() const { return stageHeight_; }
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }

    // Surface pixels to stage units (touches) and back; points in the bars map outside the stage.
    Point toStage(Point surfacePixel) const;
    Point toSurface(Point stagePoint) const;
    Rect toSurface(const Rect& stageRect) const;

  private:
    Rect rect_;
    float scale_ = 1;
    float stageWidth_ = 0, stageHeight_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
};

}  // namespace engine
