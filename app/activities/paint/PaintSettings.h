#pragma once
#include <array>
#include <memory>
#include <string>

#include "shell/SettingControls.h"

namespace sprites {
class ColorPicker;
class VDButton;
}  // namespace sprites
namespace engine {
class DisplayObject;
class Image;
}  // namespace engine

namespace scenes::settings {

// The Ten Finger Paint panel: brush size with a picture of the brush, sparkles, random colours
// or a colour of its own for each finger, and a bin in the header row that clears the painting
// (after a "Yes") when the menu closes, and one that puts the painting in the gallery and
// starts a new one.
class PaintSettings : public SettingControls {
  public:
    static constexpr const char* kClassName = "scenes::settings::PaintSettings";
    static constexpr int kFingers = 10;
    static std::shared_ptr<PaintSettings> create();
    static void registerPanel();

    const SettingTable& rows() const override { return rows_; }
    std::string helpURL() const override;
    void initControls(components::SlideOutTV& slideOut,
                      std::optional<std::string> hlpURL = std::nullopt) override;

    // The panel's table (brush size, sparkles, random colours, finger colours); the advanced
    // settings window builds its brush and sparkle rows from it too.
    static SettingTable table();
    // The brush size row alone: a slider of whole sizes 0 to 9 and the brush it paints with.
    static SettingRow brushRow();
    static SettingRow particleRow();
    // The brush size row as the advanced settings window shows it: a slider 290 wide and the
    // "brush" picture scaled to the size's whole step / 9 + 0.2 (0.2 to 1.2).
    static SettingRow advancedBrushRow();
    static constexpr float kAdvancedSliderWidth = 290;
    static float advancedPreviewScale(double size);

    // Set when the parent has confirmed clearing; the activity clears at the menu's closing.
    bool shouldClearPainting = false;
    // Set when the parent has asked for a new painting: at the menu's closing the painting
    // goes to the gallery and the chalkboard is clean.
    bool shouldStartNewPainting = false;
    // The ten colour pickers, finger 1 first (empty until built).
    const std::array<std::shared_ptr<sprites::ColorPicker>, kFingers>& pickers() const {
        return pickers_;
    }
    const std::shared_ptr<sprites::VDButton>& clearButton() const { return btnClear_; }
    const std::shared_ptr<sprites::VDButton>& newPaintingButton() const { return btnNew_; }
    // The brush picture beside the size slider.
    engine::Image* brushPreview() const;

    // Asks before the painting is cleared.
    void askToClear();
    // Asks before the painting goes to the gallery for a new one.
    void askForNewPainting();
    // Shuts any palette open in the panel (the menu is closing).
    void closePalettes();
    // Random colours on: the pickers dimmed and shut; off: all ten usable.
    void enablePickers(bool on);

  protected:
    PaintSettings();

  private:
    void keepPickersClearOf(engine::DisplayObject& obstacle);
    SettingTable rows_;
    std::array<std::shared_ptr<sprites::ColorPicker>, kFingers> pickers_;
    std::shared_ptr<sprites::VDButton> btnClear_, btnNew_;
    // Dies with the panel: an answer that comes later changes nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace scenes::settings
