/*
 * Shows a picture inside a shell and takes it through cycles of moving, vanishing and coming back.
 * startMotion() floats or grows the bubble; the end of that tween, a touch or a finished spin
 * reaches onComplete(), which sets completed_ and hides the pictures. If a touch has set
 * doExplosion, smoke and a sound follow and endExplosion() comes three seconds later; otherwise
 * wrapUp() runs at once. wrapUp() restarts the motion and clears completed_, which opens the next
 * cycle. Flipping is a separate path that hides or shows the inside picture, or switches a filter.
 */
#include "activities/bubbles/Bubble.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "Assets.h"
#include "AssetsAudio.h"
#include "activities/bubbles/BubbleParticles.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/NoiseFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/VDImage.h"

namespace sprites::bubbles {

namespace {
constexpr std::array<const char*, 4> kPopSounds{"BubblePop", "PopSharp", "PopSharp1", "PopSharp2"};
constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr float kHidden = 0.005f;  // the inside picture's alpha while face down
constexpr double kBurstSeconds = 3, kSmokeSeconds = 0.33;

}  // namespace

std::uint32_t Bubble::randomRgb() {
    const auto channel = [] { return static_cast<std::uint32_t>(engine::Random::next() * 255); };
    const std::uint32_t r = channel(), g = channel(), b = channel();
    return r << 16 | g << 8 | b;
}

std::shared_ptr<Bubble> Bubble::create(engine::TexturePtr texture, float scale, int color) {
    auto b = std::shared_ptr<Bubble>(new Bubble());
    b->initBubble(std::move(texture), scale, color);
    return b;
}

Bubble::Bubble() = default;
Bubble::~Bubble() = default;

void Bubble::initBubble(engine::TexturePtr texture, float scale, int color) {
    auto atlas = Assets::getAtlas2();
    inside_ = VDImage::create(std::move(texture));
    inside_->setScale(scale);
    addChild(inside_);
    // -1 asks for the plain shell; any other value tints the white shell and lays an untinted
    // highlight over it.
    if (color == -1) {
        shell_ = VDImage::create(atlas->getTexture("BubbleSmall"));
        addChild(shell_);
    } else {
        shell_ = VDImage::create(atlas->getTexture("BubbleWhiteSmall"));
        shell_->setColor(static_cast<std::uint32_t>(color) & 0xFFFFFF);
        addChild(shell_);
        highlight_ = VDImage::create(atlas->getTexture("BubbleHighlights"));
        addChild(highlight_);
    }
    setUseHandCursor(true);
    swayTarget_ = engine::Random::next() < 0.5 ? -20.f : 20.f;
    flipTurns = Settings::hasBubbleMatchFlipped();

    popSound_ = kPopSounds[engine::Random::below(static_cast<int>(kPopSounds.size()))];
    auto& sounds = utils::SoundManager::getInstance();
    if (sounds.system() && !sounds.isRegistered(popSound_)) AssetsAudio::registerBuiltIn(popSound_);

    addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
        if (hasTouch_) onTouch(static_cast<engine::TouchEvent&>(e));
    });
}

// Above zero, spinTurns makes a touch spin the bubble that many turns before it pops; clearsFilter
// drops the filter when a cycle completes.
void Bubble::setKind(std::string name, int spinTurns, bool clearsFilter) {
    setName(std::move(name));
    spinTurns_ = spinTurns;
    clearsFilter_ = clearsFilter;
}

void Bubble::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xFFFFFF;
    shell_->setColor(color_);
}

void Bubble::setRandomColor(bool on) {
    randomColor_ = on;
    if (on) setColor(randomRgb());
}

void Bubble::setHasTouch(bool on) {
    hasTouch_ = on;
    setUseHandCursor(on);
}

// Handing in the tween already held must not kill it, hence the comparison; null just stops the
// current one.
void Bubble::setTween(std::shared_ptr<engine::Tween> t) {
    if (tween_ && tween_ != t) tween_->kill();
    tween_ = std::move(t);
}

bool Bubble::isSpinning() const {
    return spin_ && !spin_->isComplete();
}
bool Bubble::isFlipping() const {
    return flip_ && !flip_->isComplete();
}

float Bubble::motionSeconds() const {
    return static_cast<float>(
        std::max(engine::Random::next() * Settings::bubbleSpeedMax(), Settings::bubbleSpeedMin()));
}

void Bubble::setRandomSize() {
    double s = engine::Random::next() * Settings::bubbleSizeMax();
    if (s < Settings::bubbleSizeMin()) s = Settings::bubbleSizeMin();
    setScale(static_cast<float>(s));
}

// motion_ must be set first, and growTo_ for growth. A float goes from the present y to -200;
// growth starts at scale 0. Either end calls onComplete(), through a weak pointer so that the
// tween does not keep the bubble alive.
void Bubble::startMotion(double seconds) {
    if (tween_) tween_->kill();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    const auto done = [weak] {
        if (auto b = std::static_pointer_cast<Bubble>(weak.lock())) b->onComplete();
    };
    if (motion_ == Motion::Float) {
        tween_ = engine::juggler().tween(*this, seconds, {{"y", -200}});
    } else {
        setScale(0);
        tween_ = engine::juggler().tween(*this, seconds, {{"scaleX", growTo_}, {"scaleY", growTo_}},
                                         engine::Ease::Linear);
    }
    tween_->onComplete(done);
}

void Bubble::tweenInitFloatUp() {
    motion_ = Motion::Float;
    startMotion(motionSeconds());
    tweenRotation();
}

void Bubble::tweenInitScaleUp(float scale) {
    motion_ = Motion::Grow;
    growTo_ = scale;
    startMotion(motionSeconds());
    tweenRotation();
}

// Each swing lasts 1 to 4 seconds and reaches 5 to 30 degrees on the side opposite the last, such
// as -20, 12, -27; its end starts the next until sway_ is killed.
void Bubble::tweenRotation() {
    const double seconds = engine::Random::next() * 3 + 1;
    const float size = static_cast<float>(engine::Random::next() * 25 + 5);
    swayTarget_ = swayTarget_ > 0 ? -size : size;
    if (sway_) sway_->kill();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    sway_ = engine::juggler().tween(*this, seconds, {{"rotation", swayTarget_ * kDegree}},
                                    engine::Ease::InOutSine);
    sway_->onComplete([weak] {
        if (auto b = std::static_pointer_cast<Bubble>(weak.lock())) b->tweenRotation();
    });
}

void Bubble::onTouch(engine::TouchEvent& event) {
    // A popped bubble takes no touches until it is back.
    if (completed_) return;
    // A spinning kind reacts to the press and pops when the spin ends; the others pop on release,
    // and inTouch_ blocks a second release until wrapUp().
    if (spinTurns_ > 0) {
        if (event.getTouch(this, engine::TouchPhase::Began)) {
            doExplosion = true;
            spin();
        }
        return;
    }
    if (inTouch_ || !utils::Utils::touchHasEnded(this, event)) return;
    inTouch_ = true;
    doExplosion = true;
    onComplete();
}

engine::DisplayObject* Bubble::hitTest(engine::Point local) {
    // The shell's disc fills its square picture, which is centred on the bubble.
    const float radius = shell_ ? shell_->width() / 2 : 0;
    // Comparing squares saves the root. With a shell 80 wide the radius is 40, and the point (30,
    // 30) misses: 1800 is more than 1600.
    if (local.x * local.x + local.y * local.y > radius * radius) return nullptr;
    return Sprite::hitTest(local);
}

void Bubble::spin() {
    // The spin takes the rotation over from the sway; touched again, it starts once more from
    // wherever it is, as one spin.
    if (sway_) sway_->kill();
    if (spin_) spin_->kill();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    const float turns = 2 * std::numbers::pi_v<float> * static_cast<float>(spinTurns_);
    spin_ = engine::juggler().tween(*this, 1, {{"rotation", turns}}, engine::Ease::InOutQuad);
    spin_->onComplete([weak] {
        if (auto b = std::static_pointer_cast<Bubble>(weak.lock())) b->onComplete();
    });
}

// The bubble itself stays visible, because the smoke is its child and onComplete() ignores an
// invisible bubble.
void Bubble::showPictures(bool on) {
    inside_->setVisible(on);
    shell_->setVisible(on);
    if (highlight_) highlight_->setVisible(on);
}

void Bubble::onComplete() {
    // One completion per cycle: a float or growth that ends while the bubble is bursting, or a
    // spin or fizz that ends after the float did, changes nothing.
    if (!visible() || completed_) return;
    completed_ = true;
    if (clearsFilter_) setFilter(nullptr);
    showPictures(false);
    if (doExplosion)
        startExplosion();
    else
        wrapUp();
}

void Bubble::startExplosion() {
    // Cleared at once, so that the next cycle ends without a burst unless a touch asks for one.
    doExplosion = false;
    // The smoke is made at the first burst and kept for later ones; endExplosion() leaves it
    // paused, so it must be resumed before starting.
    if (!smoke_) {
        smoke_ = BubbleParticles::make(AssetsParticles::ParticleSmokeSwirleXML,
                                       BubbleParticles::kSmoke);
        smoke_->setEmitterPosition(0, 0);
        smoke_->setScale(2.4f);
        addChild(smoke_);
    }
    smoke_->setPaused(false);
    smoke_->setEndColor(engine::ColorArgb::fromRgb(color_, 1));
    smoke_->start(kSmokeSeconds);

    auto& sounds = utils::SoundManager::getInstance();
    if (sounds.isRegistered(popSound_)) sounds.playSound(popSound_, scaleX() / 2);

    std::weak_ptr<DisplayObject> weak = weak_from_this();
    burstEnd_ = engine::juggler().delayedCall(*this, kBurstSeconds, [weak] {
        if (auto b = std::static_pointer_cast<Bubble>(weak.lock())) b->endExplosion();
    });
}

void Bubble::endExplosion() {
    // If this is called before the delay is over, the pending call must not wrap up a second time.
    burstEnd_.cancel();
    if (smoke_) {
        // Between bursts the smoke waits on the clock without running.
        smoke_->stop(true);
        smoke_->setPaused(true);
    }
    wrapUp();
}

void Bubble::wrapUp() {
    if (spin_) spin_->kill();
    switch (motion_) {
        case Motion::Float:
            showPictures(true);
            // The new size comes first, since the start below the stage depends on height(): a
            // bubble 80 high starts at y = 620.
            setRandomSize();
            setY(540 + height());
            setX(static_cast<float>(engine::Random::next() * 960));
            startMotion(motionSeconds());
            tweenRotation();
            break;
        case Motion::Grow:
            showPictures(true);
            setX(static_cast<float>(engine::Random::next() * 960));
            setY(static_cast<float>(engine::Random::next() * 540));
            // Later growths take 5 to 35 seconds, whatever the speed settings used for the first
            // one say.
            startMotion(engine::Random::next() * 30 + 5);
            tweenRotation();
            break;
        case Motion::None:
            setFilter(nullptr);
            break;
    }
    if (randomColor_) shell_->setColor(randomRgb());
    inTouch_ = false;
    completed_ = false;
}

void Bubble::hit() {
    setFilter(engine::BlurFilter::create(1, 1, 0.5f));
}

void Bubble::useStandardBubble() {
    // The new shell takes the layer just above the inside picture, which keeps it under a
    // highlight, and it copies the picture's visibility in case a burst is on.
    const int at = getChildIndex(inside_.get()) + 1;
    removeChild(shell_.get(), true);
    color_ = 0xFFFFFF;
    shell_ = VDImage::create(Assets::getAtlas2()->getTexture("BubbleSmall"));
    shell_->setVisible(inside_->visible());
    addChildAt(shell_, at);
}

// flipIt() leaves the alpha at 1 or 0.005, so 0.5 parts the two; without flipTurns, carrying a
// filter means face down.
bool Bubble::isFaceDown() const {
    return flipTurns ? inside_->alpha() < 0.5f : filter() != nullptr;
}

void Bubble::flipIt() {
    if (flipTurns)
        inside_->setAlpha(inside_->alpha() < 0.5f ? 1 : kHidden);
    else
        setFilter(filter() ? nullptr : engine::NoiseFilter::create(0.25f));
}

// Without flipTurns the change is immediate and done runs before this returns. Otherwise the
// bubble narrows to nothing in half a second, changes face while edge-on, and widens to saveScale
// in another half, after which done runs. saveScale must hold the full horizontal scale by then.
void Bubble::flip(std::function<void()> done) {
    if (!flipTurns) {
        flipIt();
        if (done) done();
        return;
    }
    if (flip_) flip_->kill();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    flip_ = engine::juggler().tween(*this, 0.5, {{"scaleX", 0}}, engine::Ease::InSine);
    flip_->onComplete([weak, done = std::move(done)] {
        auto b = std::static_pointer_cast<Bubble>(weak.lock());
        if (!b) return;
        b->flipIt();
        // flip_ now holds the second half, so isFlipping() covers it too.
        b->flip_ =
            engine::juggler().tween(*b, 0.5, {{"scaleX", b->saveScale}}, engine::Ease::OutSine);
        b->flip_->onComplete([done] {
            if (done) done();
        });
    });
}

void Bubble::dispose() {
    if (isDisposed()) return;
    // Stopped before the base class tears the sprite down, so none of them acts on it afterwards.
    burstEnd_.cancel();
    for (auto* t : {&tween_, &sway_, &spin_, &flip_})
        if (*t) (*t)->kill();
    Sprite::dispose();
}

}  // namespace sprites::bubbles
