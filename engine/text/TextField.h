#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

namespace engine::text {

// A box of text. It lays its text out and builds its glyph quads only when the text, the
// format or the box changes; each frame it just hands the quads to the painter (one draw call
// per texture page). Width and height set the box, not the scale.
class TextField : public DisplayObject {
  public:
    static std::shared_ptr<TextField> create(float width, float height, std::string text = {},
                                             std::string fontName = "Verdana", float fontSize = 12,
                                             std::uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    const std::string& fontName() const { return format_.font; }
    void setFontName(std::string name);
    float fontSize() const { return format_.size; }
    void setFontSize(float size);
    std::uint32_t color() const { return format_.color; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return format_.bold; }
    void setBold(bool bold);
    HAlign hAlign() const { return format_.hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return format_.vAlign; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return format_.wordWrap; }
    void setWordWrap(bool w);
    bool autoScale() const { return format_.autoScale; }
    void setAutoScale(bool a);
    bool markup() const { return format_.markup; }
    void setMarkup(bool m);
    bool kerning() const { return format_.kerning; }
    void setKerning(bool k);
    float leading() const { return format_.leading; }
    void setLeading(float l);

    float fieldWidth() const { return width_; }
    float fieldHeight() const { return height_; }
    void setWidth(float w) override;
    void setHeight(float h) override;
    void setSize(float w, float h);
    // Keeps the text this far from the field's left and right edges: it wraps and shrinks to the
    // narrower box, centred in the whole field.
    float sideMargin() const { return sideMargin_; }
    void setSideMargin(float m);
    // Makes the box as high as its laid-out text where the text needs more; never lowers it.
    void growHeightToFit();

    // Where the text lies in the field's space (for layout); a zero-size box for no text.
    Rect textBounds();
    // The full layout (lines, pen end, size used after shrinking).
    const TextLayout::Result& layoutResult();
    // Number of draw calls one render of the field issues (texture pages used).
    int pageCount();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;
    std::string displayText() const override;
    std::optional<std::uint32_t> displayColor() const override { return format_.color; }

  protected:
    TextField(float w, float h, std::string text, TextFormat format);

  private:
    void invalidate();
    void ensureLayout();

    std::string text_;
    TextFormat format_;
    float width_, height_;
    float sideMargin_ = 0;
    bool dirty_ = true;
    bool colorDirty_ = false;
    std::uint64_t fontGeneration_ = 0;
    TextLayout::Result layout_;
};

using TextFieldPtr = std::shared_ptr<TextField>;


}  // namespace engine::text
