#include "activities/balloons/PlimsyBalloons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AssetsParticles.h"
#include "Txt.h"
#include "activities/balloons/Balloon.h"
#include "activities/balloons/BalloonSettings.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "settings/Settings.h"
#include "utils/Utils.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540;

std::uint32_t randomColor() {
    auto channel = [] { return static_cast<std::uint32_t>(engine::Random::next() * 255); };
    const std::uint32_t r = channel(), g = channel(), b = channel();
    return (r << 16) | (g << 8) | b;
}

std::shared_ptr<engine::ParticleSystem> endEffect(const AssetsParticles::Config& config,
                                                  const AssetsParticles::Picture& texture) {
    auto fx = engine::ParticleSystem::fromXml(config.xml(), texture.create(),
                                              std::string(config.file));
    fx->setPosition(0, 0);
    fx->setEmitterPosition(kStageW / 2, kStageH / 2);
    fx->setScale(1);
    return fx;
}
}  // namespace

std::shared_ptr<PlimsyBalloons> PlimsyBalloons::create() {
    settings::BalloonSettings::registerPanel();
    auto a = std::shared_ptr<PlimsyBalloons>(new PlimsyBalloons());
    Setup s;
    s.menuTitle = "Balloon Settings";
    s.panelClassName = settings::BalloonSettings::kClassName;
    s.introTitle = Txt::balloonPopActivity;
    s.introText = Txt::balloonPopIntroText;
    s.introHeights = {10, 90, 135, 140, 180, 3000};
    s.introColors = {0x99FFCC, 0xADFFD6, 0xC2FFE0};
    s.visitCount = Settings::balloonPopCount;
    s.setVisitCount = Settings::balloonPopCount;
    s.targetOn = Settings::hasBalloonParticle;
    s.targetConfig = AssetsParticles::ParticleBlueHoleXML;
    s.targetTexture = AssetsParticles::ParticleBlueHoleTexture;
    s.targetScale = 0.7f;
    a->initActivity(std::move(s));
    return a;
}

PlimsyBalloons::~PlimsyBalloons() = default;

double PlimsyBalloons::riseSeconds(double r, double minimum, double maximum) {
    return std::max(r * maximum, minimum);
}

float PlimsyBalloons::congratulationHeight(const std::string& name) {
    // Counted in characters, not bytes: "Zoë" is three.
    std::size_t chars = 0;
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars > 25) return 480;
    if (chars > 10) return 380;
    return 300;
}

std::vector<sprites::Balloon*> PlimsyBalloons::balloons() const {
    std::vector<sprites::Balloon*> out;
    for (const auto& c : children())
        if (auto* b = dynamic_cast<sprites::Balloon*>(c.get())) out.push_back(b);
    return out;
}

void PlimsyBalloons::startWave() {
    count_ = 0;
    nextAlpha_ = kOpaque;
    addBalloon();
}

void PlimsyBalloons::addBalloon() {
    if (disposed()) return;
    auto balloon = sprites::Balloon::create();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    balloon->hitCallback = [weak] {
        if (auto a = std::static_pointer_cast<PlimsyBalloons>(weak.lock())) a->endCheck();
    };
    int tilt = static_cast<int>(engine::Random::next() * 20);
    if (!(engine::Random::next() > 0.5)) tilt = -tilt;
    balloon->setColor(randomColor());
    balloon->setAlpha(nextAlpha_);
    balloon->setRandomSize();
    balloon->setRotation(static_cast<float>(tilt) * std::numbers::pi_v<float> / 180);
    balloon->setPosition(static_cast<float>(engine::Random::next() * kStageW),
                         kStageH + balloon->height());
    addChild(balloon);
    // The rise waits on the balloon: it ends with it.
    std::weak_ptr<sprites::Balloon> weakBalloon = balloon;
    engine::juggler().delayedCall(*balloon, engine::Random::next() * kRiseStartMax,
                                  [this, weakBalloon] {
                                      if (auto b = weakBalloon.lock()) rise(b);
                                  });
    if (Settings::hasTransparentBallons()) nextAlpha_ = nextAlpha_ == kOpaque ? kSeeThrough : kOpaque;
    ++count_;
    // "At least": a preset may store a count between whole numbers (71.43 makes 72).
    if (count_ < Settings::balloonsMax()) schedule(kBalloonInterval, [this] { addBalloon(); });
    keepOnTop();
}

void PlimsyBalloons::rise(const std::shared_ptr<sprites::Balloon>& balloon) {
    if (disposed() || balloon->isDisposed()) return;
    const float h = balloon->height();
    balloon->setY(kStageH + h);
    const double seconds = riseSeconds(engine::Random::next(), Settings::balloonSpeedMin(),
                                       Settings::balloonSpeedMax());
    auto t = engine::juggler().tween(balloon, seconds, {{"y", -h}});
    std::weak_ptr<sprites::Balloon> weak = balloon;
    // Over the top it comes round again from below, at a new speed.
    t->onComplete([this, weak] {
        if (auto b = weak.lock()) rise(b);
    });
}

void PlimsyBalloons::endCheck() {
    if (disposed() || !isPlaying()) return;
    // The wave is over once it is complete and none of it is left.
    if (count_ < Settings::balloonsMax() || !balloons().empty()) return;
    waveFinished();
}

void PlimsyBalloons::onWaveDone() {
    if (text_) return;
    schedule(kEndCheckDelay, [this] { showEnd(); });
}

void PlimsyBalloons::showEnd() {
    if (disposed() || text_) return;
    stars_ = endEffect(AssetsParticles::ParticleflyingStarsXML, AssetsParticles::ParticleBalloonTexture);
    addChild(stars_);
    engine::juggler().add(stars_);
    stars_->start(engine::ParticleSystem::kForever);
    spiral_ = endEffect(AssetsParticles::ParticleColorfulSpiralXML,
                        AssetsParticles::ParticleColorfulSpiralTexture);
    spiral_->setAlpha(0.5f);
    addChild(spiral_);
    engine::juggler().add(spiral_);
    spiral_->start(engine::ParticleSystem::kForever);

    const std::string name = Settings::totName();
    text_ = engine::text::TextField::create(
        800, congratulationHeight(name),
        "Congratulations " + name + ", you Popped all the Balloons!", "cheeseburger", 90, 0x00FFFF,
        true);
    text_->setHAlign(engine::text::HAlign::Center);
    text_->setVAlign(engine::text::VAlign::Top);
    // The box grows with the name; a face wider than the box was made for shrinks to fit it.
    text_->setAutoScale(true);
    text_->alignPivot();
    text_->setPosition(kStageW / 2, kStageH / 2);
    text_->setFilter(utils::Utils::shadow(16));
    text_->setScale(0);
    addChild(text_);
    engine::juggler().tween(text_, 2, {{"scale", 1}}, "easeOutElastic");
    engine::text::TextField* raw = text_.get();
    text_->addEventListener(engine::Event::TOUCH, [this, raw](engine::Event& e) {
        // A touch on the cheer starts the next wave without the long wait.
        if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Began)) reset();
    });
    schedule(kEndDisplayTime, [this] { reset(); });
    keepOnTop();
}

void PlimsyBalloons::clearEnd() {
    for (auto* fx : {&stars_, &spiral_}) {
        if (!*fx) continue;
        (*fx)->stop(true);
        engine::juggler().remove(fx->get());
        (*fx)->removeFromParent(true);
        fx->reset();
    }
    if (text_) {
        // Kept alive to the end of this step: its own touch may have led here.
        auto keep = text_;
        text_.reset();
        keep->removeFromParent(true);
    }
}

void PlimsyBalloons::clearWave() {
    clearEnd();
    for (auto* b : balloons()) b->removeFromParent(true);
    count_ = 0;
}

}  // namespace scenes
