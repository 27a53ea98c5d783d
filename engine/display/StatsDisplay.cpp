/*
 * Measures frame rate, memory and draw calls and shows them as text built from small coloured
 * rectangles. ENTER_FRAME events feed update, which gathers frames until the refresh interval has
 * passed and then calls compose; compose formats the text and has layout rebuild the vertices only
 * if it changed. render submits those stored vertices and notes the draw call count, which the
 * next refresh picks up.
 */
#include "engine/display/StatsDisplay.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/Event.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

constexpr double kRefresh = 0.5;  // seconds between figures
// Measured in font pixels: an advance of 4 leaves one blank column between glyphs, and a line
// advance of 7 leaves two blank rows between lines.
constexpr int kGlyphW = 3, kGlyphH = 5, kAdvance = 4, kLineAdvance = 7, kPad = 2;

// 3x5 glyphs, rows top-down, bit 2 the left column.
struct Glyph {
    char c;
    std::uint8_t rows[kGlyphH];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}},
    {'F', {7, 4, 6, 4, 4}}, {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {'M', {5, 7, 7, 5, 5}},
    {'E', {7, 4, 6, 4, 7}}, {'D', {6, 5, 5, 5, 6}}, {'R', {6, 5, 6, 5, 5}}, {'W', {5, 5, 7, 7, 5}},
    {'B', {6, 5, 6, 5, 6}},
};

const Glyph* glyphOf(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;  // spaces and anything unknown stay blank
}

void addRect(std::vector<Vertex>& out, float x, float y, float w, float h, std::uint32_t rgb,
             float alpha) {
    out.push_back({x, y, 0, 0, rgb, alpha});
    out.push_back({x + w, y, 0, 0, rgb, alpha});
    out.push_back({x, y + h, 0, 0, rgb, alpha});
    out.push_back({x + w, y + h, 0, 0, rgb, alpha});
}

}  // namespace

std::shared_ptr<StatsDisplay> StatsDisplay::create() {
    return std::shared_ptr<StatsDisplay>(new StatsDisplay());
}

StatsDisplay::StatsDisplay() {
    setTouchable(false);
    vertices_.reserve(4 * 256);
    // The listener belongs to this object and goes with it.
    addEventListener(Event::ENTER_FRAME, [this](Event& e) {
        if (auto* frame = dynamic_cast<EnterFrameEvent*>(&e)) update(frame->passedTime());
    });
    // Composing here gives the box its text and size before the first refresh.
    memoryMB_ = residentMemoryMB();
    compose();
}

float StatsDisplay::residentMemoryMB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int n = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    // The second field counts pages, not bytes: 25600 pages of 4096 bytes make 100 MB.
    return float(double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0));
}

void StatsDisplay::update(double seconds) {
    ++frames_;
    elapsed_ += seconds;
    if (elapsed_ + 1e-9 < kRefresh) return;  // sixtieths do not add up to exactly 0.5
    // Dividing by the time really elapsed keeps the rate right when a frame overshoots the
    // interval: 20 frames in 0.8 seconds show 25.
    fps_ = elapsed_ > 0 ? float(frames_ / elapsed_) : 0;
    memoryMB_ = residentMemoryMB();
    // Copied only at a refresh, so this figure changes together with the other two instead of
    // flickering each frame.
    drawCalls_ = lastDrawCalls_;
    frames_ = 0;
    elapsed_ = 0;
    compose();
}

void StatsDisplay::compose() {
    char buf[96];
    std::snprintf(buf, sizeof buf, "FPS: %.1f\nMEM: %.1f\nDRW: %d", double(fps_), double(memoryMB_),
                  drawCalls_);
    if (text_ == buf) return;
    text_ = buf;
    layout();
    setRequiresRedraw();
}

void StatsDisplay::layout() {
    int columns = 0, lines = 1, col = 0;
    for (char c : text_) {
        if (c == '\n') {
            ++lines;
            col = 0;
        } else {
            columns = std::max(columns, ++col);
        }
    }
    // The last glyph needs no gap after it, hence the -1. Three lines with a longest of 10
    // characters give (40 - 1 + 4) * 2 = 86 wide and (14 + 5 + 4) * 2 = 46 high.
    width_ = (columns * kAdvance - 1 + 2 * kPad) * kPixel;
    height_ = ((lines - 1) * kLineAdvance + kGlyphH + 2 * kPad) * kPixel;
    vertices_.clear();
    // The background has to come first, since all the rectangles go out in one call and later ones
    // are drawn over it.
    addRect(vertices_, 0, 0, width_, height_, 0x000000, 0.7f);
    float x = kPad * kPixel, y = kPad * kPixel;
    for (char c : text_) {
        if (c == '\n') {
            x = kPad * kPixel;
            y += kLineAdvance * kPixel;
            continue;
        }
        // In the loop below, 4 >> bit tests 4, 2 and 1 for columns 0, 1 and 2, and each set bit
        // adds one square.
        if (const Glyph* g = glyphOf(c)) {
            for (int row = 0; row < kGlyphH; ++row)
                for (int bit = 0; bit < kGlyphW; ++bit)
                    if (g->rows[row] & (4 >> bit))
                        addRect(vertices_, x + bit * kPixel, y + row * kPixel, kPixel, kPixel,
                                0xFFFFFF, 1);
        }
        // Characters without a glyph advance too, which is what makes a space.
        x += kAdvance * kPixel;
    }
}

Rect StatsDisplay::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

void StatsDisplay::render(Painter& painter) {
    painter.flush();  // the count so far is this frame's, up to the display itself
    // Read before the box is drawn, so its own call is left out, as is anything drawn after it.
    lastDrawCalls_ = painter.drawCalls();
    painter.drawQuads(vertices_.data(), vertices_.size() / 4, nullptr);
}

}  // namespace engine
