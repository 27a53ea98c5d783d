#pragma once
#include <cstdint>

namespace engine {

// Colours: 24-bit RGB integers (0xRRGGBB) in the API, premultiplied RGBA bytes on the GPU.
struct Color {
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t BLACK = 0x000000;
    static float r(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) / 255.f; }
    static float g(std::uint32_t rgb) { return ((rgb >> 8) & 0xFF) / 255.f; }
    static float b(std::uint32_t rgb) { return (rgb & 0xFF) / 255.f; }
    static std::uint32_t rgb(int r, int g, int b) {
        return (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) |
               std::uint32_t(b & 0xFF);
    }
    // Multiplies two colours channel by channel (tinting).
    static std::uint32_t multiply(std::uint32_t c1, std::uint32_t c2) {
        auto ch = [](std::uint32_t a, std::uint32_t b, int s) {
            return ((((a >> s) & 0xFF) * ((b >> s) & 0xFF) + 127) / 255) << s;
        };
        return ch(c1, c2, 16) | ch(c1, c2, 8) | ch(c1, c2, 0);
    }
};

// One vertex as the painter batches it: position, texture coordinates and an RGB colour with
// its alpha (not premultiplied here; the painter premultiplies). u, v address the root texture
// (0..1), as Texture::cornerUVs gives them.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t rgb = 0xFFFFFF;
    float alpha = 1;
};

}  // namespace engine
