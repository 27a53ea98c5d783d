#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Effect;
class FilterEffect;
class Painter;

// What a filter's passes work with: the object's picture and same-sized scratch textures, all
// covering the same region of the target (width x height units at pixelScale pixels a unit),
// and the way from texture coordinates of that region to the object's own space.
class FilterContext {
  public:
    RenderTexture* input() const { return input_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float pixelScale() const { return pixelScale_; }
    // The part of each texture that the region covers, in texture coordinates (0..uMax).
    float uMax() const { return uMax_; }
    float vMax() const { return vMax_; }
    // One pixel in texture coordinates.
    float texelU() const { return texelU_; }
    float texelV() const { return texelV_; }

    // From texture coordinates of the region to the object's space and back.
    const Matrix& uvToLocal() const { return uvToLocal_; }
    const Matrix& localToUv() const { return localToUv_; }
    // The object's bounds in its own space.
    const Rect& localBounds() const { return localBounds_; }
    // Seconds of the clock that animated filters follow.
    double time() const { return time_; }

    // Set when only this part of the input (in units of the region, from its top-left) changed
    // since the last run, whose textures are all still as that run left them: a filter that
    // processes changed areas then redraws only what the change reaches.
    const std::optional<Rect>& changed() const { return changed_; }
    // The texture the last run returned.
    RenderTexture* previousOutput() const { return previous_; }

    // A scratch texture not handed out yet in this run (never the input).
    RenderTexture* acquire();
    // Starts the run over: acquire hands out the same textures again.
    void restart() { handedOut_ = 0; }
    // Draws `src` over the whole region of `dst` through `effect` (plain when null), shifted by
    // (dx, dy) units, tinted by `rgb`/`alpha`; `clear` empties `dst` first.
    void pass(RenderTexture* src, RenderTexture* dst, Effect* effect, bool clear = true,
              float dx = 0, float dy = 0, std::uint32_t rgb = 0xFFFFFF, float alpha = 1);
    // The same within `area` of the region only (units from its top-left), the rest of `dst`
    // left as it is.
    void passWithin(const Rect& area, RenderTexture* src, RenderTexture* dst, Effect* effect);
    // Draws the top-left `srcPart` of the region of `src` over the top-left `dstPart` of the
    // region of `dst` (parts as fractions of each side: 0.5 is a quarter of the area) through
    // `effect`; `dst` is emptied first, unless `within` (units of the whole region, from its
    // top-left) limits the pass to that part, leaving the rest as it is. For passes over a
    // picture of fewer texels.
    void passScaled(RenderTexture* src, float srcPart, RenderTexture* dst, float dstPart,
                    Effect* effect, const std::optional<Rect>& within = std::nullopt);
    // Uploads uvToLocal as two vec3 rows `name`Row0 / `name`Row1 ... as the uniform `name` (two
    // vec3s: local = (dot(r0, (uv, 1)), dot(r1, (uv, 1)))).
    static void setAffine(FilterEffect& effect, const char* name, const Matrix& m);

  private:
    friend class FragmentFilter;
    Painter* painter_ = nullptr;
    RenderTexture* input_ = nullptr;
    std::vector<std::shared_ptr<RenderTexture>>* pool_ = nullptr;
    std::size_t handedOut_ = 0;
    float width_ = 0, height_ = 0, pixelScale_ = 1;
    float uMax_ = 1, vMax_ = 1, texelU_ = 1, texelV_ = 1;
    float allocWidth_ = 0, allocHeight_ = 0;
    Matrix uvToLocal_, localToUv_;
    Rect localBounds_;
    double time_ = 0;
    std::optional<Rect> changed_;
    RenderTexture* previous_ = nullptr;
};

}  // namespace engine
