/*
 * Turns touches on a picture into button states and a bubbling TRIGGERED event. create makes the
 * object and then calls setUp, which puts the image and label into one inner sprite and adds the
 * touch listener. Touches pass through onTouch to setState, and refresh derives the texture, scale
 * and alpha from the resulting state. Text and font changes take a separate path, through
 * rebuildLabel, which replaces the whole label object.
 */
#include "engine/ui/PictureButton.h"

#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace engine::ui {

namespace {
// A centred text field in the button's font, shrunk to fit.
std::shared_ptr<DisplayObject> makeLabel(const PictureButton& button, float width, float height) {
    auto field = text::TextField::create(width, height, button.text(), button.fontName(),
                                         button.fontSize(), button.fontColor(), button.fontBold());
    field->setAutoScale(true);
    return field;
}
}  // namespace

// Shared by all buttons. Installing another factory affects only labels built afterwards, and a
// null one leaves buttons without a label.
PictureButton::LabelFactory PictureButton::labelFactory_ = &makeLabel;

std::shared_ptr<PictureButton> PictureButton::create(TexturePtr up, std::string label, TexturePtr down,
                                       TexturePtr over, TexturePtr disabled) {
    auto b = std::shared_ptr<PictureButton>(
        new PictureButton(std::move(up), std::move(label), std::move(down), std::move(over), std::move(disabled)));
    // Runs after the shared_ptr exists because setUp takes a weak pointer to the button, which the
    // constructor could not do.
    b->setUp();
    return b;
}

void PictureButton::setUp() {
    // A second call stops here, so the children and the touch listener are added once.
    if (contents_) return;
    contents_ = Sprite::create();
    image_ = Image::create(up_);
    contents_->addChild(image_);
    addChild(contents_);
    rebuildLabel();
    // The button holds this listener, so a strong pointer in it would keep the button alive
    // forever. Locking it also keeps the button alive until onTouch returns.
    std::weak_ptr<PictureButton> weak = std::static_pointer_cast<PictureButton>(self());
    addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock()) self->onTouch(static_cast<TouchEvent&>(e));
    });
}

PictureButton::PictureButton(TexturePtr up, std::string label, TexturePtr down, TexturePtr over, TexturePtr disabled)
    : up_(std::move(up)), down_(std::move(down)), over_(std::move(over)),
      disabled_(std::move(disabled)), text_(std::move(label)) {
    if (!up_) throw std::logic_error("PictureButton: the up state texture is null");
}

PictureButton::~PictureButton() = default;

void PictureButton::onTouch(TouchEvent& e) {
    setUseHandCursor(enabled_);
    if (!enabled_) return;
    const Touch* touch = e.getTouch(this);
    // No touch on the button in this event means the hover or press is over.
    if (!touch) {
        setState(ButtonState::Up);
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Hover: setState(ButtonState::Over); break;
        case TouchPhase::Began:
            if (state_ != ButtonState::Down) setState(ButtonState::Down);
            break;
        case TouchPhase::Moved:
            if (state_ == ButtonState::Down) {
                // Bounds are in stage space, like the touch, and include the pressed scale. An
                // unscaled 100-wide button at x 200 shrinks to 205..295 at 0.9, so the touch may
                // range over 155..345. Once let go, only a new Began presses it again.
                Rect b = getBounds(stage());
                bool near = touch->globalX >= b.x - kMaxDragDistance &&
                            touch->globalY >= b.y - kMaxDragDistance &&
                            touch->globalX <= b.right() + kMaxDragDistance &&
                            touch->globalY <= b.bottom() + kMaxDragDistance;
                if (!near) setState(ButtonState::Up);
            }
            break;
        case TouchPhase::Ended:
            if (state_ == ButtonState::Down) {
                setState(ButtonState::Up);
                // Listeners of the STATE_CHANGE just sent may have disposed of the button.
                if (!isDisposed()) dispatchEventWith(Event::TRIGGERED, true);
            }
            break;
        case TouchPhase::Stationary: break;
    }
}

void PictureButton::setState(ButtonState s) {
    if (!enabled_ && s != ButtonState::Disabled) s = ButtonState::Disabled;
    if (state_ == s) return;
    state_ = s;
    refresh();
    dispatchEventWith(STATE_CHANGE);
}

void PictureButton::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Set directly rather than through setState, so the redraw and STATE_CHANGE follow even if
    // state_ already had this value.
    state_ = e ? ButtonState::Up : ButtonState::Disabled;
    refresh();
    dispatchEventWith(STATE_CHANGE);
}

void PictureButton::refresh() {
    // The setters can run before setUp has made the image.
    if (!image_) return;
    TexturePtr tex = up_;
    float scale = 1, alpha = 1;
    switch (state_) {
        case ButtonState::Up: break;
        case ButtonState::Down:
            if (down_) tex = down_;
            scale = scaleWhenDown_;
            alpha = alphaWhenDown_;
            break;
        case ButtonState::Over:
            if (over_) tex = over_;
            scale = scaleWhenOver_;
            break;
        case ButtonState::Disabled:
            // A disabled picture replaces the dimming; the two are not combined.
            if (disabled_)
                tex = disabled_;
            else
                alpha = alphaWhenDisabled_;
            break;
    }
    if (image_->texture() != tex) image_->setTexture(tex);
    // Scale around the centre of the up picture so the button shrinks in place.
    float w = up_->width(), h = up_->height();
    contents_->setScale(scale);
    // For a 100-wide picture at scale 0.9 this gives 100 * 0.1 / 2 = 5, leaving 5 units free on
    // each side.
    contents_->setX(w * (1 - scale) / 2);
    contents_->setY(h * (1 - scale) / 2);
    contents_->setAlpha(alpha);
}

void PictureButton::readjustSize() {
    image_->readjustSize();
    // The label's box is the image's quad size, so it has to be built again after that changes.
    rebuildLabel();
}

void PictureButton::setUpState(TexturePtr t) {
    // refresh reads up_ unchecked, so null is refused here and the old texture stays.
    if (!t) throw std::logic_error("PictureButton: the up state texture is null");
    up_ = std::move(t);
    refresh();
}
void PictureButton::setDownState(TexturePtr t) { down_ = std::move(t); refresh(); }
void PictureButton::setOverState(TexturePtr t) { over_ = std::move(t); refresh(); }
void PictureButton::setDisabledState(TexturePtr t) { disabled_ = std::move(t); refresh(); }

void PictureButton::setText(std::string t) { text_ = std::move(t); rebuildLabel(); }
void PictureButton::setFontName(std::string f) { fontName_ = std::move(f); rebuildLabel(); }
void PictureButton::setFontSize(float s) { fontSize_ = s; rebuildLabel(); }
void PictureButton::setFontColor(std::uint32_t c) { fontColor_ = c; rebuildLabel(); }
void PictureButton::setFontBold(bool b) { fontBold_ = b; rebuildLabel(); }

void PictureButton::rebuildLabel() {
    if (!contents_) return;
    if (label_) {
        // The old label goes first, so an empty text simply ends with no label.
        label_->removeFromParent(true);
        label_.reset();
    }
    if (text_.empty() || !labelFactory_) return;
    label_ = labelFactory_(*this, image_->quadWidth(), image_->quadHeight());
    if (label_) {
        // Keeps the label from becoming the touch target in place of the picture.
        label_->setTouchable(false);
        contents_->addChild(label_);
    }
}

}  // namespace engine::ui
