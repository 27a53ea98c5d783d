// Pictures that can be read again (files, built-in bytes, glyph pages) are not held decoded once
// they are on the GPU, and a lost GL context brings every one of them back from its source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/support/GlTest.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/testing/Harness.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;
using engine::testing::pixelNear;
namespace fs = std::filesystem;

namespace {

// Four colour cells: red, green / blue, white.
PixelData cells() {
    PixelData px(2, 2);
    px.setPixel(0, 0, 0xFFFF0000);
    px.setPixel(1, 0, 0xFF00FF00);
    px.setPixel(0, 1, 0xFF0000FF);
    px.setPixel(1, 1, 0xFFFFFFFF);
    return px;
}

std::vector<std::uint8_t> pngBytes(const PixelData& px, const fs::path& dir) {
    fs::path file = dir / "cells.png";
    EXPECT_TRUE(savePng(file.string(), px));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TextureSources : public engine::testing::GlTest {
  protected:
    // Draws the texture over 200x200 at the top left, nearest sampling, and reads it back.
    PixelData draw(const Texture& tex) {
        painter->beginFrame(960, 540);
        painter->clear(0x000000, 1);
        Vertex v[4];
        quad(v, 0, 0, 200, 200, 0xFFFFFF, 1, &tex);
        painter->drawQuads(v, 1, &tex, false);
        painter->endFrame();
        return painter->readPixels();
    }
    void expectCells(const PixelData& shot, const std::string& what) {
        EXPECT_TRUE(pixelNear(shot.pixel(50, 50), 0xFFFF0000)) << what;
        EXPECT_TRUE(pixelNear(shot.pixel(150, 50), 0xFF00FF00)) << what;
        EXPECT_TRUE(pixelNear(shot.pixel(50, 150), 0xFF0000FF)) << what;
        EXPECT_TRUE(pixelNear(shot.pixel(150, 150), 0xFFFFFFFF)) << what;
    }
    fs::path dir = fs::temp_directory_path() / ("texture-sources-" + std::to_string(getpid()));
    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        GlTest::TearDown();
    }
};

TEST_F(TextureSources, EveryKindDropsItsPixelsOnUploadAndComesBackAfterALostContext) {
    auto bytes = pngBytes(cells(), dir);
    int reads = 0;
    struct Case {
        const char* what;
        std::function<TexturePtr()> make;
    };
    const std::vector<Case> cases = {
        {"a picture file", [&] { return Texture::fromPngFile((dir / "cells.png").string()); }},
        {"built-in bytes",
         [&] { return Texture::fromStaticPng(bytes.data(), bytes.size(), 1, "cells"); }},
        {"a source with first pixels",
         [&] {
             return Texture::fromSource(
                 2, 2,
                 [&] {
                     ++reads;
                     return cells();
                 },
                 1, "cells", cells());
         }},
    };
    for (const auto& c : cases) {
        TexturePtr tex = c.make();
        expectCells(draw(*tex), c.what);
        EXPECT_FALSE(tex->root().holdsPixels()) << c.what;
        context().simulateContextLoss(painter.get());
        expectCells(draw(*tex), std::string(c.what) + ", after the lost context");
        EXPECT_FALSE(tex->root().holdsPixels()) << c.what;
    }
    EXPECT_EQ(reads, 1);  // the first pixels served the first upload; the source only the second
}

TEST_F(TextureSources, AnUndrawnBuiltInPictureIsNeverDecodedAndReadingAPixelDecodesIt) {
    auto bytes = pngBytes(cells(), dir);
    TexturePtr tex = Texture::fromStaticPng(bytes.data(), bytes.size(), 1, "cells");
    EXPECT_EQ(tex->width(), 2);
    EXPECT_FALSE(tex->root().holdsPixels());
    EXPECT_EQ(tex->pixelAt(1.5f, 0.5f), 0xFF00FF00u);
    EXPECT_TRUE(tex->root().holdsPixels());  // kept for the next reads
}

TEST_F(TextureSources, GlTextureMemoryCountsLiveTexturesOnly) {
    std::size_t before = RootTexture::liveGlBytes();
    {
        TexturePtr tex = Texture::fromSource(64, 32, [] { return PixelData(64, 32, 0xFF102030); });
        EXPECT_EQ(RootTexture::liveGlBytes(), before);  // nothing uploaded yet
        draw(*tex);
        EXPECT_EQ(RootTexture::liveGlBytes(), before + 64 * 32 * 4);
        context().simulateContextLoss(painter.get());
        // The old context's objects count no more.
        EXPECT_LT(RootTexture::liveGlBytes(), std::size_t(64 * 32 * 4));
        before = RootTexture::liveGlBytes();
        draw(*tex);
        EXPECT_EQ(RootTexture::liveGlBytes(), before + 64 * 32 * 4);
    }
    EXPECT_EQ(RootTexture::liveGlBytes(), before);
}

TEST_F(TextureSources, MarkedTexturesNoFrameUsedSinceTheLastLookGiveTheirGlCopiesBack) {
    auto bytes = pngBytes(cells(), dir);
    auto file = [&] { return Texture::fromStaticPng(bytes.data(), bytes.size(), 1, "cells"); };
    struct Case {
        const char* what;
        TexturePtr texture;
        bool marked, drawnBetween, released;
    };
    std::vector<Case> cases = {
        {"marked, not drawn since", file(), true, false, true},
        {"marked, drawn since", file(), true, true, false},
        {"not marked", file(), false, false, false},
        {"marked, its pixels kept", Texture::fromPixels(cells()), true, false, true},
    };
    // What earlier tests left marked and unused (a text field's glyph page) goes first, at the
    // second call (a texture goes when unused since the call before): the count below is of
    // this test's textures only.
    RootTexture::releaseUnused();
    RootTexture::releaseUnused();
    RenderTexture target(*painter, 4, 4, 1, "target");
    target.root().setReleasedWhenUnused(true);
    target.root().glName();
    for (auto& c : cases) {
        c.texture->root().setReleasedWhenUnused(c.marked);
        draw(*c.texture);
    }
    RootTexture::releaseUnused();  // the first look: everything was used before it
    for (auto& c : cases)
        if (c.drawnBetween) draw(*c.texture);
    std::size_t expected = 0;
    for (auto& c : cases) expected += c.released ? 2 * 2 * 4 : 0;
    EXPECT_EQ(RootTexture::releaseUnused(), expected);
    for (auto& c : cases)
        EXPECT_EQ(c.texture->root().glNameIfCreated() != 0, !c.released) << c.what;
    EXPECT_NE(target.root().glNameIfCreated(), 0u);  // a target's content cannot be read again
    // What was given back is read again when drawn, and after a lost context too.
    for (auto& c : cases) expectCells(draw(*c.texture), std::string(c.what) + ", drawn again");
    RootTexture::releaseUnused();
    RootTexture::releaseUnused();
    context().simulateContextLoss(painter.get());
    for (auto& c : cases)
        expectCells(draw(*c.texture), std::string(c.what) + ", after the lost context");
}

TEST_F(TextureSources, AGlyphPageComesBackWithItsGlyphsAfterALostContext) {
    text::GlyphAtlas atlas(64, 1);
    std::vector<std::uint8_t> alpha(10 * 10, 255);
    auto slot = atlas.add(10, 10, alpha.data());
    const TexturePtr& page = atlas.pageTexture(slot.page);
    auto glyphAt = [&] {
        PixelData shot = draw(*page);
        // The page drawn over 200x200: the glyph's middle lies at (slot + 5) * 200 / 64.
        return shot.pixel(int((slot.x + 5) * 200 / 64), int((slot.y + 5) * 200 / 64));
    };
    EXPECT_TRUE(pixelNear(glyphAt(), 0xFFFFFFFF));
    EXPECT_FALSE(page->root().holdsPixels());
    context().simulateContextLoss(painter.get());
    EXPECT_TRUE(pixelNear(glyphAt(), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(draw(*page).pixel(199, 199), 0xFF000000));  // empty corner stays clear
}

TEST_F(TextureSources, FolderPicturesAreUploadedAsTheyLoadAndReadAgainAfterALostContext) {
    fs::path tex = dir / "textures" / "2x";
    fs::create_directories(tex);
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(savePng((tex / (std::string(name) + ".png")).string(), cells()));
    AssetManager m(2);
    m.enqueue(tex.string());
    Juggler j;
    bool done = false;
    m.loadQueue(j, [&](float r) { done = r >= 1; });
    for (int i = 0; i < 10 && !done; ++i) j.advanceTime(1.0 / 60);
    ASSERT_TRUE(done);
    for (const char* name : {"a", "b", "c"}) {
        TexturePtr t = m.getTexture(name);
        ASSERT_TRUE(t) << name;
        EXPECT_FALSE(t->root().holdsPixels()) << name;
        EXPECT_NE(t->root().glNameIfCreated(), 0u) << name;
        EXPECT_FLOAT_EQ(t->width(), 1.f) << name;  // 2 pixels at scale 2
    }
    context().simulateContextLoss(painter.get());
    expectCells(draw(*m.getTexture("b")), "a folder picture after the lost context");
}

}  // namespace
