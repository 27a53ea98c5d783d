/*
 * Checks how paintings are stored: the current one is saved and loaded, keeping it moves it into a
 * gallery with small pictures, and damaged files are refused and set aside. Most tests go through
 * the shared PaintingFiles instance, while encoding, shrinking and atomic writing are called
 * directly as static functions. Where a test looks at the disk itself after a save or a removal,
 * it calls finish() first, so that pending work is done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/support/AppFixture.h"
#include "utils/PaintingFiles.h"

namespace {

namespace fs = std::filesystem;
using utils::PaintingFiles;

// A painting of the shape every canvas has, in one colour.
engine::PixelData painting(std::uint32_t argb, int w = 32, int h = 18) {
    // 32 by 18 is 16 to 9, the same proportion as a 960 by 540 canvas, which matters because
    // loading refuses other shapes.
    return engine::PixelData(w, h, argb);
}

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PaintingFilesTest : public app_test::AppFixture {
  protected:
    PaintingFiles& files() { return PaintingFiles::current(); }
};

TEST_F(PaintingFilesTest, TheGalleryKeepsTheHundredNewestAndSaysWhichIsWhich) {
    // Goes three past the limit so that something has to be dropped. The index sits in the low
    // bits of an opaque colour, which lets each painting be recognised after loading.
    for (std::uint32_t i = 0; i < PaintingFiles::kMaxKept + 3; ++i) {
        files().saveCurrent(painting(0xFF000000 | i));
        files().keepCurrent();
    }
    auto names = files().kept();
    ASSERT_EQ(names.size(), PaintingFiles::kMaxKept);
    // Newest first: the last kept is the first named, and the three oldest went.
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto loaded = files().loadKept(names[i]);
        ASSERT_EQ(loaded.state, PaintingFiles::Read::Ok) << names[i];
        // If the limit is 100, indices 0 to 102 were saved: names[0] must hold 102 and names[99]
        // must hold 3.
        EXPECT_EQ(loaded.pixels.pixel(0, 0), 0xFF000000u | std::uint32_t(PaintingFiles::kMaxKept + 2 - i));
        // Each has its small picture.
        EXPECT_EQ(files().loadThumb(names[i]).pixels.width, PaintingFiles::kThumbWidth);
    }
    // The chalkboard holds none after keeping.
    EXPECT_EQ(files().loadCurrent().state, PaintingFiles::Read::Missing);
}

TEST_F(PaintingFilesTest, RemovingOneLeavesTheOthers) {
    for (std::uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
        files().saveCurrent(painting(c));
        files().keepCurrent();
    }
    auto names = files().kept();
    ASSERT_EQ(names.size(), 3u);
    // The middle one is removed, so a mistake in either direction would show in the names left on
    // both sides.
    files().removeKept(names[1]);
    files().finish();
    EXPECT_EQ(files().kept(), (std::vector<std::string>{names[0], names[2]}));
    EXPECT_FALSE(fs::exists(files().thumbPath(names[1])));
    // A name that reaches out of the folder removes nothing.
    std::ofstream(dir.path() / "outside.png") << "x";
    files().removeKept("../../outside");
    // Waits before looking, so a removal still pending could not slip past the check.
    files().finish();
    EXPECT_TRUE(fs::exists(dir.path() / "outside.png"));
}

TEST_F(PaintingFilesTest, ASaveReadsBackPixelForPixel) {
    engine::PixelData px(64, 36);
    // Alpha grows with x and green with y; at x 10, y 5 the pixel is 0x28002330. Column 0 is fully
    // clear yet has colour, so a save that multiplied colour by alpha or dropped hidden colour
    // would fail.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x)
            px.setPixel(x, y, std::uint32_t(x * 4) << 24 | std::uint32_t(y * 7) << 8 | 0x30);
    files().saveCurrent(px);
    auto loaded = files().loadCurrent();
    ASSERT_EQ(loaded.state, PaintingFiles::Read::Ok);
    EXPECT_EQ(loaded.pixels.rgba, px.rgba);
}

// The writer's own PNG: any picture decodes to its pixels exactly, across strips and the
// wrapping of the row filter's differences.
TEST_F(PaintingFilesTest, ThePaintingsPngsDecodeToTheirPixels) {
    struct Case {
        const char* name;
        int w, h;
        // A plain function pointer is enough because none of the lambdas captures anything.
        std::uint32_t (*argb)(int x, int y);
    };
    const Case cases[] = {
        {"one transparent pixel", 1, 1, [](int, int) { return 0u; }},
        {"odd size, opaque", 3, 2,
         [](int x, int y) { return 0xFF000000u | std::uint32_t(x * 90 + y * 7); }},
        {"more rows than a strip, a part strip last", 64, 37,
         [](int x, int y) {
             return std::uint32_t(x * 4) << 24 | std::uint32_t(y * 7) << 8 | 0x30;
         }},
        {"noise", 161, 91,
         [](int x, int y) {
             // Unsigned products wrap, which gives the same noise on every run.
             std::uint32_t v = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
             // Multiplication and shift bind tighter than the xor, so this is (v * constant) ^ (v
             // >> 13).
             return v * 2246822519u ^ v >> 13;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PixelData px(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) px.setPixel(x, y, c.argb(x, y));
        auto png = PaintingFiles::encode(px);
        ASSERT_FALSE(png.empty());
        // The engine's decoder reads the bytes back, so the encoder is held to something other
        // than itself.
        auto back = engine::decodePng(png.data(), png.size(), c.name);
        ASSERT_EQ(back.width, c.w);
        ASSERT_EQ(back.height, c.h);
        EXPECT_EQ(back.rgba, px.rgba);
    }
}

TEST_F(PaintingFilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const fs::path path = dir.path() / "kept.png";
    const std::vector<std::uint8_t> good = {1, 2, 3, 4};
    ASSERT_TRUE(PaintingFiles::writeAtomically(path, good));
    // A temporary file that cannot be made (a folder stands in its place) stops the write
    // before the good file is touched.
    fs::create_directories(path.string() + ".tmp/blocked");
    // Capturing starts after the preparations, so the one warning counted belongs to the failed
    // write.
    testsupport::LogCapture log;
    EXPECT_FALSE(PaintingFiles::writeAtomically(path, std::vector<std::uint8_t>(1000, 9)));
    EXPECT_EQ(bytesOf(path), good);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 1u);
}

TEST_F(PaintingFilesTest, OnlyWholePaintingsAreRead) {
    files().saveCurrent(painting(0xFF102030, 160, 90));
    files().finish();
    const auto good = bytesOf(files().currentPath());
    // A valid PNG of the wrong proportion: decoding alone must not be enough for it to be
    // accepted.
    const auto square = engine::encodePng(engine::PixelData(50, 50, 0xFFFFFFFF));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {Case{"cut short", {good.begin(), good.begin() + good.size() / 2}},
                          Case{"not a picture", std::vector<std::uint8_t>(3000, 0x5A)},
                          Case{"empty", {}}, Case{"not a painting's shape", square}}) {
        SCOPED_TRACE(c.name);
        // Opening truncates, and the unnamed stream closes at the end of the statement, so the
        // load sees exactly these bytes. The empty case leaves a file of zero bytes, which has to
        // count as Damaged and not as Missing.
        std::ofstream(files().currentPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        testsupport::LogCapture log;
        auto loaded = files().loadCurrent();
        EXPECT_EQ(loaded.state, PaintingFiles::Read::Damaged);
        EXPECT_TRUE(loaded.pixels.empty());
        EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 1u);
        // Set aside, so the next visit is a plain fresh one.
        EXPECT_EQ(files().loadCurrent().state, PaintingFiles::Read::Missing);
    }
}

TEST_F(PaintingFilesTest, AShrunkPaintingKeepsItsColoursWithoutDarkEdges) {
    // Red beside clear: the small picture is red where paint was, never darkened by the clear.
    engine::PixelData px(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px.setPixel(x, y, 0xFFFF0000);
    // Each small pixel stands for a 4 by 4 block, so the top left one is wholly red and the bottom
    // right one wholly clear.
    auto small = PaintingFiles::shrink(px, 2, 2);
    EXPECT_EQ(small.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(small.pixel(1, 1) >> 24, 0u);
    // One pixel now covers all 64, half of them opaque, so alpha is 32 * 255 / 64 = 127.5 and may
    // round either way. Red must stay 255, which takes an average weighted by alpha; a plain one
    // would halve it too.
    auto edge = PaintingFiles::shrink(px, 1, 1);
    EXPECT_EQ(edge.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(double(edge.pixel(0, 0) >> 24), 127, 1);
}

}  // namespace
