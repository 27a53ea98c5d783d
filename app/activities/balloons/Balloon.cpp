/*
 * Builds a tinted picture that sways while it is on the stage and answers touches by popping or by
 * sliding sideways. Touches arrive at onTouch(), which hands over to pop() or to a nudge; pop()
 * hides the picture and starts two particle effects, and a delayed call then removes the balloon
 * and runs hitCallback. popped_ shuts out later touches and a new sway. The tweens and the delayed
 * call are kept in members so that dispose() can stop them.
 */
#include "activities/balloons/Balloon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"
#include "widgets/VDImage.h"

namespace sprites {

namespace {
constexpr float kStageWidth = 960;
// The first name is the id the sound manager knows, the second the entry registerBuiltIn() takes.
// init() draws an index with below(4), so both must change together if a row is added.
const std::array<std::pair<const char*, const char*>, 4> kPops = {{
    {"pop", "BalloonPop"},
    {"pop1", "BalloonPop1"},
    {"pop2", "BalloonPop2"},
    {"pop3", "BalloonPop3"},
}};
const std::string kFlick = "flick";

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// Registers a built-in sound once; every balloon plays the same recording.
bool ensureSound(const std::string& id, const char* entry) {
    auto& sounds = utils::SoundManager::getInstance();
    return sounds.isRegistered(id) || AssetsAudio::registerBuiltIn(entry);
}

void play(const std::string& id, double volume) {
    auto& sounds = utils::SoundManager::getInstance();
    if (sounds.isRegistered(id)) sounds.playSound(id, volume);
}
}  // namespace

// init() takes a weak pointer to the balloon through self(), so a shared pointer must own it
// before init() runs.
std::shared_ptr<Balloon> Balloon::create(engine::TexturePtr texture) {
    auto b = std::shared_ptr<Balloon>(new Balloon());
    b->init(std::move(texture));
    return b;
}

Balloon::~Balloon() = default;

void Balloon::init(engine::TexturePtr texture) {
    if (!texture) texture = Assets::getAtlas()->getTexture("BalloonWhite");
    picture_ = VDImage::create(std::move(texture));
    addChild(picture_);

    const auto& pick = kPops[static_cast<std::size_t>(engine::Random::below(4))];
    popSound_ = pick.first;
    ensureSound(popSound_, pick.second);
    ensureSound(kFlick, "Balloonflick1");
    setUseHandCursor(true);

    // The listeners live in the balloon itself; a strong pointer in them would keep it alive for
    // good.
    std::weak_ptr<Balloon> weak = std::static_pointer_cast<Balloon>(self());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onTouch(static_cast<engine::TouchEvent&>(e));
    });
    addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && e.target() == me.get() && !me->popped_) me->tweenRotation();
    });
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && e.target() == me.get() && me->sway_) {
            me->sway_->kill();
            me->sway_.reset();
        }
    });
}

void Balloon::setColor(std::uint32_t rgb) {
    color_ = rgb;
    picture_->setColor(rgb);
}

void Balloon::setHasTouch(bool on) {
    hasTouch_ = on;
    setUseHandCursor(on);
}

// A draw below the minimum is raised to it: with limits 0.5 and 1.5, a draw of 0.2 gives 0.3 and
// becomes 0.5. The rotation is taken off while measuring, because a turned picture has a larger
// bounding box, and put back after. For a size of 100 by 200 the hit rectangle spans x 15 to 85
// and y 40 to 160.
void Balloon::setRandomSize() {
    double scale = engine::Random::next() * Settings::balloonSizeMax();
    scale = std::max(scale, Settings::balloonSizeMin());
    const float turn = rotation();
    setRotation(0);
    setScale(static_cast<float>(scale));
    const float w = width(), h = height();
    setRotation(turn);
    hitRect_ = {0.15f * w, 0.2f * h, 0.7f * w, 0.6f * h};
}

bool Balloon::isSwaying() const { return sway_ && !sway_->isComplete() && !sway_->isPaused(); }

// Each swing takes 1 to 4 seconds to an angle of 5 to 24 degrees on the other side from the last,
// for instance 12, -7, 20, and its end starts the next.
void Balloon::tweenRotation() {
    if (isDisposed()) return;
    const double seconds = engine::Random::next() * 3 + 1;
    const int size = static_cast<int>(engine::Random::next() * 20 + 5);
    swayTarget_ = swayTarget_ > 0 ? -size : size;
    if (sway_) sway_->kill();
    sway_ = engine::juggler().tween(*this, seconds, {}, "easeInOutSine");
    sway_->animate("rotation", radians(static_cast<float>(swayTarget_)));
    sway_->onComplete([this] { tweenRotation(); });
}

void Balloon::onTouch(engine::TouchEvent& e) {
    if (!hasTouch_ || popped_) return;
    const engine::Touch* t = e.getTouch(this, engine::TouchPhase::Began);
    if (!t) return;
    // The touch comes in the picture's unscaled coordinates, while hitRect_ was measured scaled:
    // at scale 0.5 the point (100, 80) becomes (50, 40).
    engine::Point p = t->getLocation(picture_.get());
    p.x *= scale();
    p.y *= scale();
    if (!Settings::hasBalloonNudging() || hitRect_.contains(p)) {
        pop();
        return;
    }
    play(kFlick, 1);
    const float half = width() / 2;
    if (p.x < half)
        nudgeRight();
    else if (p.x > half)
        nudgeLeft();
}

// The balloon itself stays visible, since the effects are its children; only the picture is
// hidden. Full alpha keeps a see-through balloon from dimming its burst.
void Balloon::pop() {
    popped_ = true;
    setHasTouch(false);
    if (sway_) sway_->pause();
    setAlpha(1);
    play(popSound_, scale() / 2);
    picture_->setVisible(false);
    startExplosion();
}

void Balloon::nudgeTo(float x) {
    if (nudge_) nudge_->kill();
    nudge_ = engine::juggler().tween(*this, kNudgeTime, {{"x", x}}, "easeInOutSine");
}

void Balloon::nudgeLeft() {
    if (nudge_) nudge_->kill();
    const float w = width();
    const float target = x() - static_cast<float>(50 + engine::Random::next() * 50);
    // Near the left edge a nudge moves nothing, and none carries the balloon past x = 1.
    if (x() > w / 4) nudgeTo(std::max(target, 1.f));
}

// With a width of 100 the limit is 935: from 920 a step of 70 stops there, and from 940 nothing
// new starts, though a nudge under way is still stopped.
void Balloon::nudgeRight() {
    if (nudge_) nudge_->kill();
    const float w = width();
    const float target = x() + static_cast<float>(50 + engine::Random::next() * 50);
    if (x() < kStageWidth - w / 4) nudgeTo(std::min(target, kStageWidth - w / 4));
}

std::shared_ptr<engine::ParticleSystem> Balloon::makeEffect(bool sun) {
    const AssetsParticles::Config& config =
        sun ? (engine::Random::next() > 0.5 ? AssetsParticles::ParticleSunColorfulXML
                                            : AssetsParticles::ParticleDrugsXML)
            : AssetsParticles::ParticleExplosionXML;
    const AssetsParticles::Picture& texture =
        sun ? AssetsParticles::ParticleSunTexture : AssetsParticles::ParticleExplosionTexture;
    auto fx = engine::ParticleSystem::fromXml(config.xml(), texture.create(),
                                              std::string(config.file));
    const auto c = engine::ColorArgb::fromRgb(color_, 1);
    fx->setStartColor(c);
    fx->setStartColorVariance(c);
    fx->setEndColor(c);
    fx->setEndColorVariance(c);
    fx->setEmitterPosition(0, 0);
    fx->setScale(1);
    return fx;
}

void Balloon::startExplosion() {
    setHasTouch(false);
    // A sixth of the balloon's height (as its scene sees it) above its middle.
    const engine::Point place{0, -height() / 6};
    sun_ = makeEffect(true);
    sun_->setPosition(place.x, place.y);
    addChild(sun_);
    sun_->start(kSunEmission);
    explosion_ = makeEffect(false);
    explosion_->setPosition(place.x, place.y);
    addChild(explosion_);
    explosion_->start(kExplosionEmission);
    endCall_ = engine::juggler().delayedCall(*this, kBurstTime, [this] { endExpolsion(); });
}

// Each pointer is cleared after use, so a second call, as when dispose() follows endExpolsion(),
// finds nothing to do.
void Balloon::stopEffects() {
    for (auto* fx : {&sun_, &explosion_}) {
        if (!*fx) continue;
        (*fx)->stop(true);
        (*fx)->removeFromParent(true);
        fx->reset();
    }
}

void Balloon::endExpolsion() {
    // Leaving the parent may drop the last other reference; this one keeps the object alive to the
    // end of the method.
    auto keep = std::static_pointer_cast<Balloon>(self());
    stopEffects();
    // Taken first: disposing lets go of everything the balloon holds.
    auto callback = std::move(hitCallback);
    hitCallback = nullptr;
    // The callback runs after the removal, so a listener that counts the balloons left no longer
    // finds this one.
    removeFromParent(true);
    if (callback) callback();
}

void Balloon::dispose() {
    if (isDisposed()) return;
    endCall_.cancel();
    if (sway_) sway_->kill();
    if (nudge_) nudge_->kill();
    sway_.reset();
    nudge_.reset();
    stopEffects();
    hitCallback = nullptr;
    Sprite::dispose();
}

}  // namespace sprites
