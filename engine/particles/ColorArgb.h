#pragma once
#include <cstdint>

namespace engine {

// A colour with alpha as four floats of 0..1, as particle configurations give them. Values may
// leave that range while particles fade; they are clamped when drawn.
struct ColorArgb {
    float red = 0, green = 0, blue = 0, alpha = 0;

    friend bool operator==(const ColorArgb&, const ColorArgb&) = default;
    // From a 24-bit RGB integer and an alpha.
    static ColorArgb fromRgb(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f,
                alpha};
    }
    // The clamped colour as a 24-bit RGB integer.
    std::uint32_t toRgb() const {
        auto ch = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            return static_cast<std::uint32_t>(v * 255 + 0.5f);
        };
        return (ch(red) << 16) | (ch(green) << 8) | ch(blue);
    }
};

}  // namespace engine
