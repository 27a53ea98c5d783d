/*
 * Recolours a picture with one shader pass driven by a 4 x 5 matrix. The adjusting calls each
 * build a small matrix and fold it into the stored one through concat(), so a chain of adjustments
 * still costs a single pass. Since each is put after the earlier ones, the order of calls matters.
 * process() uploads the combined matrix and draws.
 */
#include "engine/filters/ColorMatrixFilter.h"

#include <cmath>
#include <numbers>

#include "engine/render/Vertex.h"

namespace engine {

namespace {

constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;

// Texels arrive premultiplied, so colour is divided by alpha before the matrix and multiplied by
// the new alpha after it. Fully transparent texels skip the division, which would be by zero.
const char* kMatrix = R"(
uniform vec4 uRows[4];
uniform vec4 uOffsets;
void main() {
    vec4 c = texture2D(uTexture, vTexCoords);
    if (c.a > 0.0) c.rgb /= c.a;
    vec4 r = vec4(dot(uRows[0], c), dot(uRows[1], c), dot(uRows[2], c), dot(uRows[3], c));
    r = clamp(r + uOffsets, 0.0, 1.0);
    gl_FragColor = vec4(r.rgb * r.a, r.a);
}
)";

}  // namespace

ColorMatrixFilter::ColorMatrixFilter(const Matrix20& m, float resolution)
    : FragmentFilter(resolution), matrix_(m), effect_(kMatrix) {}

void ColorMatrixFilter::setMatrix(const Matrix20& m) {
    matrix_ = m;
    setRequiresRedraw();
}

void ColorMatrixFilter::concat(const Matrix20& m) {
    // Both as 5 x 5 with a last row of (0 0 0 0 1): result = m * current.
    Matrix20 r{};
    // Built in a separate array because every output row still reads all four rows of the current
    // matrix. Example: brightness 0.2 followed by invert() gives a red offset of -1 * 0.2 + 1 =
    // 0.8, so red becomes 0.8 - r.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * matrix_[k * 5 + col];
            // The implied last row is zero except in the offset column, so m's own offset is added
            // there alone.
            if (col == 4) v += m[row * 5 + 4];
            r[row * 5 + col] = v;
        }
    }
    setMatrix(r);
}

void ColorMatrixFilter::invert() {
    concat({-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0});
}

// Mixes each channel with the pixel's luminance. The weights in a row sum to 1, so greys stay put.
// With amount 1, s is 2 and i is -1, making the red row 1.701, -0.587, -0.114; with -1 all three
// rows are the plain luminance weights.
void ColorMatrixFilter::adjustSaturation(float amount) {
    const float s = amount + 1, i = 1 - s;
    const float r = i * kLumR, g = i * kLumG, b = i * kLumB;
    concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

// Scales about mid-grey: with amount 1, s is 2 and o is -0.5, so 0.75 becomes 1 while 0.5 stays
// 0.5.
void ColorMatrixFilter::adjustContrast(float amount) {
    const float s = amount + 1, o = 0.5f * (1 - s);
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(float amount) {
    concat({1, 0, 0, 0, amount, 0, 1, 0, 0, amount, 0, 0, 1, 0, amount, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustHue(float amount) {
    const float a = amount * std::numbers::pi_v<float>;
    const float c = std::cos(a), s = std::sin(a);
    // Turns the colour about the grey axis, keeping luminance.
    concat({kLumR + c * (1 - kLumR) - s * kLumR,
            kLumG - c * kLumG - s * kLumG,
            kLumB - c * kLumB + s * (1 - kLumB),
            0,
            0,
            kLumR - c * kLumR + s * 0.143f,
            kLumG + c * (1 - kLumG) + s * 0.140f,
            kLumB - c * kLumB - s * 0.283f,
            0,
            0,
            kLumR - c * kLumR - s * (1 - kLumR),
            kLumG - c * kLumG + s * kLumG,
            kLumB + c * (1 - kLumB) + s * kLumB,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

// Each row blends the original channel, weighted q, with luminance times the tint's channel. At
// amount 0.5 white keeps 0.5 in a channel where the tint is 0, and 1 where it is 1.
void ColorMatrixFilter::tint(std::uint32_t rgb, float amount) {
    const float r = Color::r(rgb) * amount, g = Color::g(rgb) * amount, b = Color::b(rgb) * amount;
    const float q = 1 - amount;
    concat({q + r * kLumR,
            r * kLumG,
            r * kLumB,
            0,
            0,
            g * kLumR,
            q + g * kLumG,
            g * kLumB,
            0,
            0,
            b * kLumR,
            b * kLumG,
            q + b * kLumB,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

RenderTexture* ColorMatrixFilter::process(FilterContext& ctx) {
    // The shader takes the 4 x 4 part and the offsets separately, so every fifth entry is left out
    // here and sent as uOffsets.
    const float rows[16] = {matrix_[0],  matrix_[1],  matrix_[2],  matrix_[3],
                            matrix_[5],  matrix_[6],  matrix_[7],  matrix_[8],
                            matrix_[10], matrix_[11], matrix_[12], matrix_[13],
                            matrix_[15], matrix_[16], matrix_[17], matrix_[18]};
    effect_.setv("uRows", rows, 4, 4);
    effect_.set("uOffsets", matrix_[4], matrix_[9], matrix_[14], matrix_[19]);
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
