/*
 * Shows a text over a bubble picture and lets the whole note bob up and down until a touch on it
 * ends, which hides it. init puts the parts together and schedules startBobbing, which adds a
 * frame listener; setVisible starts or stops that motion. The callbacks hold weak pointers, so
 * none of them keeps the note alive.
 */
#include "widgets/BubbleNote.h"

#include <cmath>

#include "Assets.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/runtime/Clock.h"

namespace sprites {

std::shared_ptr<BubbleNote> BubbleNote::create(std::string text, bool pointLeft) {
    auto note = std::shared_ptr<BubbleNote>(new BubbleNote());
    note->init(std::move(text), pointLeft);
    return note;
}

void BubbleNote::init(std::string text, bool pointLeft) {
    text_ = std::move(text);
    picture_ = VDImage::create(Assets::getAtlas()->getTexture("TextBubble1"));
    picture_->setScale(1.2f);
    if (pointLeft) picture_->setScaleX(-1.2f);
    // Its top-left corner at the note's origin (the picture is centred on its position).
    picture_->setPosition(picture_->width() / 2, picture_->height() / 2);
    picture_->setFilter(engine::DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1, 0.5f));
    addChild(picture_);

    field_ = engine::text::TextField::create(TWIDTH, THEIGHT, text_, "snap", 30, 0xFFFFFF);
    field_->setHAlign(engine::text::HAlign::Left);
    field_->setVAlign(engine::text::VAlign::Top);
    field_->setPosition(pointLeft ? 120 : 80, 40);
    field_->setFilter(engine::DropShadowFilter::create(4));
    addChild(field_);

    std::weak_ptr<BubbleNote> weak = std::static_pointer_cast<BubbleNote>(self());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && static_cast<engine::TouchEvent&>(e).getTouch(me.get(), engine::TouchPhase::Ended))
            me->setVisible(false);
    });
    // The bobbing takes its rest height from y() when it starts, so a note placed within these 0.2
    // seconds bobs around its new place.
    start_ = engine::juggler().delayedCall(*this, 0.2, [weak] {
        if (auto me = weak.lock()) me->startBobbing();
    });
}

void BubbleNote::startBobbing() {
    // Cancels a start still pending and removes the old listener, so that two never run at once.
    stopBobbing();
    restY_ = y();
    std::weak_ptr<BubbleNote> weak = std::static_pointer_cast<BubbleNote>(self());
    bobListener_ = addEventListener(engine::Event::ENTER_FRAME, [weak](engine::Event&) {
        auto me = weak.lock();
        if (!me) return;
        double t = engine::Clock::shared().getTimer();
        // Swings 4 units either side of restY_, one full swing taking 2π / 0.0022, about 2856
        // units of the timer. As y is set afresh each frame, a setY from elsewhere does not last
        // while the note bobs.
        me->setY(me->restY_ + 4 * static_cast<float>(std::sin(0.0022 * t)));
    });
}

void BubbleNote::stopBobbing() {
    start_.cancel();
    // Zero marks that no listener is set, which makes a repeated stop harmless.
    if (bobListener_ != 0) removeEventListener(engine::Event::ENTER_FRAME, bobListener_);
    bobListener_ = 0;
}

void BubbleNote::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    if (visible)
        startBobbing();
    else
        stopBobbing();
}

void BubbleNote::pointLeft() {
    // Taking the absolute value first makes a second call change nothing: 1.2 and -1.2 both give
    // -1.2.
    picture_->setScaleX(-std::fabs(picture_->scaleX()));
}

// The picture alone counts, so the text field never widens the note's bounds.
engine::Rect BubbleNote::getBounds(const engine::DisplayObject* targetSpace) const {
    return picture_->getBounds(targetSpace);
}

}  // namespace sprites
