#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollContainer.h"

namespace scenes::components {

// What the two windows of the settings hub share: a tinted inner panel that scrolls its rows
// vertically, and the soft shadow the whole window casts once it has settled.
class SettingsWindow : public engine::Sprite {
  public:
    static constexpr float WIDTH = 733, HEIGHT = 400;

    engine::ui::ScrollContainer& scrollList() const { return *scroll_; }
    bool hasWindowShadow() const { return shadowCaster_->filter() != nullptr; }

  protected:
    SettingsWindow() = default;
    // Items are stacked 20 apart inside `padding`.
    void initWindow(std::uint32_t tint, engine::ui::Padding padding);
    // Puts the shadow on (once).
    void castShadow();

    engine::ui::ScrollContainerPtr scroll_;

  private:
    // The shadow falls from a still copy of the panel behind the list, so scrolling never
    // draws it again and the rows stay sharp.
    engine::ImagePtr shadowCaster_;
};

}  // namespace scenes::components
