#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// Transforms every pixel's straight colour (r, g, b, a) by a 4 x 5 matrix, row by row:
//   r' = m[0] r + m[1] g + m[2] b + m[3] a + m[4]   (channels and offsets on a 0..1 scale)
// The adjusting calls each put one more step after what the matrix already does.
class ColorMatrixFilter : public FragmentFilter {
  public:
    using Matrix20 = std::array<float, 20>;
    static constexpr Matrix20 kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                           0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    static std::shared_ptr<ColorMatrixFilter> create(const Matrix20& m = kIdentity,
                                                     float resolution = 1) {
        return std::shared_ptr<ColorMatrixFilter>(new ColorMatrixFilter(m, resolution));
    }

    const Matrix20& matrix() const { return matrix_; }
    void setMatrix(const Matrix20& m);
    void reset() { setMatrix(kIdentity); }
    // Applies `m` after the current matrix.
    void concat(const Matrix20& m);

    void invert();
    // -1 grey, 0 unchanged, 1 twice as saturated.
    void adjustSaturation(float amount);
    // -1 flat grey, 0 unchanged, 1 twice the contrast.
    void adjustContrast(float amount);
    // -1 black, 0 unchanged, 1 white.
    void adjustBrightness(float amount);
    // -1 and 1 turn the hue half way round.
    void adjustHue(float amount);
    // Blends towards `rgb` scaled by each pixel's brightness: amount 1 turns white into `rgb`
    // exactly and keeps black black.
    void tint(std::uint32_t rgb, float amount = 1);

  protected:
    ColorMatrixFilter(const Matrix20& m, float resolution);
    RenderTexture* process(FilterContext& ctx) override;

  private:
    Matrix20 matrix_;
    FilterEffect effect_;
};

}  // namespace engine
