#pragma once
#include <memory>
#include <string>

#include "engine/ui/Button.h"

namespace sprites {

// A button that reacts only inside the circle inscribed in its picture, less an 8-unit rim.
class RoundButton : public engine::ui::Button {
  public:
    static std::shared_ptr<RoundButton> create(engine::TexturePtr upState, std::string text = {},
                                               engine::TexturePtr downState = nullptr);

    engine::DisplayObject* hitTest(engine::Point local) override;

  protected:
    RoundButton(engine::TexturePtr up, std::string text, engine::TexturePtr down);
};

}  // namespace sprites
