/*
 * Checks the noise pictures of PerlinNoise::bitmap: the same seed repeats a picture, stitching
 * makes opposite edges meet, and bad arguments throw. Seams are judged statistically, by comparing
 * the grey step across the edge with the usual step between neighbours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/filters/PerlinNoise.h"

namespace engine {
namespace {

// One channel is enough, since the first test checks that red, green and blue are equal.
int grey(const PixelData& p, int x, int y) {
    return int(p.pixel(x, y) & 0xFF);
}

TEST(PerlinNoise, SameSeedSamePictureOtherSeedAnother) {
    PixelData a = PerlinNoise::bitmap(96, 48, 40, 10, 2, 5, true);
    PixelData b = PerlinNoise::bitmap(96, 48, 40, 10, 2, 5, true);
    PixelData c = PerlinNoise::bitmap(96, 48, 40, 10, 2, 6, true);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_NE(a.rgba, c.rgba);
    int lo = 255, hi = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            std::uint32_t px = a.pixel(x, y);
            ASSERT_EQ(px >> 24, 0xFFu);
            ASSERT_EQ((px >> 16) & 0xFF, px & 0xFF);  // grey
            ASSERT_EQ((px >> 8) & 0xFF, px & 0xFF);
            lo = std::min(lo, grey(a, x, y));
            hi = std::max(hi, grey(a, x, y));
        }
    // The picture must have real contrast; a nearly flat grey would pass the checks above.
    EXPECT_LT(lo, 90);
    EXPECT_GT(hi, 165);
}

// Mean step between neighbouring columns (or rows) against the step across the seam.
struct Steps {
    double inside = 0, seam = 0;
};
// Averages over every neighbouring pair: a 150 by 90 picture has 90 * 149 inside and 90 across the
// seam. The width must be at least 2, or there is no inside pair to divide by.
Steps columnSteps(const PixelData& p) {
    Steps s;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 1; x < p.width; ++x) s.inside += std::abs(grey(p, x, y) - grey(p, x - 1, y));
        s.seam += std::abs(grey(p, 0, y) - grey(p, p.width - 1, y));
    }
    s.inside /= double(p.height) * (p.width - 1);
    s.seam /= p.height;
    return s;
}
Steps rowSteps(const PixelData& p) {
    Steps s;
    for (int x = 0; x < p.width; ++x) {
        for (int y = 1; y < p.height; ++y) s.inside += std::abs(grey(p, x, y) - grey(p, x, y - 1));
        s.seam += std::abs(grey(p, x, 0) - grey(p, x, p.height - 1));
    }
    s.inside /= double(p.width) * (p.height - 1);
    s.seam /= p.width;
    return s;
}

TEST(PerlinNoise, StitchedNoiseMatchesAcrossItsEdges) {
    // Base sizes that do not divide the picture: stitching must still close the seams.
    PixelData stitched = PerlinNoise::bitmap(150, 90, 37, 13, 2, 5, true);
    PixelData plain = PerlinNoise::bitmap(150, 90, 37, 13, 2, 5, false);
    for (auto steps : {columnSteps, rowSteps}) {
        Steps s = steps(stitched), p = steps(plain);
        // With an average inside step of 4, the stitched seam may reach 7, while the plain one
        // must exceed 8.
        EXPECT_LE(s.seam, 1.5 * s.inside + 1);
        EXPECT_GT(p.seam, 2 * p.inside);  // the check can tell a seam
    }
}

// Refuses a zero width, a zero base size and a zero fifth argument.
TEST(PerlinNoise, MisuseIsRefused) {
    EXPECT_THROW(PerlinNoise::bitmap(0, 10, 4, 4, 1, 1, false), std::logic_error);
    EXPECT_THROW(PerlinNoise::bitmap(10, 10, 0, 4, 1, 1, false), std::logic_error);
    EXPECT_THROW(PerlinNoise::bitmap(10, 10, 4, 4, 0, 1, false), std::logic_error);
}

}  // namespace
}  // namespace engine
