/*
 * Checks how a Painter gathers geometry into batches, counting draw calls on a NullPainter and
 * reading finished batches from a RecordingPainter. Quads drawn after beginFrame join the open
 * batch until a change of texture, blend mode, smoothing, effect, clip or render target closes it;
 * endFrame closes the last one, so batch contents are read after it. Further tests cover the
 * matrix and alpha applied to vertices, and the stacks of states, clips and render targets, where
 * a pop without its push must throw std::logic_error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/display/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAtlas.h"
#include "tests/engine/support/RecordingPainter.h"

using namespace engine;
using testsupport::RecordingPainter;

namespace {

// Does nothing when bound: the batching tests only need an Effect whose address differs from the
// null default, so that the painter sees a change.
class NoEffect : public Effect {
  public:
    void bind(const float*, unsigned) override {}
    void contextLost() override {}
};

// Fills the corners in the order top left, top right, bottom left, bottom right, which the index
// pattern 0 1 2, 1 3 2 relies on. With x = 1 and w = 10 the x values are 1, 11, 1, 11. Without a
// texture the coordinates span 0 to 1; with one, cornerUVs replaces them.
void quad(Vertex out[4], float x, float y, float w, float h, const Texture* tex = nullptr) {
    float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    if (tex) tex->cornerUVs(uv);
    float px[4] = {x, x + w, x, x + w}, py[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) out[i] = Vertex{px[i], py[i], uv[i * 2], uv[i * 2 + 1]};
}

// Regions "a" and "b" are two halves of the sheet's top half, so they share one root texture,
// while "other" has a root of its own. The sheet must stay declared before the atlas, which is
// constructed from it.
struct Fixture {
    TexturePtr sheet = Texture::fromPixels(PixelData(64, 64, 0xFFFFFFFF));
    TexturePtr other = Texture::fromPixels(PixelData(8, 8, 0xFFFFFFFF));
    TextureAtlas atlas{sheet};
    NoEffect effect;
    Fixture() {
        atlas.addRegion("a", {0, 0, 32, 32});
        atlas.addRegion("b", {32, 0, 32, 32});
    }
    void draw(Painter& p, const TexturePtr& t, bool smoothing = true, Effect* e = nullptr) {
        Vertex v[4];
        quad(v, 0, 0, 10, 10, t.get());
        p.drawQuads(v, 1, t.get(), smoothing, e);
    }
};

// Moves, fades and switches region for each of the 500 quads. None of that may end the batch,
// because matrix and alpha are worked into the vertices and both regions lie on the same root.
TEST(PainterBatching, PicturesOfOneRootAreOneDrawCall) {
    Fixture f;
    NullPainter p;
    p.beginFrame(960, 540);
    for (int i = 0; i < 500; ++i) {
        p.pushState();
        p.state().matrix.translate(float(i), float(i % 7));
        p.multiplyAlpha(0.9f);
        f.draw(p, f.atlas.getTexture(i % 2 ? "a" : "b"));
        p.popState();
    }
    p.endFrame();
    EXPECT_EQ(p.drawCalls(), 1);
}

// One step run between two quads of "a", with the number of draw calls the whole frame should then
// take.
struct BreakCase {
    const char* what;
    std::function<void(Fixture&, Painter&)> between;  // runs between two quads of "a"
    int drawCalls;
};

// Found by googletest through argument-dependent lookup, so a failing case prints its label
// instead of the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.what;
}

class PainterBreaks : public ::testing::TestWithParam<BreakCase> {};

// The count is read after endFrame, since the batch holding the second "a" is still open until
// then.
TEST_P(PainterBreaks, ChangesBetweenQuadsEndTheBatch) {
    Fixture f;
    NullPainter p;
    p.beginFrame(960, 540);
    f.draw(p, f.atlas.getTexture("a"));
    GetParam().between(f, p);
    f.draw(p, f.atlas.getTexture("a"));
    p.endFrame();
    EXPECT_EQ(p.drawCalls(), GetParam().drawCalls) << GetParam().what;
}

// The counts follow a pattern: 1 means that everything joined, 2 that the batch was cut once
// between the outer quads, 3 that the middle quad differed from both neighbours. Test names come
// from the index because googletest allows no spaces in them, and the labels have some.
INSTANTIATE_TEST_SUITE_P(
    Cases, PainterBreaks,
    ::testing::Values(
        BreakCase{"nothing", [](Fixture&, Painter&) {}, 1},
        BreakCase{"same root, other region",
                  [](Fixture& f, Painter& p) { f.draw(p, f.atlas.getTexture("b")); }, 1},
        BreakCase{"other texture", [](Fixture& f, Painter& p) { f.draw(p, f.other); }, 3},
        BreakCase{"untextured", [](Fixture& f, Painter& p) { f.draw(p, nullptr); }, 3},
        BreakCase{"blend mode",
                  [](Fixture& f, Painter& p) {
                      // The push and pop put the normal mode back for the last quad, so the mode
                      // changes twice and three batches result.
                      p.pushState();
                      p.setBlendMode(BlendMode::Multiply);
                      f.draw(p, f.sheet);
                      p.popState();
                  },
                  3},
        BreakCase{"added on the back buffer joins the normal batch",
                  [](Fixture& f, Painter& p) {
                      p.pushState();
                      // Unlike Multiply, Add needs no batch of its own here: added vertices carry
                      // a mark and can sit among normal ones.
                      p.setBlendMode(BlendMode::Add);
                      f.draw(p, f.sheet);
                      p.popState();
                  },
                  1},
        BreakCase{"added with an effect",
                  [](Fixture& f, Painter& p) {
                      p.pushState();
                      p.setBlendMode(BlendMode::Add);
                      f.draw(p, f.sheet, true, &f.effect);
                      p.popState();
                  },
                  3},
        BreakCase{"auto blend keeps the mode",
                  [](Fixture& f, Painter& p) {
                      // There is no pushState here, so Auto also holds for the last quad. Both
                      // draws keep the Normal mode already in force.
                      p.setBlendMode(BlendMode::Auto);
                      f.draw(p, f.sheet);
                  },
                  1},
        BreakCase{"smoothing", [](Fixture& f, Painter& p) { f.draw(p, f.sheet, false); }, 3},
        BreakCase{"effect", [](Fixture& f, Painter& p) { f.draw(p, f.sheet, true, &f.effect); }, 3},
        BreakCase{"clip",
                  [](Fixture&, Painter& p) {
                      // The clip is still pushed when the last quad is drawn, so that quad lands
                      // in a second batch.
                      p.pushClipRect({0, 0, 100, 100});
                  },
                  2},
        BreakCase{"clip pushed and popped with nothing drawn",
                  [](Fixture&, Painter& p) {
                      // The last quad has the same clip as the first, yet the count is 2: the clip
                      // calls themselves end the batch, whatever is drawn next.
                      p.pushClipRect({0, 0, 100, 100});
                      p.popClipRect();
                  },
                  2},
        BreakCase{"explicit flush", [](Fixture&, Painter& p) { p.flush(); }, 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Three draws make two batches: the normal and the added quad share the first, with 4 + 4 = 8
// vertices, and the quad in the render target gets the second. Vertex 4 is the first of the added
// quad, so it is the one expected to carry kAdditiveVertex.
TEST(PainterBatching, AddedVerticesAreMarkedOnTheBackBufferOnlyAndColoursKeepTheirBits) {
    Fixture f;
    RecordingPainter p;
    RenderTexture target(p, 16, 16);
    p.beginFrame(960, 540);
    Vertex v[4];
    quad(v, 0, 0, 10, 10, f.sheet.get());
    for (auto& x : v) x.rgb = 0xAB123456;  // a stray top byte never marks a vertex
    p.drawQuads(v, 1, f.sheet.get());
    p.setBlendMode(BlendMode::Add);
    p.drawQuads(v, 1, f.sheet.get());
    // Inside a render target its alpha counts: added stays added, in a batch of its own.
    p.pushRenderTarget(&target, false);
    p.drawQuads(v, 1, f.sheet.get());
    p.popRenderTarget();
    p.endFrame();
    ASSERT_EQ(p.batches.size(), 2u);
    EXPECT_EQ(p.batches[0].blendMode, BlendMode::Normal);
    ASSERT_EQ(p.batches[0].vertices.size(), 8u);
    EXPECT_EQ(p.batches[0].vertices[0].rgb, 0x123456u);
    EXPECT_EQ(p.batches[0].vertices[4].rgb, 0x123456u | Painter::kAdditiveVertex);
    EXPECT_EQ(p.batches[1].blendMode, BlendMode::Add);
    EXPECT_EQ(p.batches[1].vertices[0].rgb, 0x123456u);
}

// A 16-bit index reaches 65536 vertices, which is 16384 quads. 20000 quads therefore need a second
// batch even though nothing else changes.
TEST(PainterBatching, HugeBatchesSplitAtTheIndexLimit) {
    NullPainter p;
    p.beginFrame(960, 540);
    std::vector<Vertex> v(4 * 20000);
    p.drawQuads(v.data(), 20000, nullptr);
    p.endFrame();
    EXPECT_EQ(p.drawCalls(), 2);  // 80000 vertices, 65536 a batch
}

TEST(PainterBatching, EverythingClippedAwayCostsNoDrawCall) {
    Fixture f;
    NullPainter p;
    p.beginFrame(960, 540);
    p.pushClipRect({0, 0, 10, 10});
    p.pushClipRect({50, 50, 10, 10});  // no overlap with the outer clip
    f.draw(p, f.sheet);
    p.popClipRect();
    p.popClipRect();
    p.endFrame();
    EXPECT_EQ(p.drawCalls(), 0);
}

TEST(PainterGeometry, TransformsVerticesAndMultipliesAlpha) {
    RecordingPainter p;
    p.beginFrame(960, 540);
    p.pushState();
    p.state().matrix.scale(2, 3);
    p.state().matrix.translate(100, 50);
    p.multiplyAlpha(0.5f);
    Vertex v[4];
    quad(v, 1, 1, 10, 10);
    v[3].alpha = 0.5f;
    p.drawQuads(v, 1, nullptr);
    p.popState();
    p.drawQuads(v, 1, nullptr);  // back in the untransformed state
    p.endFrame();
    ASSERT_EQ(p.batches.size(), 1u);
    const auto& out = p.batches[0].vertices;
    ASSERT_EQ(out.size(), 8u);
    EXPECT_FLOAT_EQ(out[0].x, 102);
    EXPECT_FLOAT_EQ(out[0].y, 53);
    EXPECT_FLOAT_EQ(out[3].x, 122);
    EXPECT_FLOAT_EQ(out[3].y, 83);
    EXPECT_FLOAT_EQ(out[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(out[3].alpha, 0.25f);
    EXPECT_FLOAT_EQ(out[4].x, 1);
    EXPECT_FLOAT_EQ(out[7].alpha, 0.5f);
    // Two triangles a quad, indices pointing at each quad's own vertices.
    EXPECT_EQ(p.batches[0].indices,
              (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
}

// The triangle follows a quad of 4 vertices, so its indices 0, 2, 1 are stored as 4, 6, 5.
TEST(PainterGeometry, TrianglesAreOffsetIntoTheBatchAndBadIndicesRejected) {
    RecordingPainter p;
    p.beginFrame(960, 540);
    Vertex v[4];
    quad(v, 0, 0, 1, 1);
    p.drawQuads(v, 1, nullptr);
    const std::uint16_t tri[3] = {0, 2, 1};
    p.drawTriangles(v, 3, tri, 3, nullptr);
    // With 3 vertices the highest valid index is 2. The refused call must leave nothing behind,
    // hence the totals of 4 + 3 = 7 vertices and 6 + 3 = 9 indices.
    const std::uint16_t bad[3] = {0, 1, 3};
    EXPECT_THROW(p.drawTriangles(v, 3, bad, 3, nullptr), std::logic_error);
    p.endFrame();
    ASSERT_EQ(p.batches.size(), 1u);
    EXPECT_EQ(p.batches[0].vertices.size(), 7u);
    EXPECT_EQ(p.batches[0].indices.size(), 9u);
    EXPECT_EQ(p.batches[0].indices[6], 4);
    EXPECT_EQ(p.batches[0].indices[7], 6);
}

// The inner clip reaches from (50, 60) to (150, 160) and is cut at the outer edge of 100, leaving
// 50 by 40. Each pop brings back the clip before it, down to none at all.
TEST(PainterClipping, NestedClipsIntersectAndPopRestores) {
    Fixture f;
    RecordingPainter p;
    p.beginFrame(960, 540);
    p.pushClipRect({0, 0, 100, 100});
    p.pushClipRect({50, 60, 100, 100});
    f.draw(p, f.sheet);
    p.popClipRect();
    f.draw(p, f.sheet);
    p.popClipRect();
    f.draw(p, f.sheet);
    p.endFrame();
    ASSERT_EQ(p.batches.size(), 3u);
    EXPECT_EQ(p.batches[0].clip, (Rect{50, 60, 50, 40}));
    EXPECT_EQ(p.batches[1].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(p.batches[2].clip.has_value());
    EXPECT_THROW(p.popClipRect(), std::logic_error);
}

// A clip belongs to the target it was pushed on: it is hidden while another target is active and
// comes back once the back buffer does, which is reported as a null target.
TEST(PainterTargets, RenderTargetsNestAndKeepTheirOwnClips) {
    NullPainter p;
    RenderTexture outer(p, 100, 50), inner(p, 20, 20);
    p.beginFrame(960, 540);
    p.pushClipRect({10, 10, 10, 10});
    p.pushRenderTarget(&outer, true);
    EXPECT_EQ(p.renderTarget(), &outer);
    EXPECT_FALSE(p.clipRect().has_value());
    p.pushRenderTarget(&inner, false);
    EXPECT_EQ(p.renderTarget(), &inner);
    p.popRenderTarget();
    EXPECT_EQ(p.renderTarget(), &outer);
    p.popRenderTarget();
    EXPECT_EQ(p.renderTarget(), nullptr);
    EXPECT_EQ(p.clipRect(), (Rect{10, 10, 10, 10}));
    EXPECT_THROW(p.popRenderTarget(), std::logic_error);
}

// A lone draw switches to the canvas and back, so ten of them cost ten calls. drawBundled keeps
// the canvas as target throughout its callback, which lets the same ten share one.
TEST(RenderTextureBatching, BundledDrawsShareOneDrawCall) {
    Fixture f;
    NullPainter p;
    RenderTexture canvas(p, 256, 256);
    auto brush = Image::create(f.atlas.getTexture("a"));
    p.beginFrame(960, 540);
    for (int i = 0; i < 10; ++i) {
        brush->setPosition(float(i * 10), 0);
        canvas.draw(*brush);
    }
    EXPECT_EQ(p.drawCalls(), 10);  // each lone draw is its own target switch
    p.resetDrawCalls();
    canvas.drawBundled([&] {
        for (int i = 0; i < 10; ++i) {
            brush->setPosition(float(i * 10), 0);
            canvas.draw(*brush);
        }
        canvas.draw(*brush, std::nullopt, 1, BlendMode::Erase);
    });
    EXPECT_EQ(p.drawCalls(), 2);  // the erase breaks the batch once
    EXPECT_EQ(p.renderTarget(), nullptr);
    p.endFrame();
}

// The first pop finds no saved state and throws. The second matches its push and undoes both the
// alpha and the blend mode.
TEST(PainterState, PopWithoutPushIsMisuse) {
    NullPainter p;
    p.beginFrame(960, 540);
    EXPECT_THROW(p.popState(), std::logic_error);
    p.pushState();
    p.multiplyAlpha(0.5f);
    p.setBlendMode(BlendMode::Screen);
    p.popState();
    EXPECT_FLOAT_EQ(p.state().alpha, 1);
    EXPECT_EQ(p.state().blendMode, BlendMode::Normal);
}

// The state and the clip are left pushed when the frame ends, so beginFrame has to clear both
// stacks as well as the draw call count.
TEST(PainterState, FrameStartForgetsTheLastFrame) {
    Fixture f;
    NullPainter p;
    p.beginFrame(960, 540);
    p.pushState();
    p.multiplyAlpha(0.1f);
    p.pushClipRect({0, 0, 1, 1});
    f.draw(p, f.sheet);
    p.endFrame();
    p.beginFrame(960, 540);
    EXPECT_EQ(p.drawCalls(), 0);
    EXPECT_FLOAT_EQ(p.state().alpha, 1);
    EXPECT_FALSE(p.clipRect().has_value());
}

}  // namespace
