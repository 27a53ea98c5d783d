/*
 * Tests text fields from layout to drawn pixels, along with the font registry and UTF-8 helpers
 * beneath them. Most tests read layoutResult() or textBounds() without drawing; those that count
 * work or draw calls render through a NullPainter, and the last two read real pixels back. The
 * font registry is one object for the whole process, so fonts and warnings outlive a test. For
 * that reason counters are compared with a value taken earlier in the same test, not with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/support/GlTest.h"
#include "engine/ui/Button.h"
#include "engine/display/Stage.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/Utf8.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;
using namespace engine::text;

namespace {

// Two literals joined at compile time, so the macro must be a string literal too. The closing
// slash lets file names be appended directly.
const std::string kData = PLIMSY_TEST_DATA "/text/";

// One face and a default size of 20 for the layout tests, so that widths from different fields can
// be compared.
TextFieldPtr field(float w, float h, const std::string& text, float size = 20) {
    return TextField::create(w, h, text, "Verdana", size);
}

TEST(TextLayout, WrapsAtTheFieldWidthAndBreaksOnlyWhereAsked) {
    const std::string words = "The quick brown fox jumps over the lazy dog and keeps running";
    auto f = field(200, 400, words);
    const auto& r = f->layoutResult();
    ASSERT_GT(r.lines.size(), 2u);
    for (const Rect& line : r.lines) EXPECT_LE(line.width, 200.f);
    // With wrapping off the same words stay on one line and may run past the 200 of the field.
    f->setWordWrap(false);
    EXPECT_EQ(f->layoutResult().lines.size(), 1u);
    EXPECT_GT(f->textBounds().width, 200.f);

    struct Case {
        const char* text;
        bool markup;
        std::size_t lines;
    } cases[] = {{"one\ntwo", true, 2},    {"one<br>two<BR/>three", true, 3},
                 {"one<br>two", false, 1}, {"a\r\nb\rc", true, 3},
                 {"\n\n", true, 3},        {"", true, 1}};
    // Two breaks make three lines even when all are empty, and an empty text still has one line.
    // "\r\n" counts as a single break, so "a\r\nb\rc" gives three lines and not four. <br> breaks
    // in either case of letters, but only with markup on.
    for (auto& c : cases) {
        auto g = field(400, 200, c.text);
        g->setMarkup(c.markup);
        EXPECT_EQ(g->layoutResult().lines.size(), c.lines) << c.text;
    }
}

// There is no space to wrap at, so the layout has to break inside the word to keep each line
// within 100.
TEST(TextLayout, AWordLongerThanTheLineBreaksBetweenItsLetters) {
    auto f = field(100, 400, std::string(60, 'W'));
    const auto& r = f->layoutResult();
    EXPECT_GT(r.lines.size(), 3u);
    for (const Rect& line : r.lines) EXPECT_LE(line.width, 100.f);
}

TEST(TextLayout, AlignsInBothDirections) {
    struct Case {
        HAlign h;
        VAlign v;
    } cases[] = {{HAlign::Left, VAlign::Top},
                 {HAlign::Center, VAlign::Center},
                 {HAlign::Right, VAlign::Bottom},
                 {HAlign::Left, VAlign::Bottom},
                 {HAlign::Right, VAlign::Top}};
    for (auto& c : cases) {
        auto f = field(300, 200, "Hello");
        f->setHAlign(c.h);
        f->setVAlign(c.v);
        Rect b = f->textBounds();
        // Guards the checks below: with an almost empty box they would say little about alignment.
        ASSERT_GT(b.width, 10.f);
        // Free space is the field minus the text: for a text 50 wide in the 300 field, left is 0,
        // centre 125 and right 250.
        float left = 0, centre = (300 - b.width) / 2, right = 300 - b.width;
        float top = 0, middle = (200 - b.height) / 2, bottom = 200 - b.height;
        EXPECT_NEAR(b.x, c.h == HAlign::Left ? left : c.h == HAlign::Center ? centre : right, 0.01);
        EXPECT_NEAR(b.y, c.v == VAlign::Top ? top : c.v == VAlign::Center ? middle : bottom, 0.01);
    }
    // Each line is aligned on its own.
    auto f = field(300, 200, "Hi\nA much longer line");
    f->setHAlign(HAlign::Right);
    const auto& lines = f->layoutResult().lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].right(), 300, 0.01);
    EXPECT_NEAR(lines[1].right(), 300, 0.01);
    // Both lines end at 300, so the shorter one must start further right. A block aligned as a
    // whole would give them the same start.
    EXPECT_GT(lines[0].x, lines[1].x);
}

TEST(TextMarkup, BoldTagsWidenTheTextAndVanishFromTheShownText) {
    auto plain = field(600, 100, "Hello world");
    auto tagged = field(600, 100, "Hello <b>world</b>");
    auto allBold = field(600, 100, "Hello world");
    allBold->setBold(true);
    // Only "world" is bold in the tagged field, so its width must fall strictly between the plain
    // and the all-bold text. Markup is on without being asked for.
    EXPECT_GT(tagged->textBounds().width, plain->textBounds().width);
    EXPECT_GT(allBold->textBounds().width, tagged->textBounds().width);
    EXPECT_EQ(tagged->displayText(), "Hello world");

    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {{"Tom &amp; Jerry", "Tom & Jerry"},
                 {"&lt;3 &gt; &quot;x&quot;", "<3 > \"x\""},
                 {"a<br>b", "a\nb"},
                 {"x < y && <i>z</i>", "x < y && <i>z</i>"},  // unknown tags stay as written
                 {"&#233;&#x263A;", "\xC3\xA9\xE2\x98\xBA"},
                 {"<b>unclosed", "unclosed"}};
    // A "<" or "&" that starts no known tag or entity is kept. Numeric entities come out as UTF-8:
    // &#233; becomes the two bytes of é and &#x263A; the three bytes of ☺. An unclosed <b> still
    // disappears.
    for (auto& c : cases) EXPECT_EQ(field(100, 100, c.in)->displayText(), c.shown) << c.in;
}

TEST(TextLayout, ShrinksToFitWhenAutoScaling) {
    auto f = field(120, 40, "A rather long label for a small button", 30);
    f->setAutoScale(true);
    const auto& r = f->layoutResult();
    EXPECT_LT(r.fontSize, 30.f);
    // The small slack allows for float rounding in the scaled size.
    EXPECT_LE(r.bounds.width, 120.01f);
    EXPECT_LE(r.bounds.height, 40.01f);
    // Auto-scaling only shrinks: a short text in a roomy field keeps exactly its 30.
    auto roomy = field(900, 200, "Short", 30);
    roomy->setAutoScale(true);
    EXPECT_EQ(roomy->layoutResult().fontSize, 30.f);
}

// A button label on two lines: the long word shrinks whole rather than losing its last letter
// to a line of its own; the margins keep both lines off the picture's rim.
TEST(TextLayout, AShrinkingLabelKeepsEachWordWholeWithinItsMargins) {
    auto f = field(200, 150, "Intermediate Challenge", 40);
    f->setAutoScale(true);
    // Taken from both sides: of the 200 width, lines may use 20 to 180.
    f->setSideMargin(20);
    // A copy on purpose, because the margin changes below and the old font size is still needed
    // for the comparison.
    const auto r = f->layoutResult();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_LT(r.fontSize, 40.f);
    for (const Rect& line : r.lines) {
        EXPECT_GE(line.x, 20 - 0.01f);
        EXPECT_LE(line.x + line.width, 180 + 0.01f);
    }
    // centred in the whole field
    EXPECT_NEAR(r.bounds.x + r.bounds.width / 2, 100, 1);
    f->setSideMargin(0);
    // Without the margins the lines have 40 more units of width, so the text needs to shrink less.
    EXPECT_GT(f->layoutResult().fontSize, r.fontSize);
}

// Registers its two fonts once for the whole suite; the registry keeps them, so the tests here
// only look them up.
class BitmapFonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto& reg = FontRegistry::instance();
        reg.registerBitmapFontFile(kData + "mini.fnt", "MiniSnap");
        reg.registerBitmapFontFile(kData + "mini-xml.fnt");  // named by its face: "Mini Xml"
    }
};

TEST_F(BitmapFonts, AreFoundWithoutRegardToCase) {
    for (const char* name : {"MiniSnap", "minisnap", "MINISNAP", "mini xml", "Mini Xml"}) {
        auto f = TextField::create(300, 50, "AB", name, 20);
        const auto& r = f->layoutResult();
        ASSERT_EQ(r.runs.size(), 1u) << name;
        // A negative atlasPage marks a run drawn from a bitmap font's own picture; TrueType runs
        // carry a page number from 0 up.
        EXPECT_LT(r.runs[0].atlasPage, 0) << name << " drew from the TrueType atlas";
        EXPECT_EQ(r.glyphs, 2) << name;
        // Kerning of the pair pulls B 3 units closer.
        EXPECT_NEAR(r.bounds.width, 17 - 3 + 17, 0.01) << name;
    }
}

TEST_F(BitmapFonts, ScaleWithTheSizeAndDrawMissingCharactersFromAFallbackFace) {
    // Size 0 means the font's own size. "A" is 17 wide there and 34 at size 40, so the native size
    // is 20, which is why the kerning test above can use unscaled widths.
    auto native = TextField::create(400, 80, "A", "minisnap", 0);
    auto doubled = TextField::create(400, 80, "A", "minisnap", 40);
    EXPECT_NEAR(native->textBounds().width, 17, 0.01);
    EXPECT_NEAR(doubled->textBounds().width, 34, 0.01);

    // "é" and "€" are not in the font: they come from TrueType, on the glyph atlas.
    auto mixed = TextField::create(400, 80, "A\xC3\xA9\xE2\x82\xAC", "minisnap", 20);
    const auto& r = mixed->layoutResult();
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.glyphs, 3);
    // One page is the bitmap font's picture and the other the glyph atlas.
    EXPECT_EQ(mixed->pageCount(), 2);
    // Looks through all runs, so the test does not depend on which of the two comes first.
    bool atlas = false;
    for (auto& run : r.runs) atlas |= run.atlasPage >= 0;
    EXPECT_TRUE(atlas);
}

TEST(BitmapFontFiles, BrokenFilesNameTheFile) {
    auto& reg = FontRegistry::instance();
    for (const char* file : {"missing-page.fnt", "corrupt.fnt", "absent.fnt"})
        EXPECT_TRUE(testsupport::throwsNaming<std::runtime_error>(
            [&] { reg.registerBitmapFontFile(kData + file, "broken"); }, file));
    // All three attempts used the name "broken"; a failed registration must not leave it behind.
    EXPECT_FALSE(reg.has("broken"));
}

TEST(FontRegistry, AnUnknownFontFallsBackToTheDeviceFontWithOneWarning) {
    auto& reg = FontRegistry::instance();
    auto before = reg.warnings();
    // The registry warns once a process for each name: a name no earlier run has used.
    static int runs = 0;
    const std::string name = "No Such Face " + std::to_string(++runs);
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto a = TextField::create(200, 50, "Hello", name, 20);
    // The same name in small letters: lookup ignores case, so this must not count as a second
    // unknown font.
    auto b = TextField::create(200, 50, "Hello", lower, 20);
    auto device = TextField::create(200, 50, "Hello", "Verdana", 20);
    EXPECT_NEAR(a->textBounds().width, device->textBounds().width, 0.01);
    // Asked for only to make sure this field has looked up its font before the warnings are
    // counted.
    b->textBounds();
    EXPECT_EQ(reg.warnings(), before + 1);
}

TEST(FontRegistry, TrueTypeFacesRegisterFromFilesAndMemory) {
    auto& reg = FontRegistry::instance();
    // A std::string is a path to load; the overload used for "Bad" below takes the font's bytes in
    // a vector.
    reg.registerTrueType("Test Mono",
                         std::string("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    auto mono = TextField::create(800, 50, "iiii", "test mono", 20);
    auto sans = TextField::create(800, 50, "iiii", "Verdana", 20);
    // In a fixed-width face an "i" takes as much room as any other letter, so four of them are far
    // wider than in a proportional face. This shows the new font is really used and not the
    // fallback.
    EXPECT_GT(mono->textBounds().width, sans->textBounds().width * 1.3f);
    EXPECT_THROW(reg.registerTrueType("Bad", std::vector<std::uint8_t>{1, 2, 3}),
                 std::runtime_error);
    EXPECT_THROW(reg.registerTrueType("Bad", std::string("/nonexistent.ttf")), std::runtime_error);
    // Neither the bad bytes nor the absent file may leave an entry under the name.
    EXPECT_FALSE(reg.has("bad"));
    // The registry outlives this test, so the face is taken out again.
    reg.unregister("Test Mono");
}

TEST(TextField, LaysOutAndRasterisesOnlyWhenSomethingChanged) {
    engine::testing::Harness h;
    auto f = field(300, 60, "Cached text");
    h.stage().addChild(f);
    NullPainter painter;
    auto render = [&] {
        painter.beginFrame(960, 540);
        h.stage().renderFrame(painter);
        painter.endFrame();
    };
    // The first frame does the layout and fills the glyph atlas. The counters are read after it,
    // so that any later increase means repeated work.
    render();
    auto layouts = TextLayout::layoutCount();
    auto raster = FontRegistry::instance().rasterisations();
    for (int i = 0; i < 5; ++i) render();
    EXPECT_EQ(TextLayout::layoutCount(), layouts);
    EXPECT_EQ(FontRegistry::instance().rasterisations(), raster);

    f->setColor(0xFF0000);  // colour alone: no new layout
    render();
    EXPECT_EQ(TextLayout::layoutCount(), layouts);
    f->setText("Cached text");  // same text: nothing to do
    render();
    EXPECT_EQ(TextLayout::layoutCount(), layouts);
    f->setText("Changed text");
    f->setFontSize(22);
    render();
    // Two setters but one layout: a change only marks the field, and the work waits until the next
    // frame needs it.
    EXPECT_EQ(TextLayout::layoutCount(), layouts + 1);
}

TEST(TextField, DrawsOneCallPerPageAndHitsItsWholeBox) {
    engine::testing::Harness h;
    auto a = field(200, 50, "One");
    auto b = field(200, 50, "Two");
    // Puts the second field at 100 to 150, clear of the first one at 0 to 50.
    b->setY(100);
    h.stage().addChild(a);
    h.stage().addChild(b);
    NullPainter painter;
    // The first frame may grow the glyph page (which flushes); after that both fields share it.
    h.stage().renderFrame(painter);
    // Leaves out the first frame, whose count may be higher.
    painter.resetDrawCalls();
    h.stage().renderFrame(painter);
    EXPECT_EQ(painter.drawCalls(), 1);
    // x = 190 lies near the right edge of the 200-wide box, well past where a short word reaches
    // when set from the left; the hit must count for the box and not just the glyphs.
    EXPECT_EQ(h.stage().hitTest({190, 45}), a.get());
    EXPECT_EQ(h.stage().hitTest({190, 145}), b.get());
    EXPECT_EQ(a->displayColor(), 0x000000u);
}

TEST(TextField, ButtonsGetTextFieldLabels) {
    auto tex = Texture::fromPixels(PixelData(120, 40, 0xFF3080FF));
    auto button = ui::Button::withPictures(tex, "Go <b>now</b>");
    auto* label = dynamic_cast<TextField*>(button->labelObject());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->displayText(), "Go now");
    // The label is as wide as the 120-pixel picture.
    EXPECT_EQ(label->fieldWidth(), 120);
    button->setFontColor(0xFFFFFF);
    // Fetched again after the colour change, so the test does not rely on the old pointer still
    // being the button's label.
    label = dynamic_cast<TextField*>(button->labelObject());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color(), 0xFFFFFFu);
}

TEST(TextField, AnyUnicodeLaysOutWithoutHarm) {
    std::string longText;
    // Picks one byte at a time from the literal. It has seven visible bytes, and index 7 is its
    // closing zero, so the long text also contains a NUL in every group of eight. The last group
    // is complete, as 10000 is a multiple of 8.
    for (int i = 0; i < 10000; ++i) longText += "abc\xE4\xB8\xAD "[i % 8];
    // Literals are split after some escapes because \x takes every hex digit that follows: "\xA9e"
    // would be read as one escape. The NUL text gives its length, 10, to keep the part after the
    // zero byte.
    const std::string cases[] = {
        "Cr\xC3\xA8"
        "me br\xC3\xBB"
        "l\xC3\xA9"
        "e",                                                 // accents
        "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",  // CJK
        "\xF0\x9F\x98\x80\xF0\x9F\x91\xB6\xF0\x9F\x8F\xBD",  // emoji with a modifier
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",  // Hebrew, Arabic
        "\xFF\xFE\xC3\x28\xE2\x82\x28\xF0\x90\x28\xBC\xED\xA0\x80",           // invalid UTF-8
        std::string("nul\0inside", 10),
        longText,
        std::string(10000, 'x'),
    };
    for (const auto& text : cases) {
        for (bool wrap : {true, false}) {
            auto f = field(150, 80, text);
            f->setWordWrap(wrap);
            // The opposite of wrap, so each text is tried both wrapped at full size and shrunk on
            // unwrapped lines.
            f->setAutoScale(!wrap);
            const auto& r = f->layoutResult();
            EXPECT_GE(r.lines.size(), 1u);
            // The shown text is valid UTF-8, whatever came in.
            std::string shown = f->displayText();
            // sanitize leaves valid UTF-8 as it is, so an unchanged result proves the shown text
            // was valid.
            EXPECT_EQ(Utf8::sanitize(shown), shown);
            // Glyphs are drawn as quads, four vertices each; a remainder would mean a glyph cut
            // short.
            for (auto& run : r.runs) EXPECT_EQ(run.vertices.size() % 4, 0u);
        }
    }
}

TEST(Utf8, DecodesBadBytesAsReplacementAndEditsWholeCodePoints) {
    EXPECT_EQ(Utf8::decode("a\xFF"
                           "b"),
              (std::u32string{U'a', Utf8::kReplacement, U'b'}));
    // An overlong form of "/": each of its two bytes becomes a replacement of its own, and it must
    // not decode to a slash.
    EXPECT_EQ(Utf8::decode("\xC0\xAF"), (std::u32string{Utf8::kReplacement, Utf8::kReplacement}));
    EXPECT_EQ(Utf8::decode("\xED\xA0\x80").size(), 3u);  // a surrogate is not a character
    // Counts code points, not bytes: four bytes of emoji, two of é and one of "z" make 3.
    EXPECT_EQ(Utf8::length("\xF0\x9F\x98\x80\xC3\xA9z"), 3u);
    std::string s = "a\xC3\xA9\xF0\x9F\x98\x80";
    // Removes all four bytes of the emoji at once; dropping a single byte would leave invalid
    // UTF-8.
    Utf8::popBack(s);
    EXPECT_EQ(s, "a\xC3\xA9");
    Utf8::popBack(s);
    EXPECT_EQ(s, "a");
    Utf8::popBack(s);
    // The string is already empty here, and popBack must leave it so.
    Utf8::popBack(s);
    EXPECT_EQ(s, "");
    // The limit counts code points: two characters of three bytes each plus "x" make 3, which is 7
    // bytes.
    EXPECT_EQ(Utf8::truncate("\xE4\xBD\xA0\xE5\xA5\xBDxyz", 3), "\xE4\xBD\xA0\xE5\xA5\xBDx");
}

// The shared GL context of the render tests: a harness with its own context per test leaks
// inside the driver at teardown.
using TextFieldPixels = engine::testing::GlTest;

TEST_F(TextFieldPixels, DrawsItsGlyphsInsideItsTextBounds) {
    auto stage = Stage::create(960, 540);
    stage->setColor(0xFFFFFF);
    auto f = TextField::create(400, 100, "<b>HHHH</b>", "Verdana", 48, 0x0000FF);
    f->setPosition(100, 100);
    stage->addChild(f);
    Rect b = f->textBounds();
    stage->renderFrame(*painter);
    auto px = painter->readPixels();
    // The picture may have another size than the 960 by 540 stage, so stage positions are scaled
    // before a pixel is read.
    float sx = px.width / 960.f, sy = px.height / 540.f;
    auto at = [&](float x, float y) { return px.pixel(int(x * sx), int(y * sy)); };
    int inked = 0;
    for (float x = b.x; x < b.right(); x += 2)
        for (float y = b.y; y < b.bottom(); y += 2) {
            std::uint32_t p = at(100 + x, 100 + y);
            // Ink is strong blue with little red. The blue byte alone would not do, because the
            // white background has it at full too.
            if ((p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 60) ++inked;
        }
    EXPECT_GT(inked, 50);
    // Outside the field: untouched white.
    EXPECT_EQ(at(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(at(100 + b.x - 6, 150) & 0xFFFFFF, 0xFFFFFFu);

    // A field drawn after another in the same frame may add glyphs to the page the first one
    // is batched with; both still show.
    auto later = TextField::create(400, 100, "<b>QQQQ</b>", "Verdana", 47, 0x0000FF);
    later->setPosition(100, 300);
    stage->addChild(later);
    stage->renderFrame(*painter);
    // The lambda "at" holds px by reference, so from here on it reads the new picture. Its scale
    // was worked out from the first picture and relies on the size staying the same.
    px = painter->readPixels();
    int first = 0, second = 0;
    for (float x = b.x; x < b.right(); x += 2)
        for (float y = b.y; y < b.bottom(); y += 2) {
            first +=
                (at(100 + x, 100 + y) & 0xFF) > 200 && ((at(100 + x, 100 + y) >> 16) & 0xFF) < 60;
            // Samples the first field's box moved down by 200, the distance between the two
            // fields, instead of measuring the second text.
            second +=
                (at(100 + x, 300 + y) & 0xFF) > 200 && ((at(100 + x, 300 + y) >> 16) & 0xFF) < 60;
        }
    // The same points of the same text must give the same count; fewer would mean that the second
    // field's glyphs disturbed those already batched.
    EXPECT_EQ(first, inked);
    EXPECT_GT(second, 50);
    stage->dispose();
}

TEST_F(TextFieldPixels, EveryCharacterShowsAndNoneAsAnEmptyBox) {
    // The ink of the last character of a line drawn black on white, as a box of pixels.
    struct Ink {
        // Starts as an empty box, with right before left and bottom before top.
        int left = 0, right = -1, top = 0, bottom = -1;
        int inside = 0;  // inked pixels in the middle half of the box, both ways
        int total = 0;
    };
    // Draws one line of text and measures its last character from the pixels alone, working from
    // the right edge leftwards.
    auto lastCharacter = [&](const std::string& text) {
        auto stage = Stage::create(960, 540);
        stage->setColor(0xFFFFFF);
        auto f = TextField::create(900, 200, text, "Verdana", 120, 0x000000);
        f->setHAlign(HAlign::Left);
        stage->addChild(f);
        stage->renderFrame(*painter);
        auto px = painter->readPixels();
        stage->dispose();
        auto inked = [&](int x, int y) { return (px.pixel(x, y) & 0xFF) < 128; };
        // The field's 900 by 200 area in picture pixels; nothing outside it is scanned.
        const int w = px.width * 900 / 960, h = px.height * 200 / 540;
        std::vector<bool> column(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h && !column[x]; ++y) column[x] = inked(x, y);
        Ink ink;
        // The last run of inked columns, gaps of a pixel or two inside it allowed.
        int x = w - 1;
        while (x >= 0 && !column[x]) --x;
        // The rightmost inked column, or -1 if nothing was drawn.
        ink.right = x;
        // Walks left until three blank columns stand in a row, so a narrower gap does not split a
        // character. The space in the test texts provides the blank stretch that ends the walk.
        for (int gap = 0; x >= 0 && gap < 3; --x) gap = column[x] ? 0 : gap + 1;
        // The loop steps once more after the third blank. With the leftmost ink at column 50, the
        // blanks are 49, 48 and 47, x ends at 46, and 46 + 4 is 50 again.
        ink.left = x + 4;
        // Starts below the last row, so that the first inked pixel sets it through min.
        ink.top = h;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = ink.left; xx <= ink.right; ++xx)
                if (inked(xx, yy)) {
                    ink.top = std::min(ink.top, yy);
                    ink.bottom = std::max(ink.bottom, yy);
                    ++ink.total;
                }
        // A quarter is cut from each side. For a box from column 100 to 180, qw is 20 and the
        // middle runs from 120 to 160.
        const int qw = (ink.right - ink.left) / 4, qh = (ink.bottom - ink.top) / 4;
        for (int yy = ink.top + qh; yy <= ink.bottom - qh; ++yy)
            for (int xx = ink.left + qw; xx <= ink.right - qw; ++xx) ink.inside += inked(xx, yy);
        return ink;
    };
    // A face no font has, a private character no font has: each shows something with ink in
    // its middle, where an empty box has none; and the baby is not the replacement mark.
    const Ink baby = lastCharacter("Zo\xC3\xAB \xF0\x9F\x91\xB6");  // "Zoë 👶"
    const Ink unknown = lastCharacter("Zo\xC3\xAB \xF4\x8F\xBF\xBD");  // U+10FFFD
    for (const Ink* ink : {&baby, &unknown}) {
        EXPECT_GT(ink->right - ink->left, 20) << "a character as wide as a letter at least";
        // More than a twentieth of the ink must lie in the middle half. The outline of an empty
        // box has its ink along the rim and would fail.
        EXPECT_GT(ink->inside, ink->total / 20) << (ink == &baby ? "baby" : "unknown");
    }
    // The amounts of ink must differ by more than a tenth of the larger one; two characters drawn
    // with the same replacement mark would come out equal.
    EXPECT_GT(std::abs(baby.total - unknown.total), std::max(baby.total, unknown.total) / 10)
        << "the baby has a face of its own";
}

}  // namespace
