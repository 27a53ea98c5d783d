/*
 * Builds the parts common to an activity scene and runs its wave cycle. beginWave() calls the
 * activity's startWave(); waveFinished() leads to onWaveDone(), where the activity can show the
 * end display, and reset() clears the stage and schedules the next beginWave(). playing_ stays
 * true from the start of a wave until the reset, and pending_ holds the one delayed step that may
 * be waiting. initActivity() has to run before anything else here, because the menu is used
 * without a null check.
 */
#include "activities/Activity.h"

#include "Assets.h"
#include "engine/anim/Tween.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "settings/Settings.h"
#include "shell/SettingControls.h"
#include "shell/SlideOutTV.h"
#include "utils/Utils.h"

namespace scenes {

Activity::Activity() {
    setShowAds(false);
}

Activity::~Activity() = default;

settings::SettingControls& Activity::panel() const {
    return *menu_->settings();
}

// Runs from the factory rather than the constructor: weak_from_this() needs an owning shared_ptr,
// and onEnter() and startWave() must reach the derived class.
void Activity::initActivity(Setup setup) {
    initScene(false);
    setup_ = std::move(setup);
    int visits = 0;
    if (setup_.visitCount && setup_.setVisitCount) {
        setup_.setVisitCount(setup_.visitCount() + 1);
        // Read back after the raise, so the first visit gives 1. Without both counter functions
        // visits stays 0, which does not count as a first visit.
        visits = static_cast<int>(setup_.visitCount());
    }

    // Invisible, but it makes the whole stage touchable so that touches on empty sky arrive.
    backdrop_ = engine::Image::create(Assets::getTexture("startupHD"));
    backdrop_->setWidth(960);
    backdrop_->setHeight(540);
    backdrop_->setAlpha(0);
    addChild(backdrop_);
    if (!setup_.water.empty()) {
        water_ = engine::Image::create(Assets::getTexture(setup_.water));
        water_->setName("background");
        addChild(water_);
    }

    if (setup_.targetOn && setup_.targetOn()) makeTargetEffect();

    // The menu is owned by the scene and keeps these callbacks, so they hold the scene weakly; a
    // shared pointer would form a cycle and neither would be freed.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<Activity>(weak.lock()); };
    menu_ = components::SlideOutTV::create(
        setup_.menuTitle, setup_.panelClassName, {kMenuColors[0], kMenuColors[1], kMenuColors[2]},
        [self](bool runEnd) {
            if (auto a = self()) a->showIntro(runEnd);
        },
        [self] {
            if (auto a = self(); a && !a->isDisposed()) {
                a->onMenuOpened();
                a->menu_->initControls();
            }
        },
        [self] {
            if (auto a = self(); a && !a->isDisposed()) a->onMenuClosed();
        });
    menu = menu_;
    menu_->setPosition(menu_->leftSet(), kMenuY);
    addChild(menu_);

    addEventListener(engine::Event::TOUCH, [self](engine::Event& e) {
        if (auto a = self()) {
            auto& te = static_cast<engine::TouchEvent&>(e);
            a->followTouch(te);
            a->onTouch(te);
        }
    });

    // The menu, the touch listener and any water or target effect exist by now, and no wave has
    // begun, so the activity can rely on them when it adds its fixed elements.
    onEnter();

    const bool firstVisit = visits == 1 || Settings::showFirstTimePopups;
    // On a second visit (visits is 2) the wave begins at once and no pop-up is planned. On a first
    // visit the wave waits for the pop-up to close, unless playsDuringIntro is set; then both
    // happen.
    if (!firstVisit || setup_.playsDuringIntro) beginWave();
    if (firstVisit)
        engine::juggler().delayedCall(*this, setup_.introDelay, [this] { showIntro(true); });
}

void Activity::schedule(double delay, std::function<void()> step) {
    // Without this cancel the replaced step would still fire, since assigning the handle only
    // forgets it.
    pending_.cancel();
    pending_ = engine::juggler().delayedCall(*this, delay, std::move(step));
}

void Activity::cancelPending() {
    pending_.cancel();
}

void Activity::beginWave() {
    cancelPending();
    // Both flags are set before startWave(), so a wave that finishes while still being started is
    // not dropped by waveFinished().
    playing_ = true;
    waveDonePending_ = false;
    startWave();
}

void Activity::waveFinished() {
    // playing_ is false between a reset and the next beginWave(), so a late report from a cleared
    // wave is ignored.
    if (isDisposed() || !playing_) return;
    // The child would not see the end display behind the introduction; it waits for its close.
    if (popUp_) {
        waveDonePending_ = true;
        return;
    }
    onWaveDone();
}

void Activity::reset() {
    if (isDisposed()) return;
    cancelPending();
    waveDonePending_ = false;
    clearEndDisplay();
    clearWave();
    playing_ = false;
    // Asked again at each reset because the setting may have changed since the last one; the
    // effect is then added or removed to match.
    const bool wanted = setup_.targetOn && setup_.targetOn();
    if (target_ && !wanted) removeTargetEffect();
    if (!target_ && wanted) makeTargetEffect();
    // A further reset during this wait replaces the step and starts the delay over, so two resets
    // in a row still lead to one wave.
    schedule(setup_.nextWaveDelay, [this] { beginWave(); });
}

void Activity::onMenuClosed() {
    menu_->doScrollIdicator = false;
    if (panel().doReset) reset();
}

void Activity::keepOnTop() {
    menu_->showTip(true);
    // Each call moves its object to the last index, so the later one ends up in front: with 8
    // children the pop-up goes to index 7, then the target effect takes 7 and the pop-up drops to
    // 6. The parent check is there because only a direct child can be reordered.
    if (popUp_ && popUp_->parent() == this) setChildIndex(popUp_.get(), numChildren() - 1);
    if (target_ && target_->parent() == this) setChildIndex(target_.get(), numChildren() - 1);
}

void Activity::showIntro(bool runEnd) {
    // A non-null popUp_ means the introduction is open, so a second request changes nothing until
    // introClosed() empties it.
    if (isDisposed() || popUp_) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    popUp_ = components::PopUpTV::create(
        setup_.introTitle, setup_.introText, setup_.introHeights,
        [weak, runEnd] {
            if (auto a = std::static_pointer_cast<Activity>(weak.lock())) a->introClosed(runEnd);
        },
        setup_.introColors);
    popUp_->hintsTakeTouches = false;
    addChild(popUp_);
    popUp_->dropIn();
    if (target_) setChildIndex(target_.get(), numChildren() - 1);
}

void Activity::introClosed(bool runEnd) {
    // Emptied first, so that showIntro() can open it again and waveFinished() no longer holds the
    // end display back.
    popUp_.reset();
    if (isDisposed()) return;
    // The first visit's close starts the play, unless a wave runs or one is on its way.
    if (runEnd && !playing_ && !pending_.isPending()) {
        beginWave();
        return;
    }
    // The wave ended behind the pop-up, so its end display is shown now. A reset in the meantime
    // has cleared the flag, and nothing is shown for the discarded wave.
    if (waveDonePending_ && playing_) {
        waveDonePending_ = false;
        onWaveDone();
    }
}

void Activity::makeTargetEffect() {
    target_ =
        engine::ParticleSystem::fromXml(setup_.targetConfig.xml(), setup_.targetTexture.create(),
                                        std::string(setup_.targetConfig.file));
    target_->setPosition(480, 270);
    // The emitter sits at the effect's own origin, so moving the effect, as followTouch() does,
    // moves the point the particles come from. It starts at the middle of the 960 by 540 stage.
    target_->setEmitterPosition(0, 0);
    target_->setScale(setup_.targetScale);
    addChild(target_);
    target_->start(engine::ParticleSystem::kForever);
}

void Activity::removeTargetEffect() {
    if (!target_) return;
    target_->stop(true);
    target_->removeFromParent(true);
    target_.reset();
}

void Activity::startWater(double delay) {
    // The setting is read when this is called, not when the delay ends. An activity without water
    // has a null water_ and gets no ripple.
    if (water_ && Settings::hasBgMovment()) ripple_.startAfter(*this, delay, water_);
}

void Activity::showEndDisplay(const EndDisplay& display) {
    // Takes down a display still showing, so a repeated call replaces it instead of stacking a
    // second set of effects and text.
    clearEndDisplay();
    const std::pair<const AssetsParticles::Config*, const AssetsParticles::Picture*> effects[2] = {
        {&display.effect, &display.effectTexture},
        {&AssetsParticles::ParticleColorfulSpiralXML,
         &AssetsParticles::ParticleColorfulSpiralTexture}};
    for (int i = 0; i < 2; ++i) {
        auto& fx = endEffects_[i];
        fx = engine::ParticleSystem::fromXml(effects[i].first->xml(), effects[i].second->create(),
                                             std::string(effects[i].first->file));
        fx->setEmitterPosition(480, 270);
        if (i == 1) fx->setAlpha(0.5f);
        addChild(fx);
        fx->start(engine::ParticleSystem::kForever);
    }

    endText_ = engine::text::TextField::create(800, display.textHeight, display.text,
                                               "cheeseburger", 90, display.textColor, true);
    endText_->setHAlign(engine::text::HAlign::Center);
    endText_->setVAlign(engine::text::VAlign::Top);
    endText_->setAutoScale(display.textShrinks);
    // With the pivot in the middle of the box, the position below centres the text on the stage
    // and the scale tween grows it outwards from there.
    endText_->alignPivot();
    endText_->setPosition(480, 270);
    endText_->setFilter(utils::Utils::shadow(16));
    endText_->setScale(0);
    addChild(endText_);
    engine::juggler().tween(endText_, 2, {{"scale", 1}}, "easeOutElastic");
    // The listener is stored in the text field itself, so it captures a raw pointer; a shared one
    // would make the field keep itself alive.
    engine::text::TextField* raw = endText_.get();
    endText_->addEventListener(engine::Event::TOUCH, [this, raw](engine::Event& e) {
        // A touch on the cheer starts the next wave without the long wait.
        if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Began)) reset();
    });
    // Whichever comes first, the touch or this timer, ends the display: reset() cancels the
    // pending step, so the timer cannot reset the following wave.
    schedule(kEndDisplayTime, [this] { reset(); });
    keepOnTop();
}

void Activity::clearEndDisplay() {
    for (auto& fx : endEffects_) {
        if (!fx) continue;
        fx->stop(true);
        fx->removeFromParent(true);
        fx.reset();
    }
    if (endText_) {
        // Kept alive to the end of this step: its own touch may have led here.
        auto keep = endText_;
        endText_.reset();
        keep->removeFromParent(true);
    }
}

void Activity::followTouch(engine::TouchEvent& e) {
    // front() needs at least one touch. With several fingers down, the effect follows the first in
    // the list.
    if (!target_ || e.touches().empty()) return;
    const engine::Touch& t = e.touches().front();
    target_->setPosition(t.globalX, t.globalY);
}

void Activity::dispose() {
    if (isDisposed()) return;
    cancelPending();
    // The hook runs while the menu, the pieces and the effects are still there, so the activity
    // can use them for its own clean-up.
    onLeave();
    // Released before the base class disposes the scene, because the ripple takes its filter and
    // frame listener off the picture only while that picture is not yet disposed.
    ripple_.release();
    removeTargetEffect();
    Scene::dispose();
}

}  // namespace scenes
