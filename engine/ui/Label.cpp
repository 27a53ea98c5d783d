/*
 * Wraps a text field in a control whose size follows the text. Setters that can change the text's
 * extent end in measure, which sizes both the field and the control; a colour change needs no
 * measuring.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/Theme.h"

namespace engine::ui {

std::shared_ptr<Label> Label::create(std::string text, float wrapWidth) {
    auto l = std::shared_ptr<Label>(new Label());
    Theme& t = l->theme();
    l->field_ =
        text::TextField::create(10, 10, std::move(text), t.fontName, t.fontSize, t.textColor);
    l->field_->setHAlign(text::HAlign::Left);
    l->field_->setVAlign(text::VAlign::Top);
    l->field_->setTouchable(false);
    l->addChild(l->field_);
    l->wrapWidth_ = wrapWidth;
    l->measure();
    return l;
}

void Label::measure() {
    // Lay out once with room to spare, then shrink the box to the text.
    bool wrap = wrapWidth_ > 0;
    field_->setWordWrap(wrap);
    // The height is generous in both modes, so the field's own box does not limit the text while
    // its bounds are read.
    field_->setSize(wrap ? wrapWidth_ : 4000, 4000);
    Rect b = field_->textBounds();
    // A wrapping label keeps its given width. Otherwise a right edge at 57.3 gives ceil(59.3) =
    // 60.
    float w = wrap ? wrapWidth_ : std::ceil(b.right() + 2);
    float h = std::ceil(b.bottom() + 2);
    field_->setSize(w, h);
    setSize(w, h);
}

void Label::setText(std::string text) {
    field_->setText(std::move(text));
    measure();
}
void Label::setFontSize(float size) {
    field_->setFontSize(size);
    measure();
}
void Label::setColor(std::uint32_t rgb) {
    field_->setColor(rgb);
}
void Label::setFontName(std::string name) {
    field_->setFontName(std::move(name));
    measure();
}
void Label::setBold(bool bold) {
    field_->setBold(bold);
    measure();
}
void Label::setHAlign(text::HAlign a) {
    field_->setHAlign(a);
}
void Label::setWrapWidth(float width) {
    wrapWidth_ = std::max(0.f, width);
    measure();
}

}  // namespace engine::ui
