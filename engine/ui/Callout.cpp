/*
 * Builds a speech bubble beside an object, shows it as a pop-up and takes it down again. Skin,
 * content and arrow become children and are placed before the pop-up is added; only then does a
 * touch listener go on the stage. A touch beginning outside leads to close, which removes the
 * pop-up, sends CLOSE and disposes. Disposing is what takes the listener off the stage.
 */
#include "engine/ui/Callout.h"

#include <algorithm>
#include <numbers>

#include "engine/display/Stage.h"
#include "engine/ui/PopUpManager.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr float kPadding = 18;  // content to bubble edge
constexpr float kArrow = 22;    // arrow depth
constexpr float kMargin = 14;  // bubble to stage edge (its shadow stays on the stage)
constexpr float kCorner = 28;   // the arrow stays this far from the corners
// The bubble skin's drawn box inside its picture (the rest is shadow).
constexpr float kSkinLeft = 10, kSkinTop = 8, kSkinRight = 10, kSkinBottom = 12;
}  // namespace

std::shared_ptr<Callout> Callout::show(const DisplayObjectPtr& content, DisplayObject& origin,
                                       Side side, Stage* stage) {
    if (!content) throw std::logic_error("Callout: the content is null");
    Stage* st = stage ? stage : origin.stage() ? origin.stage() : Stage::current();
    if (!st) throw std::logic_error("Callout: no stage");
    auto c = std::shared_ptr<Callout>(new Callout());
    Theme& t = c->theme();
    c->content_ = content;
    c->bubble_ = t.makeSkin(Skin::CalloutBubble, 100, 100);
    c->arrow_ = Image::create(t.skin(Skin::CalloutArrow).texture);
    // The pivot is the middle of the arrow's base, so a rotation swings the tip while the base
    // stays at the bubble's edge.
    c->arrow_->setPivotX(c->arrow_->texture()->width() / 2);
    c->arrow_->setPivotY(c->arrow_->texture()->height());
    c->addChild(c->bubble_);
    c->addChild(content);
    c->addChild(c->arrow_);
    c->place(origin, side, *st);
    PopUpManager::addPopUp(c, false, false, st);
    c->open_ = true;
    c->stage_ = std::static_pointer_cast<Stage>(st->self());
    // The listener on the stage holds a weak pointer, so it does not keep the callout alive.
    std::weak_ptr<Callout> weak = c;
    c->stageListener_ = st->addEventListener(Event::TOUCH, [weak](Event& ev) {
        auto self = weak.lock();
        if (!self || !self->open_ || !self->closeOutside_) return;
        for (const Touch& t : static_cast<TouchEvent&>(ev).touches())
            if (t.phase == TouchPhase::Began && !t.isTouching(self.get())) {
                self->close();
                return;
            }
    });
    return c;
}

void Callout::place(DisplayObject& origin, Side wanted, Stage& stage) {
    Rect o = origin.getBounds(&stage);
    Rect cb = content_->bounds();
    float bw = cb.width + 2 * kPadding, bh = cb.height + 2 * kPadding;
    float sw = stage.stageWidth(), sh = stage.stageHeight();
    // Space left on a side after bubble, arrow and margin; negative means no fit. On a stage 600
    // high, an origin ending at 400 and a bubble 100 high leave 600 - 400 - 22 - 14 - 100 = 64
    // below.
    auto room = [&](Side s) {
        switch (s) {
            case Side::Below:
                return sh - o.bottom() - kArrow - kMargin - bh;
            case Side::Above:
                return o.y - kArrow - kMargin - bh;
            case Side::Right:
                return sw - o.right() - kArrow - kMargin - bw;
            case Side::Left:
                return o.x - kArrow - kMargin - bw;
            default:
                return -1e9f;
        }
    };
    Side side = wanted;
    if (side == Side::Any) {
        side = Side::Below;
        float best = -1e9f;
        for (Side s : {Side::Below, Side::Above, Side::Right, Side::Left}) {
            if (room(s) >= 0) {
                side = s;
                break;
            }
            // Nothing fits so far, so remember the side that falls short by the least.
            if (room(s) > best) {
                best = room(s);
                side = s;
            }
        }
    }
    side_ = side;
    float cx = o.x + o.width / 2, cy = o.y + o.height / 2;
    float x = 0, y = 0;
    if (side == Side::Below || side == Side::Above) {
        // The max keeps the upper limit from dropping under the lower one, which std::clamp
        // forbids. A bubble 290 wide on a stage of 300 gives 300 - 290 - 14 = -4, so both limits
        // become 14.
        x = std::clamp(cx - bw / 2, kMargin, std::max(kMargin, sw - bw - kMargin));
        y = side == Side::Below ? o.bottom() + kArrow : o.y - kArrow - bh;
    } else {
        y = std::clamp(cy - bh / 2, kMargin, std::max(kMargin, sh - bh - kMargin));
        x = side == Side::Right ? o.right() + kArrow : o.x - kArrow - bw;
    }
    setPosition(x, y);
    setSize(bw, bh);
    // The skin's picture includes the shadow, so it is 20 larger each way and shifted up and left;
    // the size set above leaves the shadow out.
    bubble_->setSize(bw + kSkinLeft + kSkinRight, bh + kSkinTop + kSkinBottom);
    bubble_->setPosition(-kSkinLeft, -kSkinTop);
    content_->setPosition(content_->x() - cb.x + kPadding, content_->y() - cb.y + kPadding);
    // The arrow's base sits 4 units inside the bubble so its fill covers the outline.
    const float in = 4, pi = std::numbers::pi_v<float>;
    // Aims at the origin's centre but stays off the corners: 28 to 172 on a bubble 200 wide. Below
    // 56 wide both limits meet in the middle.
    float ax = std::clamp(cx - x, std::min(kCorner, bw / 2), std::max(bw / 2, bw - kCorner));
    float ay = std::clamp(cy - y, std::min(kCorner, bh / 2), std::max(bh / 2, bh - kCorner));
    switch (side) {
        case Side::Below:
            arrow_->setRotation(0);
            arrow_->setPosition(ax, in);
            break;
        case Side::Above:
            arrow_->setRotation(pi);
            arrow_->setPosition(ax, bh - in);
            break;
        case Side::Right:
            arrow_->setRotation(-pi / 2);
            arrow_->setPosition(in, ay);
            break;
        case Side::Left:
            arrow_->setRotation(pi / 2);
            arrow_->setPosition(bw - in, ay);
            break;
        case Side::Any:
            break;
    }
}

Point Callout::arrowTip() const {
    float depth = arrow_->texture()->height();
    // The tip is the top middle of the unrotated picture, at height - depth = 0, opposite the
    // pivot.
    Matrix m = arrow_->getTransformationMatrix(nullptr);
    return m.transform(arrow_->texture()->width() / 2, arrow_->texture()->height() - depth);
}

void Callout::close() {
    if (!open_) return;
    // Cleared before the event, so a CLOSE handler that calls close again returns at once.
    open_ = false;
    // Keeps the callout alive to the end of the method, even if removing the pop-up drops the last
    // other reference.
    auto keep = self();
    PopUpManager::removePopUp(this);
    dispatchEventWith(Event::CLOSE);
    dispose();
}

void Callout::dispose() {
    if (auto st = stage_.lock()) st->removeEventListener(Event::TOUCH, stageListener_);
    stage_.reset();
    open_ = false;
    Control::dispose();
}

}  // namespace engine::ui
