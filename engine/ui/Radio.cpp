/*
 * Draws an on or off icon beside a text and holds one selection flag. With a group, taps and
 * setSelected pass the decision to the group; without one, setSelectedFromGroup applies it
 * directly. That last method alone changes the flag, swaps the icon and sends CHANGE.
 */
#include "engine/ui/Radio.h"

#include <cmath>

#include "engine/ui/Theme.h"

namespace engine::ui {

std::shared_ptr<Radio> Radio::create(std::string label) {
    auto r = std::shared_ptr<Radio>(new Radio());
    Theme& t = r->theme();
    r->icon_ = t.makeSkin(Skin::RadioOff, 44, 47);
    r->label_ = text::TextField::create(400, 44, std::move(label), t.fontName, t.fontSize,
                                        t.textColor, true);
    r->label_->setHAlign(text::HAlign::Left);
    r->label_->setTouchable(false);
    r->addChild(r->icon_);
    r->addChild(r->label_);
    // A text measured at 100 gives a control 48 + 108 = 156 wide; an empty one leaves just the
    // icon's 48.
    float textW = r->label_->text().empty() ? 0 : r->label_->textBounds().width + 8;
    r->setSize(std::ceil(48 + textW), 48);
    r->layoutControl();
    Radio* raw = r.get();
    r->onTap(10, [raw] {
        if (raw->group_)
            raw->group_->setSelectedItem(raw);
        else
            raw->setSelected(!raw->selected_);
    });
    return r;
}

void Radio::setToggleGroup(const std::shared_ptr<ToggleGroup>& group) {
    if (group_ == group) return;
    if (group_) group_->removeItem(this);
    // The old group is left before group_ changes, and the new one is set before addItem, so the
    // radio already names its group while being added.
    group_ = group;
    if (group_) group_->addItem(std::static_pointer_cast<Radio>(shared_from_this()));
}

void Radio::setSelected(bool selected) {
    if (group_) {
        // Deselecting a grouped radio that is not the selected one does nothing, so it cannot
        // clear another radio's choice.
        if (selected)
            group_->setSelectedItem(this);
        else if (group_->selectedItem() == this)
            group_->setSelectedIndex(-1);
        return;
    }
    setSelectedFromGroup(selected);
}

void Radio::setSelectedFromGroup(bool selected) {
    // Without this check, setting the same state again would send CHANGE.
    if (selected_ == selected) return;
    selected_ = selected;
    layoutControl();
    dispatchEventWith(Event::CHANGE);
}

void Radio::layoutControl() {
    if (!icon_) return;
    const auto& pic = theme().skin(selected_ ? Skin::RadioOn : Skin::RadioOff);
    icon_->setTexture(pic.texture, pic.grid);
    icon_->setSize(44, 47);
    icon_->setPosition(0, (controlHeight() - 44) / 2);
    label_->setSize(std::max(1.f, controlWidth() - 48), controlHeight());
    label_->setPosition(48, 0);
    setUseHandCursor(enabled());
}

}  // namespace engine::ui
