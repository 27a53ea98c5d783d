/*
 * Builds the logo from two marks and four balloons, and keeps each balloon swinging through a
 * chain of tweens in which the end of one swing starts the next. A replay clears all running
 * motion, moves the pieces away and brings them back in timed stages: the maker mark, the family
 * mark, then the balloons, whose last landing starts the swaying again. Callbacks of the tweens
 * and delayed calls hold the logo weakly, so a late one does nothing once the logo is gone.
 */
#include "widgets/VandrelLogo.h"

#include <numbers>

#include "Assets.h"
#include "AssetsAudio.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"
#include "widgets/VDImage.h"

namespace sprites {

namespace {
constexpr float deg(float d) {
    return d * std::numbers::pi_v<float> / 180;
}

constexpr std::array<std::uint32_t, VandrelLogo::BALLOONS> kTints = {0x00FFFF, 0x808000, 0xFF6600,
                                                                     0xFF00FF};
// Sway pairs: the positive and the negative angle of each balloon.
constexpr std::array<float, VandrelLogo::BALLOONS> kSwayPositive = {10, 10, 20, 20};
constexpr std::array<float, VandrelLogo::BALLOONS> kSwayNegative = {-20, -20, -10, -10};
// Fly-back seconds of the replay.
constexpr std::array<double, VandrelLogo::BALLOONS> kFlyBack = {2.8, 2.7, 2.6, 2.9};
}  // namespace

std::shared_ptr<VandrelLogo> VandrelLogo::create() {
    auto logo = std::shared_ptr<VandrelLogo>(new VandrelLogo());
    // Swaying starts inside build() and needs weak_from_this(), which is empty until a shared
    // pointer owns the logo; the constructor would be too early.
    logo->build();
    return logo;
}

VandrelLogo::VandrelLogo() {
    AssetsAudio::registerBuiltIn("DoubleDrop");
}

VandrelLogo::~VandrelLogo() = default;

void VandrelLogo::build() {
    auto atlas = Assets::getAtlas();
    for (int i = 0; i < BALLOONS; ++i) {
        auto b = VDImage::create(atlas->getTexture("BalloonWhite"));
        b->setColor(kTints[i]);
        b->setAlpha(BALLOONALPHA);
        b->setScale(0.4f);
        b->setPosition(BALLOON_X[i], 0);
        b->setRotation(deg(BALLOON_DEG[i]));
        addChild(b);
        balloons_[i] = b;
    }
    maker_ = VDImage::create(atlas->getTexture("VD-3dS"));
    family_ = VDImage::create(atlas->getTexture("Kinlets3dS"));
    addChild(maker_);
    addChild(family_);

    addEventListener(engine::Event::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    // The drop sound is cancelled only when the logo itself is the event's target.
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [this](engine::Event& e) {
        if (e.target() == this) dropSound_.cancel();
    });
    startBalloons();
}

void VandrelLogo::startBalloons() {
    for (int i = 0; i < BALLOONS; ++i) sway(i);
}

// Starts one swing of balloon i and, through its completion, the next. Balloon 0 rests at -15
// degrees with a stored sign of 1; the first call flips it to -1 and swings to -20, the next one
// to 10, and so on.
void VandrelLogo::sway(int i) {
    if (isDisposed()) return;
    // Ending the earlier swing keeps two tweens from turning the same balloon when startBalloons()
    // is called while it already sways.
    if (auto old = sways_[i].lock()) old->kill();
    // Each swing heads for the other angle of the pair.
    swayTarget_[i] = swayTarget_[i] > 0 ? -1 : 1;
    const float target = swayTarget_[i] > 0 ? kSwayPositive[i] : kSwayNegative[i];
    auto tw = engine::juggler().tween(balloons_[i], SWAY_SECONDS, {{"rotation", deg(target)}},
                                      "easeInOutSine");
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    tw->onComplete([weak, i] {
        if (auto self = std::static_pointer_cast<VandrelLogo>(weak.lock())) self->sway(i);
    });
    // Only a weak reference is kept, so a finished swing can be freed; users of sways_ must lock
    // it and check.
    sways_[i] = tw;
}

void VandrelLogo::stopBalloons() {
    for (auto& w : sways_)
        if (auto tw = w.lock()) tw->kill();
}

bool VandrelLogo::isSwaying() const {
    for (auto& w : sways_) {
        auto tw = w.lock();
        if (tw && !tw->isComplete()) return true;
    }
    return false;
}

void VandrelLogo::playKinletsSound() {
    auto& sounds = utils::SoundManager::getInstance();
    if (stage() && sounds.isRegistered(DDROP)) sounds.playSound(DDROP, Settings::volumeMenu());
}

// The marks react when a touch ends on them with shift held; a touch on a balloon replays nothing.
void VandrelLogo::onTouch(engine::TouchEvent& e) {
    if (!e.shiftKey()) return;
    if (e.getTouch(maker_.get(), engine::TouchPhase::Ended) ||
        e.getTouch(family_.get(), engine::TouchPhase::Ended))
        replay();
}

void VandrelLogo::replay() {
    if (isDisposed()) return;
    auto& juggler = engine::juggler();
    stopBalloons();
    dropSound_.cancel();
    // A replay may be asked for while another is under way, so the tweens of each piece and the
    // delayed calls owned by the logo go before anything is moved.
    for (auto& b : balloons_) juggler.removeTweens(b.get());
    juggler.removeTweens(maker_.get());
    juggler.removeTweens(family_.get());
    juggler.removeByOwner(this);

    // Out of sight below the bottom edge, two balloons to the left of the stage and two to its
    // right; the stage places are turned into the logo's own space.
    const float below = 540 + 200;
    const engine::Point left = globalToLocal({-200, below});
    const engine::Point right = globalToLocal({960 + 200, below});
    for (int i = 0; i < BALLOONS; ++i) {
        const auto& p = i < 2 ? left : right;
        balloons_[i]->setPosition(p.x, p.y);
    }
    // The family mark waits at the same depth below the stage as the balloons, centred on the
    // logo, and later rises to y 10.
    family_->setPosition(0, left.y);
    maker_->setScale(0);

    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto grow = juggler.tween(maker_, 2.2, {{"scale", 1}}, "easeOutElastic");
    grow->onComplete([weak] {
        auto self = std::static_pointer_cast<VandrelLogo>(weak.lock());
        if (!self || self->isDisposed()) return;
        auto& j = engine::juggler();
        // The family mark lands a little below the logo's resting line.
        j.tween(self->family_, 1.6, {{"y", 10}}, "easeOutBounce");
        // Both delays count from the moment the maker mark has grown: the sound comes 0.68 seconds
        // into the 1.6 second move, and the balloons set off at 1.9, after it has ended.
        self->dropSound_ = j.delayedCall(*self, 0.68, [weak] {
            if (auto s = std::static_pointer_cast<VandrelLogo>(weak.lock())) s->playKinletsSound();
        });
        j.delayedCall(*self, 1.9, [weak] {
            auto s = std::static_pointer_cast<VandrelLogo>(weak.lock());
            if (!s) return;
            for (int i = 0; i < BALLOONS; ++i) {
                auto tw = engine::juggler().tween(s->balloons_[i], kFlyBack[i],
                                                  {{"x", BALLOON_X[i]}, {"y", 0}}, "easeOutBounce");
                // The last balloon has the longest flight, 2.9 seconds, so its landing means the
                // others are back too. Swaying thus resumes about 2.2 + 1.9 + 2.9 = 7 seconds
                // after the replay began. Changed times in kFlyBack must keep the last one the
                // longest.
                if (i == BALLOONS - 1)
                    tw->onComplete([weak] {
                        if (auto l = std::static_pointer_cast<VandrelLogo>(weak.lock()))
                            l->startBalloons();
                    });
            }
        });
    });
}

void VandrelLogo::dispose() {
    if (isDisposed()) return;
    // Motion and sound are stopped before the base class disposes of the logo; the check above
    // makes a second call harmless.
    stopBalloons();
    dropSound_.cancel();
    Sprite::dispose();
}

}  // namespace sprites
