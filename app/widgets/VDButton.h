#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"

namespace engine {
class TouchEvent;
namespace ui {
class Callout;
}
}  // namespace engine

namespace sprites {

// The picture button of every screen: a click when pressed and when released, a tooltip while
// held, slight dimming under a hovering mouse, and a second navigation name for the shift key.
class VDButton : public engine::ui::Button {
  public:
    static std::shared_ptr<VDButton> create(engine::TexturePtr upState, std::string text = {},
                                            engine::TexturePtr downState = nullptr,
                                            std::uint32_t color = 0xFFFFFF);
    ~VDButton() override;

    // The navigation name used while shift is held; unset, it becomes the current name on
    // first reading.
    const std::string& nameShift();
    void setNameShift(std::string name) { nameShift_ = std::move(name); }

    const std::optional<std::string>& toolTip() const { return toolTip_; }
    void setToolTip(std::optional<std::string> text) { toolTip_ = std::move(text); }

    bool fontShadow() const { return fontShadow_; }
    // On: the label gets a drop shadow of distance 8; off: the label's shadow goes.
    void setFontShadow(bool on);

    void showToolTip();
    void hideToolTip();
    // The tooltip now shown, if any.
    engine::ui::Callout* openToolTip() const;

    void dispose() override;

  protected:
    VDButton(engine::TexturePtr up, std::string text, engine::TexturePtr down);
    // Builds the label, the sounds and the tooltip handling; the factory of each button kind
    // calls it once the object is owned.
    void init(std::uint32_t color);
    // Labels are made again when a font property changes; this puts the shadow back on.
    void applyFontShadow();

  private:
    void onTouch(engine::TouchEvent& event);
    // Disabled, the picture is shaded grey but stays opaque, so nothing beneath shows through.
    void applyEnabledLook();

    std::optional<std::string> nameShift_;
    std::optional<std::string> toolTip_;
    bool fontShadow_ = false;
    float savedAlpha_ = 1;
    std::optional<std::uint32_t> enabledTint_;  // the picture's tint while greyed out
    std::weak_ptr<engine::ui::Callout> callout_;
};

using VDButtonPtr = std::shared_ptr<VDButton>;

}  // namespace sprites
