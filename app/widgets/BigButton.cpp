/*
 * Builds a button from two atlas pictures, and lets a caller's function decide the colour of its
 * label. create finishes the set-up that needs a shared pointer, then asks the function once for
 * the first colour; later colour changes need another call of vdFunc. Presses reach onStateChange
 * through a listener, which shrinks the label and restores it.
 */
#include "widgets/BigButton.h"

#include <stdexcept>

#include "Assets.h"
#include "engine/filters/DropShadowFilter.h"
#include "utils/Utils.h"

namespace sprites {

namespace {

std::string stateName(engine::ui::ButtonState s) {
    switch (s) {
        case engine::ui::ButtonState::Up:
            return "up";
        case engine::ui::ButtonState::Down:
            return "down";
        case engine::ui::ButtonState::Over:
            return "over";
        case engine::ui::ButtonState::Disabled:
            return "disabled";
    }
    // Reached by a value outside the enum, which is given as its number, so the error in
    // onStateChange can still show it.
    return std::to_string(static_cast<int>(s));
}

}  // namespace

std::shared_ptr<BigButton> BigButton::create(engine::TexturePtr, std::string text,
                                             StateFunction stateFunction) {
    auto atlas = Assets::getAtlas();
    auto b = std::shared_ptr<BigButton>(new BigButton(
        atlas->getTexture("BigButton"), std::move(text), atlas->getTexture("BigButtonDown")));
    b->init(0xFFFFFF);
    b->image().setColor(0x996633);
    b->setFilter(utils::Utils::shadow(8));
    if (!b->text().empty()) {
        // clear of the wooden rim: a label too long for one line wraps like its neighbours
        b->setLabelMargin(18);
        b->setFontSize(40);
        b->applyFontShadow();
    }
    // The listener is kept by the button itself, so a shared pointer in it would keep the button
    // alive for good.
    std::weak_ptr<BigButton> weak = b;
    b->addEventListener(engine::ui::Button::STATE_CHANGE, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->onStateChange();
    });
    if (stateFunction) {
        b->stateFunction_ = std::move(stateFunction);
        b->vdFunc();
    }
    return b;
}

BigButton::BigButton(engine::TexturePtr up, std::string text, engine::TexturePtr down)
    : VDButton(std::move(up), std::move(text), std::move(down)) {}

bool BigButton::vdFunc() {
    // The function runs twice per call: the label follows the first answer and the caller gets the
    // second, so it should be cheap and free of side effects.
    bool on = stateFunction_();
    if (!text().empty()) {
        setFontColor(on ? 0xFFFF00 : 0xFFFFFF);
        applyFontShadow();
    }
    return stateFunction_();
}

void BigButton::onStateChange() {
    engine::DisplayObject* label = labelObject();
    switch (state()) {
        case engine::ui::ButtonState::Down:
            if (label) {
                label->setScale(0.9f);
                label->setPosition(10, 10);
            }
            break;
        case engine::ui::ButtonState::Up:
            if (label) {
                label->setScale(1);
                label->setPosition(0, 0);
            }
            break;
        // The label keeps the scale and position that the last Down or Up gave it.
        case engine::ui::ButtonState::Over:
        case engine::ui::ButtonState::Disabled:
            break;
        default:
            throw std::logic_error("Invalid button state: " + stateName(state()));
    }
}

}  // namespace sprites
