/*
 * Runs a push button whose face is either a theme skin with a label or a set of pictures; image_
 * stays null for a skin, and hasPictures() picks the path. Touches reach handle(), which turns
 * their phases into states through setState(); that stores the state, redraws through refresh()
 * and then tells listeners. refresh() ends in layoutSkin() for a skin, or swaps texture, scale and
 * alpha for pictures. Changes of size or of the enabled flag come from Control through
 * layoutControl(). A picture button needs setUp() after construction, since its constructor only
 * stores values.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

namespace {
// How far a pressed touch may wander outside a skinned button before it lets go.
constexpr float kSkinDragDistance = 40;

// A centred text field in the button's font, shrunk to fit.
std::shared_ptr<DisplayObject> makeLabel(const Button& button, float width, float height) {
    auto field = text::TextField::create(width, height, button.text(), button.fontName(),
                                         button.fontSize(), button.fontColor(), button.fontBold());
    field->setAutoScale(true);
    field->setSideMargin(button.labelMargin());
    return field;
}
}  // namespace

// One factory serves all buttons. Installing another changes only labels built afterwards, and a
// null one leaves picture buttons without a label.
Button::LabelFactory Button::labelFactory_ = &makeLabel;

// --- making one ---------------------------------------------------------------------------

std::shared_ptr<Button> Button::create(std::string label, Style style) {
    auto b = std::shared_ptr<Button>(new Button(style));
    Theme& t = b->theme();
    b->contents_ = Sprite::create();
    b->skin_ = t.makeSkin(style == Style::Forward ? Skin::Forward : Skin::Button, 100, 60);
    b->contents_->addChild(b->skin_);
    b->labelField_ = text::TextField::create(100, 54, std::move(label), t.fontName, t.fontSize,
                                             t.labelColor, true);
    b->labelField_->setAutoScale(true);
    b->labelField_->setTouchable(false);
    b->contents_->addChild(b->labelField_);
    b->addChild(b->contents_);
    // The button itself holds this listener, so it captures a raw pointer: an owning one would
    // keep the button alive for ever.
    b->onTouch([raw = b.get()](TouchEvent& e) { raw->handle(e); });
    // The label was moved into the field above, so it is read back from there. This call fills
    // text_ and gives the button its first real size; until now it is 0 by 0.
    b->setText(b->labelField_->text());
    return b;
}

std::shared_ptr<Button> Button::withPictures(TexturePtr up, std::string label, TexturePtr down,
                                             TexturePtr over, TexturePtr disabled) {
    auto b = std::shared_ptr<Button>(new Button(std::move(up), std::move(label), std::move(down),
                                                std::move(over), std::move(disabled)));
    b->setUp();
    return b;
}

Button::Button(Style style) : Control(0, 0), style_(style) {}

Button::Button(TexturePtr up, std::string label, TexturePtr down, TexturePtr over,
               TexturePtr disabled)
    : Control(0, 0), text_(std::move(label)), up_(std::move(up)), down_(std::move(down)),
      over_(std::move(over)), disabled_(std::move(disabled)) {
    if (!up_) throw std::logic_error("Button: the up state texture is null");
}

Button::~Button() = default;

void Button::setUp() {
    // A second call does nothing, so the image and the listener are added once.
    if (contents_) return;
    contents_ = Sprite::create();
    image_ = Image::create(up_);
    contents_->addChild(image_);
    addChild(contents_);
    rebuildLabel();
    std::weak_ptr<Button> weak = std::static_pointer_cast<Button>(self());
    addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock()) self->handle(static_cast<TouchEvent&>(e));
    });
}

// --- touches and states -------------------------------------------------------------------

void Button::handle(TouchEvent& e) {
    if (hasPictures()) setUseHandCursor(enabled());
    if (!enabled()) return;
    const Touch* t = e.getTouch(this);
    // No touch is on the button any more, so a hover or a press is dropped.
    if (!t) {
        setState(ButtonState::Up);
        return;
    }
    switch (t->phase) {
        case TouchPhase::Hover:
            // A mouse hovering elsewhere does not let go of a finger's press.
            if (state_ != ButtonState::Down) setState(ButtonState::Over);
            break;
        case TouchPhase::Began: setState(ButtonState::Down); break;
        case TouchPhase::Moved:
            if (state_ == ButtonState::Down) {
                const float m = hasPictures() ? kMaxDragDistance : kSkinDragDistance;
                // These are the bounds of the face as pressed. A picture 200 wide at stage x 100,
                // shrunk to 0.9, spans 110 to 290, so it lets go left of 60 or right of 340.
                // Coming back does not press it again, because only Began sets Down here.
                const Rect b = getBounds(stage());
                if (t->globalX < b.x - m || t->globalY < b.y - m || t->globalX > b.right() + m ||
                    t->globalY > b.bottom() + m)
                    setState(ButtonState::Up);
            }
            break;
        case TouchPhase::Ended: {
            // Read before the state goes back to Up. A touch that wandered too far has already
            // left Down and must not trigger.
            const bool fire = state_ == ButtonState::Down;
            setState(ButtonState::Up);
            // A listener of the state change just sent may have disposed the button.
            if (fire && !isDisposed()) dispatchEventWith(Event::TRIGGERED, true);
            break;
        }
        case TouchPhase::Stationary: break;
    }
}

void Button::setState(ButtonState s) {
    // While the button is disabled, any requested state becomes Disabled.
    if (!enabled() && s != ButtonState::Disabled) s = ButtonState::Disabled;
    if (state_ == s) return;
    state_ = s;
    refresh();
    dispatchEventWith(STATE_CHANGE);
}

void Button::showEnabled(bool enabled) {
    // Pictures show it through their own state; a skin dims as every control does.
    if (!hasPictures()) Control::showEnabled(enabled);
}

void Button::layoutControl() {
    // The enabled state changed or, for a skin, the size.
    const ButtonState want = !enabled() ? ButtonState::Disabled
                             : state_ == ButtonState::Disabled ? ButtonState::Up
                                                               : state_;
    // A button enabled again starts at Up, whatever it was before. For a skin both branches end in
    // layoutSkin(), so a new size is applied either way; a picture button whose state is unchanged
    // has nothing to redo.
    if (want != state_) {
        state_ = want;
        refresh();
        dispatchEventWith(STATE_CHANGE);
    } else if (!hasPictures()) {
        layoutSkin();
    }
}

void Button::refresh() {
    if (!hasPictures()) {
        layoutSkin();
        return;
    }
    // The up picture stands in for a state that has none of its own; only Disabled also fades it
    // in that case.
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
            if (disabled_)
                tex = disabled_;
            else
                alpha = alphaWhenDisabled_;
            break;
    }
    if (image_->texture() != tex) image_->setTexture(tex);
    // Scale around the centre of the up picture so the button shrinks in place.
    const float w = up_->width(), h = up_->height();
    contents_->setScale(scale);
    // With a width of 100 and a scale of 0.9 the face moves 5 to the right, leaving 5 free on each
    // side.
    contents_->setX(w * (1 - scale) / 2);
    contents_->setY(h * (1 - scale) / 2);
    contents_->setAlpha(alpha);
}

// --- the skin -----------------------------------------------------------------------------

void Button::fitLabel() {
    // Wide enough for the label at its full size, and never smaller than a fingertip.
    labelField_->setAutoScale(false);
    // The field is made very wide and does not shrink its text, so the measured width is that of
    // the label on one line at full size.
    labelField_->setSize(2000, 60);
    const float textW = labelField_->textBounds().width;
    labelField_->setAutoScale(true);
    const float extra = style_ == Style::Forward ? 76 : 48;
    // A plain label 70.3 wide gives 119 (70.3 + 48, rounded up); one 20 wide gives 68 and is
    // raised to 110.
    setSize(std::max(style_ == Style::Forward ? 130.f : 110.f, std::ceil(textW + extra)), 60);
    // setSize() returns early when the size is unchanged, which would leave the field 2000 wide,
    // so the layout is run here regardless.
    layoutSkin();
}

void Button::layoutSkin() {
    // A picture button whose setUp() has not run yet gets here through refresh() and has no skin.
    if (!skin_) return;
    Theme& t = theme();
    const bool pressed = state_ == ButtonState::Down, hover = state_ == ButtonState::Over;
    // Disabled wins over pressed. Hover has no skin of its own and shows only in the scale below.
    const Skin s = style_ == Style::Forward ? (!enabled() ? Skin::ForwardDisabled
                                               : pressed  ? Skin::ForwardDown
                                                          : Skin::Forward)
                                            : (!enabled() ? Skin::ButtonDisabled
                                               : pressed  ? Skin::ButtonDown
                                                          : Skin::Button);
    const auto& pic = t.skin(s);
    skin_->setTexture(pic.texture, pic.grid);
    const float w = controlWidth(), h = controlHeight();
    skin_->setSize(w, h);
    const float arrow = style_ == Style::Forward ? 22 : 0;
    // A plain button 119 by 60 gets a field of 91 by 52. The lower limit keeps the width positive
    // when the button is narrower than its margins and arrow.
    labelField_->setSize(std::max(1.f, w - 28 - arrow), h - 8);
    labelField_->setPosition(14, 1 + (pressed ? 2 : 0));
    // Pressed: shrink a little about the centre; hovered: grow a little.
    const float scale = pressed ? 0.96f : hover ? 1.03f : 1;
    contents_->setScale(scale);
    contents_->setPosition(w * (1 - scale) / 2, h * (1 - scale) / 2);
    setUseHandCursor(enabled());
}

// --- the label ----------------------------------------------------------------------------

std::string Button::displayText() const {
    return labelField_ ? labelField_->displayText() : text_;
}

// On a skin this also fits the width to the new text, replacing any size set earlier.
void Button::setText(std::string t) {
    text_ = std::move(t);
    if (labelField_) {
        labelField_->setText(text_);
        fitLabel();
    } else {
        rebuildLabel();
    }
}

void Button::setFontName(std::string f) { fontName_ = std::move(f); rebuildLabel(); }
void Button::setFontSize(float s) { fontSize_ = s; rebuildLabel(); }
void Button::setFontColor(std::uint32_t c) { fontColor_ = c; rebuildLabel(); }
void Button::setFontBold(bool b) { fontBold_ = b; rebuildLabel(); }
void Button::setLabelMargin(float m) { labelMargin_ = m; rebuildLabel(); }

void Button::rebuildLabel() {
    // Without an image there is nothing to put a label on, so on a skinned button the font setters
    // only store their values.
    if (!image_) return;
    if (label_) {
        label_->removeFromParent(true);
        label_.reset();
    }
    if (text_.empty() || !labelFactory_) return;
    // The factory reads text, font and margin from the button, so setters must store the new value
    // before they call this.
    label_ = labelFactory_(*this, image_->quadWidth(), image_->quadHeight());
    if (label_) {
        label_->setTouchable(false);
        contents_->addChild(label_);
    }
}

// --- the pictures -------------------------------------------------------------------------

void Button::readjustSize() {
    image_->readjustSize();
    // The old label was made for the previous picture size.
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

// --- measuring ----------------------------------------------------------------------------

Rect Button::getBounds(const DisplayObject* targetSpace) const {
    // A picture button's own box starts at 0 by 0 and setWidth() and setHeight() pass it by, so
    // its children give the real extent.
    return hasPictures() ? DisplayObjectContainer::getBounds(targetSpace)
                         : Control::getBounds(targetSpace);
}

DisplayObject* Button::hitTest(Point local) {
    return hasPictures() ? DisplayObjectContainer::hitTest(local) : Control::hitTest(local);
}

void Button::setWidth(float w) {
    if (hasPictures())
        DisplayObject::setWidth(w);
    else
        Control::setWidth(w);
}

void Button::setHeight(float h) {
    if (hasPictures())
        DisplayObject::setHeight(h);
    else
        Control::setHeight(h);
}

}  // namespace engine::ui
