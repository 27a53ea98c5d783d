/*
 * Builds a profile form for two people and ties its controls to the settings store. Construction
 * first makes the controls, then copies stored values into them, and after that attaches the
 * listeners that write changes back. On a first visit an introduction pops up, and closing it
 * starts the opening effect; on later visits the effect normally starts at once. The effect is a
 * chain of delayed calls: an optional glitch fades out, the stars start, and a hand appears at the
 * settings button. Reopening the introduction cancels the pending links of that chain, which are
 * kept in two handles, and closing it runs the chain afresh.
 */
#include "guardian/UserScene.h"

#include <cmath>
#include <utility>
#include <variant>

#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "Constants.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/LineGlitchFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/PickerList.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/VerticalLayout.h"
#include "settings/Settings.h"
#include "shell/PopUpTV.h"
#include "utils/Characters.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/GuideHand.h"
#include "widgets/ScreenTitle.h"
#include "widgets/Spacer.h"
#include "widgets/VDButton.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540, kEdge = 10;
constexpr float kRowMinWidth = 860, kInputWidth = 300, kStepperWidth = 160;
const std::string kAirOut = "AirOut";
const std::vector<float> kIntroHeights{20, 136, 180, 200};

using engine::text::TextField;

// A shadow that is there whatever the shadows setting says.
std::shared_ptr<engine::DropShadowFilter> fixedShadow(float distance) {
    return engine::DropShadowFilter::create(distance, 0.785f, 0x000000, 0.5f, 1, 0.5f);
}

// Shared maker of the form's still texts. They take no touches, so a tap on a caption is not
// caught by the text itself.
std::shared_ptr<TextField> text(float w, float h, const std::string& s, float size,
                                std::uint32_t color, engine::text::HAlign align) {
    auto f = TextField::create(w, h, s, "PUSAB", size, color);
    f->setHAlign(align);
    f->setTouchable(false);
    return f;
}

// The items keep their own widths and start at the left, so columns line up from row to row only
// as far as the widths and gaps add up alike.
engine::ui::LayoutGroupPtr row(float gap, const std::vector<engine::DisplayObjectPtr>& items) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = gap;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto r = engine::ui::LayoutGroup::create(layout);
    r->setMinWidth(kRowMinWidth);
    for (const auto& item : items) r->addItem(item);
    return r;
}

// The index a picker shows: what is stored, when it names an item of the list; otherwise no
// item at all, and the prompt.
int storedIndex(Settings::Key key, std::size_t items) {
    // Reads the raw store entry instead of the typed accessor, so that a missing value can be told
    // apart from a stored 0, which is a real choice.
    auto v = Settings::store().get(Settings::of(key).name);
    if (!v) return -1;
    const double* d = std::get_if<double>(&*v);
    if (!d || !std::isfinite(*d)) return -1;
    // The range is tested while the number is still a double, because casting one too large for an
    // int is undefined. With 3 items, 2.7 becomes 2, while 3 and -1 both give -1.
    const double i = std::trunc(*d);
    return i >= 0 && i < static_cast<double>(items) ? static_cast<int>(i) : -1;
}

// The age a stepper shows: the stored one within the stepper's bounds; the default when none
// is stored or it is not a number.
float storedAge(double stored, Settings::Key key) {
    // This has to come before the clamp, which would hand a NaN straight back. Infinities also
    // count as no age and take the default.
    if (!std::isfinite(stored)) {
        const Settings::Value& def = Settings::of(key).defaultValue;
        // A default that holds no number leaves AGE_MIN as the last resort. The default goes
        // through the same clamp as a stored age.
        const double* d = std::get_if<double>(&def);
        stored = d ? *d : UserScene::AGE_MIN;
    }
    // Fractions survive, since the clamp does not round: 150 becomes 130, -3 becomes 0 and 2.5
    // stays 2.5.
    return static_cast<float>(std::clamp<double>(stored, UserScene::AGE_MIN, UserScene::AGE_MAX));
}
}  // namespace

// Setup runs after the shared_ptr exists, because showIntro() calls weak_from_this(), which yields
// an empty pointer while no shared_ptr owns the scene.
std::shared_ptr<UserScene> UserScene::create() {
    auto s = std::shared_ptr<UserScene>(new UserScene());
    s->initScene(true);
    s->init();
    return s;
}

UserScene::~UserScene() = default;

// Decides between the two openings: with the glitch, or with the stars alone. High-resolution
// displays go without the glitch even when the setting allows it.
bool UserScene::effectsOn() {
    return Settings::hasIntroFilters() && !Constants::isHiRes();
}

void UserScene::init() {
    setShowAds(true);
    // Counted before the test at the end of init(), so the first visit reads 1 there: a stored 0
    // becomes 1 and brings the introduction, the next visit reads 2 and goes straight to the
    // effect.
    Settings::userInfoCount(Settings::userInfoCount() + 1);
    auto atlas = Assets::getAtlas();

    // With the setting off, stars_ stays null, which is why its later uses test it. The system is
    // placed here but not started; openingEffect() or settled() does that.
    if (Settings::hasMenuParticles()) {
        stars_ = engine::ParticleSystem::fromXml(
            AssetsParticles::ParticleflyingStarsXML.xml(),
            AssetsParticles::ParticleStarsTexture.create(),
            std::string(AssetsParticles::ParticleflyingStarsXML.file));
        stars_->setAlpha(0.77f);
        stars_->setEmitterPosition(kStageW / 2, kStageH / 2);
        stars_->setScale(1);
        // Index 0 puts the stars behind whatever the scene already holds and what is added below.
        addChildAt(stars_, 0);
    }

    auto title = sprites::ScreenTitle::create(Txt::users);
    addChild(title);

    infoBtn_ = sprites::VDButton::create(atlas->getTexture("BtnInfoUp"), "",
                                         atlas->getTexture("BtnInfoDown"));
    infoBtn_->setScale(0.4f);
    infoBtn_->setPosition(610, 10);
    infoBtn_->setFilter(utils::Utils::shadow(4));
    infoBtn_->setToolTip(Txt::infoBtnScrTip);
    infoBtn_->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { showIntro(); });
    addChild(infoBtn_);

    buildForm();

    settingsBtn_ = sprites::VDButton::create(atlas->getTexture("BtnSettingsUp"));
    // Measured from the button's own size so that its right and bottom edges stay 10 from the
    // stage's: a button 80 wide would sit at x = 960 - 10 - 80 = 870.
    settingsBtn_->setPosition(kStageW - kEdge - settingsBtn_->width(),
                              kStageH - kEdge - settingsBtn_->height());
    settingsBtn_->setFilter(utils::Utils::shadow(4));
    settingsBtn_->setToolTip(Txt::settingBtnTip);
    settingsBtn_->setName("scenes::SettingsScene");
    addChild(settingsBtn_);

    auto& sounds = utils::SoundManager::getInstance();
    // Registered ahead of time so the sound is ready when the glitch settles. openingEffect()
    // checks again before playing, so a sound that could not be registered is simply left out.
    if (!sounds.isRegistered(kAirOut)) AssetsAudio::registerBuiltIn(kAirOut);

    if (Settings::userInfoCount() == 1 || Settings::showFirstTimePopups)
        engine::juggler().delayedCall(*this, POPUP_DELAY, [this] { showIntro(); });
    else
        openingEffect();
}

// Makes both sets of controls, lays them out row by row, and binds them last, since bindControls()
// dereferences every one of them.
void UserScene::buildForm() {
    using engine::text::HAlign;
    auto header = [](float w, const std::string& s) {
        auto f = text(w, 66, s, 48, 0xD1BAA3, HAlign::Center);
        f->setFilter(fixedShadow(12));
        return f;
    };
    auto label = [](const std::string& s) {
        auto f = text(240, 66, s, 38, 0xFFFFFF, HAlign::Right);
        f->setFilter(utils::Utils::shadow(8));
        return f;
    };
    auto unit = [](const std::string& s) {
        auto f = text(120, 66, s, 28, 0xFFFFFF, HAlign::Left);
        f->setFilter(fixedShadow(8));
        return f;
    };

    for (int who : {Guardian, Child}) {
        names_[who] = engine::ui::TextInput::create(kInputWidth, 60);
        names_[who]->setFilter(utils::Utils::shadow(8));
        // Both steppers share the range 0 to 130, but the guardian's counts years and the child's
        // months, so the child's upper end is 10 years and 10 months.
        ages_[who] = engine::ui::NumericStepper::create(AGE_MIN, AGE_MAX, 1, 0);
        ages_[who]->setSize(kStepperWidth, 60);
        // An age can be typed as well as stepped.
        ages_[who]->setEditable(true);
        ages_[who]->setFilter(utils::Utils::shadow(8));
        // The pickers show the same lists whose sizes bound storedIndex(). What is stored is a
        // position in the list, so reordering a list changes the meaning of values already saved.
        genders_[who] =
            engine::ui::PickerList::create(Settings::genders, Txt::selectAnItem, kInputWidth);
        genders_[who]->setFilter(utils::Utils::shadow(8));
        favorites_[who] =
            engine::ui::PickerList::create(Settings::favGames, Txt::selectAnItem, kInputWidth);
        favorites_[who]->setFilter(utils::Utils::shadow(8));
    }

    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 10;
    auto form = engine::ui::LayoutGroup::create(layout);
    form->setPosition(20, 80);
    form->addItem(row(40, {header(230, ""), header(236, Txt::guardian), header(300, Txt::child)}));
    form->addItem(row(40, {label(Txt::firstName), names_[Guardian], names_[Child]}));
    // A smaller gap keeps each unit close to its stepper, and the spacers make up the difference:
    // 240 + 5 + 30 + 5 puts the first stepper at 280, just where 240 + 40 puts the guardian's
    // controls in the other rows.
    form->addItem(
        row(5, {label(Txt::age), sprites::Spacer::create(30, 1), ages_[Guardian], unit(Txt::years),
                sprites::Spacer::create(30, 1), ages_[Child], unit(Txt::months)}));
    form->addItem(row(40, {label(Txt::gender), genders_[Guardian], genders_[Child]}));
    form->addItem(row(40, {label(Txt::favorite), favorites_[Guardian], favorites_[Child]}));
    addChild(form);

    bindControls();
}

void UserScene::bindControls() {
    // What the store holds, shown as it is where it fits the control; nothing is written back
    // until the user changes a control.
    names_[Guardian]->setText(Settings::parentName());
    names_[Child]->setText(Settings::totName());
    ages_[Guardian]->setValue(storedAge(Settings::parentAge(), Settings::Key::parentAge));
    ages_[Child]->setValue(storedAge(Settings::totAgeInMonths(), Settings::Key::totAgeInMonths));
    genders_[Guardian]->setSelectedIndex(
        storedIndex(Settings::Key::parentGender, Settings::genders.size()));
    genders_[Child]->setSelectedIndex(
        storedIndex(Settings::Key::totGender, Settings::genders.size()));
    favorites_[Guardian]->setSelectedIndex(
        storedIndex(Settings::Key::parentFavGame, Settings::favGames.size()));
    favorites_[Child]->setSelectedIndex(
        storedIndex(Settings::Key::totFavGame, Settings::favGames.size()));

    auto onChange = [](const std::shared_ptr<engine::DisplayObject>& control, auto write) {
        control->addEventListener(engine::Event::CHANGE, [write](engine::Event&) { write(); });
    };
    // Plain pointers on purpose: each listener is held by the control it reads, so a shared_ptr
    // captured there would form a cycle and keep the control alive for good.
    engine::ui::TextInput* pn = names_[Guardian].get();
    engine::ui::TextInput* tn = names_[Child].get();
    engine::ui::NumericStepper* pa = ages_[Guardian].get();
    engine::ui::NumericStepper* ta = ages_[Child].get();
    engine::ui::PickerList* pg = genders_[Guardian].get();
    engine::ui::PickerList* tg = genders_[Child].get();
    engine::ui::PickerList* pf = favorites_[Guardian].get();
    engine::ui::PickerList* tf = favorites_[Child].get();
    // The input keeps all that was typed; the store keeps the first characters of it.
    onChange(names_[Guardian],
             [pn] { Settings::parentName(utils::Characters::first(pn->text(), NAME_LENGTH)); });
    onChange(names_[Child],
             [tn] { Settings::totName(utils::Characters::first(tn->text(), NAME_LENGTH)); });
    // A name still at its default is there to be replaced: the first tap selects all of it.
    for (const auto& entry :
         {std::pair{pn, Settings::Key::parentName}, std::pair{tn, Settings::Key::totName}}) {
        // named copies, not a structured binding: a lambda may capture those only from C++20's
        // newer compilers on
        auto input = entry.first;
        const Settings::Value& fallback = Settings::of(entry.second).defaultValue;
        // A default of another type has no text to compare with, so that input gets no select-all
        // listener.
        if (!std::holds_alternative<std::string>(fallback)) continue;
        input->addEventListener(engine::ui::TextInput::FOCUS_IN,
                                [input, name = std::get<std::string>(fallback)](engine::Event&) {
                                    // The test looks at the current text at every focus, so a name
                                    // that has been changed keeps its cursor behaviour, and typing
                                    // the default again brings the selection back.
                                    if (input->text() == name) input->selectAll();
                                });
    }
    onChange(ages_[Guardian], [pa] { Settings::parentAge(pa->value()); });
    onChange(ages_[Child], [ta] { Settings::totAgeInMonths(ta->value()); });
    // An index of -1 means nothing is picked and is not written, so a stored value that fits no
    // item remains until a real choice replaces it. The other three pickers follow the same rule.
    onChange(genders_[Guardian], [pg] {
        if (pg->selectedIndex() >= 0) Settings::parentGender(pg->selectedIndex());
    });
    onChange(genders_[Child], [tg] {
        if (tg->selectedIndex() >= 0) Settings::totGender(tg->selectedIndex());
    });
    onChange(favorites_[Guardian], [pf] {
        if (pf->selectedIndex() >= 0) Settings::parentFavGame(pf->selectedIndex());
    });
    onChange(favorites_[Child], [tf] {
        if (tf->selectedIndex() >= 0) Settings::totFavGame(tf->selectedIndex());
    });

    // The keyboard's "next" goes from the guardian's name to the child's, then to the child's age.
    engine::ui::FocusManager::setFocusOrder(
        {names_[Guardian], names_[Child], ages_[Child]->textInputPtr()});
}

// Does nothing while an introduction is still on display, so repeated taps on the info button
// cannot stack pop-ups.
void UserScene::showIntro() {
    if (popUp_ && popUp_->parent()) return;
    // A new opening follows this introduction; the hand of the last one goes until then.
    handCall_.cancel();
    // Without this a settling planned by the earlier opening would run behind the pop-up and plan
    // a hand of its own.
    settleCall_.cancel();
    if (hand_) {
        hand_->removeFromParent(true);
        hand_.reset();
    }
    // The scene owns the pop-up and the pop-up owns this callback, so a strong pointer would be a
    // cycle. The scene may also be disposed yet still held elsewhere when the callback comes,
    // hence both tests.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    popUp_ =
        components::PopUpTV::create(Txt::userInfoTitle, Txt::userIntroText, kIntroHeights, [weak] {
            auto self = std::static_pointer_cast<UserScene>(weak.lock());
            if (!self || self->isDisposed()) return;
            self->popUp_.reset();
            self->openingEffect();
        });
    addChild(popUp_);
    popUp_->dropIn();
    toTop();
}

// Runs after each introduction as well as on entry, so it has to cope with a glitch filter and
// stars left over from an earlier run.
void UserScene::openingEffect() {
    const bool effects = effectsOn();
    if (effects) {
        // The filter is still here if the last opening was interrupted before settled(); it is
        // then used again, with its distance set back to the starting 0.1.
        if (!glitch_) {
            glitch_ = engine::LineGlitchFilter::create(6, 45, 0.1f);
            setFilter(glitch_);
        }
        glitch_->setDistance(0.1f);
    } else if (stars_) {
        // Without the glitch nothing else would set the stars going.
        stars_->start();
    }
    // The choice of effects is captured, so the whole opening follows the path it began with.
    // Timed from here, the glitch starts to fade at 0.2 seconds and is gone at about 1.2, and the
    // hand comes at about 10.2.
    settleCall_ = engine::juggler().delayedCall(*this, GLITCH_DELAY, [this, effects] {
        if (effects && glitch_) {
            auto settle = engine::juggler().tween(*this, GLITCH_SECONDS, {}, "easeInOutSine");
            // Both lambdas test glitch_ because the tween reads and writes through the member,
            // which settled() empties.
            settle->animate([this] { return glitch_ ? glitch_->distance() : 0.f; },
                            [this](float d) {
                                if (glitch_) glitch_->setDistance(d);
                            },
                            0);
            settle->onComplete([this] { settled(); });
            if (utils::SoundManager::getInstance().isRegistered(kAirOut))
                utils::SoundManager::getInstance().playSound(kAirOut, Settings::volumeMenu());
        }
        // Outside the branch above, so the hand comes with or without the glitch.
        handCall_ = engine::juggler().delayedCall(*this, HAND_DELAY, [this] { placeHand(); });
    });
}

// Takes the filter off entirely instead of leaving it at distance 0, so the scene is no longer
// drawn through it. Emptying glitch_ also makes the next opening build a new one.
void UserScene::settled() {
    setFilter(nullptr);
    glitch_.reset();
    if (stars_) stars_->start();
}

void UserScene::placeHand() {
    // One hand at the settings button, however often the opening ran.
    if (hand_) hand_->removeFromParent(true);
    hand_ = sprites::GuideHand::create(settingsBtn_, sprites::GuideHand::LEFT, 0.5f);
    hand_->toolTip = engine::ui::Label::create(Txt::settingBtnTip, 300);
    addChild(hand_);
}

void UserScene::dispose() {
    if (isDisposed()) return;
    // What was typed last reaches the disk as the screen goes.
    Settings::flush();
    // The focus order is static and names this screen's inputs, so it must not outlast them.
    engine::ui::FocusManager::clearFocusOrder();
    if (stars_) stars_->stop(true);
    // The base class comes last, after this scene's own parts have been stopped; the test at the
    // top makes a second call harmless.
    Scene::dispose();
}

}  // namespace scenes
