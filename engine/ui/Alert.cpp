/*
 * Builds a modal message box, shows it and reports how it was closed. The content is stacked
 * downwards with a running `y`, and the finished box goes to the pop-up manager. Button presses,
 * Escape and Back all end in close, which acts once: it removes the pop-up, runs the callback,
 * sends the close event and disposes the alert.
 */
#include "engine/ui/Alert.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/ui/PopUpManager.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Theme.h"
#include "engine/ui/VerticalLayout.h"

namespace engine::ui {

std::shared_ptr<Alert> Alert::show(std::string message, std::string title,
                                   std::vector<std::string> buttons, Callback callback,
                                   Stage* stage) {
    Stage* st = stage ? stage : Stage::current();
    if (!st) throw std::logic_error("Alert: no stage");
    auto a = std::shared_ptr<Alert>(new Alert());
    a->message_ = std::move(message);
    a->title_ = std::move(title);
    a->labels_ = std::move(buttons);
    a->callback_ = std::move(callback);
    a->build(*st);
    PopUpManager::addPopUp(a, true, true, st);
    // Until this is set, close does nothing.
    a->open_ = true;
    return a;
}

void Alert::build(Stage& stage) {
    Theme& t = theme();
    // A 480 wide stage gives a 420 wide alert; from 660 upwards it stays at 600.
    const float width = std::min(600.f, stage.stageWidth() - 60), pad = 32;
    // The height of 100 is provisional; the real one is set once the content has been stacked.
    auto panel = t.makeSkin(Skin::Panel, width, 100);
    addChild(panel);
    float y = pad;
    if (!title_.empty()) {
        auto title = Label::create(title_, width - 2 * pad);
        title->setFontSize(32);
        title->setBold(true);
        title->setColor(t.titleColor);
        title->setHAlign(text::HAlign::Center);
        title->setPosition(pad, y);
        title->setTouchable(false);
        addChild(title);
        y += title->controlHeight() + 10;
    }
    auto msg = Label::create(message_, width - 2 * pad - 10);
    msg->setHAlign(text::HAlign::Center);
    msg->setTouchable(false);
    // Long messages scroll inside the alert.
    float maxMsg = stage.stageHeight() - 260;
    if (msg->controlHeight() > maxMsg) {
        auto scroll = ScrollContainer::create(width - 2 * pad, maxMsg);
        scroll->setHorizontalScrollPolicy(ScrollContainer::Policy::Off);
        scroll->addItem(msg);
        scroll->setPosition(pad, y);
        addChild(scroll);
        y += maxMsg + 18;
    } else {
        msg->setPosition(pad + 5, y);
        addChild(msg);
        y += msg->controlHeight() + 18;
    }
    // The row is measured before it is placed, so that it can be centred. Two buttons of 110 with
    // a gap of 20 make 240, and in a width of 600 they start at 180.
    float rowW = 0;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        auto b = Button::create(labels_[i]);
        buttons_.push_back(b);
        rowW += b->controlWidth() + (i ? 20 : 0);
    }
    float x = (width - rowW) / 2;
    // The alert owns its buttons, so a strong pointer in their listeners would form a cycle and
    // keep it alive.
    std::weak_ptr<Alert> weak = weakSelf<Alert>();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& b = buttons_[i];
        b->setPosition(x, y);
        x += b->controlWidth() + 20;
        int index = static_cast<int>(i);
        b->addEventListener(Event::TRIGGERED, [weak, index](Event& e) {
            e.stopPropagation();
            if (auto a = weak.lock()) a->close(index);
        });
        addChild(b);
    }
    if (!buttons_.empty()) y += 60;
    y += pad - 6;
    panel->setSize(width, y + 12);
    setSize(width, y);
    addEventListener(Event::KEY_DOWN, [this](Event& ev) {
        auto& e = static_cast<KeyboardEvent&>(ev);
        if (e.keyCode() != Keys::ESCAPE && e.keyCode() != Keys::BACK) return;
        // Only the topmost pop-up reacts, so stacked alerts close one per key press. Returning
        // before the event is stopped leaves the key to other listeners.
        if (!open_ || !PopUpManager::isTopLevelPopUp(this)) return;
        e.preventDefault();
        e.stopPropagation();
        close(-1);
    });
}

void Alert::close(int index) {
    if (!open_) return;
    // Cleared before any outside code runs, so a callback that calls close again returns at once.
    open_ = false;
    // Holds the alert through the rest of the method, even if the pop-up manager drops the last
    // other reference.
    auto keep = self();
    PopUpManager::removePopUp(this);
    std::string label =
        index >= 0 && index < static_cast<int>(labels_.size()) ? labels_[index] : "";
    if (callback_) {
        Callback cb = std::move(callback_);
        // An index past the last label is reported as -1 with an empty label.
        cb(index < static_cast<int>(labels_.size()) ? index : -1, label);
    }
    dispatchEventWith(Event::CLOSE);
    dispose();
}

}  // namespace engine::ui
