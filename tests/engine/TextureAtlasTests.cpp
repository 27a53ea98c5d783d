/*
 * Checks how an atlas description in XML becomes named textures that share one root image. Most
 * tests parse a string against a blank texture, where only sizes and positions matter; others load
 * files from the data folder to check real pixels and errors. Positions in the XML are pixels of
 * the image, while the textures answer in points, that is pixels divided by the texture's scale. A
 * wrong name asked of a good atlas is a logic_error, and broken data is a runtime_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/TextureAtlas.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;

namespace {

// Ends in a slash so that file names can be appended directly; the macro must be defined by the
// build.
const std::string kData = std::string(PLIMSY_TEST_DATA) + "/render/";

// The size is in pixels: blank(64, 64, 2) is 32 x 32 points.
TexturePtr blank(int w, int h, float scale = 1) {
    return Texture::fromPixels(PixelData(w, h, 0xFFFFFFFF), scale);
}

// walk_02 stands before walk_01 on purpose, so that sorted results differ from file order. "jump"
// was trimmed from a 32 x 32 frame, and "turned" is stored rotated.
const char* kXml = R"(<TextureAtlas imagePath="x.png">
  <SubTexture name="walk_02" x="32" y="0" width="32" height="32"/>
  <SubTexture name="walk_01" x="0" y="0" width="32" height="32"/>
  <SubTexture name="jump" x="0" y="32" width="20" height="30"
              frameX="-6" frameY="-1" frameWidth="32" frameHeight="32"/>
  <SubTexture name="turned" x="32" y="32" width="10" height="20" rotated="true"/>
</TextureAtlas>)";

TEST(TextureAtlas, FindsPicturesByNameAndPrefix) {
    auto atlas = TextureAtlas::fromMemory(kXml, blank(64, 64));
    EXPECT_EQ(atlas->imagePath(), "x.png");
    EXPECT_EQ(atlas->getNames(),
              (std::vector<std::string>{"jump", "turned", "walk_01", "walk_02"}));
    auto walk = atlas->getTextures("walk_");
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[0]->region(), (Rect{0, 0, 32, 32}));
    EXPECT_EQ(walk[1]->region(), (Rect{32, 0, 32, 32}));
    // A prefix that matches nothing gives an empty list, whereas getTexture throws for an unknown
    // name.
    EXPECT_TRUE(atlas->getTextures("run").empty());
    // Comparing addresses proves that the picture is a view into the atlas's own root, not a copy
    // of its pixels.
    EXPECT_EQ(&atlas->getTexture("jump")->root(), &atlas->texture()->root());
}

TEST(TextureAtlas, UnknownNameThrowsLogicErrorNamingIt) {
    auto atlas = TextureAtlas::fromMemory(kXml, blank(64, 64));
    EXPECT_TRUE(testsupport::throwsNaming<std::logic_error>([&] { atlas->getTexture("balloon_red"); },
                                                         "balloon_red"));
}

TEST(TextureAtlas, TrimmedFrameKeepsTheOriginalSizeAndPlacesTheRegion) {
    auto atlas = TextureAtlas::fromMemory(kXml, blank(64, 64));
    auto jump = atlas->getTexture("jump");
    EXPECT_FLOAT_EQ(jump->width(), 32);
    EXPECT_FLOAT_EQ(jump->height(), 32);
    // The frame offsets are negated: frameX -6 and frameY -1 place the 20 x 30 region at (6, 1),
    // leaving 6 pixels free on the right and 1 below.
    EXPECT_EQ(jump->drawRect(), (Rect{6, 1, 20, 30}));
    auto walk = atlas->getTexture("walk_01");
    EXPECT_EQ(walk->drawRect(), (Rect{0, 0, 32, 32}));
}

TEST(TextureAtlas, RotatedPictureShowsItsStoredSizeTurned) {
    auto atlas = TextureAtlas::fromMemory(kXml, blank(64, 64));
    auto turned = atlas->getTexture("turned");
    // The XML gives the size as stored, 10 x 20; shown upright, width and height change places.
    EXPECT_FLOAT_EQ(turned->width(), 20);
    EXPECT_FLOAT_EQ(turned->height(), 10);
    EXPECT_EQ(turned->drawRect(), (Rect{0, 0, 20, 10}));
}

TEST(TextureAtlas, ScaledTextureGivesRegionsInPoints) {
    auto atlas = TextureAtlas::fromMemory(kXml, blank(64, 64, 2));
    auto jump = atlas->getTexture("jump");
    // Pixels halve at scale 2: y 32 becomes 16 and 20 x 30 becomes 10 x 15. The frame's offset of
    // (6, 1) likewise becomes (3, 0.5).
    EXPECT_EQ(jump->region(), (Rect{0, 16, 10, 15}));
    EXPECT_EQ(jump->drawRect(), (Rect{3, 0.5f, 10, 15}));
    EXPECT_FLOAT_EQ(jump->width(), 16);
    // The picture's corners in the root: u from 0 to 10/32, v from 16/32 to 31/32.
    float uv[8];
    // Fills four u, v pairs, one per corner: uv[2] is the second corner's u and uv[7] the fourth
    // corner's v.
    jump->cornerUVs(uv);
    EXPECT_FLOAT_EQ(uv[2], 10.f / 32);
    EXPECT_FLOAT_EQ(uv[7], 31.f / 32);
}

TEST(TextureAtlas, LoadsFileWithTheImageBesideIt) {
    auto atlas = TextureAtlas::fromFile(kData + "atlas.xml");
    auto red = atlas->getTexture("red");
    EXPECT_EQ(red->pixelAt(0, 0), 0xFF0000FFu);  // the blue marker
    EXPECT_EQ(red->pixelAt(3, 3), 0xFFFF0000u);
    auto green = atlas->getTexture("green");
    EXPECT_FLOAT_EQ(green->width(), 12);
    // The kept region begins 2 points in: the margin is transparent.
    EXPECT_EQ(green->pixelAt(1, 5), 0u);
    // Alpha is the top byte. Green stays at FF beside an alpha of 80, so the colour is read back
    // without being multiplied by its alpha.
    EXPECT_EQ(green->pixelAt(2, 1), 0x8000FF00u);
}

TEST(TextureAtlas, CoversArePolygonsInTheFramesPoints) {
    // In a cover, semicolons part the polygons, spaces the points and commas x from y. The point
    // 10,0 is thus cover[0][1] and 30,30 is cover[1][2].
    const char* xml = R"(<TextureAtlas imagePath="x.png">
  <SubTexture name="glints" x="0" y="0" width="40" height="40" cover="2,0 10,0 6,8;20,20 30,20 30,30 20,30"/>
  <SubTexture name="plain" x="0" y="0" width="8" height="8"/>
</TextureAtlas>)";
    auto atlas = TextureAtlas::fromMemory(xml, blank(64, 64, 2));
    const Texture::Cover& cover = atlas->getTexture("glints")->cover();
    ASSERT_EQ(cover.size(), 2u);
    ASSERT_EQ(cover[0].size(), 3u);
    ASSERT_EQ(cover[1].size(), 4u);
    EXPECT_FLOAT_EQ(cover[0][1].x, 5);  // pixels over the scale
    EXPECT_FLOAT_EQ(cover[1][2].y, 15);
    EXPECT_TRUE(atlas->getTexture("plain")->cover().empty());
    // In turn: too few points for a polygon, a point lacking its y, and a coordinate that is no
    // number.
    for (const char* bad : {"1,2 3,4", "1,2 3 5,6", "1,2 3,4 x,6"}) {
        std::string broken = std::string(R"(<TextureAtlas imagePath="x.png"><SubTexture name="a" x="0" y="0" width="8" height="8" cover=")") + bad + R"("/></TextureAtlas>)";
        EXPECT_TRUE(testsupport::throwsNaming<std::runtime_error>(
            [&] { TextureAtlas::fromMemory(broken, blank(8, 8), "glints.xml"); }, "glints.xml"))
            << bad;
    }
}

TEST(TextureAtlas, BrokenFilesGiveMessagesNamingTheFile) {
    using testsupport::throwsNaming;
    for (const char* file : {"no-such-atlas.xml", "corrupt.xml"})
        EXPECT_TRUE(throwsNaming<std::runtime_error>(
            [&] { TextureAtlas::fromFile(kData + file); }, file));
    // Here the atlas itself can be read, so the message has to name the image that it refers to.
    EXPECT_TRUE(throwsNaming<std::runtime_error>(
        [] { TextureAtlas::fromFile(kData + "missing-image.xml"); }, "no-such-image.png"));
    // Well-formed XML with the wrong root element is refused too. With no path to report, the name
    // for the message comes from the third argument.
    EXPECT_TRUE(throwsNaming<std::runtime_error>(
        [] { TextureAtlas::fromMemory("<Atlas/>", blank(4, 4), "menu.xml"); }, "menu.xml"));
}

}  // namespace
