/*
 * A push button that sizes itself to its label and fires when a press ends on or near it. Touch
 * events change the pressed and hover flags, and layoutControl turns those flags and the enabled
 * state into skin, label place and scale. Skin and label sit in an inner sprite, so the press and
 * hover effects scale that sprite and leave the button's own position alone.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/display/Stage.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

std::shared_ptr<Button> Button::create(std::string label, Style style) {
    auto b = std::shared_ptr<Button>(new Button(style));
    Theme& t = b->theme();
    b->contents_ = Sprite::create();
    b->skin_ = t.makeSkin(style == Style::Forward ? Skin::Forward : Skin::Button, 100, 60);
    b->contents_->addChild(b->skin_);
    b->label_ = text::TextField::create(100, 54, std::move(label), t.fontName, t.fontSize,
                                        t.labelColor, true);
    b->label_->setAutoScale(true);
    b->label_->setTouchable(false);
    b->contents_->addChild(b->label_);
    b->addChild(b->contents_);
    // The listener belongs to the button, so a shared pointer here would keep the button alive for
    // good.
    b->onTouch([raw = b.get()](TouchEvent& e) { raw->handle(e); });
    // Runs the label through setLabel to replace the provisional sizes with measured ones.
    b->setLabel(b->label_->text());
    return b;
}

void Button::setLabel(std::string text) {
    label_->setText(std::move(text));
    // Wide enough for the label at its full size, and never smaller than a fingertip.
    label_->setAutoScale(false);
    // A very wide box with scaling off gives the text's natural width. If that is 80.4, a plain
    // button becomes 129 wide and a Forward one 157; layoutControl then gives the label its real
    // box.
    label_->setSize(2000, 60);
    float textW = label_->textBounds().width;
    label_->setAutoScale(true);
    float extra = style_ == Style::Forward ? 76 : 48;
    setSize(std::max(style_ == Style::Forward ? 130.f : 110.f, std::ceil(textW + extra)), 60);
    layoutControl();
}

void Button::layoutControl() {
    if (!skin_) return;
    Theme& t = theme();
    // Disabled wins over pressed.
    Skin s = style_ == Style::Forward ? (!enabled() ? Skin::ForwardDisabled
                                         : pressed_ ? Skin::ForwardDown
                                                    : Skin::Forward)
                                      : (!enabled() ? Skin::ButtonDisabled
                                         : pressed_ ? Skin::ButtonDown
                                                    : Skin::Button);
    const auto& pic = t.skin(s);
    skin_->setTexture(pic.texture, pic.grid);
    float w = controlWidth(), h = controlHeight();
    skin_->setSize(w, h);
    float arrow = style_ == Style::Forward ? 22 : 0;
    label_->setSize(std::max(1.f, w - 28 - arrow), h - 8);
    label_->setPosition(14, 1 + (pressed_ ? 2 : 0));
    // Pressed: shrink a little about the centre; hovered: grow a little.
    float scale = pressed_ ? 0.96f : hover_ ? 1.03f : 1;
    contents_->setScale(scale);
    // Scaling works from the top left corner, so half the lost size is added back: 200 wide at
    // 0.96 shifts by 4.
    contents_->setPosition(w * (1 - scale) / 2, h * (1 - scale) / 2);
    setUseHandCursor(enabled());
}

void Button::handle(TouchEvent& e) {
    if (!enabled()) return;
    const Touch* t = e.getTouch(this);
    bool wasPressed = pressed_, wasHover = hover_;
    // No touch on this button means the pointer has left it, which also cancels a press.
    if (!t) {
        pressed_ = hover_ = false;
    } else if (t->phase == TouchPhase::Hover) {
        hover_ = true;
    } else if (t->phase == TouchPhase::Began) {
        pressed_ = true;
    } else if (t->phase == TouchPhase::Moved && pressed_) {
        Rect b = getBounds(stage());
        // A finger may slide up to 40 outside before the press is dropped. Sliding back does not
        // restore it, because this branch needs `pressed_`.
        float m = 40;
        if (t->globalX < b.x - m || t->globalY < b.y - m || t->globalX > b.right() + m ||
            t->globalY > b.bottom() + m)
            pressed_ = false;
    } else if (t->phase == TouchPhase::Ended) {
        // State and looks are reset before the event goes out, as a listener may dispose the
        // button; nothing here is touched afterwards.
        bool fire = pressed_;
        pressed_ = false;
        hover_ = false;
        layoutControl();
        if (fire) dispatchEventWith(Event::TRIGGERED, true);
        return;
    }
    if (wasPressed != pressed_ || wasHover != hover_) layoutControl();
}

}  // namespace engine::ui
