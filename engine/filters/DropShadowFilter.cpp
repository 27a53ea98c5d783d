#include "engine/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Vertex.h"

namespace engine {

namespace {

// The shape's coverage, blurred and moved by the last vertical pass, times the (premultiplied)
// shadow colour, with the picture laid over it.
std::string finishSource(int reads) {
    return std::string("uniform sampler2D uPicture;\nuniform vec4 uColor;\n") +
           GaussianBlur::uniformSource() + "void main() {\nvec2 p = vTexCoords;\nfloat sum;\n" +
           GaussianBlur::sumSource(reads, "uTexture", "a") +
           "vec4 picture = texture2D(uPicture, vTexCoords);\n"
           "gl_FragColor = picture + uColor * (sum * (1.0 - picture.a));\n}\n";
}

}  // namespace

DropShadowFilter::DropShadowFilter(float distance, float angle, std::uint32_t color, float alpha,
                                   float blur, float resolution)
    : FragmentFilter(resolution),
      distance_(distance),
      angle_(angle),
      color_(color & 0xFFFFFF),
      alpha_(std::clamp(alpha, 0.f, 1.f)),
      blur_(std::max(0.f, blur)) {}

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
    return run(ctx, ctx.changed().has_value());
}

RenderTexture* DropShadowFilter::run(FilterContext& ctx, bool patch) {
    const float sigma = blur_ * GaussianBlur::kSigmaPerBlur;
    const float dx = std::cos(angle_) * distance_, dy = std::sin(angle_) * distance_;
    const float px = ctx.pixelScale();
    // A change reaches as far as the blur spreads it, and again where the shadow falls; the
    // horizontal pass is needed where the last (vertical) one reads. Wide blurs, of several
    // passes a direction, are run whole.
    std::optional<Rect> horizontal, vertical;
    if (patch) {
        patch = GaussianBlur::kernel(sigma * px, dx * px).passes <= 1 &&
                GaussianBlur::kernel(sigma * px, dy * px).passes <= 1;
        const Rect d = *ctx.changed();
        const float r = GaussianBlur::reach(sigma) + 1 / px, e = 1 / px;
        auto grow = [](const Rect& a, float x, float y) {
            return Rect{a.x - x, a.y - y, a.width + 2 * x, a.height + 2 * y};
        };
        Rect reach = grow(d, r, r);
        reach.x += dx;
        reach.y += dy;
        const Rect out = grow(d.united(reach), e, e);
        Rect source = out;
        source.x -= dx;
        source.y -= dy;
        vertical = out;
        horizontal = grow(source, e, r);
    }
    RenderTexture* shadow = blurPasses_.apply(ctx, ctx.input(), sigma, sigma, dx, dy, true,
                                              patch ? horizontal : std::nullopt);
    const GaussianBlur::Pass& last = blurPasses_.lastY();
    auto& finish = finish_[last.reads - 1];
    if (!finish) finish = std::make_unique<FilterEffect>(finishSource(last.reads));
    GaussianBlur::setPass(*finish, last, 0, ctx.texelV());
    finish->set("uColor", Color::r(color_) * alpha_, Color::g(color_) * alpha_,
                Color::b(color_) * alpha_, alpha_);
    finish->setTexture("uPicture", 1, &ctx.input()->root());
    // A scratch texture of the blur may come back from acquire only once, so `out` is free.
    RenderTexture* out = ctx.acquire();
    if (!patch) {
        ctx.pass(shadow, out, finish.get());
    } else if (out != ctx.previousOutput()) {
        // The last result is not where this run would leave it: all of it, then.
        ctx.restart();
        return run(ctx, false);
    } else {
        ctx.passWithin(*vertical, shadow, out, finish.get());
    }
    return out;
}

}  // namespace engine
