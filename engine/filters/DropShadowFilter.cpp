#include "engine/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Vertex.h"

namespace engine {

namespace {

// The shape's coverage, blurred and moved by the last vertical pass, times the (premultiplied)
// shadow colour, with the picture laid over it, at the texel `p`.
std::string finishFunction(int reads) {
    return std::string("uniform sampler2D uPicture;\n") + GaussianBlur::uniformSource() +
           "vec4 shadowed(vec2 p) {\nfloat sum;\n" +
           GaussianBlur::sumSource(reads, "uTexture", "a") +
           "vec4 picture = texture2D(uPicture, p);\n"
           "return picture + uColor * (sum * (1.0 - picture.a));\n}\n";
}

// The shadow of a coarse copy, blurred and moved already, read between its texels.
std::string coarseFunction() {
    return "uniform sampler2D uPicture;\n"
           "vec4 shadowed(vec2 p) {\n"
           "float sum = texture2D(uTexture, p * 0.5).a;\n"
           "vec4 picture = texture2D(uPicture, p);\n"
           "return picture + uColor * (sum * (1.0 - picture.a));\n}\n";
}

// A coarse copy serves a blur that spreads at least this far (sigma in texels of the picture):
// a narrower shadow would show the coarser grid.
constexpr float kCoarseSigma = 1.5f;

// The spread linear filtering adds when a picture is read a fraction `f` of a texel off its
// grid (the variance of weighing two neighbours 1 - f and f).
float interpolationVariance(float f) {
    return f * (1 - f);
}

// The same with the blur across folded in, straight from the picture: `across` reads along
// each of `down` rows, weighed by both passes' weights (linear filtering weighs the four texels
// of a read as the two passes would have weighed their pairs).
std::string onePassFunction(int across, int down) {
    std::string s =
        "uniform vec2 uStepX;\nuniform vec2 uStepY;\n"
        "uniform float uOffsetsX[7];\nuniform float uWeightsX[7];\n"
        "uniform float uOffsetsY[7];\nuniform float uWeightsY[7];\n"
        "vec4 shadowed(vec2 p) {\nvec2 q;\nfloat sum = 0.0;\nfloat row;\n";
    for (int j = 0; j < down; ++j) {
        const std::string n = std::to_string(j);
        s += "q = p + uStepY * uOffsetsY[" + n + "];\n";
        for (int i = 0; i < across; ++i) {
            const std::string m = std::to_string(i);
            s += std::string(i ? "row += " : "row = ") +
                 "texture2D(uTexture, q + uStepX * uOffsetsX[" + m + "]).a * uWeightsX[" + m +
                 "];\n";
        }
        s += "sum += row * uWeightsY[" + n + "];\n";
    }
    return s +
           "vec4 picture = texture2D(uTexture, p);\n"
           "return picture + uColor * (sum * (1.0 - picture.a));\n}\n";
}

// Into a texture of the picture's size, a texel a pixel; or straight into the object's place
// (`inPlace`), where a pixel mixes the results at the four texels around it as drawing such a
// texture there would (the shadow is laid under the picture at texels, not between them). Both
// are tinted by the vertex colour.
std::string finishSource(const std::string& shadowed, bool inPlace) {
    std::string s = "uniform vec4 uColor;\n" + shadowed;
    if (!inPlace) return s + "void main() {\ngl_FragColor = shadowed(vTexCoords) * vColor;\n}\n";
    return s +
           "uniform vec2 uTexel;\n"
           "void main() {\nvec2 t = vTexCoords / uTexel - 0.5;\nvec2 b = floor(t);\n"
           "vec2 f = t - b;\nvec2 c = (b + 0.5) * uTexel;\n"
           "vec4 top = mix(shadowed(c), shadowed(c + vec2(uTexel.x, 0.0)), f.x);\n"
           "vec4 bottom = mix(shadowed(c + vec2(0.0, uTexel.y)), shadowed(c + uTexel), f.x);\n"
           "gl_FragColor = mix(top, bottom, f.y) * vColor;\n}\n";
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
    const float r = GaussianBlur::reach(sigma());
    const auto [dx, dy] = offset();
    return {r + std::max(0.f, -dx), r + std::max(0.f, dx), r + std::max(0.f, -dy),
            r + std::max(0.f, dy)};
}

RenderTexture* DropShadowFilter::process(FilterContext& ctx) {
    return run(ctx, ctx.changed().has_value());
}

Effect* DropShadowFilter::passInPlace(FilterContext& ctx, RenderTexture*& drawn) {
    // Drawn at the target's own resolution, four texels a pixel: its pixels are what count.
    const float px = ctx.pixelScale() / resolution();
    const float pixels = 4 * ctx.width() * px * ctx.height() * px;
    if (FilterEffect* one = onePass(ctx, pixels, true)) {
        drawn = ctx.input();
        return one;
    }
    const GaussianBlur::Kernel y = kernels(ctx).second;
    if (pixels * float((y.passes ? y.last.reads : 1) + 1) > onePassReads()) return nullptr;
    return finishFrom(ctx, drawn, std::nullopt, true);
}

FilterEffect* DropShadowFilter::onePass(FilterContext& ctx, float pixels, bool inPlace) {
    const auto [kx, ky] = kernels(ctx);
    if (kx.passes > 1 || ky.passes > 1) return nullptr;
    const GaussianBlur::Pass x = kx.passes ? kx.last : GaussianBlur::Pass{};
    const GaussianBlur::Pass y = ky.passes ? ky.last : GaussianBlur::Pass{};
    if (pixels * float(x.reads * y.reads + 1) > onePassReads()) return nullptr;
    auto& effect = onePass_[inPlace][x.reads - 1][y.reads - 1];
    if (!effect)
        effect = std::make_unique<FilterEffect>(
            finishSource(onePassFunction(x.reads, y.reads), inPlace));
    effect->setv("uOffsetsX", x.offsets, 1, GaussianBlur::kMaxReads);
    effect->setv("uWeightsX", x.weights, 1, GaussianBlur::kMaxReads);
    effect->setv("uOffsetsY", y.offsets, 1, GaussianBlur::kMaxReads);
    effect->setv("uWeightsY", y.weights, 1, GaussianBlur::kMaxReads);
    effect->set("uStepX", ctx.texelU(), 0);
    effect->set("uStepY", 0, ctx.texelV());
    setUp(ctx, *effect, inPlace);
    return effect.get();
}

Point DropShadowFilter::offset() const {
    return {std::cos(angle_) * distance_, std::sin(angle_) * distance_};
}

std::pair<GaussianBlur::Kernel, GaussianBlur::Kernel> DropShadowFilter::kernels(
    const FilterContext& ctx) const {
    const float px = ctx.pixelScale();
    const Point d = offset();
    return {GaussianBlur::kernel(sigma() * px, d.x * px),
            GaussianBlur::kernel(sigma() * px, d.y * px)};
}

void DropShadowFilter::setUp(FilterContext& ctx, FilterEffect& effect, bool inPlace) const {
    effect.set("uColor", Color::r(color_) * alpha_, Color::g(color_) * alpha_,
               Color::b(color_) * alpha_, alpha_);
    if (inPlace) effect.set("uTexel", ctx.texelU(), ctx.texelV());
}

bool DropShadowFilter::coarse(const FilterContext& ctx) const {
    const float px = ctx.pixelScale();
    return ctx.width() * px * ctx.height() * px >= coarsePixels() && sigma() * px >= kCoarseSigma;
}

RenderTexture* DropShadowFilter::runCoarse(FilterContext& ctx, const std::optional<Rect>& within) {
    const float px = ctx.pixelScale();
    const float s = sigma() * px;
    const auto [dx, dy] = offset();
    // Variances add up. The shadow drawn from the whole picture spreads by its blur and by the
    // fraction of a texel it is moved; the coarse one by the averaging of each 2x2 block (a
    // quarter of a texel squared a direction), by being read between its texels when laid
    // under the picture, by its own move's fraction, and by a blur that makes up the rest.
    // Reading between texels (at a quarter and three quarters of a coarse texel) would add
    // three quarters; the whole picture's kernel, cut where its tails weigh nothing visible,
    // spreads less than its sigma says, and half a texel squared matches it best.
    auto coarseSigma = [&](float shift) {
        const float fine = s * s + interpolationVariance(shift - std::floor(shift));
        const float half = shift / 2;
        const float v = (fine - 0.25f - 0.5f) / 4 - interpolationVariance(half - std::floor(half));
        return std::sqrt(std::max(0.f, v));
    };
    RenderTexture* copy = ctx.acquire();
    ctx.passScaled(ctx.input(), 1, copy, 0.5f, nullptr, within);
    RenderTexture* shadow =
        blurPasses_.applyPart(ctx, copy, 0.5f, coarseSigma(dx * px), coarseSigma(dy * px),
                              dx * px / 2, dy * px / 2, within);
    if (!coarseFinish_)
        coarseFinish_ = std::make_unique<FilterEffect>(finishSource(coarseFunction(), false));
    coarseFinish_->setTexture("uPicture", 1, &ctx.input()->root());
    setUp(ctx, *coarseFinish_, false);
    RenderTexture* out = ctx.acquire();
    if (!within) {
        ctx.pass(shadow, out, coarseFinish_.get());
    } else if (out != ctx.previousOutput()) {
        ctx.restart();
        return runCoarse(ctx, std::nullopt);
    } else {
        ctx.passWithin(*within, shadow, out, coarseFinish_.get());
    }
    return out;
}

RenderTexture* DropShadowFilter::run(FilterContext& ctx, bool patch) {
    // The textures a coarse run leaves are not those a fine one patches, nor the other way.
    const bool coarse = this->coarse(ctx);
    if (coarse != coarse_) patch = false;
    coarse_ = coarse;
    const float sigma = this->sigma();
    const auto [dx, dy] = offset();
    const float px = ctx.pixelScale();
    // A change reaches as far as the blur spreads it, and again where the shadow falls; the
    // horizontal pass is needed where the last (vertical) one reads. Wide blurs, of several
    // passes a direction, are run whole.
    std::optional<Rect> horizontal, vertical;
    if (patch) {
        const auto [kx, ky] = kernels(ctx);
        patch = kx.passes <= 1 && ky.passes <= 1;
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
        // Every coarse pass changes only within what the change reaches, give or take the two
        // texels a coarse texel spans and the one its reading between texels takes in.
        if (coarse) return runCoarse(ctx, grow(d.united(reach), 4 / px, 4 / px));
    }
    if (coarse) return runCoarse(ctx, std::nullopt);
    RenderTexture* shadow = ctx.input();
    FilterEffect* finish = onePass(ctx, ctx.width() * px * ctx.height() * px, false);
    if (!finish) finish = finishFrom(ctx, shadow, patch ? horizontal : std::nullopt, false);
    // A scratch texture of the blur may come back from acquire only once, so `out` is free.
    RenderTexture* out = ctx.acquire();
    if (!patch) {
        ctx.pass(shadow, out, finish);
    } else if (out != ctx.previousOutput()) {
        // The last result is not where this run would leave it: all of it, then.
        ctx.restart();
        return run(ctx, false);
    } else {
        ctx.passWithin(*vertical, shadow, out, finish);
    }
    return out;
}

FilterEffect* DropShadowFilter::finishFrom(FilterContext& ctx, RenderTexture*& shadow,
                                           const std::optional<Rect>& within, bool inPlace) {
    const auto [dx, dy] = offset();
    shadow = blurPasses_.apply(ctx, ctx.input(), sigma(), sigma(), dx, dy, true, within);
    const GaussianBlur::Pass& last = blurPasses_.lastY();
    auto& finish = finish_[inPlace][last.reads - 1];
    if (!finish)
        finish = std::make_unique<FilterEffect>(finishSource(finishFunction(last.reads), inPlace));
    GaussianBlur::setPass(*finish, last, 0, ctx.texelV());
    finish->setTexture("uPicture", 1, &ctx.input()->root());
    setUp(ctx, *finish, inPlace);
    return finish.get();
}

}  // namespace engine
