#pragma once
#include <cstdint>
#include <string>

namespace engine::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a text field draws its text. Equal formats lay out alike.
struct TextFormat {
    std::string font = "Verdana";
    float size = 12;  // points; 0 or less: a bitmap font's own size
    std::uint32_t color = 0x000000;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;
    bool autoScale = false;  // shrink the size until the text fits the field
    bool markup = true;      // <b>, <br> and entities
    bool kerning = true;
    float leading = 0;  // extra space between lines
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace engine::text
