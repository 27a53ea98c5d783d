/*
 * Pixel tests for the painter and its render textures. A test opens a frame with beginFrame,
 * clears, draws quads or display objects, closes it with endFrame, and then reads pixels back to
 * compare chosen points with colours worked out by hand. Colours go in as 0xRRGGBB with a separate
 * alpha and come back as 0xAARRGGBB with the origin at the top left. The sample points sit just
 * inside or outside an edge, so a shifted, flipped or wrongly blended result changes at least one
 * of them.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/engine/support/GlTest.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"

using namespace engine;
using engine::testing::pixelNear;

namespace {

using GlPainterTest = engine::testing::GlTest;

TEST_F(GlPainterTest, ScreenshotShowsColouredQuadsWhereTheyWereDrawn) {
    painter->beginFrame(960, 540);
    painter->clear(0xFFFFFF, 1);
    drawRect(100, 50, 200, 100, 0xFF0000);
    drawRect(500, 300, 100, 100, 0x00FF00, 0.5f);
    drawRect(550, 350, 100, 100, 0x0000FF);  // over the green one
    painter->endFrame();
    // Colour and alpha differ between the three rectangles, yet they must share one batch: neither
    // may force a new draw call as long as texture and blend mode stay the same.
    EXPECT_EQ(painter->drawCalls(), 1);
    PixelData shot = Screenshot::capture(*painter);
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    EXPECT_TRUE(pixelNear(shot.pixel(101, 51), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(299, 149), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(99, 51), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(shot.pixel(101, 151), 0xFFFFFFFF));
    // Worked out: red and blue are 0.5 * 0 + 0.5 * 255 = 128 (0x80), while green is 255 from both
    // sides. The point lies in the green square but outside the blue one, which starts at 550,350.
    EXPECT_TRUE(pixelNear(shot.pixel(510, 310), 0xFF80FF80));  // half green on white
    EXPECT_TRUE(pixelNear(shot.pixel(560, 360), 0xFF0000FF));
    std::string path = ::testing::TempDir() + "render-shot.png";
    Screenshot::save(*painter, path);
    PixelData back = loadPngFile(path);
    // Removed before the comparison, so a mismatch leaves no file behind. The comparison is exact,
    // because PNG is lossless and must return the very bytes that were captured.
    std::remove(path.c_str());
    EXPECT_EQ(back.rgba, shot.rgba);
}

TEST_F(GlPainterTest, LetterboxedStageLeavesBlackBars) {
    // A square stage on a 16:9 surface: bars left and right.
    auto size = context().drawableSize();
    // The scale is the smaller of 960/100 and 540/100, so 5.4. The stage becomes 540x540 pixels
    // and (960 - 540) / 2 = 210 columns remain on each side.
    painter->setViewport(Viewport::showAll(100, 100, size.width, size.height));
    painter->beginFrame(100, 100);
    painter->clear(0xFFFFFF, 1);
    drawRect(0, 0, 50, 50, 0xFF0000);
    painter->endFrame();
    PixelData stage = painter->readPixels();
    // readPixels returns the stage area without the bars, so pixel 0,0 here is the stage's corner
    // and not the surface's.
    ASSERT_EQ(stage.width, 540);
    ASSERT_EQ(stage.height, 540);
    EXPECT_TRUE(pixelNear(stage.pixel(10, 10), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(stage.pixel(500, 500), 0xFFFFFFFF));
    // Around it, straight from the surface.
    std::uint8_t bar[4] = {};
    // Raw GL coordinates count from the bottom left of the whole surface. Column 100 is inside the
    // left bar (0 to 209) and column 250 is inside the stage. Row 270 falls where the red square
    // meets white, but both have red 255, so the second check holds either way.
    glReadPixels(100, 270, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
    glReadPixels(250, 270, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
    EXPECT_EQ(bar[0], 255);
}

// One row of the blend table. The background is cleared at full alpha, the source is drawn over it
// with its own alpha, and expected is the resulting pixel, alpha byte included.
struct BlendCase {
    const char* what;
    BlendMode mode;
    std::uint32_t background, source;
    float alpha;
    std::uint32_t expected;
};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.what;
}

class GlPainterBlend : public engine::testing::GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GlPainterBlend, GivesTheModesColour) {
    const BlendCase& c = GetParam();
    painter->beginFrame(960, 540);
    painter->clear(c.background, 1);
    // Set after the clear and before the rectangle, so that only the rectangle is drawn with the
    // tested mode.
    painter->setBlendMode(c.mode);
    drawRect(10, 10, 20, 20, c.source, c.alpha);
    painter->endFrame();
    EXPECT_TRUE(pixelNear(painter->readPixels().pixel(20, 20), c.expected)) << c.what;
}

// Per channel: add gives 40+20=60, 40+40=80, 40+80=C0. Multiply gives 80*FF/FF=80 and 80*80/FF=40.
// Screen is a+b-a*b, so 80+80-40=C0, and 80 where the source is 0. With "none" the blue background
// vanishes, but red is still halved, since the colour is multiplied by its alpha before it is
// written.
INSTANTIATE_TEST_SUITE_P(
    Modes, GlPainterBlend,
    ::testing::Values(BlendCase{"normal", BlendMode::Normal, 0x0000FF, 0xFF0000, 0.5f, 0xFF800080},
                      BlendCase{"add", BlendMode::Add, 0x404040, 0x204080, 1, 0xFF6080C0},
                      BlendCase{"add half", BlendMode::Add, 0x404040, 0x808080, 0.5f, 0xFF808080},
                      BlendCase{"multiply", BlendMode::Multiply, 0x808080, 0xFF8000, 1, 0xFF804000},
                      BlendCase{"screen", BlendMode::Screen, 0x808080, 0x808000, 1, 0xFFC0C080},
                      BlendCase{"none", BlendMode::None, 0x0000FF, 0xFF0000, 0.5f, 0xFF800000}),
    [](const auto& info) {
        // Test names must be unique and may not contain spaces. Three letters cut "add half" down
        // to "add", and the index then tells it from the plain "add": add1 and add2.
        return std::string(info.param.what).substr(0, 3) + std::to_string(info.index);
    });

TEST_F(GlPainterTest, ScissorKeepsDrawingInsideTheClip) {
    // A 1920x1080 stage shown at half size: the clip in stage units lands on half the pixels.
    auto size = context().drawableSize();
    painter->setViewport(Viewport::showAll(1920, 1080, size.width, size.height));
    painter->beginFrame(1920, 1080);
    painter->clear(0xFFFFFF, 1);
    // Nested clips intersect, they don't replace each other: 200..600 x 200..400 met with 300..900
    // x 100..700. At half size the result covers pixels 150..300 x 100..200, and the checks below
    // stand on both sides of all four edges.
    painter->pushClipRect({200, 200, 400, 200});
    painter->pushClipRect({300, 100, 600, 600});  // leaves 300..600 x 200..400
    drawRect(0, 0, 1920, 1080, 0xFF0000);
    painter->popClipRect();
    painter->popClipRect();
    // Both pops are needed before this: the square lies outside either clip, at pixels 900..910 x
    // 500..510, and would be missing if one were still active.
    drawRect(1800, 1000, 20, 20, 0x0000FF);  // after the clips: unclipped
    painter->endFrame();
    PixelData shot = painter->readPixels();
    ASSERT_EQ(shot.width, 960);
    EXPECT_TRUE(pixelNear(shot.pixel(151, 101), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(298, 198), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(149, 150), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(shot.pixel(301, 150), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(shot.pixel(200, 99), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(shot.pixel(200, 201), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(shot.pixel(905, 505), 0xFF0000FF));
}

// A 2x2 picture: red, green / blue, half-transparent white.
TexturePtr corners() {
    PixelData px(2, 2);
    px.setPixel(0, 0, 0xFFFF0000);
    px.setPixel(1, 0, 0xFF00FF00);
    px.setPixel(0, 1, 0xFF0000FF);
    // Pixels are given with straight alpha: white stays FF although alpha is 80. Premultiplying is
    // left to the texture.
    px.setPixel(1, 1, 0x80FFFFFF);
    return Texture::fromPixels(px, 1, "corners");
}

TEST_F(GlPainterTest, TexturesAreUprightAndPremultiplied) {
    auto tex = corners();
    painter->beginFrame(960, 540);
    painter->clear(0x000000, 1);
    Vertex v[4];
    quad(v, 0, 0, 200, 200, 0xFFFFFF, 1, tex.get());
    painter->drawQuads(v, 1, tex.get(), false);         // nearest: whole-colour cells
    // The same array is refilled after the first drawQuads, so the first picture only survives if
    // that call has already taken its vertices.
    quad(v, 300, 0, 100, 100, 0x808080, 1, tex.get());  // tinted grey
    painter->drawQuads(v, 1, tex.get(), false);
    painter->endFrame();
    PixelData shot = painter->readPixels();
    EXPECT_TRUE(pixelNear(shot.pixel(10, 10), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(190, 10), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(shot.pixel(10, 190), 0xFF0000FF));
    // Premultiplied white is 80 with alpha 80, and over black that gives 80. Blending the straight
    // FF as if it were premultiplied would give full white.
    EXPECT_TRUE(pixelNear(shot.pixel(190, 190), 0xFF808080));  // half white over black
    EXPECT_TRUE(pixelNear(shot.pixel(310, 10), 0xFF800000));
}

TEST_F(GlPainterTest, OpaquePicturesCoverWithoutBlendingAndStillFadeWhenAsked) {
    // An opaque picture at full alpha is drawn without blending (its own batch); at half
    // alpha, tinted or not, and a picture with a transparent pixel, blend as before.
    PixelData solid(2, 2, 0xFFFF0000);
    auto opaque = Texture::fromPixels(solid, 1, "opaque");
    auto see = corners();
    painter->beginFrame(960, 540);
    painter->clear(0x0000FF, 1);
    drawRect(0, 0, 100, 100, 0xFFFFFF, 1, opaque.get());
    drawRect(200, 0, 100, 100, 0xFFFFFF, 0.5f, opaque.get());
    // A tint alone doesn't make the picture see-through: FF * 80 / FF leaves red at 80 and none of
    // the blue background shows.
    drawRect(400, 0, 100, 100, 0x808080, 1, opaque.get());
    drawRect(600, 0, 100, 100, 0xFFFFFF, 1, see.get());
    painter->endFrame();
    EXPECT_TRUE(opaque->root().isOpaque());
    EXPECT_FALSE(see->root().isOpaque());
    PixelData shot = painter->readPixels();
    EXPECT_TRUE(pixelNear(shot.pixel(50, 50), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(250, 50), 0xFF800080));  // half red over blue
    EXPECT_TRUE(pixelNear(shot.pixel(450, 50), 0xFF800000));
    EXPECT_TRUE(pixelNear(shot.pixel(690, 90), 0xFF8080FF));  // half white over blue

    // Into a render texture: the same, and the texture drawn into is never taken as opaque.
    auto target = RenderTexture::create(*painter, 64, 64);
    target->drawBundled([&] {
        auto picture = Image::create(opaque);
        // The 2x2 picture scaled by 32 covers the whole 64x64 target, so even a target filled with
        // opaque pixels must still report itself as not opaque.
        picture->setScale(32);
        target->draw(*picture);
    });
    EXPECT_FALSE(target->root().isOpaque());
    EXPECT_TRUE(pixelNear(target->readPixels().pixel(10, 10), 0xFFFF0000));
}

TEST_F(GlPainterTest, SmoothingBlendsNeighboursAndNearestDoesNot) {
    auto tex = corners();
    painter->beginFrame(960, 540);
    painter->clear(0x000000, 1);
    Vertex v[4];
    quad(v, 0, 0, 200, 200, 0xFFFFFF, 1, tex.get());
    painter->drawQuads(v, 1, tex.get(), true);
    painter->endFrame();
    // Column 100 is midway between the texel centres at 50 and 150, and row 50 is level with the
    // centre of the top row. Red and green should each be near 127, so the limit of 40 leaves wide
    // room for rounding, while unsmoothed drawing would leave one of them at 0.
    std::uint32_t mid = painter->readPixels().pixel(100, 50);
    // Between red and green both channels show.
    EXPECT_GT((mid >> 16) & 0xFF, 40u);
    EXPECT_GT((mid >> 8) & 0xFF, 40u);
}

TEST_F(GlPainterTest, RotatedAtlasPictureIsDrawnUpright) {
    // The corners picture stored turned clockwise in a 2x2 root: blue red / white green.
    PixelData px(2, 2);
    px.setPixel(0, 0, 0xFF0000FF);
    px.setPixel(1, 0, 0xFFFF0000);
    px.setPixel(0, 1, 0xFFFFFFFF);
    px.setPixel(1, 1, 0xFF00FF00);
    auto root = Texture::fromPixels(px);
    // The last argument marks the region as stored turned, so the texture coordinates must turn it
    // back. Without that, the top left would show blue instead of red.
    auto pic = Texture::fromTexture(root, {0, 0, 2, 2}, std::nullopt, true);
    painter->beginFrame(960, 540);
    painter->clear(0x000000, 1);
    Vertex v[4];
    quad(v, 0, 0, 200, 200, 0xFFFFFF, 1, pic.get());
    painter->drawQuads(v, 1, pic.get(), false);
    painter->endFrame();
    PixelData shot = painter->readPixels();
    EXPECT_TRUE(pixelNear(shot.pixel(10, 10), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(190, 10), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(shot.pixel(10, 190), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(shot.pixel(190, 190), 0xFFFFFFFF));
}

TEST_F(GlPainterTest, RenderTextureKeepsDrawingsAndErases) {
    RenderTexture rt(*painter, 100, 50);
    painter->beginFrame(960, 540);
    // Gives the texture known, transparent contents first; drawBundled adds to what is there and
    // does not clear.
    rt.clear(0x000000, 0);
    rt.drawBundled([&] { drawRect(0, 0, 50, 50, 0xFF0000); });
    painter->endFrame();
    // A later frame adds to what is there.
    painter->beginFrame(960, 540);
    rt.drawBundled([&] {
        drawRect(50, 0, 50, 25, 0x00FF00, 0.5f);
        // Erase lowers what is already there by the source's alpha, and the source's colour
        // doesn't matter. It applies from here on, so the green rectangle above is still blended
        // normally.
        painter->setBlendMode(BlendMode::Erase);
        drawRect(0, 0, 10, 10, 0xFFFFFF, 1);      // a hole
        drawRect(10, 0, 10, 10, 0xFFFFFF, 0.5f);  // half a hole
    });
    painter->endFrame();
    PixelData px = rt.readPixels();
    ASSERT_EQ(px.width, 100);
    ASSERT_EQ(px.height, 50);
    EXPECT_TRUE(pixelNear(px.pixel(30, 30), 0xFFFF0000));
    // Read back with straight alpha: half green is stored as 80 with alpha 80 and returns as full
    // green at alpha 80. The half-erased red below works the same way.
    EXPECT_TRUE(pixelNear(px.pixel(75, 10), 0x8000FF00));
    EXPECT_TRUE(pixelNear(px.pixel(75, 40), 0x00000000));
    // Only alpha is compared, as the colour of a fully transparent pixel carries no meaning.
    EXPECT_EQ(px.pixel(5, 5) >> 24, 0u);
    EXPECT_TRUE(pixelNear(px.pixel(15, 5), 0x80FF0000));
    rt.clear(0x0000FF, 1);
    EXPECT_TRUE(pixelNear(rt.readPixels().pixel(30, 30), 0xFF0000FF));
}

TEST_F(GlPainterTest, RenderTextureDrawsUprightOntoTheStage) {
    // Drawing uses the 100x100 logical size, while the scale of 2 doubles the pixels behind it. On
    // the stage it therefore fills 100 units, not 200.
    RenderTexture rt(*painter, 100, 100, 2);  // 200x200 pixels
    EXPECT_EQ(rt.root().width(), 200);
    painter->beginFrame(960, 540);
    rt.drawBundled([&] {
        drawRect(0, 0, 50, 50, 0xFF0000);    // top-left
        drawRect(50, 50, 50, 50, 0x0000FF);  // bottom-right
    });
    // Comes after the bundle on purpose: it must clear the stage. If the render texture were still
    // the target, this would paint the picture over with white.
    painter->clear(0xFFFFFF, 1);
    drawRect(100, 100, 100, 100, 0xFFFFFF, 1, &rt);
    painter->endFrame();
    PixelData shot = painter->readPixels();
    // The two squares lie on one diagonal, so a picture flipped top to bottom would put red at the
    // lower left and leave white here.
    EXPECT_TRUE(pixelNear(shot.pixel(110, 110), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(190, 190), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(shot.pixel(190, 110), 0xFFFFFFFF));  // transparent there
}

TEST_F(GlPainterTest, NestedTargetsReturnToTheOuterOne) {
    RenderTexture outer(*painter, 64, 64), inner(*painter, 16, 16);
    painter->beginFrame(960, 540);
    painter->clear(0xFFFFFF, 1);
    painter->pushRenderTarget(&outer, true, 0x000000, 1);
    painter->pushRenderTarget(&inner, true, 0x00FF00, 1);
    // The inner texture has to stop being the target before it is drawn from; in GL, sampling a
    // texture while rendering into it is undefined.
    painter->popRenderTarget();
    drawRect(0, 0, 16, 16, 0xFFFFFF, 1, &inner);
    painter->popRenderTarget();
    drawRect(10, 10, 20, 20, 0xFF0000);
    painter->endFrame();
    PixelData o = outer.readPixels();
    // Green here proves the first pop went back to the outer texture. Had it gone to the stage,
    // this pixel would still be the outer one's black.
    EXPECT_TRUE(pixelNear(o.pixel(8, 8), 0xFF00FF00));
    EXPECT_TRUE(pixelNear(o.pixel(30, 30), 0xFF000000));
    PixelData shot = painter->readPixels();
    EXPECT_TRUE(pixelNear(shot.pixel(15, 15), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(shot.pixel(40, 40), 0xFFFFFFFF));
}

TEST_F(GlPainterTest, RenderTextureDrawsDisplayObjectsAndErasesWithThem) {
    RenderTexture rt(*painter, 100, 100);
    auto sprite = Sprite::create();
    auto red = Quad::create(40, 40, 0xFF0000);
    red->setPosition(10, 10);
    sprite->addChild(red);
    sprite->setPosition(20, 0);  // its own transform applies without a matrix
    auto hole = Quad::create(10, 10, 0x000000);
    painter->beginFrame(960, 540);
    // The child lands at 20+10 = 30, covering 30..70 x 10..50. If the sprite's own offset were
    // ignored it would start at 10, and the point 25,11 checked below would be red.
    rt.draw(*sprite);
    Matrix m;
    m.translate(0, 60);
    // Covers 0..40 x 60..100. Neither the quad's 10,10 nor its parent's 20,0 may be added, or the
    // point 5,65 would stay empty.
    rt.draw(*red, m, 0.5f);  // the matrix replaces the quad's position
    hole->setPosition(35, 15);
    // Removes 35..45 x 15..25 from the first drawing, so 40,20 is empty while 46,20, one pixel
    // past the edge, keeps its red.
    rt.draw(*hole, std::nullopt, 1, BlendMode::Erase);
    painter->endFrame();
    PixelData px = rt.readPixels();
    EXPECT_TRUE(pixelNear(px.pixel(31, 11), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(px.pixel(69, 49), 0xFFFF0000));
    EXPECT_EQ(px.pixel(25, 11) >> 24, 0u);
    EXPECT_TRUE(pixelNear(px.pixel(5, 65), 0x80FF0000));
    EXPECT_EQ(px.pixel(40, 20) >> 24, 0u);  // erased
    EXPECT_TRUE(pixelNear(px.pixel(46, 20), 0xFFFF0000));
}

// Paints every fragment a fixed colour, proving the painter hands batches to effects.
class SolidEffect : public Effect {
  public:
    void bind(const float mvp[16], unsigned) override {
        // Linked on the first bind, when a context is sure to be current, and again on the first
        // bind after a context loss. The shader must use the varying name vColor from the
        // painter's vertex shader or linking fails. It writes alpha into both blue and alpha,
        // which is premultiplied blue.
        if (!program_) {
            program_ = GlPainter::linkProgram(
                GlPainter::vertexShaderSource(),
                "precision mediump float;\n"
                "varying lowp vec4 vColor;\n"
                "void main() { gl_FragColor = vec4(0.0, 0.0, vColor.a, vColor.a); }\n");
            mvpLocation_ = glGetUniformLocation(program_, "uMvpMatrix");
        }
        // glUniform calls act on the program in use, so this has to come before the matrix is set.
        glUseProgram(program_);
        glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
        ++binds;
    }
    // Only forgets the name. It died with the old context, and deleting it later could hit an
    // unrelated program that got the same number in the new one.
    void contextLost() override { program_ = 0; }
    ~SolidEffect() override {
        if (program_) glDeleteProgram(program_);
    }
    // Counts bind calls, so a test can tell how many batches were drawn with this effect.
    int binds = 0;

  private:
    unsigned program_ = 0;
    int mvpLocation_ = -1;
};

TEST_F(GlPainterTest, EffectProgramDrawsItsBatch) {
    SolidEffect effect;
    painter->beginFrame(960, 540);
    painter->clear(0xFFFFFF, 1);
    Vertex v[4];
    quad(v, 0, 0, 50, 50, 0xFF0000);
    painter->drawQuads(v, 1, nullptr, true, &effect);
    drawRect(100, 0, 50, 50, 0xFF0000);  // back to the painter's own program
    painter->endFrame();
    // The plain rectangle must start its own batch and must not bind the effect again. Red
    // vertices turning blue show that the effect's shader ran.
    EXPECT_EQ(effect.binds, 1);
    PixelData shot = painter->readPixels();
    EXPECT_TRUE(pixelNear(shot.pixel(25, 25), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(shot.pixel(125, 25), 0xFFFF0000));
}

TEST_F(GlPainterTest, ContextLossAndRestoreRedrawsTheSamePixels) {
    auto tex = corners();
    RenderTexture rt(*painter, 32, 32);
    // Draws the same scene at each call, so any difference between two results comes from what
    // happened to the context or the render texture in between.
    auto frame = [&] {
        painter->beginFrame(960, 540);
        painter->clear(0x336699, 1);
        Vertex v[4];
        quad(v, 20, 20, 200, 200, 0xFFFFFF, 1, tex.get());
        painter->drawQuads(v, 1, tex.get(), false);
        drawRect(400, 20, 64, 64, 0xFFFFFF, 1, &rt);
        drawRect(300, 300, 50, 50, 0xFFFF00, 0.75f);
        painter->endFrame();
        return painter->readPixels();
    };
    rt.clear(0x00FF00, 1);
    PixelData before = frame();
    // Read after a frame has used the texture. A name other than 0 proves it existed in GL, so the
    // loss really takes something away that must be rebuilt.
    unsigned oldName = tex->root().glNameIfCreated();
    ASSERT_NE(oldName, 0u);
    int contexts = context().contextsCreated();
    context().simulateContextLoss(painter.get());
    EXPECT_EQ(context().contextsCreated(), contexts + 1);
    PixelData after = frame();
    // The picture is rebuilt from its pixels; the render texture comes back transparent.
    EXPECT_TRUE(pixelNear(after.pixel(30, 30), 0xFFFF0000));
    // The transparent render texture lets the background through at this spot, where the first
    // frame showed green.
    EXPECT_TRUE(pixelNear(after.pixel(410, 30), 0xFF336699));
    EXPECT_TRUE(pixelNear(before.pixel(410, 30), 0xFF00FF00));
    // Everything else is identical.
    for (int y = 0; y < before.height; y += 7) {
        for (int x = 0; x < before.width; x += 7) {
            // Skips the square where the render texture is drawn, the one place that is meant to
            // differ. Elsewhere every seventh pixel in both directions is compared exactly, which
            // keeps the loop short, and the assert stops at the first mismatch.
            if (!Rect{400, 20, 64, 64}.contains(float(x), float(y))) {
                ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Lost contents don't make the render texture unusable: cleared and drawn again in the new
    // context, it shows green as before.
    rt.clear(0x00FF00, 1);
    EXPECT_TRUE(pixelNear(frame().pixel(410, 30), 0xFF00FF00));
}

}  // namespace
