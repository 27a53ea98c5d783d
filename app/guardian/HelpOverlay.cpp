/*
 * Brings a help picture in and takes it away with one of two animations, fixed at creation: a
 * tween of the scale, or a wave filter whose strength is stepped frame by frame. setVisible()
 * starts both; it stops whatever is running, sets the start values and leaves the rest to the
 * tween or to waveStep(). The object turns invisible only when a closing has run out, so visible()
 * stays true while it closes.
 */
#include "guardian/HelpOverlay.h"

#include "Assets.h"
#include "AssetsAudio.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/SineWaveFilter.h"
#include "engine/input/TouchEvent.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace sprites {

namespace {

void registerSound(const std::string& id, const Assets::SoundEntry& entry) {
    AssetsAudio::registerSound(id, std::string(entry.file), entry.bytes());
}

void play(const std::string& id) {
    utils::SoundManager::getInstance().playSound(id, Settings::volumeMenu());
}

}  // namespace

// One static set of hooks serves every overlay. A hook may be unset, so setVisible() tests each
// before calling it.
HelpOverlay::Advertising& HelpOverlay::advertising() {
    static Advertising hooks;
    return hooks;
}

std::shared_ptr<HelpOverlay> HelpOverlay::create(engine::TexturePtr texture, bool zoom) {
    auto o = std::shared_ptr<HelpOverlay>(new HelpOverlay());
    o->init(std::move(texture), zoom);
    return o;
}

void HelpOverlay::init(engine::TexturePtr texture, bool zoom) {
    zoom_ = zoom;
    if (texture) {
        // The settings screen passes this very picture; the help atlas is its one source.
        picture_ = engine::Image::create(Assets::getAtlasHelp()->getTexture("PB_Settings_help"));
        addChild(picture_);
        std::weak_ptr<HelpOverlay> weak = std::static_pointer_cast<HelpOverlay>(self());
        // The picture belongs to the overlay, so a strong pointer in its listener would form a
        // cycle that keeps both alive.
        picture_->addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
            auto me = weak.lock();
            auto& te = static_cast<engine::TouchEvent&>(e);
            if (me && te.getTouch(me->picture_.get(), engine::TouchPhase::Began))
                me->setVisible(false);
        });
    }
    if (zoom_) {
        // Turns and scales about its top-right corner, 5 units in from the right.
        float w = width();
        setPivotX(w);
        setX(w - 5);
        registerSound("WhipUp", Assets::WhipUp);
        registerSound("WhipDown", Assets::WhipDown);
    } else {
        registerSound("Zip", Assets::PlasticZipperShort);
    }
}

void HelpOverlay::stopAnimation() {
    if (zoomTween_) zoomTween_->kill();
    zoomTween_.reset();
    if (frameListener_ != 0) removeEventListener(engine::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void HelpOverlay::setVisible(bool visible) {
    // A closing zoom left running would end by hiding the overlay that has just been reopened.
    stopAnimation();
    auto& ads = advertising();
    std::weak_ptr<HelpOverlay> weak = std::static_pointer_cast<HelpOverlay>(self());
    if (visible) {
        showing_ = true;
        if (ads.showing && ads.showing() && ads.hide) ads.hide();
        // The base class is named because a plain setVisible(true) would call this method again
        // without end.
        engine::Sprite::setVisible(true);
        if (zoom_) {
            setScale(0.2f);
            zoomTween_ =
                engine::juggler().tween(*this, 0.33, {{"scale", 1.0f}}, engine::Ease::OutSine);
            play("WhipUp");
        } else {
            if (!wave_) wave_ = engine::SineWaveFilter::create(15, 90, 22);
            amplitude_ = 90;
            wave_->setAmplitude(amplitude_);
            setFilter(wave_);
            play("Zip");
            frameListener_ = addEventListener(engine::Event::ENTER_FRAME, [weak](engine::Event&) {
                if (auto me = weak.lock()) me->waveStep(true);
            });
        }
        return;
    }
    if (zoom_) {
        setScale(1);
        zoomTween_ = engine::juggler().tween(*this, 0.33, {{"scale", 0.2f}}, engine::Ease::InSine);
        zoomTween_->onComplete([weak] {
            if (auto me = weak.lock()) {
                me->showing_ = false;
                me->engine::Sprite::setVisible(false);
            }
        });
        play("WhipDown");
        return;
    }
    // With the wave, showing_ falls as the closing starts; the zoom lowers it only when its tween
    // completes.
    showing_ = false;
    if (!wave_) wave_ = engine::SineWaveFilter::create(15, 90, 22);
    amplitude_ = 0;
    wave_->setAmplitude(amplitude_);
    setFilter(wave_);
    play("Zip");
    if (ads.showing && ads.showing() && ads.show) ads.show();
    frameListener_ = addEventListener(engine::Event::ENTER_FRAME, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->waveStep(false);
    });
}

// Opening falls from 90 by 10 a frame: eight frames show 80 down to 10 and the ninth removes the
// filter. Closing climbs from 0 by 20: it shows 20, 40, 60 and 80, and the fifth frame reaches
// 100, passes the limit of 90 and hides the overlay.
void HelpOverlay::waveStep(bool opening) {
    if (opening) {
        amplitude_ -= 10;
        if (amplitude_ > 0) {
            wave_->setAmplitude(amplitude_);
            return;
        }
        amplitude_ = 0;
        setFilter(nullptr);
        stopAnimation();
        return;
    }
    amplitude_ += 20;
    if (amplitude_ <= 90) {
        wave_->setAmplitude(amplitude_);
        return;
    }
    setFilter(nullptr);
    stopAnimation();
    engine::Sprite::setVisible(false);
}

}  // namespace sprites
