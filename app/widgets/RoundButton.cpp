/*
 * Narrows a button's touch area to a circle by overriding hitTest(), which answers with the button
 * itself and never with a child.
 */
#include "widgets/RoundButton.h"

#include <cmath>

namespace sprites {

std::shared_ptr<RoundButton> RoundButton::create(engine::TexturePtr upState, std::string text,
                                                 engine::TexturePtr downState) {
    auto b = std::shared_ptr<RoundButton>(
        new RoundButton(std::move(upState), std::move(text), std::move(downState)));
    b->setUp();
    return b;
}

RoundButton::RoundButton(engine::TexturePtr up, std::string text, engine::TexturePtr down)
    : engine::ui::Button(std::move(up), std::move(text), std::move(down), nullptr, nullptr) {}

engine::DisplayObject* RoundButton::hitTest(engine::Point local) {
    if (!visible() || !touchable()) return nullptr;
    float w = width(), h = height();
    // The radius comes from the width alone: a picture 100 wide reacts at distances below 42, and
    // one 16 wide or less never does.
    float distance = std::hypot(local.x - w / 2, local.y - h / 2);
    return distance < w / 2 - 8 ? this : nullptr;
}

}  // namespace sprites
