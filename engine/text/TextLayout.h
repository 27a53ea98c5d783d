#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextMarkup.h"

namespace engine::text {

// Lays styled text out in a box: shaping, fallback faces for missing characters, word wrap,
// hard breaks, alignment, optional shrinking. The result is quads grouped by texture, ready
// to draw; nothing about it changes until the text or format does.
class TextLayout {
  public:
    struct Run {
        int atlasPage = -1;  // >= 0: a page of the glyph atlas (its texture is rebuilt as it grows)
        TexturePtr texture;  // otherwise: a bitmap font's page
        std::vector<Vertex> vertices;  // 4 per glyph
    };
    struct Result {
        std::vector<Run> runs;
        std::vector<Rect> lines;  // each line's ink-free box: aligned x, top, width, line height
        Rect bounds;              // union of the lines (empty text: a zero-size box)
        float fontSize = 0;       // the size used (after shrinking)
        float lineHeight = 0;
        Point end;  // pen position after the last character (top of its line)
        int glyphs = 0;
    };

    static Result layout(const std::vector<StyledChar>& text, const TextFormat& format, float width,
                         float height);
    // Layouts done so far, for tests and benchmarks.
    static std::uint64_t layoutCount();
};

}  // namespace engine::text
