/*
 * Runs a particle effect inside a bubble through its cycle of touch, pop and return. Joining the
 * stage starts the effect, which is built at that moment from the effect index and the bubble's
 * colour. A touch speeds it up and sets a short timer; the timer calls onComplete, which stops the
 * effect before the base class completes the bubble. wrapUp then starts the effect again and lets
 * touches in.
 */
#include "activities/bubbles/ParticleBubble.h"

#include <cmath>

#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "activities/bubbles/BubbleParticles.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace sprites::bubbles {

namespace {
const std::string kFizz = "FizzShort";
}

std::shared_ptr<ParticleBubble> ParticleBubble::create(int color, engine::TexturePtr texture,
                                                       int effectIndex) {
    auto b = std::shared_ptr<ParticleBubble>(new ParticleBubble());
    if (!texture) texture = Assets::getAtlas2()->getTexture("BubbleWhiteInside");
    b->initBubble(std::move(texture), 1, color);
    b->setName("ParticleBubble");
    b->effectIndex_ = effectIndex;
    auto& sounds = utils::SoundManager::getInstance();
    if (sounds.system() && !sounds.isRegistered(kFizz)) AssetsAudio::registerBuiltIn(kFizz);
    ParticleBubble* self = b.get();
    // The bubble holds this listener itself, so a raw pointer is enough; a shared one would keep
    // the bubble alive for ever.
    b->addEventListener(engine::Event::ADDED_TO_STAGE,
                        [self](engine::Event&) { self->startParticle(); });
    return b;
}

// The weights add up to 10000, so the result stays within 0 to 255, rounded down: pure red gives
// 2126 * 255 / 10000 = 54, pure green 182.
int ParticleBubble::luminance(std::uint32_t c) {
    // In whole ten-thousandths, so that white is 255 and not 254.999...
    return (2126 * extractRed(c) + 7152 * extractGreen(c) + 722 * extractBlue(c)) / 10000;
}

void ParticleBubble::makeEffect() {
    const int lum = luminance(color());
    const auto opaque = [](std::uint32_t rgb) { return engine::ColorArgb::fromRgb(rgb, 1); };
    using P = AssetsParticles;
    switch (effectIndex_) {
        case 1:
        case 2:
            effect_ = BubbleParticles::make(
                effectIndex_ == 1 ? P::ParticleSunXML : P::ParticleSunColorfulXML,
                BubbleParticles::kSun);
            recolour_ = false;
            break;
        case 3: {
            effect_ = BubbleParticles::make(P::ParticleSunXML, BubbleParticles::kSun);
            // A luminance of 0 to 255 used as a whole RGB value fills only the lowest byte, so it
            // is a shade of blue: white gives 0x0000FF.
            const auto blue = opaque(static_cast<std::uint32_t>(lum));
            effect_->setStartColorVariance(blue);
            effect_->setEndColorVariance(blue);
            recolour_ = true;
            break;
        }
        case 4:
        case 5: {
            effect_ = BubbleParticles::make(
                effectIndex_ == 4 ? P::ParticleSunXML : P::ParticleSunColorfulXML,
                BubbleParticles::kSun);
            effect_->setStartColor(opaque(0x000000));
            // Luminance 128 and above gets no colour variance, darker colours a grey one: pure
            // green (182) takes 0x000000, pure red (54) takes 0x666666.
            const auto variance = opaque(lum > 127.5 ? 0x000000 : 0x666666);
            effect_->setStartColorVariance(variance);
            effect_->setEndColorVariance(variance);
            recolour_ = true;
            break;
        }
        default:
            effect_ = BubbleParticles::make(P::ParticleBlueHoleXML, BubbleParticles::kDot);
            effect_->setScale(0.8f);
            recolour_ = true;
            break;
    }
    effect_->setEmitterPosition(0, 0);
    addChild(effect_);
}

void ParticleBubble::startParticle() {
    if (!engine::Stage::current()) return;
    if (!effect_ || effectIndex_ == 0) {
        // The hole is made fresh at every start; the others keep their effect.
        if (effect_) {
            removeChild(effect_.get(), true);
            effect_.reset();
        }
        // Rounding gives 0 to 5, where 0 and 5 each cover half the range of the others: a draw of
        // 0.05 makes 0.25 and so 0, a draw of 0.5 makes 2.5 and so 3.
        if (effectIndex_ == -1)
            effectIndex_ = static_cast<int>(std::lround(engine::Random::next() * 5));
        makeEffect();
    }
    running_ = true;
    // Set at every start, because a kept effect may have been built under an earlier colour.
    if (recolour_) effect_->setEndColor(engine::ColorArgb::fromRgb(color(), 1));
    effect_->start();
}

void ParticleBubble::endParticle() {
    if (effect_) effect_->stop(true);
    running_ = false;
}

void ParticleBubble::onTouch(engine::TouchEvent& event) {
    // inTouch_ stays set until wrapUp, so further touches during the fizz neither double the speed
    // again nor start a second timer.
    if (inTouch_ || isCompleted() || !event.getTouch(this, engine::TouchPhase::Began)) return;
    inTouch_ = true;
    doExplosion = true;
    if (effect_) effect_->setSpeed(effect_->speed() * 2);
    auto& sounds = utils::SoundManager::getInstance();
    if (sounds.isRegistered(kFizz)) sounds.playSound(kFizz, Settings::volume() / 2);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The call holds only a weak pointer, so a waiting fizz does not keep a released bubble alive.
    fizz_ = engine::juggler().delayedCall(*this, kFizzSeconds, [weak] {
        if (auto b = std::static_pointer_cast<ParticleBubble>(weak.lock())) b->onComplete();
    });
}

void ParticleBubble::onComplete() {
    if (!visible() || isCompleted()) return;
    // A completion may come before the fizz has run out; the timer must not fire a second one
    // later.
    fizz_.cancel();
    if (effect_) effect_->setSpeed(kSpeedAfterPop);
    // This clears running_, which wrapUp checks before it restarts the effect, so it has to come
    // before the base class completion.
    endParticle();
    Bubble::onComplete();
}

void ParticleBubble::wrapUp() {
    Bubble::wrapUp();
    if (!running_) startParticle();
    inTouch_ = false;
}

void ParticleBubble::dispose() {
    if (isDisposed()) return;
    fizz_.cancel();
    Bubble::dispose();
}

}  // namespace sprites::bubbles
