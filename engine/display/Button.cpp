/*
 * Turns touches into a button state, and the state into a texture, scale and opacity. onTouch
 * picks the state, setState stores it, refresh applies it to the picture, and STATE_CHANGE goes
 * out afterwards, so listeners see the new look. The picture and label share one inner sprite,
 * which lets them shrink and fade together while the button's own scale and alpha stay free for
 * the caller. Construction has two steps: the object must be owned by a shared_ptr before setUp
 * registers the touch listener.
 */
#include "engine/display/Button.h"

#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace engine {

// Labels are text fields unless a program installs another factory.
Button::LabelFactory Button::labelFactory_ = &text::makeButtonLabel;

std::shared_ptr<Button> Button::create(TexturePtr up, std::string label, TexturePtr down,
                                       TexturePtr over, TexturePtr disabled) {
    // The constructor is protected, so make_shared cannot reach it.
    auto b = std::shared_ptr<Button>(
        new Button(std::move(up), std::move(label), std::move(down), std::move(over), std::move(disabled)));
    b->setUp();
    return b;
}

void Button::setUp() {
    if (contents_) return;
    contents_ = Sprite::create();
    image_ = Image::create(up_);
    contents_->addChild(image_);
    addChild(contents_);
    rebuildLabel();
    // A strong pointer in the listener would make the button own itself and never be freed. The
    // lock also keeps it alive while onTouch runs.
    std::weak_ptr<Button> weak = std::static_pointer_cast<Button>(self());
    addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock()) self->onTouch(static_cast<TouchEvent&>(e));
    });
}

Button::Button(TexturePtr up, std::string label, TexturePtr down, TexturePtr over, TexturePtr disabled)
    : up_(std::move(up)), down_(std::move(down)), over_(std::move(over)),
      disabled_(std::move(disabled)), text_(std::move(label)) {
    // The up picture is the fallback for the other states and gives the size used for centring, so
    // it must exist.
    if (!up_) throw std::logic_error("Button: the up state texture is null");
}

Button::~Button() = default;

void Button::onTouch(TouchEvent& e) {
    // Set before the enabled check so that a disabled button also gives up the hand cursor.
    setUseHandCursor(enabled_);
    if (!enabled_) return;
    const Touch* touch = e.getTouch(this);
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
                // The touch is compared in stage coordinates. For bounds from x = 100 to 180, the
                // press holds while globalX is between 50 and 230. Once let go, moving back does
                // not press the button again, since Moved only acts in the Down state.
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
                // The state change just sent may have led a listener to dispose the button, so
                // this is checked before triggering.
                if (!isDisposed()) dispatchEventWith(Event::TRIGGERED, true);
            }
            break;
        case TouchPhase::Stationary: break;
    }
}

void Button::setState(ButtonState s) {
    // While disabled, any requested state becomes Disabled; only setEnabled(true) leads out of it.
    if (!enabled_ && s != ButtonState::Disabled) s = ButtonState::Disabled;
    if (state_ == s) return;
    state_ = s;
    refresh();
    dispatchEventWith(STATE_CHANGE);
}

void Button::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    state_ = e ? ButtonState::Up : ButtonState::Disabled;
    refresh();
    dispatchEventWith(STATE_CHANGE);
}

void Button::refresh() {
    // Nothing to update until setUp has created the picture.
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
            // Fading stands in for a missing disabled picture; with one set, the opacity stays at
            // 1.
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
    // Half of the lost size goes to each side: a width of 100 at scale 0.9 gives x = 5, so the
    // picture covers 5 to 95.
    contents_->setX(w * (1 - scale) / 2);
    contents_->setY(h * (1 - scale) / 2);
    contents_->setAlpha(alpha);
}

// The label is laid out to the picture's size, so it is rebuilt after the picture has been
// resized.
void Button::readjustSize() {
    image_->readjustSize();
    rebuildLabel();
}

void Button::setUpState(TexturePtr t) {
    if (!t) throw std::logic_error("Button: the up state texture is null");
    up_ = std::move(t);
    refresh();
}
void Button::setDownState(TexturePtr t) { down_ = std::move(t); refresh(); }
void Button::setOverState(TexturePtr t) { over_ = std::move(t); refresh(); }
void Button::setDisabledState(TexturePtr t) { disabled_ = std::move(t); refresh(); }

// This and the font setters replace the whole label object, so a pointer from labelObject() does
// not survive them.
void Button::setText(std::string t) { text_ = std::move(t); rebuildLabel(); }
void Button::setFontName(std::string f) { fontName_ = std::move(f); rebuildLabel(); }
void Button::setFontSize(float s) { fontSize_ = s; rebuildLabel(); }
void Button::setFontColor(std::uint32_t c) { fontColor_ = c; rebuildLabel(); }
void Button::setFontBold(bool b) { fontBold_ = b; rebuildLabel(); }

void Button::rebuildLabel() {
    if (!contents_) return;
    if (label_) {
        label_->removeFromParent(true);
        label_.reset();
    }
    if (text_.empty() || !labelFactory_) return;
    label_ = labelFactory_(*this, image_->quadWidth(), image_->quadHeight());
    if (label_) {
        // Keeps the label out of hit testing, so it does not take touches meant for the picture
        // beneath it.
        label_->setTouchable(false);
        contents_->addChild(label_);
    }
}

}  // namespace engine
