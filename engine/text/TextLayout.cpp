/*
 * Turns styled characters into textured quads, grouped into one run per texture. The layout
 * resolves the font, then a Builder shapes words at one size while breakLines sets them into
 * lines; with autoScale this repeats at smaller sizes until the text fits or the size reaches 4.
 * The accepted lines are then aligned in the box and their glyphs become quads. Glyphs are
 * requested from the registry's atlas cache only in that last step, so sizes that were tried and
 * rejected put nothing there.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/text/FontRegistry.h"

namespace engine::text {
namespace {

// Counts every layout call, including those that end early for want of a font.
std::uint64_t layouts = 0;
// Glyphs bigger than this are rasterised at this size and drawn scaled up.
constexpr float kMaxPixelSize = 400;

// The no-break space U+00A0 is not listed, so it stays inside its word and offers no line break.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
// The newline matches as well, so callers must test for it first. A carriage return is dropped,
// which makes CR LF a single line break.
bool isIgnored(char32_t c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}
// Characters that are not drawn themselves (joiners, variation selectors, marks of direction):
// where no face knows one, it is left to the shaper, which shows nothing for it.
bool isDefaultIgnorable(char32_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x115F && c <= 0x1160) ||
           (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}
// Scripts written without spaces may break between any two characters.
bool breaksAfter(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// At most one of face and ch is set. With neither, the glyph is a bare advance, such as a space
// the bitmap font lacks. The offsets here serve TrueType glyphs; bitmap glyphs take theirs from
// ch.
struct Glyph {
    TrueTypeFont* face = nullptr;  // TrueType glyph when set
    std::uint32_t id = 0;
    bool embolden = false;
    const BitmapFont::Char* ch = nullptr;  // bitmap glyph when set
    bool fauxBold = false;
    float advance = 0, xOffset = 0, yOffset = 0;
};

// The glyphs from contentGlyphs onwards are the trailing spaces. Their advances add up to
// trailing, those before them to width.
struct Word {
    std::vector<Glyph> glyphs;
    std::size_t contentGlyphs = 0;  // glyphs before the trailing spaces
    float width = 0;                // without the trailing spaces
    float trailing = 0;
};

// The pen runs on over trailing spaces while width stops before them, so spaces at a line's end do
// not push centred or right-aligned text aside.
struct Line {
    std::vector<std::pair<float, Glyph>> glyphs;  // pen x, glyph
    float width = 0;                              // without trailing spaces
    float pen = 0;
};

// Serves one font size; each size tried needs a new Builder. It keeps a reference to the format,
// which must outlive it. The ascender and line height are 0 until measure has run.
class Builder {
  public:
    Builder(const TextFormat& f, FontRegistry::Resolved font, float size)
        : format_(f), font_(font), size_(size), registry_(FontRegistry::instance()) {}

    // Shapes `chars` (one word of one paragraph) into glyphs.
    Word shapeWord(const StyledChar* chars, std::size_t n) {
        Word w;
        std::size_t i = 0;
        while (i < n) {
            // A run of characters drawn by one face in one style.
            TrueTypeFont* face = nullptr;
            bool embolden = false;
            const BitmapFont::Char* bch = nullptr;
            // pick writes only the outputs that apply, so they must be cleared before each call.
            pick(chars[i], face, embolden, bch);
            if (bch || (!face && font_.bitmap)) {
                // The previous character is 0 at the start of a word, so bitmap kerning does not
                // reach across words.
                addBitmap(w, chars[i], bch, i > 0 ? chars[i - 1].cp : 0);
                ++i;
                continue;
            }
            // Neighbours with the same face and style are shaped in one call, so the shaper sees
            // them together and can kern between them. Two regular letters followed by a bold one
            // make two calls.
            std::size_t j = i + 1;
            while (j < n) {
                TrueTypeFont* f2 = nullptr;
                bool e2 = false;
                const BitmapFont::Char* b2 = nullptr;
                pick(chars[j], f2, e2, b2);
                if (f2 != face || e2 != embolden || b2) break;
                ++j;
            }
            if (face) {
                cps_.clear();
                for (std::size_t k = i; k < j; ++k) cps_.push_back(shown(chars[k].cp));
                shaped_.clear();
                face->shape(cps_.data(), cps_.size(), size_, shaped_, format_.kerning);
                // Emboldening thickens the outline, so each advance grows to keep the letters
                // apart.
                float extra = embolden ? TrueTypeFont::emboldenAdvance(size_) : 0;
                for (auto& s : shaped_) {
                    Glyph g;
                    g.face = face;
                    g.id = s.glyph;
                    g.embolden = embolden;
                    g.advance = s.advance + extra;
                    g.xOffset = s.xOffset;
                    g.yOffset = s.yOffset;
                    w.glyphs.push_back(g);
                }
            }
            i = j;
        }
        // Split off trailing spaces (they count for the pen, not for the line's width).
        std::size_t content = w.glyphs.size();
        // Spaces are counted in characters from the end and taken as one glyph each. Counting from
        // the end copes with ligatures: "fi " shaped into two glyphs still leaves one content
        // glyph. If there are fewer glyphs than spaces, content is 0 and the unsigned subtraction
        // cannot wrap.
        std::size_t trailingChars = 0;
        while (trailingChars < n && isSpace(chars[n - 1 - trailingChars].cp)) ++trailingChars;
        if (trailingChars > 0)
            content = w.glyphs.size() >= trailingChars ? w.glyphs.size() - trailingChars : 0;
        w.contentGlyphs = content;
        for (std::size_t k = 0; k < w.glyphs.size(); ++k)
            (k < content ? w.width : w.trailing) += w.glyphs[k].advance;
        return w;
    }

    float ascender() const { return ascender_; }
    float lineHeight() const { return lineHeight_; }
    // A bitmap font is scaled from its own size: one made at 24 and used at 12 gives a factor of
    // 0.5, so a line height of 30 becomes 15. Leading is part of lineHeight, which is why layout
    // takes it off once after the last line.
    void measure() {
        if (font_.bitmap) {
            float k = size_ / font_.bitmap->size();
            lineHeight_ = font_.bitmap->lineHeight() * k;
            ascender_ = font_.bitmap->base() * k;
        } else if (font_.regular) {
            auto m = font_.regular->metrics(size_);
            ascender_ = m.ascender;
            lineHeight_ = m.ascender + m.descender + m.lineGap;
        }
        lineHeight_ += format_.leading;
    }

  private:
    // The character as drawn: itself, or the replacement mark where no face has it.
    char32_t shown(char32_t cp) {
        if (isSpace(cp)) return U' ';
        if (font_.bitmap && font_.bitmap->find(cp)) return cp;
        if (font_.regular && font_.regular->hasGlyph(cp)) return cp;
        if (font_.bold && font_.bold->hasGlyph(cp)) return cp;
        // faceFor comes last because it may have to read system faces. Joiners and similar
        // characters are accepted before it and never cause that.
        if (isDefaultIgnorable(cp) || registry_.faceFor(cp)) return cp;
        return FontRegistry::kReplacementMark;
    }

    void pick(const StyledChar& c, TrueTypeFont*& face, bool& embolden,
              const BitmapFont::Char*& bch) {
        const char32_t cp = shown(c.cp);
        if (font_.bitmap) {
            bch = font_.bitmap->find(cp);
            // A missing space is just an advance; an unknown joiner, nothing.
            if (bch || cp == ' ' || isDefaultIgnorable(cp)) return;
        } else if (font_.regular) {
            // A registered bold face is preferred for bold text. Otherwise the regular face is
            // used and emboldened, unless it is bold already.
            TrueTypeFont* primary = c.bold && font_.bold ? font_.bold : font_.regular;
            if (cp == ' ' || primary->hasGlyph(cp) || isDefaultIgnorable(cp)) {
                face = primary;
                embolden = c.bold && !primary->isBold();
                return;
            }
        }
        // Also reached when a bitmap font lacks the character, so TrueType glyphs can stand in a
        // bitmap line.
        if (TrueTypeFont* f = registry_.faceFor(cp)) {
            face = f;
            embolden = c.bold && !f->isBold();
            return;
        }
        // Not even the replacement mark has a face: the chosen face's own "missing" glyph.
        face = font_.bitmap
                   ? (registry_.fallbackFaces().empty() ? nullptr : registry_.fallbackFaces()[0])
                   : (c.bold && font_.bold ? font_.bold : font_.regular);
        embolden = face && c.bold && !face->isBold();
    }

    // Kerning goes into the previous glyph's advance, since that is what moves the pen to this
    // one. A missing space at size 20 advances by 6.
    void addBitmap(Word& w, const StyledChar& c, const BitmapFont::Char* ch, char32_t prev) {
        float k = size_ / font_.bitmap->size();
        Glyph g;
        g.ch = ch;
        g.fauxBold = c.bold;
        if (ch) {
            g.advance = ch->xAdvance * k;
            if (format_.kerning && prev && !w.glyphs.empty())
                w.glyphs.back().advance += font_.bitmap->kerning(prev, c.cp) * k;
        } else {
            g.advance = isDefaultIgnorable(c.cp) ? 0 : size_ * 0.3f;  // a space the font does not draw
        }
        w.glyphs.push_back(g);
    }

    const TextFormat& format_;
    FontRegistry::Resolved font_;
    float size_;
    FontRegistry& registry_;
    std::vector<char32_t> cps_;
    std::vector<TrueTypeFont::ShapedGlyph> shaped_;
    float ascender_ = 0, lineHeight_ = 0;
};

// Breaks the text into lines at `size`; `splitWord` tells whether a word had to be split.
std::vector<Line> breakLines(const std::vector<StyledChar>& text, Builder& b, float maxWidth,
                             bool& splitWord) {
    splitWord = false;
    // There is at least one line from the start, so lines.back() is valid and empty text yields
    // one empty line.
    std::vector<Line> lines(1);
    std::vector<StyledChar> clean;
    clean.reserve(text.size());
    for (const auto& c : text)
        if (c.cp == '\n' || !isIgnored(c.cp)) clean.push_back(c);
    std::size_t i = 0, n = clean.size();
    while (i < n) {
        if (clean[i].cp == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // A word: up to and including its trailing spaces, or one character of a script
        // without spaces.
        std::size_t j = i;
        // One of the two loops takes at least one character, so the outer loop always moves on.
        // "ab cd" gives "ab " and "cd"; spaces at the start of a paragraph form a word of width 0.
        while (j < n && clean[j].cp != '\n' && !isSpace(clean[j].cp)) {
            ++j;
            if (breaksAfter(clean[j - 1].cp)) break;
        }
        while (j < n && isSpace(clean[j].cp)) ++j;
        Word w = b.shapeWord(&clean[i], j - i);
        i = j;
        Line* line = &lines.back();
        // Trailing spaces are left out of the test. With a limit of 100 and the pen at 60, a word
        // 38 wide plus a space of 5 stays: width becomes 98 and the pen 103. A word at pen 0 is
        // kept, which avoids an empty line before it.
        if (line->pen > 0 && line->pen + w.width > maxWidth) {
            lines.emplace_back();
            line = &lines.back();
        }
        for (std::size_t k = 0; k < w.glyphs.size(); ++k) {
            const Glyph& g = w.glyphs[k];
            // A word wider than the whole line breaks between its glyphs.
            if (k < w.contentGlyphs && line->pen > 0 && line->pen + g.advance > maxWidth &&
                w.width > maxWidth) {
                // The pen must be past 0, so each line takes at least one glyph however narrow the
                // limit. Twelve glyphs of 10 each at a limit of 100 split into ten and two.
                lines.emplace_back();
                line = &lines.back();
                splitWord = true;
            }
            line->glyphs.emplace_back(line->pen, g);
            line->pen += g.advance;
            if (k < w.contentGlyphs) line->width = line->pen;
        }
    }
    return lines;
}

}  // namespace

std::uint64_t TextLayout::layoutCount() {
    return layouts;
}

TextLayout::Result TextLayout::layout(const std::vector<StyledChar>& text, const TextFormat& format,
                                      float width, float height) {
    ++layouts;
    Result r;
    FontRegistry& reg = FontRegistry::instance();
    FontRegistry::Resolved font = reg.resolve(format.font);
    if (!font.regular && !font.bitmap) return r;
    float size = format.size > 0 ? format.size : font.bitmap ? font.bitmap->size() : 12;
    // Without word wrap the limit is so large that in practice only newlines break lines. With it,
    // a field of width 0 still gets a positive limit.
    float maxWidth = format.wordWrap ? std::max(width, 1.f) : 1e30f;

    std::vector<Line> lines;
    float ascender = 0, lineHeight = 0;
    while (true) {
        Builder b(format, font, size);
        b.measure();
        bool splitWord = false;
        lines = breakLines(text, b, maxWidth, splitWord);
        ascender = b.ascender();
        lineHeight = b.lineHeight();
        // Without autoScale the first pass stands. Size 4 is the floor, and its lines are kept
        // even if they do not fit.
        if (!format.autoScale || size <= 4) break;
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, l.width);
        float textHeight = lines.size() * lineHeight - format.leading;
        // shrinking goes on while a word is split: a smaller word whole reads better
        if (widest <= width + 0.01f && textHeight <= height + 0.01f && !splitWord) break;
        // Steps are 5 percent but at least 1, so 40 goes to 38 and 12 to 11. The lower bound turns
        // 4.5 into 4, where the loop ends.
        size = std::max(4.f, size - std::max(1.f, size * 0.05f));
    }
    r.fontSize = size;
    r.lineHeight = lineHeight;

    float textHeight = lines.size() * lineHeight - format.leading;
    // The start may be negative: text 30 high centred in a box of 20 begins at -5 and spills
    // equally at top and bottom.
    float y0 = format.vAlign == VAlign::Top      ? 0
               : format.vAlign == VAlign::Bottom ? height - textHeight
                                                 : (height - textHeight) / 2;
    float rs = reg.rasterScale();
    // At a raster scale of 2, size 12 is rasterised at 24 pixels and ppu is 2. Size 300 would need
    // 600, is held at 400, and ppu drops to about 1.33, which scales the quads up.
    float pixelSize = std::min(size * rs, kMaxPixelSize);
    float ppu = pixelSize / size;  // atlas pixels per unit of this layout
    float page = static_cast<float>(reg.atlas().pageSize());
    std::map<const void*, std::size_t> runIndex;
    // Textures with the same root share a run and so a draw call. The map holds indices because
    // r.runs may move as it grows; for the same reason the returned reference must be used before
    // the next runFor call.
    auto runFor = [&](int atlasPage, const TexturePtr& tex) -> Run& {
        const void* key =
            tex ? static_cast<const void*>(&tex->root())
                : reinterpret_cast<const void*>(static_cast<std::uintptr_t>(atlasPage + 1));
        auto it = runIndex.find(key);
        if (it != runIndex.end()) return r.runs[it->second];
        runIndex[key] = r.runs.size();
        Run run;
        run.atlasPage = atlasPage;
        run.texture = tex;
        r.runs.push_back(std::move(run));
        return r.runs.back();
    };
    // Bit 0 of the corner number means right and bit 1 bottom, giving top left, top right, bottom
    // left, bottom right. The uv pairs must come in that order. The glyph count is of quads, so a
    // doubled bold bitmap glyph counts twice.
    auto quad = [&](Run& run, float x, float y, float w, float h, const float uv[8]) {
        for (int c = 0; c < 4; ++c) {
            Vertex v;
            v.x = x + ((c & 1) ? w : 0);
            v.y = y + ((c & 2) ? h : 0);
            v.u = uv[c * 2];
            v.v = uv[c * 2 + 1];
            v.rgb = format.color;
            run.vertices.push_back(v);
        }
        ++r.glyphs;
    };

    float bitmapK = font.bitmap ? size / font.bitmap->size() : 1;
    bool first = true;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        float x0 = format.hAlign == HAlign::Left    ? 0
                   : format.hAlign == HAlign::Right ? width - line.width
                                                    : (width - line.width) / 2;
        float top = y0 + li * lineHeight;
        float baseline = top + ascender;
        Rect box{x0, top, line.width, lineHeight - format.leading};
        r.lines.push_back(box);
        // The first line always sets the bounds. Later lines extend them only if they have width,
        // so blank lines at the end add nothing.
        if (line.width > 0 || first) {
            r.bounds = first ? box : r.bounds.united(box);
            first = false;
        }
        // Overwritten for each line, so the last one's pen position remains, trailing spaces
        // included.
        r.end = {x0 + line.pen, top};
        for (auto& [penX, g] : line.glyphs) {
            if (g.ch) {
                if (!g.ch->texture) continue;
                float uv[8];
                g.ch->texture->cornerUVs(uv);
                Run& run = runFor(-1, font.bitmap->pages()[g.ch->page]);
                // Bitmap offsets are measured from the top of the line, unlike TrueType ones,
                // which start at the baseline.
                float x = x0 + penX + g.ch->xOffset * bitmapK, y = top + g.ch->yOffset * bitmapK;
                float w = g.ch->width * bitmapK, h = g.ch->height * bitmapK;
                // The bold copy is shifted by 4 percent of the size but at least 0.5: 0.8 at size
                // 20, 0.5 at size 10.
                quad(run, x, y, w, h, uv);
                // Bitmap faces have no bold cut: draw the picture twice, slightly apart.
                if (g.fauxBold) quad(run, x + std::max(0.5f, size * 0.04f), y, w, h, uv);
            } else if (g.face) {
                const FontRegistry::Glyph& gl = reg.glyph(*g.face, g.id, pixelSize, g.embolden);
                // Spaces have no slot. Their advance is already in the pen positions of the glyphs
                // after them.
                if (gl.slot.page < 0) continue;
                float uv[8];
                // Slot pixels become texture coordinates: x = 512 on a page of 1024 gives 0.5.
                float u0 = gl.slot.x / page, v0 = gl.slot.y / page;
                float u1 = (gl.slot.x + gl.slot.width) / page,
                      v1 = (gl.slot.y + gl.slot.height) / page;
                float uvs[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
                std::copy(uvs, uvs + 8, uv);
                // Fallback glyphs in a bitmap line stand on the bitmap font's baseline, so both
                // kinds line up.
                float lineBase = font.bitmap ? top + font.bitmap->base() * bitmapK : baseline;
                // The slot's measures are atlas pixels, so ppu brings them back to layout units.
                // Offsets and top count upwards while y grows downwards, hence the subtraction: a
                // baseline of 30, a top of 18 and ppu 2 put the quad at y = 21.
                quad(runFor(gl.slot.page, nullptr), x0 + penX + g.xOffset + gl.left / ppu,
                     lineBase - g.yOffset - gl.top / ppu, gl.slot.width / ppu, gl.slot.height / ppu,
                     uv);
            }
        }
    }
    return r;
}

}  // namespace engine::text
