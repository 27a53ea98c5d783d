#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace sprites {

// The loading bar: a rounded translucent box with a grey gradient bar inside that fills from
// the left.
class ProgressBar : public engine::Sprite {
  public:
    // The background is drawn at this many pixels per stage unit so it stays sharp when the
    // stage is scaled up to the screen.
    static constexpr float kPixelDensity = 2;

    static std::shared_ptr<ProgressBar> create(float width, float height);

    // The filled fraction, 0 to 1; values outside are clamped.
    float ratio() const { return bar_->scaleX(); }
    void setRatio(float value);

    const engine::Quad& bar() const { return *bar_; }
    const engine::Image& background() const { return *background_; }

  protected:
    ProgressBar() = default;

  private:
    std::shared_ptr<engine::Image> background_;
    std::shared_ptr<engine::Quad> bar_;
};

}  // namespace sprites
