/*
 * Runs a banner of two stacked pictures, where only the upper one changes its alpha and so covers
 * or uncovers the lower. Being added to the stage starts a cycle of fade, random wait and fade the
 * other way; being removed ends it. Hiding cuts a running fade but leaves a wait running, and
 * showing takes up a cut fade again. A touch that ends on the banner goes to the web link gate.
 */
#include "widgets/VandrelAd.h"

#include "Assets.h"
#include "Config.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "widgets/WebLinks.h"

namespace sprites {

namespace {
constexpr float kLeft = 260, kTop = 460;
// A draw of 0 gives 1.5 seconds and a draw of 0.5 gives 4.
double fadeSeconds() {
    return 1.5 + 5 * engine::Random::next();
}
double waitSeconds() {
    return 10 + 15 * engine::Random::next();
}
}  // namespace

std::shared_ptr<VandrelAd> VandrelAd::create() {
    // The set-up waits until a shared pointer owns the banner, because init() takes weak
    // references through self().
    auto ad = std::shared_ptr<VandrelAd>(new VandrelAd());
    ad->init();
    return ad;
}

void VandrelAd::init() {
    setName("VandrelAd");
    first_ = engine::Image::create(Assets::getAtlas()->getTexture("VD-Ad--ResponsiveWebDesign0"));
    second_ = engine::Image::create(Assets::getAtlas()->getTexture("VD-Ad--ResponsiveWebDesign1"));
    for (auto& picture : {first_, second_}) {
        picture->setPosition(kLeft, kTop);
        addChild(picture);
    }
    // The upper picture starts unseen, which matches nextIn_ starting as true: the first fade
    // brings it in.
    second_->setAlpha(0);
    std::weak_ptr<VandrelAd> weak = std::static_pointer_cast<VandrelAd>(self());
    addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && e.target() == me.get()) me->onAdded();
    });
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && e.target() == me.get()) me->onRemoved();
    });
}

void VandrelAd::onAdded() {
    // A zero id means no listener is attached, so being added again cannot make one touch open the
    // link twice.
    if (!touchListener_) {
        std::weak_ptr<VandrelAd> weak = std::static_pointer_cast<VandrelAd>(self());
        touchListener_ = addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
            auto me = weak.lock();
            if (!me) return;
            // One address per touch that ends on the banner; a drag that began on it and ends
            // elsewhere (a scroll of the screen above) is no touch of the banner.
            const auto* t =
                static_cast<engine::TouchEvent&>(e).getTouch(me.get(), engine::TouchPhase::Ended);
            if (t && me->stage() && me->getBounds(me->stage()).contains(t->globalX, t->globalY))
                utils::WebLinks::open(std::string(config::kMakerSite) + config::kWebSitePath);
        });
    }
    startFade();
}

void VandrelAd::onRemoved() {
    stopFade();
    wait_.cancel();
    if (touchListener_) removeEventListener(engine::Event::TOUCH, touchListener_);
    touchListener_ = 0;
}

bool VandrelAd::fading() const {
    return fade_ && !fade_->isComplete();
}

void VandrelAd::startFade() {
    stopFade();
    wait_.cancel();
    // This has to follow stopFade(), which sets the flag when it ends a running fade; the new fade
    // is not an interrupted one.
    interrupted_ = false;
    float target = nextIn_ ? 1.f : 0.f;
    fade_ = engine::juggler().tween(second_, fadeSeconds(), {{"alpha", target}}, "linear");
    std::weak_ptr<VandrelAd> weak = std::static_pointer_cast<VandrelAd>(self());
    fade_->onComplete([weak] {
        auto me = weak.lock();
        if (!me) return;
        // Dropping the finished fade first means that hiding during the wait finds nothing to cut
        // and leaves interrupted_ unset. The direction turns only here, on completion, so a fade
        // that was cut keeps its direction.
        me->fade_.reset();
        me->nextIn_ = !me->nextIn_;
        me->wait_ = engine::juggler().delayedCall(*me, waitSeconds(), [weak] {
            // A wait under way ends in the next fade even while the banner is hidden.
            if (auto me = weak.lock()) me->startFade();
        });
    });
}

void VandrelAd::stopFade() {
    if (fade_) {
        fade_->kill();
        fade_.reset();
        interrupted_ = true;
    }
}

void VandrelAd::show() {
    // A pending wait will start the next fade by itself, so nothing is restarted then. A fade in
    // that was cut at alpha 0.4 runs on from 0.4 to 1, over a newly drawn time.
    setVisible(true);
    // A fade cut short by hiding carries on from where it stood.
    if (interrupted_ && !fading() && !wait_.isPending() && stage()) startFade();
}

void VandrelAd::hide() {
    setVisible(false);
    stopFade();
}

}  // namespace sprites
