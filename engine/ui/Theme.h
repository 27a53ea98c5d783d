#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// Every picture the controls use.
enum class Skin {
    Button,
    ButtonDown,
    ButtonDisabled,
    Forward,
    ForwardDown,
    ForwardDisabled,
    TrackOn,
    TrackOff,
    Thumb,
    SliderTrack,
    SliderFill,
    SliderThumb,
    RoundButton,
    RoundButtonDown,
    Minus,
    Plus,
    ValueBox,
    RadioOff,
    RadioOn,
    Input,
    InputFocused,
    Chevron,
    Panel,
    ListPanel,
    ListItemSelected,
    ScrollBar,
    CalloutBubble,
    CalloutArrow,
    Card,
    Count
};

// The look of all controls: bright, rounded, glossy, thick clean outlines, drawn procedurally
// into one atlas (so controls batch into few draw calls), plus the fonts and colours. Applied
// once at start; controls made afterwards take everything from it. The atlas lives while
// controls hold its pictures and is painted again when controls are made after it went.
class Theme {
  public:
    static Theme& current();
    static void apply(std::shared_ptr<Theme> theme);

    Theme();
    virtual ~Theme() = default;

    struct SkinPicture {
        TexturePtr texture;
        Rect grid;  // stretchable middle, in the picture's points
    };
    SkinPicture skin(Skin s);
    Scale9ImagePtr makeSkin(Skin s, float width, float height);
    TexturePtr atlasTexture();

    // Fonts and colours.
    std::string fontName;  // labels and values: "PUSAB" when registered, else the device font
    float fontSize = 22;
    std::uint32_t labelColor = 0xFFFFFF;   // on coloured buttons
    std::uint32_t textColor = 0x4B3B78;    // on light surfaces
    std::uint32_t titleColor = 0xE8457A;   // alert titles
    std::uint32_t promptColor = 0x9A90B8;  // prompts and placeholders
    std::uint32_t overlayColor = 0x1A1040;
    float overlayAlpha = 0.45f;
    std::uint32_t caretColor = 0x2E8BFF;
    std::uint32_t selectionColor = 0xA9D2FF;  // behind selected text

  private:
    TexturePtr build();
    std::vector<Rect> regions_, grids_;  // in the atlas's points, by skin
    std::weak_ptr<RootTexture> atlas_;
};

}  // namespace engine::ui
