/*
 * Runs a pairs memory game. A timed chain of steps makes two bubbles of one kind at a time and
 * drops them into random slots while a grid walk records the positions; once the last is made,
 * slots and positions are joined and the board goes on stage. Touches then pass through a single
 * gate, inTouch_, which stays shut while bubbles turn or are being compared. A pair leaves the
 * board and bursts, a miss turns both back, and an empty board schedules the end of the wave.
 * Delayed work holds weak references, so it does nothing once the scene or bubble is gone.
 */
#include "activities/bubbles/PlimsyBubbleMatch.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "AssetsParticles.h"
#include "Txt.h"
#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/BubbleMatchSettings.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/text/Utf8.h"
#include "settings/Settings.h"
#include "utils/Utils.h"
#include "widgets/VDImage.h"

namespace scenes {

using sprites::bubbles::Bubble;
using sprites::bubbles::BubbleKinds;

namespace {
constexpr float kStageW = 960, kStageH = 540;
constexpr float kLongNameHeight = 520;  // the end text's box for a long name: inside the screen

// Walks the grid as the set-up does and tells whether the last row stays on the stage.
bool gridFits(int count, float w, float h) {
    // This walk must stay in step with the cursor moves in step(), or the scale chosen here will
    // not suit the real board. With bubbles of 100 x 100 the centres run 100, 220 up to 820, since
    // 940 passes the limit of 930: seven to a row.
    float x = PlimsyBubbleMatch::kFirstCorner.x + w / 2;
    float y = PlimsyBubbleMatch::kFirstCorner.y + h / 2;
    for (int i = 0; i < count; ++i) {
        // Tested before a bubble is placed, so a wrap after the last bubble does not count as a
        // new row. At 100 x 100 the rows lie at 110, 230, 350 and 470 against a limit of 490, so
        // 28 bubbles fit and a 29th, at 590, does not.
        if (y > kStageH - h / 2) return false;
        x += w + PlimsyBubbleMatch::kGap;
        if (x > kStageW - w / 2 + PlimsyBubbleMatch::kGap) {
            x = PlimsyBubbleMatch::kFirstCorner.x + w / 2;
            y += h + PlimsyBubbleMatch::kGap;
        }
    }
    return true;
}
}  // namespace

std::shared_ptr<PlimsyBubbleMatch> PlimsyBubbleMatch::create() {
    settings::BubbleMatchSettings::registerPanel();
    auto s = std::shared_ptr<PlimsyBubbleMatch>(new PlimsyBubbleMatch());
    Setup setup;
    setup.menuTitle = "Bubble Match Settings";
    setup.panelClassName = settings::BubbleMatchSettings::kClassName;
    setup.introTitle = Txt::bubbleMatchActivity;
    setup.introText = Txt::bubblesMatchIntroText;
    setup.introHeights = {20, 90, 90, 820, 3000};
    setup.introColors = {0x6666FF, 0x9494FF, 0x8585FF};
    setup.visitCount = &Settings::bubbleMatchCount;
    setup.setVisitCount = &Settings::bubbleMatchCount;
    setup.targetOn = &Settings::hasBubbleParticle;
    setup.targetConfig = AssetsParticles::ParticleGreenHoleXML;
    setup.water = "pool_water_background";
    setup.introDelay = 0.2;
    setup.nextWaveDelay = kEndDelay;
    s->initActivity(std::move(setup));
    return s;
}

float PlimsyBubbleMatch::fitScale(int count, float size, float w, float h) {
    // With 29 bubbles of 100 x 100 and size 1 the grid fails; at 0.95 a row holds eight, four rows
    // are enough, and 0.95 is returned. The size is never raised, and the 0.02 floor ends the loop
    // even for a count that cannot fit.
    float s = size;
    // A board that would pass the bottom edge is made smaller as a whole until it fits.
    while (s > 0.02f && !gridFits(count, w * s, h * s)) s *= 0.95f;
    return s;
}

std::string PlimsyBubbleMatch::congratulation(const std::string& name, int misses) {
    std::string text = "Congratulations " + name + ", you matched all the Bubbles with ";
    if (misses == 0) return text + "NO misses.";
    return text + "only " + std::to_string(misses) + (misses == 1 ? " miss." : " misses.");
}

void PlimsyBubbleMatch::startWave() {
    // A zero here tells step() to read the settings and reset the board before it makes the first
    // pair. The counts of misses and remaining bubbles are not touched; clearWave() zeroes those.
    made_ = 0;
    step();
}

void PlimsyBubbleMatch::step() {
    if (disposed()) return;
    if (made_ == 0) {
        const auto b = settings::BubbleMatchSettings::storedBoard();
        count_ = b.count;
        scale_ = b.size;
        // Read once a board: a switch changed in the open menu cannot strand covered bubbles.
        flipTurns_ = Settings::hasBubbleMatchFlipped();
        colored_ = Settings::hasColoredBubbleMatch();
        marked_ = Settings::hasBubbleMatchShapes();
        // Slots start empty because randomFreeSlot() takes null to mean free. The count has to be
        // even, as bubbles are added in twos and each one needs a slot of its own.
        slots_.assign(static_cast<std::size_t>(count_), nullptr);
        used_.fill(false);
        positions_.clear();
        cursor_ = kFirstCorner;
    }

    // Draws again until a kind comes up that this board has not used, so no baby appears in two
    // pairs. The loop can end only while an unused kind is left.
    int kind;
    do {
        kind = static_cast<int>(std::lround(engine::Random::next() * 25));
    } while (used_[static_cast<std::size_t>(kind)]);
    used_[static_cast<std::size_t>(kind)] = true;
    // Drawn once for the pair, so that both partners get the same colour when colouring is on.
    const std::uint32_t pairColor = Bubble::randomRgb();

    for (int i = 0; i < 2; ++i) {
        auto b = BubbleKinds::makeBaby(kind, colored_ ? 0 : -1);
        b->setRandomColor(false);
        b->useStandardBubble();
        b->setHasTouch(false);
        b->flipTurns = flipTurns_;
        if (flipTurns_) b->flipIt();
        // Measured before setScale(), because fitScale() multiplies the plain size itself. Only
        // the first bubble decides; the others take the same scale so the whole board matches.
        if (made_ == 0) scale_ = fitScale(count_, scale_, b->width(), b->height());
        b->setScale(scale_);
        b->saveScale = scale_;
        const float w = b->width(), h = b->height();
        if (made_ == 0) {
            // The cursor holds bubble centres, so the first one moves in from the corner by half a
            // bubble.
            cursor_.x += w / 2;
            cursor_.y += h / 2;
        }
        positions_.push_back(cursor_);
        if (colored_) b->setColor(pairColor);
        if (marked_) {
            // Across the lower part of the shell, turning and flipping with it.
            auto mark = makePairMark(kind, b->shell().width() * 0.12f);
            mark->setY(b->shell().height() * 0.27f);
            b->addChild(mark);
        }
        b->setUseHandCursor(true);
        // The bubble owns this listener and the scene owns the bubble; strong captures would form
        // a ring that keeps them alive.
        std::weak_ptr<DisplayObject> weakScene = weak_from_this();
        std::weak_ptr<DisplayObject> weakBubble = b;
        b->addEventListener(engine::Event::TOUCH, [weakScene, weakBubble](engine::Event& e) {
            auto s = std::static_pointer_cast<PlimsyBubbleMatch>(weakScene.lock());
            auto bubble = std::static_pointer_cast<Bubble>(weakBubble.lock());
            if (s && bubble && !s->isDisposed())
                s->onBubbleTouch(bubble, static_cast<engine::TouchEvent&>(e));
        });
        if (Settings::hasObjectSway()) b->tweenRotation();
        // The bubble goes to a random slot while positions_ fills in reading order. That mismatch
        // is the shuffle: slot k is later shown at position k, whichever bubble it holds.
        slots_[static_cast<std::size_t>(randomFreeSlot())] = b;
        ++made_;

        cursor_.x += w + kGap;
        if (cursor_.x > kStageW - w / 2 + kGap) {
            cursor_.x = kFirstCorner.x + w / 2;
            cursor_.y += h + kGap;
        }
    }

    // Nothing is added to the stage until every slot is filled, so a half-made board cannot be
    // touched. A board of 20 takes ten steps, with nine waits of 0.2 seconds between them.
    if (made_ >= count_)
        placeBoard();
    else
        schedule(kStepSeconds, [this] { step(); });
    keepOnTop();
}

std::shared_ptr<engine::Sprite> PlimsyBubbleMatch::makePairMark(int kind, float cell) {
    auto mark = engine::Sprite::create();
    mark->setName(kMarkName);
    mark->setTouchable(false);
    const float border = std::max(1.f, cell * 0.18f), step = cell * 1.7f;
    // Reads the kind as three base-3 digits, lowest first, which gives 27 different marks. Kind 14
    // yields 2, 1, 1: a light diamond followed by two dark squares.
    for (int i = 0, code = kind; i < 3; ++i, code /= 3) {
        const int look = code % 3;  // 0 light square, 1 dark square, 2 light diamond
        const bool dark = look == 1;
        auto cellOf = [&](float size, std::uint32_t rgb) {
            // The pivot sits in the middle so that the diamond turns in place and the outline and
            // its cell stay concentric.
            auto q = engine::Quad::create(size, size, rgb);
            q->setPivotX(size / 2);
            q->setPivotY(size / 2);
            q->setX((float(i) - 1) * step);
            if (look == 2) q->setRotation(0.785398f);
            q->setTouchable(false);
            mark->addChild(q);
        };
        // An outline of the other brightness keeps each cell plain on any shell colour.
        cellOf(cell + 2 * border, dark ? 0xFFFFFF : 0x202020);
        cellOf(cell, dark ? 0x202020 : 0xFFFFFF);
    }
    return mark;
}

int PlimsyBubbleMatch::randomFreeSlot() {
    // Partners seldom land in neighbouring slots: a slot next to the last one is drawn again,
    // up to four times.
    int rejected = 0;
    for (;;) {
        // Rounding over count_ - 1 gives indices from 0 to the last slot; a board of 20 draws 0 to
        // 19.
        const int j = static_cast<int>(std::lround(engine::Random::next() * (count_ - 1)));
        if (std::abs(j - lastSlot_) <= 1 && rejected < 4) {
            ++rejected;
            continue;
        }
        // A taken slot is drawn again without using up a rejection. The caller must therefore
        // leave at least one slot free, or this never returns.
        if (slots_[static_cast<std::size_t>(j)]) continue;
        lastSlot_ = j;
        return j;
    }
}

void PlimsyBubbleMatch::placeBoard() {
    board_.clear();
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        auto& b = slots_[k];
        // Joins the two lists made by step(); they have the same length, one position for each
        // bubble.
        b->setPosition(positions_[k].x, positions_[k].y);
        addChild(b);
        board_.push_back(b);
        ++remaining_;
    }
    startWater(1);
}

void PlimsyBubbleMatch::onBubbleTouch(const std::shared_ptr<Bubble>& b, engine::TouchEvent& event) {
    // One choice is handled at a time. While inTouch_ is set, further touches are dropped, so a
    // third bubble cannot be turned during a comparison.
    if (inTouch_ || !utils::Utils::touchHasEnded(b.get(), event)) return;
    // A found bubble is still on screen while it bursts but is no longer in board_, so it cannot
    // be chosen.
    if (std::find(board_.begin(), board_.end(), b) == board_.end()) return;
    inTouch_ = true;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<PlimsyBubbleMatch>(weak.lock()); };

    if (!first_) {
        first_ = b;
        b->flip([self] {
            if (auto s = self()) s->inTouch_ = false;
        });
        return;
    }
    // Touching the first choice again takes it back: it turns over and no miss is counted. first_
    // is cleared only when the turn has ended, together with the gate.
    if (first_ == b) {
        b->flip([self] {
            if (auto s = self()) {
                s->first_.reset();
                s->inTouch_ = false;
            }
        });
        return;
    }
    auto first = first_;
    // Partners are recognised by equal names. The same bubble twice has already been dealt with
    // above, so these are two different bubbles.
    if (first->name() == b->name()) {
        std::weak_ptr<DisplayObject> wa = first, wb = b;
        b->flip([wa, wb] {
            for (const auto& w : {wa, wb})
                if (auto x = std::static_pointer_cast<Bubble>(w.lock())) x->hit();
        });
        // The gate stays shut for these 1.5 seconds and is opened by matched(). The handle is kept
        // so that clearWave() and onLeave() can cancel the call.
        selection_ = engine::juggler().delayedCall(*this, kSelectionSeconds, [self, wa, wb] {
            auto s = self();
            auto x = std::static_pointer_cast<Bubble>(wa.lock());
            auto y = std::static_pointer_cast<Bubble>(wb.lock());
            if (s && x && y) s->matched(x, y);
        });
        return;
    }
    // Counted at once, while the turning back waits 1.5 seconds so that the child can see both
    // babies.
    ++misses_;
    b->flip(nullptr);
    std::weak_ptr<DisplayObject> wa = first, wb = b;
    selection_ = engine::juggler().delayedCall(*this, kSelectionSeconds, [self, wa, wb] {
        auto s = self();
        auto x = std::static_pointer_cast<Bubble>(wa.lock());
        auto y = std::static_pointer_cast<Bubble>(wb.lock());
        if (!s || !x || !y) return;
        x->flip(nullptr);
        // Only the second bubble's turn carries the callback; both turns start together, and one
        // callback is enough to clear the choice and open the gate.
        y->flip([self] {
            if (auto s2 = self()) {
                s2->first_.reset();
                s2->inTouch_ = false;
            }
        });
    });
}

void PlimsyBubbleMatch::matched(std::shared_ptr<Bubble> a, std::shared_ptr<Bubble> b) {
    // Counts bubbles, not pairs: a board of 20 reaches zero after ten matches.
    remaining_ -= 2;
    for (const auto& x : {a, b}) {
        leaveBoard(x);
        x->doExplosion = true;
        x->onComplete();
    }
    first_.reset();
    // Play goes on straight away, while the found pair is still bursting.
    inTouch_ = false;
    if (remaining_ <= 0) schedule(kEndDelay, [this] { waveFinished(); });
}

void PlimsyBubbleMatch::leaveBoard(const std::shared_ptr<Bubble>& b) {
    // Out of the game at once: its smoke is never a new choice.
    board_.erase(std::remove(board_.begin(), board_.end(), b), board_.end());
    b->setTouchable(false);
    leaving_.push_back(b);
    std::weak_ptr<DisplayObject> weakScene = weak_from_this();
    std::weak_ptr<DisplayObject> weakBubble = b;
    // Tied to the bubble rather than the scene. The locked reference keeps the bubble alive after
    // it is erased from leaving_, until it has been removed.
    engine::juggler().delayedCall(*b, 3.1, [weakScene, weakBubble] {
        auto s = std::static_pointer_cast<PlimsyBubbleMatch>(weakScene.lock());
        auto bubble = std::static_pointer_cast<Bubble>(weakBubble.lock());
        if (!s || !bubble) return;
        auto& l = s->leaving_;
        l.erase(std::remove(l.begin(), l.end(), bubble), l.end());
        bubble->removeFromParent(true);
    });
}

void PlimsyBubbleMatch::onWaveDone() {
    showEnd();
}

void PlimsyBubbleMatch::showEnd() {
    // The length is counted in characters, not bytes, so accented names are measured fairly: 25
    // characters keep the 480 box, 26 get 520.
    const std::string name = Settings::totName();
    // A long name gets a taller box, but never one past the screen's edges; whatever the name
    // and the count of misses, the letters shrink until the whole text fits its box.
    showEndDisplay({AssetsParticles::ParticleDrugsXML, AssetsParticles::ParticleBubbleTexture,
                    congratulation(name, misses_),
                    engine::text::Utf8::length(name) > 25 ? kLongNameHeight : 480.f, 0x00FF00,
                    true});
}

void PlimsyBubbleMatch::clearWave() {
    // Cancelled first, so that a waiting comparison cannot act on a board that has been taken
    // down.
    selection_.cancel();
    inTouch_ = false;
    first_.reset();
    // slots_ also covers bubbles made but not yet placed, and it has null entries if the set-up
    // was cut short. A bubble can be in more than one list.
    for (auto* list : {&board_, &leaving_, &slots_})
        for (auto& b : *list)
            if (b) b->removeFromParent(true);
    board_.clear();
    leaving_.clear();
    slots_.clear();
    used_.fill(false);
    made_ = 0;
    misses_ = 0;
    remaining_ = 0;
}

void PlimsyBubbleMatch::onLeave() {
    // Drops the scene's references and the waiting comparison without removing the bubbles from
    // their parent, unlike clearWave().
    selection_.cancel();
    board_.clear();
    leaving_.clear();
    slots_.clear();
    first_.reset();
}

}  // namespace scenes
