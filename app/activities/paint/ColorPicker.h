#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class ColorMatrixFilter;
class Quad;
class TouchEvent;
namespace ui {
class Button;
}
}  // namespace engine

namespace sprites {

// A small colour swatch; touching it opens a palette picture beside it, and the colour under the
// finger becomes the swatch's colour when the finger is lifted on the palette. Only one palette
// is open at a time, and an open palette always lies wholly on the stage.
class ColorPicker : public engine::Sprite {
  public:
    // Raised after each colour read while choosing, and once a choice is committed.
    static constexpr std::string_view CHANGING = "colorPickerChanging";
    static constexpr std::string_view CHANGED = "colorPickerChanged";
    static constexpr float SWATCH_WIDTH = 40, SWATCH_HEIGHT = 60;
    static constexpr double FADE_TIME = 0.2;

    enum class State { Closed, Opening, Open, Closing };

    static std::shared_ptr<ColorPicker> create();
    ~ColorPicker() override;

    std::uint32_t value() const { return value_; }
    // Sets the chosen colour and tints the swatch; raises nothing.
    void setValue(std::uint32_t rgb);
    std::uint32_t currentValue() const { return currentValue_; }

    bool enabled() const { return enabled_; }
    std::optional<bool> controlEnabled() const override { return enabled_; }
    // Disabled: dimmed, the palette shut and staying shut.
    void setEnabled(bool on);
    // Passed on to the swatch's button (only while enabled).
    void setHandCursor(bool on);

    // The swatch's button: opens a closed palette, closes an open one.
    void toggle();
    void open();
    void close();
    // Shuts the palette at once, without the fade.
    void closeNow();
    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Opening || state_ == State::Open; }
    // The one palette open now, if any.
    static ColorPicker* openPicker();

    // The palette picture (on the stage's pop-up layer while open).
    engine::Image& palette() const { return *palette_; }
    engine::Quad& swatch() const { return *swatch_; }
    engine::ui::Button& button() const { return *button_; }
    // The palette pixel under a stage point; points on or past its last row or column read
    // that row or column.
    std::uint32_t colorAt(engine::Point stagePoint) const;
    // The colour shown by the swatch now.
    std::uint32_t shownColor() const { return shown_; }

    void dispose() override;

  protected:
    ColorPicker() = default;

  private:
    void init();
    void tintSwatch(std::uint32_t rgb);
    void placePalette();
    void onPaletteTouch(engine::TouchEvent& e);

    std::uint32_t value_ = 0xFFFFFF;
    std::uint32_t currentValue_ = 0xFFFFFF;
    std::uint32_t shown_ = 0xFFFFFF;
    bool enabled_ = true;
    bool handCursor_ = true;
    bool reacting_ = false;
    State state_ = State::Closed;
    std::shared_ptr<engine::Quad> swatch_;
    std::shared_ptr<engine::ColorMatrixFilter> tint_;
    std::shared_ptr<engine::ui::Button> button_;
    engine::ImagePtr palette_;
    std::weak_ptr<engine::DisplayObject> touchStart_;
    static std::weak_ptr<ColorPicker> open_;
};

using ColorPickerPtr = std::shared_ptr<ColorPicker>;

}  // namespace sprites
