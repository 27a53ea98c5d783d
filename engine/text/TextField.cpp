/*
 * Keeps a text field's layout and redoes it lazily. The setters compare the new value with the old
 * one and only set flags; ensureLayout does the work when the field is next measured or rendered,
 * so several changes in a row cost one layout. A change of colour alone takes a shorter path that
 * recolours the finished vertices. A change in the font registry's generation counter also forces
 * a new layout.
 */
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextMarkup.h"

namespace engine::text {

std::shared_ptr<TextField> TextField::create(float width, float height, std::string text,
                                             std::string fontName, float fontSize,
                                             std::uint32_t color, bool bold) {
    TextFormat f;
    f.font = std::move(fontName);
    f.size = fontSize;
    f.color = color;
    f.bold = bold;
    // The constructor is protected, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<TextField>(new TextField(width, height, std::move(text), std::move(f)));
}

TextField::TextField(float w, float h, std::string text, TextFormat format)
    : text_(std::move(text)),
      format_(std::move(format)),
      width_(std::max(0.f, w)),
      height_(std::max(0.f, h)) {}

void TextField::invalidate() {
    dirty_ = true;
    setRequiresRedraw();
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate();
}

// The two formats are compared again with their colours made equal. Going from black to red at the
// same size thus sets colorDirty_ and leaves the glyph positions alone.
void TextField::setFormat(const TextFormat& format) {
    if (format == format_) return;
    bool onlyColor = [&] {
        TextFormat f = format;
        f.color = format_.color;
        return f == format_;
    }();
    format_ = format;
    if (onlyColor) {
        colorDirty_ = true;
        setRequiresRedraw();
    } else {
        invalidate();
    }
}

// Each setter edits a copy and passes it to setFormat, so equal values are dropped there and
// setColor gets the cheap path.
#define PLIMSY_TEXT_SETTER(Name, field, Type) \
    void TextField::Name(Type v) {            \
        TextFormat f = format_;               \
        f.field = std::move(v);               \
        setFormat(f);                         \
    }
PLIMSY_TEXT_SETTER(setFontName, font, std::string)
PLIMSY_TEXT_SETTER(setFontSize, size, float)
PLIMSY_TEXT_SETTER(setColor, color, std::uint32_t)
PLIMSY_TEXT_SETTER(setBold, bold, bool)
PLIMSY_TEXT_SETTER(setHAlign, hAlign, HAlign)
PLIMSY_TEXT_SETTER(setVAlign, vAlign, VAlign)
PLIMSY_TEXT_SETTER(setWordWrap, wordWrap, bool)
PLIMSY_TEXT_SETTER(setAutoScale, autoScale, bool)
PLIMSY_TEXT_SETTER(setMarkup, markup, bool)
PLIMSY_TEXT_SETTER(setKerning, kerning, bool)
PLIMSY_TEXT_SETTER(setLeading, leading, float)
#undef PLIMSY_TEXT_SETTER

void TextField::setWidth(float w) {
    setSize(w, height_);
}
void TextField::setHeight(float h) {
    setSize(width_, h);
}
void TextField::setSize(float w, float h) {
    // NaN and infinity become 0. A stored NaN would never compare equal to itself, so every later
    // call would invalidate the field.
    w = std::isfinite(w) ? std::max(0.f, w) : 0.f;
    h = std::isfinite(h) ? std::max(0.f, h) : 0.f;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    invalidate();
}

void TextField::setSideMargin(float m) {
    m = std::isfinite(m) ? std::max(0.f, m) : 0.f;
    if (m == sideMargin_) return;
    sideMargin_ = m;
    invalidate();
}

// With autoScale on, the text has already been shrunk towards the present height before it is
// measured. A need of 30.2 in a box 20 high gives 31.
void TextField::growHeightToFit() {
    const float need = std::ceil(textBounds().height);
    if (need > height_) setHeight(need);
}

void TextField::ensureLayout() {
    std::uint64_t gen = FontRegistry::instance().generation();
    if (gen != fontGeneration_) dirty_ = true;
    if (dirty_) {
        // The cap at half the width keeps the laid-out width from going below 0: a margin of 20 in
        // a field 10 wide counts as 5.
        const float margin = std::min(sideMargin_, width_ / 2);
        layout_ = TextLayout::layout(TextMarkup::parse(text_, format_.markup, format_.bold),
                                     format_, width_ - 2 * margin, height_);
        if (margin > 0) {
            // The layout starts at x = 0 of the narrower box, so everything it placed moves right
            // together.
            for (auto& run : layout_.runs)
                for (auto& v : run.vertices) v.x += margin;
            for (auto& line : layout_.lines) line.x += margin;
            layout_.bounds.x += margin;
            layout_.end.x += margin;
        }
        dirty_ = false;
        // A full layout writes the format's colour into the vertices, which settles a pending
        // colour change too.
        colorDirty_ = false;
        fontGeneration_ = gen;
    } else if (colorDirty_) {
        for (auto& run : layout_.runs)
            for (auto& v : run.vertices) v.rgb = format_.color;
        colorDirty_ = false;
    }
}

Rect TextField::textBounds() {
    ensureLayout();
    return layout_.bounds;
}

const TextLayout::Result& TextField::layoutResult() {
    ensureLayout();
    return layout_;
}

int TextField::pageCount() {
    ensureLayout();
    return static_cast<int>(layout_.runs.size());
}

// These are the bounds of the box, not of the text, so no layout is needed and overflowing text
// lies outside them.
Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

void TextField::render(Painter& painter) {
    ensureLayout();
    GlyphAtlas& atlas = FontRegistry::instance().atlas();
    for (auto& run : layout_.runs) {
        if (run.vertices.empty()) continue;
        const Texture* tex = run.texture.get();
        if (run.atlasPage >= 0) {
            if (run.atlasPage >= atlas.pageCount()) continue;
            // A page that grew gets a new texture; what is batched with the old one is drawn
            // before the old one goes away.
            if (atlas.isDirty(run.atlasPage)) painter.flush();
            // The texture is fetched at each render because a rebuild replaces it. Bitmap runs
            // have page -1 and carry their own.
            tex = atlas.pageTexture(run.atlasPage).get();
        }
        if (!tex) continue;
        painter.drawQuads(run.vertices.data(), run.vertices.size() / 4, tex);
    }
}

std::string TextField::displayText() const {
    return TextMarkup::plainText(text_, format_.markup);
}


}  // namespace engine::text
