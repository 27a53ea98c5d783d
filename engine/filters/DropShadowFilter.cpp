#include "engine/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Vertex.h"

namespace engine {

namespace {

// The shape in one colour: the picture's coverage times the (premultiplied) shadow colour.
const char* kShape = R"(
uniform vec4 uColor;
void main() {
    gl_FragColor = uColor * texture2D(uTexture, vTexCoords).a;
}
)";

}  // namespace

DropShadowFilter::DropShadowFilter(float distance, float angle, std::uint32_t color, float alpha,
                                   float blur, float resolution)
    : FragmentFilter(resolution),
      distance_(distance),
      angle_(angle),
      color_(color & 0xFFFFFF),
      alpha_(std::clamp(alpha, 0.f, 1.f)),
      blur_(std::max(0.f, blur)),
      shape_(kShape) {}

void DropShadowFilter::setDistance(float d) {
    distance_ = d;
    setRequiresRedraw();
}
void DropShadowFilter::setAngle(float radians) {
    angle_ = radians;
    setRequiresRedraw();
}
void DropShadowFilter::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    setRequiresRedraw();
}
void DropShadowFilter::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.f, 1.f);
    setRequiresRedraw();
}
void DropShadowFilter::setBlur(float b) {
    blur_ = std::max(0.f, b);
    setRequiresRedraw();
}

FilterPadding DropShadowFilter::padding() const {
    const float r = GaussianBlur::reach(blur_ * GaussianBlur::kSigmaPerBlur);
    const float dx = std::cos(angle_) * distance_, dy = std::sin(angle_) * distance_;
    return {r + std::max(0.f, -dx), r + std::max(0.f, dx), r + std::max(0.f, -dy),
            r + std::max(0.f, dy)};
}

RenderTexture* DropShadowFilter::process(FilterContext& ctx) {
    const float sigma = blur_ * GaussianBlur::kSigmaPerBlur;
    RenderTexture* shadow = blurPasses_.apply(ctx, ctx.input(), sigma, sigma);
    RenderTexture* out = ctx.acquire();
    // A scratch texture of the blur may come back from acquire only once, so `out` is free.
    shape_.set("uColor", Color::r(color_) * alpha_, Color::g(color_) * alpha_,
               Color::b(color_) * alpha_, alpha_);
    const float dx = std::cos(angle_) * distance_, dy = std::sin(angle_) * distance_;
    ctx.pass(shadow, out, &shape_, true, dx, dy);
    // The picture over its shadow, unless the picture is drawn over it in the target anyway.
    if (!ctx.inputDrawnOver()) ctx.pass(ctx.input(), out, nullptr, false);
    return out;
}

}  // namespace engine
