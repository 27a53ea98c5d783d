#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Viewport.h"

using engine::Point;
using engine::Rect;
using engine::Viewport;

namespace {

struct FitCase {
    const char* what;
    int surfaceW, surfaceH;
    bool pixelPerfect;
    Rect rect;
    float scale;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, CentresTheStageKeepingItsAspect) {
    const FitCase& c = GetParam();
    Viewport vp = Viewport::showAll(960, 540, c.surfaceW, c.surfaceH, c.pixelPerfect);
    EXPECT_NEAR(vp.rect().x, c.rect.x, 1e-3) << c.what;
    EXPECT_NEAR(vp.rect().y, c.rect.y, 1e-3) << c.what;
    EXPECT_NEAR(vp.rect().width, c.rect.width, 1e-3) << c.what;
    EXPECT_NEAR(vp.rect().height, c.rect.height, 1e-3) << c.what;
    EXPECT_NEAR(vp.scale(), c.scale, 1e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ViewportFit,
    ::testing::Values(
        // 16:9 fills the surface exactly.
        FitCase{"16:9 1920x1080", 1920, 1080, false, {0, 0, 1920, 1080}, 2},
        FitCase{"16:9 1280x720", 1280, 720, false, {0, 0, 1280, 720}, 4.f / 3},
        // 4:3 gets bars above and below.
        FitCase{"4:3 1024x768", 1024, 768, false, {0, 96, 1024, 576}, 1024.f / 960},
        FitCase{"4:3 800x600", 800, 600, false, {0, 75, 800, 450}, 800.f / 960},
        // 21:9 gets bars at the sides.
        FitCase{"21:9 2560x1080", 2560, 1080, false, {320, 0, 1920, 1080}, 2},
        FitCase{"portrait 1080x1920", 1080, 1920, false, {0, 656.25f, 1080, 607.5f}, 1.125f},
        // Pixel-perfect: the largest whole scale that fits, centred on whole pixels.
        FitCase{"pp 4:3 1024x768", 1024, 768, true, {32, 114, 960, 540}, 1},
        FitCase{"pp 2560x1440", 2560, 1440, true, {320, 180, 1920, 1080}, 2},
        FitCase{"pp 21:9 3440x1440", 3440, 1440, true, {760, 180, 1920, 1080}, 2},
        FitCase{"pp 3x 2880x1620", 2880, 1620, true, {0, 0, 2880, 1620}, 3},
        // Smaller than the stage: no whole scale fits, the viewport still lies on whole pixels.
        FitCase{"pp small 700x500", 700, 500, true, {0, 53, 700, 393}, 393.f / 540}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Viewport, SurfacePixelsMapToStageUnitsAndBack) {
    Viewport vp = Viewport::showAll(960, 540, 1024, 768);  // bars of 96 px above and below
    Point topLeft = vp.toStage({0, 96});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    Point bottomRight = vp.toStage({1024, 96 + 576});
    EXPECT_NEAR(bottomRight.x, 960, 1e-3);
    EXPECT_NEAR(bottomRight.y, 540, 1e-3);
    // A touch on the top bar lies above the stage.
    EXPECT_LT(vp.toStage({512, 10}).y, 0);
    Point back = vp.toSurface(vp.toStage({333, 444}));
    EXPECT_NEAR(back.x, 333, 1e-3);
    EXPECT_NEAR(back.y, 444, 1e-3);
}

TEST(Viewport, RejectsAnEmptyStage) {
    EXPECT_THROW(Viewport::showAll(0, 540, 100, 100), std::logic_error);
}

}  // namespace
