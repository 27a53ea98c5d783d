/*
 * Runs the opening sequence on the juggler. build() creates the elements and schedules three
 * independent calls: the logo, the home button and the guide hand. The end of the logo's tween
 * starts the title, and the title's completion starts the balloon particles, so those steps follow
 * one another instead of fixed times. Deferred callbacks hold the scene weakly, and dispose()
 * cancels the three scheduled calls.
 */
#include "shell/IntroScene.h"

#include "Assets.h"
#include "AssetsParticles.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "settings/Settings.h"
#include "utils/ModeCheck.h"
#include "utils/Utils.h"
#include "widgets/GuideHand.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/VDButton.h"
#include "widgets/VandrelLogo.h"

namespace scenes {

std::shared_ptr<IntroScene> IntroScene::create() {
    auto scene = std::shared_ptr<IntroScene>(new IntroScene());
    scene->initScene(false);
    // build() takes weak_from_this(), which gives a usable pointer only once a shared_ptr owns the
    // scene, so it cannot run in the constructor.
    scene->build();
    return scene;
}

IntroScene::IntroScene() {
    setShowAds(true);
}

IntroScene::~IntroScene() = default;

void IntroScene::build() {
    Settings::introCount(Settings::introCount() + 1);
    // Read after the increment: a stored count of 0 becomes 1 and brings the hand at 10 s, while
    // later runs get it at 20 s.
    const bool firstIntro = Settings::introCount() == 1;

    background_ = engine::Image::create(Assets::getTexture("BlueBurst"));
    addChild(background_);

    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<IntroScene>(weak.lock()); };

    if (Settings::hasMenuParticles()) {
        particles_ =
            engine::ParticleSystem::fromXml(AssetsParticles::ParticleBalloonXML.xml(),
                                            AssetsParticles::ParticleBalloonTexture.create(),
                                            std::string(AssetsParticles::ParticleBalloonXML.file));
        particles_->setEmitterPosition(480, 270);
        addChild(particles_);
    }

    title_ = sprites::PlimsyBabyTitle::create(480, 270, 1);
    title_->doCenter = false;
    title_->hasSound = true;
    if (particles_)
        title_->onComplete = [self] {
            if (auto s = self(); s && s->particles_) s->particles_->start();
        };
    addChild(title_);

    const bool sound = Settings::hasSound();
    soundBtn_ = sprites::VDButton::create(
        Assets::getAtlas()->getTexture(sound ? "BtnSoundUp" : "BtnSoundNo"));
    // Keeps 10 units free at the left and at the bottom of the 540 high stage: a button 60 high
    // lands at y 470.
    soundBtn_->setPosition(10, 540 - 10 - soundBtn_->height());
    soundBtn_->setFilter(utils::Utils::shadow(8));
    soundBtn_->addEventListener(engine::Event::TRIGGERED, [self](engine::Event&) {
        if (auto s = self()) s->toggleSound();
    });
    addChild(soundBtn_);

    logo_ = sprites::VandrelLogo::create();
    // At full size the logo touches the top edge.
    logo_->setPosition(480, logo_->height() / 2);
    // Scaled down only after placing: height() follows the scale, so at 0 it would put the logo's
    // centre on the top edge.
    logo_->setScale(0);
    addChild(logo_);

    auto& juggler = engine::juggler();
    logoCall_ = juggler.delayedCall(*this, LOGO_AT, [self] {
        if (auto s = self()) s->popInLogo();
    });
    homeCall_ = juggler.delayedCall(
        *this, utils::ModeCheck::isDebugPlayer() ? HOME_AT_DEBUG : HOME_AT, [self] {
            if (auto s = self()) s->showHomeBtn();
        });
    handCall_ = juggler.delayedCall(*this, firstIntro ? HAND_AT_FIRST : HAND_AT_LATER, [self] {
        if (auto s = self()) s->addGuideHand();
    });
}

void IntroScene::popInLogo() {
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto tw = engine::juggler().tween(logo_, LOGO_SECONDS, {{"scale", 1}}, "easeOutElastic");
    tw->onComplete([weak] {
        auto s = std::static_pointer_cast<IntroScene>(weak.lock());
        // A disposed scene may still be held elsewhere, so a successful lock alone does not prove
        // that the title can be used.
        if (!s || s->isDisposed()) return;
        s->title_->init();
        s->title_->tweenPlimsyBaby();
    });
    logo_->playKinletsSound();
}

void IntroScene::addGuideHand() {
    // Without a home button there is nothing to point at, and an existing hand is kept, so
    // repeated calls add no second one.
    if (!homeButton || hand_) return;
    hand_ = sprites::GuideHand::create(homeButton, sprites::GuideHand::RIGHT, 0.5f);
    hand_->toolTip = engine::ui::Label::create(Txt::homeBtnTip, 300);
    addChild(hand_);
}

void IntroScene::toggleSound() {
    const bool sound = !Settings::hasSound();
    Settings::hasSound(sound);
    soundBtn_->setUpState(Assets::getAtlas()->getTexture(sound ? "BtnSoundUp" : "BtnSoundNo"));
}

void IntroScene::dispose() {
    if (isDisposed()) return;
    logoCall_.cancel();
    homeCall_.cancel();
    handCall_.cancel();
    Scene::dispose();
}

}  // namespace scenes
