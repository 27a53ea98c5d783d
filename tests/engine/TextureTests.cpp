#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/render/Texture.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;

namespace {

const std::string kData = std::string(PLIMSY_TEST_DATA) + "/render/";

TEST(PngLoading, MissingAndCorruptFilesNameTheFile) {
    using testsupport::throwsNaming;
    for (const char* file : {"no-such.png", "corrupt.png"})
        EXPECT_TRUE(throwsNaming<std::runtime_error>([&] { loadPngFile(kData + file); }, file));
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_TRUE(throwsNaming<std::runtime_error>(
        [&] { Texture::fromPngMemory(junk, 3, 1, "embedded/logo.png"); }, "embedded/logo.png"));
}

TEST(PngLoading, SavedPixelsComeBackTheSame) {
    PixelData px(3, 2, 0);
    px.setPixel(0, 0, 0xFFFF0000);
    px.setPixel(2, 1, 0x800000FF);
    px.setPixel(1, 0, 0x00000000);
    std::string path = ::testing::TempDir() + "render-roundtrip.png";
    ASSERT_TRUE(savePng(path, px));
    PixelData back = loadPngFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, px.rgba);
    EXPECT_FALSE(savePng(::testing::TempDir() + "no-dir/x.png", px));
}

// A 4x2 root holding a 2x4 picture turned a quarter clockwise: the picture's rows
// (top to bottom) are A B / C D / E F / G H.
TEST(TextureRegions, RotatedPictureReadsBackUpright) {
    PixelData px(4, 2, 0);
    // Turned clockwise, the picture's left column (A C E G) becomes the root's top row read
    // right to left... i.e. top row G E C A, bottom row H F D B.
    const std::uint32_t A = 0xFF000001, B = 0xFF000002, C = 0xFF000003, D = 0xFF000004,
                        E = 0xFF000005, F = 0xFF000006, G = 0xFF000007, H = 0xFF000008;
    std::uint32_t rows[2][4] = {{G, E, C, A}, {H, F, D, B}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) px.setPixel(x, y, rows[y][x]);
    auto root = Texture::fromPixels(px);
    auto pic = Texture::fromTexture(root, {0, 0, 4, 2}, std::nullopt, true);
    EXPECT_FLOAT_EQ(pic->width(), 2);
    EXPECT_FLOAT_EQ(pic->height(), 4);
    std::uint32_t upright[4][2] = {{A, B}, {C, D}, {E, F}, {G, H}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pic->pixelAt(x + 0.5f, y + 0.5f), upright[y][x]) << x << "," << y;
    EXPECT_EQ(pic->pixelAt(2.5f, 0), 0u);
    // The UVs agree: the displayed top-left corner is the root's top-right.
    float uv[8];
    pic->cornerUVs(uv);
    EXPECT_FLOAT_EQ(uv[0], 1);
    EXPECT_FLOAT_EQ(uv[1], 0);
    EXPECT_FLOAT_EQ(uv[6], 0);  // bottom-right is the root's bottom-left
    EXPECT_FLOAT_EQ(uv[7], 1);
    EXPECT_THROW(Texture::fromTexture(pic, {0, 0, 1, 1}), std::logic_error);
}

TEST(TextureRegions, SubTextureOfSubTextureAddsOffsets) {
    PixelData px(8, 8, 0xFF000000);
    px.setPixel(5, 6, 0xFFABCDEF);
    auto root = Texture::fromPixels(px);
    auto a = Texture::fromTexture(root, {2, 2, 6, 6});
    auto b = Texture::fromTexture(a, {2, 3, 2, 2});
    EXPECT_EQ(b->region(), (Rect{4, 5, 2, 2}));
    EXPECT_EQ(b->pixelAt(1.5f, 1.5f), 0xFFABCDEFu);
    EXPECT_EQ(&b->root(), &root->root());
}

TEST(TextureRegions, RootsNeedAPositiveSize) {
    EXPECT_THROW(Texture::fromPixels(PixelData{}), std::logic_error);
}

}  // namespace
