/*
 * Builds gradient noise from a seeded permutation table and sums octaves of it into a grey
 * picture. The constructor shuffles the table, noise() blends the gradients at the four corners of
 * a lattice cell, and bitmap() makes one generator per octave and samples them all for each pixel.
 * After construction the table is only read, so equal inputs give equal pictures.
 */
#include "engine/filters/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without visible creases.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The remainder of a negative number is negative in C++, so it is lifted back into range: -1 with
// period 4 becomes 3. Period 0 means no repeat.
int wrap(int i, int period) {
    if (period <= 0) return i;
    i %= period;
    return i < 0 ? i + period : i;
}

// Eight evenly spread unit gradients.
constexpr float kDiag = 0.70710678f;
constexpr float kGradX[8] = {1, kDiag, 0, -kDiag, -1, -kDiag, 0, kDiag};
constexpr float kGradY[8] = {0, kDiag, 1, kDiag, 0, -kDiag, -1, -kDiag};

}  // namespace

PerlinNoise::PerlinNoise(std::uint32_t seed) {
    for (int i = 0; i < 256; ++i) perm_[i] = static_cast<std::uint8_t>(i);
    // A fixed generator (not std's distributions) so the same seed gives the same picture
    // everywhere.
    std::uint64_t s = 0x9E3779B97F4A7C15ull * (std::uint64_t(seed) + 1);
    // A xorshift step would stay at zero forever. The start value cannot be zero, because seed + 1
    // is 1 to 2^32 and the multiplier is odd.
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    for (int i = 255; i > 0; --i) std::swap(perm_[i], perm_[next() % std::uint64_t(i + 1)]);
    // The second copy lets gradientDot add a table value and a row, at most 255 + 255 = 510,
    // without running off the table.
    for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

float PerlinNoise::gradientDot(int ix, int iy, float dx, float dy) const {
    int h = perm_[(perm_[ix & 255] + iy) & 511] & 7;
    return kGradX[h] * dx + kGradY[h] * dy;
}

float PerlinNoise::noise(float x, float y, int periodX, int periodY) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    // Both corners are wrapped separately, so the last cell borrows the first column: with period
    // 4, x = 3.5 uses columns 3 and 0.
    const int ix0 = wrap(x0, periodX), ix1 = wrap(x0 + 1, periodX);
    const int iy0 = wrap(y0, periodY) & 255, iy1 = wrap(y0 + 1, periodY) & 255;
    const float u = fade(dx), v = fade(dy);
    const float a = lerp(gradientDot(ix0, iy0, dx, dy), gradientDot(ix1, iy0, dx - 1, dy), u);
    const float b =
        lerp(gradientDot(ix0, iy1, dx, dy - 1), gradientDot(ix1, iy1, dx - 1, dy - 1), u);
    return lerp(a, b, v);
}

PixelData PerlinNoise::bitmap(int width, int height, float baseX, float baseY, int octaves,
                              std::uint32_t seed, bool stitch, bool fractal) {
    if (width < 1 || height < 1) throw std::logic_error("PerlinNoise: size must be positive");
    // Written as a negated comparison so that NaN is refused too.
    if (!(baseX > 0) || !(baseY > 0))
        throw std::logic_error("PerlinNoise: base sizes must be positive");
    if (octaves < 1) throw std::logic_error("PerlinNoise: octaves must be at least 1");
    octaves = std::min(octaves, 16);

    // Cells across and down for the first octave; stitching rounds them to whole numbers.
    float cellsX = width / baseX, cellsY = height / baseY;
    int periodX = 0, periodY = 0;
    if (stitch) {
        // A width of 100 with baseX 30 is 3.33 cells, rounded to 3. Pixel 100 would then land on
        // cell 3, which wraps to 0, the start of the next tile.
        periodX = std::max(1, static_cast<int>(std::lround(cellsX)));
        periodY = std::max(1, static_cast<int>(std::lround(cellsY)));
        cellsX = static_cast<float>(periodX);
        cellsY = static_cast<float>(periodY);
    }
    // Each octave reads its own part of the lattice, so octaves do not echo each other.
    std::vector<PerlinNoise> layers;
    layers.reserve(octaves);
    for (int o = 0; o < octaves; ++o)
        layers.emplace_back(seed * 7919u + std::uint32_t(o) * 104729u);

    float total = 0;
    for (int o = 0; o < octaves; ++o) total += std::ldexp(1.f, -o);

    PixelData out(width, height, 0xFF000000);
    const float sx = cellsX / width, sy = cellsY / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int o = 0; o < octaves; ++o) {
                const int f = 1 << o;
                // Periods grow with the frequency so that each octave still closes at the
                // picture's edge; unstitched, they stay 0.
                float n = layers[o].noise(x * sx * f, y * sy * f, periodX * f, periodY * f);
                sum += (fractal ? n : std::fabs(n)) * std::ldexp(1.f, -o);
            }
            // Dividing by the summed weights, 1.75 for three octaves, keeps the range independent
            // of the octave count.
            sum /= total;
            // Gradient noise rarely leaves +/-0.7: stretch that to the full range.
            float v = fractal ? 0.5f + sum * 0.72f : sum * 1.44f;
            auto g = static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
            std::uint8_t* p = &out.rgba[(std::size_t(y) * width + x) * 4];
            // Only the colour bytes are written; alpha stays as the fill left it.
            p[0] = p[1] = p[2] = g;
        }
    }
    return out;
}

}  // namespace engine
