/*
 * Runs waves of balloons that rise, are popped and end in a congratulation. startWave() adds the
 * first balloon and addBalloon() schedules the next until count_ reaches the setting; each climbs
 * through rise(), which repeats itself. A balloon's hitCallback leads to endCheck(), which reports
 * the wave finished once all are launched and none is left, and onWaveDone() then brings up the
 * closing display after a short wait.
 */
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
#include "engine/input/TouchEvent.h"
#include "settings/Settings.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540;

std::uint32_t randomColor() {
    // Each channel is 0 to 254; 16, 32 and 48 pack to 0x102030.
    auto channel = [] { return static_cast<std::uint32_t>(engine::Random::next() * 255); };
    const std::uint32_t r = channel(), g = channel(), b = channel();
    return (r << 16) | (g << 8) | b;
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
    a->initActivity(std::move(s));
    return a;
}

PlimsyBalloons::~PlimsyBalloons() = default;

// The settings are seconds, so a larger value means a slower balloon. With 8 and 20, r = 0.3 gives
// 6, which is raised to 8.
double PlimsyBalloons::riseSeconds(double r, double minimum, double maximum) {
    return std::max(r * maximum, minimum);
}

float PlimsyBalloons::congratulationHeight(const std::string& name) {
    // Counted in characters, not bytes: "Zoë" is three.
    std::size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped. Ten characters still
    // give 300, eleven 380 and twenty-six 480.
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars > 25) return 480;
    if (chars > 10) return 380;
    return 300;
}

// A popped balloon is counted until its burst ends, as it stays a child until then. The pointers
// are borrowed from the child list.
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
    // Size and tilt come before the position, which uses the resulting height to start the balloon
    // out of sight below the stage.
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
    // nextAlpha_ is only ever given these two constants, so the exact float comparison works.
    if (Settings::hasTransparentBallons())
        nextAlpha_ = nextAlpha_ == kOpaque ? kSeeThrough : kOpaque;
    ++count_;
    // "At least": a preset may store a count between whole numbers (71.43 makes 72).
    if (count_ < Settings::balloonsMax()) schedule(kBalloonInterval, [this] { addBalloon(); });
    keepOnTop();
}

// With a height of 120 the balloon goes from y = 660 to -120. Only y is tweened, so a nudge can
// move x at the same time.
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
    if (endText()) return;
    schedule(kEndCheckDelay, [this] { showEnd(); });
}

void PlimsyBalloons::showEnd() {
    // Checked again, since the display may have appeared or the activity been disposed during the
    // delay.
    if (disposed() || endText()) return;
    const std::string name = Settings::totName();
    // The box grows with the name; a face wider than the box was made for shrinks to fit it.
    showEndDisplay({AssetsParticles::ParticleflyingStarsXML,
                    AssetsParticles::ParticleBalloonTexture,
                    "Congratulations " + name + ", you Popped all the Balloons!",
                    congratulationHeight(name), 0x00FFFF, true});
}

void PlimsyBalloons::clearWave() {
    // balloons() returns a list of its own, so removing children does not disturb the loop.
    // Disposal clears each hitCallback, so no endCheck() follows.
    for (auto* b : balloons()) b->removeFromParent(true);
    count_ = 0;
}

}  // namespace scenes
