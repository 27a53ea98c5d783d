/*
 * Shifts the pixels of a picture by amounts read from a second texture, the map. process()
 * supplies the transforms that lead from the picture's texture coordinates to the object's space
 * and on to the map, and the shader turns the sampled channels into an offset for its final read.
 * The map must not be null, which both the constructor and setMap() enforce.
 */
#include "engine/filters/DisplacementMapFilter.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Outside the map c stays at 0.5 in all channels, so the offset is zero. Inside, the map's colour
// is un-premultiplied first, so that its alpha does not weaken the red, green and blue readings.
const char* kDisplace = R"(
uniform sampler2D uMap;
uniform vec3 uToLocal[2];
uniform vec3 uLocalToMap[2];
uniform vec4 uMapUv;      // the map's region in its texture: left, top, right, bottom
uniform vec4 uChannelX;
uniform vec4 uChannelY;
uniform vec2 uScale;
uniform vec4 uLocalToUv;  // linear part: a, b, c, d
void main() {
    vec2 local = affine(uToLocal, vTexCoords);
    vec2 m = affine(uLocalToMap, local);
    vec4 c = vec4(0.5);
    if (m.x >= 0.0 && m.y >= 0.0 && m.x <= 1.0 && m.y <= 1.0) {
        c = texture2D(uMap, mix(uMapUv.xy, uMapUv.zw, m));
        if (c.a > 0.0) c.rgb /= c.a;
    }
    vec2 d = vec2(dot(c, uChannelX) - 0.5, dot(c, uChannelY) - 0.5) * uScale;
    vec2 uv = vTexCoords + vec2(uLocalToUv.x * d.x + uLocalToUv.z * d.y,
                                uLocalToUv.y * d.x + uLocalToUv.w * d.y);
    gl_FragColor = texture2D(uTexture, uv);
}
)";

// Builds a mask that picks one channel through a dot product: Blue gives 0, 0, 1, 0. This depends
// on the enumerators keeping the order red, green, blue, alpha.
void channelVector(DisplacementMapFilter::Channel c, float out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = i == static_cast<int>(c) ? 1.f : 0.f;
}

}  // namespace

DisplacementMapFilter::DisplacementMapFilter(TexturePtr map, Channel componentX, Channel componentY,
                                             float scaleX, float scaleY, Point mapPoint,
                                             float resolution)
    : FragmentFilter(resolution),
      map_(std::move(map)),
      componentX_(componentX),
      componentY_(componentY),
      scaleX_(scaleX),
      scaleY_(scaleY),
      mapPoint_(mapPoint),
      effect_(kDisplace) {
    // Tests the member, since the parameter has already been moved from.
    if (!map_) throw std::logic_error("DisplacementMapFilter: the map is null");
}

void DisplacementMapFilter::setMap(TexturePtr map) {
    if (!map) throw std::logic_error("DisplacementMapFilter: the map is null");
    map_ = std::move(map);
    setRequiresRedraw();
}

void DisplacementMapFilter::setMapPoint(Point p) {
    if (p == mapPoint_) return;
    mapPoint_ = p;
    setRequiresRedraw();
}

void DisplacementMapFilter::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    setRequiresRedraw();
}

void DisplacementMapFilter::setComponents(Channel x, Channel y) {
    componentX_ = x;
    componentY_ = y;
    setRequiresRedraw();
}

FilterPadding DisplacementMapFilter::padding() const {
    // A channel runs from 0 to 1, so c - 0.5 moves a pixel by at most half the scale either way. A
    // scale of 15 or -15 therefore needs 7.5 units, rounded up to 8.
    const float x = std::ceil(std::fabs(scaleX_) / 2), y = std::ceil(std::fabs(scaleY_) / 2);
    return {x, x, y, y};
}

RenderTexture* DisplacementMapFilter::process(FilterContext& ctx) {
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    // Local point -> 0..1 over the map.
    const float mw = std::max(map_->width(), 1e-3f), mh = std::max(map_->height(), 1e-3f);
    // For a map 200 wide placed at x = 50, local x = 150 gives 150 / 200 - 50 / 200 = 0.5, the
    // map's middle. The lower limit on the sizes keeps an empty map from dividing by zero.
    FilterContext::setAffine(effect_, "uLocalToMap",
                             Matrix{1 / mw, 0, 0, 1 / mh, -mapPoint_.x / mw, -mapPoint_.y / mh});
    float uv[8];
    map_->cornerUVs(uv);
    effect_.set("uMapUv", uv[0], uv[1], uv[6], uv[7]);
    float cx[4], cy[4];
    channelVector(componentX_, cx);
    channelVector(componentY_, cy);
    effect_.setv("uChannelX", cx, 4, 1);
    effect_.setv("uChannelY", cy, 4, 1);
    effect_.set("uScale", scaleX_, scaleY_);
    const Matrix& l = ctx.localToUv();
    // Only the linear part is sent: the offset is a distance, not a position, so translation must
    // not be added to it.
    effect_.set("uLocalToUv", l.a, l.b, l.c, l.d);
    effect_.setTexture("uMap", 1, &map_->root());
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
