/*
 * Shows one chosen string or a prompt, and builds a scrolling list of the choices on demand. The
 * selection lives in selected_: setSelectedIndex changes it, refresh brings the label in line, and
 * then CHANGE goes out. openList makes the pop-up from items_ and hands it to PopUpManager, and
 * its listeners come back through a weak pointer to select and close. A set list_ marks the list
 * as open, and rows_ holds raw pointers into it, so closeList drops both together.
 */
#include "engine/ui/PickerList.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/ui/PopUpManager.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Theme.h"
#include "engine/ui/VerticalLayout.h"

namespace engine::ui {
namespace {
constexpr float kRowHeight = 52;
}

std::shared_ptr<PickerList> PickerList::create(std::vector<std::string> items, std::string prompt,
                                               float width) {
    auto p = std::shared_ptr<PickerList>(new PickerList());
    Theme& t = p->theme();
    p->items_ = std::move(items);
    p->prompt_ = std::move(prompt);
    p->skin_ = t.makeSkin(Skin::Input, width, 60);
    p->label_ =
        text::TextField::create(width - 70, 52, "", t.fontName, t.fontSize, t.textColor, true);
    p->label_->setHAlign(text::HAlign::Left);
    p->label_->setAutoScale(true);
    p->label_->setTouchable(false);
    p->chevron_ = Image::create(t.skin(Skin::Chevron).texture);
    p->chevron_->setTouchable(false);
    p->addChild(p->skin_);
    p->addChild(p->label_);
    p->addChild(p->chevron_);
    p->setSize(width, 60);
    // The size may be the one the control started with, which lays nothing out.
    p->layoutControl();
    p->refresh();
    PickerList* raw = p.get();
    // A raw pointer is captured because a shared one, stored in the control's own listener, would
    // keep the control alive.
    p->onTap(0, [raw] { raw->openList(); });
    return p;
}

void PickerList::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The size is cast to int because against an unsigned size the -1 of "nothing selected" would
    // compare as a huge number. A selection that still fits keeps its index, even if another
    // string now stands there.
    if (selected_ >= static_cast<int>(items_.size())) setSelectedIndex(-1);
    refresh();
}

void PickerList::setSelectedIndex(int index) {
    // Mapped to -1 before the comparison below, so a bad index while nothing is selected counts as
    // no change and sends no event.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == selected_) return;
    selected_ = index;
    refresh();
    dispatchEventWith(Event::CHANGE);
}

std::string PickerList::selectedItem() const {
    return selected_ >= 0 ? items_[selected_] : std::string();
}

void PickerList::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    refresh();
}

std::string PickerList::displayText() const {
    return selected_ >= 0 ? items_[selected_] : prompt_;
}

void PickerList::refresh() {
    Theme& t = theme();
    label_->setText(displayText());
    label_->setColor(selected_ >= 0 ? t.textColor : t.promptColor);
}

void PickerList::layoutControl() {
    if (!skin_) return;
    float w = controlWidth(), h = controlHeight();
    skin_->setSize(w, h);
    // With a width of 300 the label runs from 18 to 254 and the chevron starts at 256, so they
    // never overlap at that size.
    label_->setSize(std::max(1.f, w - 64), h - 8);
    label_->setPosition(18, 0);
    chevron_->setPosition(w - 44, (h - chevron_->height()) / 2 - 2);
    setUseHandCursor(enabled());
}

std::vector<DisplayObject*> PickerList::listRows() const {
    return rows_;
}

void PickerList::openList() {
    Stage* st = stage();
    if (list_ || !st || items_.empty()) return;
    Theme& t = theme();
    auto popup = Sprite::create();
    popup->setName("pickerListPopUp");
    // A veil over the stage: a tap on it closes the list.
    auto veil = Quad::create(st->stageWidth(), st->stageHeight(), t.overlayColor);
    veil->setAlpha(0.2f);
    popup->addChild(veil);
    float w = std::max(controlWidth(), 220.f);
    // Five items need 5 * 52 + 16 = 276. On a stage 800 high, twenty items would need 1056 and are
    // cut to 760; the rest is reached by scrolling.
    float fullH = items_.size() * kRowHeight + 16;
    float h = std::min(fullH, st->stageHeight() - 40);
    Rect me = getBounds(st);
    float x = std::clamp(me.x, 10.f, st->stageWidth() - w - 10);
    float y = me.bottom() + 4;
    // Below the control is tried first, then above it, then the middle of the stage. On a stage
    // 800 high, a control from 640 to 700 with a list of 276 would end at 980, so the list goes up
    // to y = 360.
    if (y + h > st->stageHeight() - 10) y = me.y - 4 - h;
    if (y < 10) y = (st->stageHeight() - h) / 2;
    auto panel = t.makeSkin(Skin::ListPanel, w + 12, h + 14);
    panel->setPosition(x - 6, y - 4);
    popup->addChild(panel);
    auto layout = std::make_shared<VerticalLayout>();
    auto scroll = ScrollContainer::create(w, h - 16, layout);
    scroll->setHorizontalScrollPolicy(ScrollContainer::Policy::Off);
    scroll->setPosition(x, y + 8);
    rows_.clear();
    // The picker owns the pop-up through list_, so a shared pointer in the pop-up's listeners
    // would close an ownership cycle.
    std::weak_ptr<PickerList> weak = weakSelf<PickerList>();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto row = Sprite::create();
        if (static_cast<int>(i) == selected_)
            row->addChild(t.makeSkin(Skin::ListItemSelected, w - 16, kRowHeight - 4));
        else
            row->addChild(Quad::create(w - 16, kRowHeight - 4, 0xFFFFFF));
        // Child 0 is the background, so this must run before or after the label is added but never
        // with the label placed first.
        row->getChildAt(0)->setPosition(8, 2);
        auto label = text::TextField::create(w - 40, kRowHeight, items_[i], t.fontName, t.fontSize,
                                             t.textColor, static_cast<int>(i) == selected_);
        label->setHAlign(text::HAlign::Left);
        label->setAutoScale(true);
        label->setPosition(22, 0);
        label->setTouchable(false);
        row->addChild(label);
        row->setName("pickerRow");
        int index = static_cast<int>(i);
        Sprite* rowRaw = row.get();
        std::weak_ptr<ScrollContainer> weakScroll = scroll;
        row->addEventListener(Event::TOUCH, [weak, weakScroll, index, rowRaw](Event& ev) {
            auto& e = static_cast<TouchEvent&>(ev);
            const Touch* t = e.getTouch(rowRaw, TouchPhase::Ended);
            auto self = weak.lock();
            if (!t || !self) return;
            // A drag through the list scrolls it; only a tap chooses.
            Point at = t->getLocation(rowRaw);
            // Both the bounds and the point are in the row's own space, so a finger that slid off
            // before lifting chooses nothing.
            if (!rowRaw->getBounds(rowRaw).contains(at)) return;
            if (auto sc = weakScroll.lock(); sc && sc->isScrolling()) return;
            // CHANGE goes out before CLOSE. Tapping the row already selected sends no CHANGE but
            // still closes the list.
            self->setSelectedIndex(index);
            self->closeList();
        });
        rows_.push_back(row.get());
        scroll->addItem(row);
    }
    // Puts the selected row's centre in the middle of the view. With h = 760 and row 10: 520 - 372
    // + 26 = 174. It must follow the addItem calls, since the position is clamped to the content
    // present.
    if (selected_ >= 0)
        scroll->setVerticalScrollPosition(selected_ * kRowHeight - (h - 16) / 2 + kRowHeight / 2);
    popup->addChild(scroll);
    Quad* veilRaw = veil.get();
    veil->addEventListener(Event::TOUCH, [weak, veilRaw](Event& ev) {
        auto& e = static_cast<TouchEvent&>(ev);
        if (!e.getTouch(veilRaw, TouchPhase::Began)) return;
        if (auto self = weak.lock()) self->closeList();
    });
    list_ = popup;
    // Neither modal nor centred: the pop-up brings its own veil, and its parts already stand at
    // stage coordinates.
    PopUpManager::addPopUp(popup, false, false, st);
}

void PickerList::closeList() {
    if (!list_) return;
    auto l = list_;
    // Cleared before the removal, so a nested call returns at once; the local pointer keeps the
    // pop-up alive until it is removed.
    list_.reset();
    rows_.clear();
    PopUpManager::removePopUp(l.get(), true);
    dispatchEventWith(Event::CLOSE);
}

void PickerList::dispose() {
    // The list hangs in the stage's pop-up layer, not under this control, so it has to be closed
    // explicitly.
    closeList();
    Control::dispose();
}

}  // namespace engine::ui
