#pragma once
#include <array>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// Perlin (gradient) noise and the grey-scale fractal noise pictures made from it, for water
// ripples and other displacement maps.
class PerlinNoise {
  public:
    explicit PerlinNoise(std::uint32_t seed);

    // Noise of about -0.7..0.7 at (x, y) lattice cells; with positive periods it repeats every
    // periodX / periodY cells.
    float noise(float x, float y, int periodX = 0, int periodY = 0) const;

    // A `width` x `height` grey picture (r = g = b, opaque). Features are about baseX x baseY
    // pixels; each further octave adds detail of half the size at half the strength. Fractal
    // noise is smooth around mid-grey; otherwise it is turbulence (the sum of absolute values,
    // dark with bright veins). Stitched pictures tile without a seam: the lattice is fitted to a
    // whole number of cells across and down. Misuse (sizes or octaves below 1) throws
    // std::logic_error.
    static PixelData bitmap(int width, int height, float baseX, float baseY, int octaves,
                            std::uint32_t seed, bool stitch, bool fractal = true);

  private:
    float gradientDot(int ix, int iy, float dx, float dy) const;
    std::array<std::uint8_t, 512> perm_;
};

}  // namespace engine
