#pragma once
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/render/Texture.h"

namespace engine {

// Moves each pixel by an amount read from a map picture laid over the object: a pixel at p
// shows the object at p + (c - 0.5) * scale, c being the chosen colour channel of the map at p
// (0..1; mid-grey moves nothing). The map's top-left corner lies at `mapPoint` in the object's
// space; where the map does not reach nothing moves.
class DisplacementMapFilter : public FragmentFilter {
  public:
    enum class Channel { Red, Green, Blue, Alpha };

    static std::shared_ptr<DisplacementMapFilter> create(TexturePtr map, Channel componentX,
                                                         Channel componentY, float scaleX,
                                                         float scaleY, Point mapPoint = {},
                                                         float resolution = 1) {
        return std::shared_ptr<DisplacementMapFilter>(new DisplacementMapFilter(
            std::move(map), componentX, componentY, scaleX, scaleY, mapPoint, resolution));
    }

    const TexturePtr& map() const { return map_; }
    void setMap(TexturePtr map);
    Point mapPoint() const { return mapPoint_; }
    // Cheap to call every frame: only the pass runs again, not the object's rendering.
    void setMapPoint(Point p);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float x, float y);
    Channel componentX() const { return componentX_; }
    Channel componentY() const { return componentY_; }
    void setComponents(Channel x, Channel y);

  protected:
    DisplacementMapFilter(TexturePtr map, Channel componentX, Channel componentY, float scaleX,
                          float scaleY, Point mapPoint, float resolution);
    FilterPadding padding() const override;
    RenderTexture* process(FilterContext& ctx) override;

  private:
    TexturePtr map_;
    Channel componentX_, componentY_;
    float scaleX_, scaleY_;
    Point mapPoint_;
    FilterEffect effect_;
};

}  // namespace engine
