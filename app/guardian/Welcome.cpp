/*
 * Shows a scrolling welcome window that is dark at first and lights up through a spotlight filter.
 * If the agreement is still due, it comes first and holds the opening back: accepting it starts
 * the light, refusing it clears the settings and closes the app. The state_ member carries the
 * scene from Agreement through Opening to Open, and the answer handlers check it before acting.
 * Delayed calls bound to the scene bring the user button, the light and the advertising checks, so
 * code touching those parts must allow for them being absent. Scrolling retires one hint and, near
 * the end of the text, brings another.
 */
#include "guardian/Welcome.h"

#include <algorithm>

#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "Config.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/host/App.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/AppExit.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "settings/Presets.h"
#include "settings/Settings.h"
#include "shell/InsideWindow.h"
#include "shell/PopUpTV.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/GuideHand.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/Spacer.h"
#include "widgets/TitleStrip.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"
#include "widgets/WebLinks.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540;
constexpr float kEdge = 10;
constexpr float kRowMinWidth = 800, kRowGap = 60;
constexpr double kOpeningDelay = 0.2, kWarmUpDelay = 0.2, kWarmUpTime = 2.6;
constexpr double kUserButtonDelay = 0.4;
constexpr float kDarkRadius = 0.01f, kLitRadius = 0.7f;
// A scroll that comes to rest this close to the end counts as read to the bottom.
constexpr float kNearEnd = 50;
// Seconds counted from init(), not from one check to the next, since all three calls are planned
// at once.
constexpr std::array<double, 3> kAdChecks{2, 7, 10};
const std::string kSwitchOnSound = "LowDescend";
const std::string kChildProof = "CHILDPROOF", kWebSite = "WEBSITE";
// Heights of the welcome paragraphs, in order; the two markers take none.
constexpr std::array<float, 6> kParagraphHeights{310, 270, 240, 310, 80, 460};

// Borrowed, not owned: whoever passes it to setAppExit() must keep it alive, or pass null, for as
// long as closeApp() may be called.
engine::AppExit* gAppExit = nullptr;

// The drop shadow of a picture button, present whatever the shadows setting says.
std::shared_ptr<engine::DropShadowFilter> buttonShadow() {
    return engine::DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1, 0.5f);
}
}  // namespace

std::function<void()> Welcome::checkAdsHook;

// The line is built once for each value of Settings::openings() and kept, so repeated visits
// within one opening show the same text. The result refers to the static string, whose content
// changes when a later call finds a new count.
const std::string& Welcome::versionSubheading() {
    static std::string text;
    static unsigned madeFor = 0;
    // The test for empty covers the first call, where a count of 0 would already equal the initial
    // madeFor.
    if (text.empty() || madeFor != Settings::openings()) {
        text = Txt::firstTimeRunningVer(Settings::version());
        madeFor = Settings::openings();
    }
    return text;
}

void Welcome::setAppExit(engine::AppExit* appExit) {
    gAppExit = appExit;
}

// The exit object that was handed in goes first and the running App is the fallback; with neither,
// the call does nothing.
void Welcome::closeApp() {
    if (gAppExit) {
        gAppExit->requestExit();
    } else if (auto* app = engine::App::current()) {
        app->requestQuit();
    }
}

std::shared_ptr<Welcome> Welcome::create() {
    auto w = std::shared_ptr<Welcome>(new Welcome());
    w->initScene(true);
    w->init();
    return w;
}

Welcome::~Welcome() = default;

// Builds the window, then plans what comes later. The agreement and the opening are alternatives
// here, and accept() plans the same opening once the answer is yes.
void Welcome::init() {
    setShowAds(false);
    buildWindow();

    auto& j = engine::juggler();
    // The button does not exist for the first 0.4 seconds, so changes to its enabled state in that
    // time are remembered in userEnabled_.
    j.delayedCall(*this, kUserButtonDelay, [this] { addUserButton(); });

    soundBtn_ = sprites::VDButton::create(
        Assets::getAtlas()->getTexture(Settings::hasSound() ? "BtnSoundUp" : "BtnSoundNo"));
    soundBtn_->setPosition(kEdge, kStageH - kEdge - soundBtn_->height());
    soundBtn_->setFilter(buttonShadow());
    soundBtn_->addEventListener(engine::Event::TRIGGERED,
                                [this](engine::Event&) { toggleSound(); });
    addChild(soundBtn_);

    // A run count of 1 gets no way to the settings; settingsBtn_ is then left null.
    if (Settings::runCount() > 1) {
        settingsBtn_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnSettingsUp"));
        settingsBtn_->setPosition(kStageW - kEdge - settingsBtn_->width(),
                                  kStageH - kEdge - settingsBtn_->height());
        settingsBtn_->setFilter(utils::Utils::shadow(4));
        settingsBtn_->setName("scenes::SettingsScene");
        addChild(settingsBtn_);
    }

    if (Settings::showEULA()) {
        showAgreement();
    } else {
        j.delayedCall(*this, kOpeningDelay, [this] { startOpening(); });
    }

    for (double at : kAdChecks)
        j.delayedCall(*this, at, [] {
            // The hook is looked up when the call fires, so it may be set or replaced after the
            // scene is made. Calling an empty std::function would throw, hence the test.
            if (checkAdsHook) checkAdsHook();
        });
}

// Children are added from back to front: particles, outer frame, inner window, heading and scroll
// hint. The order of the calls is therefore the order of the layers.
void Welcome::buildWindow() {
    if (Settings::hasMenuParticles()) {
        particles_ = engine::ParticleSystem::fromXml(
            AssetsParticles::ParticleColorfulSpiralXML.xml(),
            AssetsParticles::ParticleColorfulSpiralTexture.create(),
            std::string(AssetsParticles::ParticleColorfulSpiralXML.file));
        particles_->setPosition(-100, -40);
        particles_->setEmitterPosition(kStageW / 2, kStageH / 2);
        particles_->setScale(1.2f);
        addChild(particles_);
        particles_->start();
    }

    auto outer = sprites::VDImage::create(Assets::getAtlas()->getTexture("WindowOutside"));
    outer->setPosition(kStageW / 2, kStageH / 2);
    outer->setColor(0xAD855C);
    addChild(outer);

    windowIn_ = components::InsideWindow::create();
    windowIn_->setPosition(kStageW / 2, kStageH / 2);
    windowIn_->setColor(0xC6AA8D);
    // Half resolution: the window behind the warming light keeps moving, so it is drawn again
    // every frame until the light is full.
    spotlight_ = engine::SpotlightFilter::create(0.5f, 0.5f, kDarkRadius, 4, 0.5f);
    // From here the inner window is lit only within the spotlight's radius, which starts at 0.01.
    // startOpening() widens it and opened() takes the filter off.
    windowIn_->setFilter(spotlight_);
    addChild(windowIn_);
    auto& list = windowIn_->scrollList();
    list.addEventListener(engine::Event::SCROLL_START, [this](engine::Event&) { onScrollStart(); });
    list.addEventListener(engine::Event::SCROLL_COMPLETE,
                          [this](engine::Event&) { onScrollComplete(); });

    heading_ = engine::text::TextField::create(400, 180, Txt::welcome, "snap", 66, 0xFFFFFF);
    // The pivot is moved before the position is set, so the coordinates that follow place the
    // pivot and not the top-left corner.
    heading_->alignPivot();
    heading_->setPosition(kStageW / 2, 34);
    addChild(heading_);

    const bool firstRun = Settings::firstRun();
    subheading_ = engine::text::TextField::create(
        800, firstRun ? 70 : 120, firstRun ? Txt::firstTimeRunning : versionSubheading(),
        "snap", 38, 0xFFFFFF);
    // The heights given above are starting sizes; a text that needs more room gets it before the
    // item joins the list.
    subheading_->growHeightToFit();
    // A soft white glow; drawn at full resolution, since a coarse picture blurs the letters too.
    subheading_->setFilter(utils::Utils::shadow(4, 0.785f, 0xFFFFFF, 0.5f, 0.9f, 1));
    windowIn_->addToScroll(subheading_);
    windowIn_->addToScroll(sprites::Spacer::create(1, 10));

    title_ = sprites::PlimsyBabyTitle::create(
        static_cast<int>(windowIn_->background().width() / 2 - 30), 0, 0.7f);
    // These switches are set ahead of init() so that they are in place when the title sets itself
    // up.
    title_->hasSound = false;
    title_->doCenter = true;
    title_->setFilter(utils::Utils::shadow(12));
    title_->init();
    // The list lays items out from its left edge; a strip as wide as the list keeps the title
    // where it was put, across the middle.
    windowIn_->addToScroll(
        sprites::TitleStrip::create(title_, windowIn_->scrollList().controlWidth()));
    title_->tweenPlimsyBaby();

    auto prompt = engine::text::TextField::create(500, 66, Txt::scrollUp, "PUSAB", 28, 0xFFFFFF);
    prompt->setFilter(utils::Utils::shadow(8));
    // The two hands have no target object: they are plain items of this row, on either side of the
    // prompt, and scroll away with it.
    windowIn_->addToScroll(centredRow({
        sprites::GuideHand::create(nullptr, sprites::GuideHand::UP, 0.42f,
                                   sprites::GuideHand::HANDPOINTLEFT, false, true),
        prompt,
        sprites::GuideHand::create(nullptr, sprites::GuideHand::UP, 0.42f,
                                   sprites::GuideHand::HANDPOINT, false, true),
    }));

    addWelcomeEntries();

    scrollHint_ = sprites::ScrollIndicator::create();
    scrollHint_->setPosition(windowIn_->background().width() / 2, 240);
    // Added to the scene and not to the list, so the hint stays in place while the rows move.
    // onScrollStart() removes it.
    addChild(scrollHint_);
}

// Turns the entries into rows in their given order. An entry that equals one of the two markers
// becomes a row of links; any other is shown as a paragraph.
void Welcome::addWelcomeEntries() {
    const float listW = windowIn_->scrollList().controlWidth();
    std::size_t paragraph = 0;
    for (const std::string& entry : Txt::welcomText) {
        if (entry == kChildProof) {
            windowIn_->addToScroll(
                centredRow({link("iOS Child Protection", config::kChildProofIOS),
                            link("Android Child Protection", config::kChildProofAndroid)}));
        } else if (entry == kWebSite) {
            windowIn_->addToScroll(centredRow(
                {link("Our Web Site", std::string(config::kMakerSite) + config::kWebSitePath)}));
        } else {
            // Only paragraphs advance the counter, so a marker between two of them does not shift
            // the heights: text, marker, text gives 310 and then 270. From the seventh paragraph
            // on, 310 is used.
            const float h =
                paragraph < kParagraphHeights.size() ? kParagraphHeights[paragraph] : 310;
            ++paragraph;
            auto field = engine::text::TextField::create(listW, h, entry, "kristen", 28, 0xFFFFFF);
            field->setHAlign(engine::text::HAlign::Left);
            field->setVAlign(engine::text::VAlign::Top);
            // The heights are the least room a paragraph takes: a longer one is never cut off.
            field->growHeightToFit();
            field->setFilter(utils::Utils::shadow());
            windowIn_->addToScroll(field);
        }
    }
}

// The minimum width is what makes the centring visible: two items 200 wide with the gap of 60 take
// 460 of the 800, which leaves 170 on either side.
engine::DisplayObjectPtr Welcome::centredRow(const std::vector<engine::DisplayObjectPtr>& items) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = kRowGap;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Center;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto row = engine::ui::LayoutGroup::create(layout);
    row->setMinWidth(kRowMinWidth);
    for (const auto& item : items) row->addItem(item);
    return row;
}

std::shared_ptr<engine::ui::Button> Welcome::link(const std::string& label, std::string url,
                                                  bool forward) {
    auto b = engine::ui::Button::create(
        label, forward ? engine::ui::Button::Style::Forward : engine::ui::Button::Style::Plain);
    // The address is moved into the listener, which then owns its copy; the caller's string need
    // not live on.
    b->addEventListener(engine::Event::TRIGGERED,
                        [url = std::move(url)](engine::Event&) { utils::WebLinks::open(url); });
    // Remembered so that linkButton() can find it by its label. If two links share a label, the
    // first one made is returned.
    links_.push_back(b);
    return b;
}

engine::ui::Button* Welcome::linkButton(const std::string& label) const {
    for (const auto& b : links_)
        if (b->label() == label) return b.get();
    return nullptr;
}

// Finds an answer while the agreement is open; accept() empties the list, and from then on the
// result is null.
engine::ui::Button* Welcome::answerButton(const std::string& label) const {
    for (const auto& b : answers_)
        if (b->label() == label) return b.get();
    return nullptr;
}

void Welcome::addUserButton() {
    userBtn_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnUsersUp"), "",
                                         Assets::getAtlas()->getTexture("BtnUsersDown"));
    userBtn_->setPosition(kEdge, kEdge);
    userBtn_->setFilter(buttonShadow());
    userBtn_->setName("scenes::UserScene");
    // Picks up what happened before the button existed: with the agreement still open it starts
    // disabled, and accept() enables it later.
    userBtn_->setEnabled(userEnabled_);
    // On top of the home button, which it covers: the corner leads on to the user screen. The
    // home button goes out of sight so that it never shows through a dimmed user button.
    addChild(userBtn_);
    if (homeButton) homeButton->setVisible(false);
}

// The setting and the picture change together, so the button shows the state just stored. init()
// picks its first picture by the same rule.
void Welcome::toggleSound() {
    const bool on = !Settings::hasSound();
    Settings::hasSound(on);
    soundBtn_->setUpState(Assets::getAtlas()->getTexture(on ? "BtnSoundUp" : "BtnSoundNo"));
}

// Locks the way to the user screen until there is an answer. The flag covers a button that is
// still to come, the call below one that is already there.
void Welcome::showAgreement() {
    state_ = State::Agreement;
    userEnabled_ = false;
    if (userBtn_) userBtn_->setEnabled(false);
    agreement_ = components::PopUpTV::create(
        Txt::EULATitle, Txt::EULA, {}, {},
        components::PopUpTV::Colors{0xB20000, 0xC27373, 0xFF0000}, 1, false, true);
    auto yes = engine::ui::Button::create(Txt::yes);
    auto no = engine::ui::Button::create(Txt::no);
    yes->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { accept(); });
    no->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { reject(); });
    // The buttons are listed before they go into the pop-up's scroll area, so that answerButton()
    // can reach them while the agreement is shown.
    answers_ = {yes, no};
    agreement_->windowIn->addToScroll(centredRow({yes, no}));
    agreement_->windowIn->addToScroll(centredRow({link(
        "Our Privacy Policy", std::string(config::kMakerSite) + config::kPrivacyPolicyPath)}));
    // The agreement's own title takes the heading's place until it is answered.
    heading_->setVisible(false);
    addChild(agreement_);
}

// Leaving the Agreement state at once makes a second tap do nothing. The stored flag lets the next
// start skip the agreement.
void Welcome::accept() {
    if (state_ != State::Agreement) return;
    Settings::showEULA(false);
    state_ = State::Opening;
    // This runs inside the listener of a button in the pop-up. The local pointer keeps the pop-up
    // alive while the members are emptied and it is taken off the stage.
    auto keep = agreement_;
    agreement_.reset();
    answers_.clear();
    keep->removeFromParent(true);
    heading_->setVisible(true);
    engine::juggler().delayedCall(*this, kOpeningDelay, [this] { startOpening(); });
    userEnabled_ = true;
    if (userBtn_) userBtn_->setEnabled(true);
}

// The agreement stays up and the state does not change; rejection_ being set is what keeps a
// second alert from opening over the first.
void Welcome::reject() {
    if (state_ != State::Agreement || rejection_) return;
    // However the alert goes, the app starts over from nothing next time.
    rejection_ =
        engine::ui::Alert::show(Txt::noEULATxt, Txt::noEULA, {"OK"}, [](int, const std::string&) {
            // Cleared before the exit is asked for, so the wipe is done whichever way closeApp()
            // takes. The callback captures nothing from the scene and does not depend on it still
            // being there.
            Settings::clear();
            closeApp();
        });
}

void Welcome::startOpening() {
    state_ = State::Opening;
    auto& sounds = utils::SoundManager::getInstance();
    // Registration is tried only when the sound is not there yet. If that fails the opening goes
    // on in silence.
    if (sounds.isRegistered(kSwitchOnSound) || AssetsAudio::registerBuiltIn(kSwitchOnSound))
        sounds.playSound(kSwitchOnSound, Settings::volumeMenu());
    engine::juggler().delayedCall(*this, kWarmUpDelay, [this] {
        auto warm = engine::juggler().tween(*this, kWarmUpTime, {}, "easeOutSine");
        // The tween starts from the filter's current radius, 0.01, and ends at 0.7. Both lambdas
        // allow for the filter being gone; the reader then reports the end value.
        warm->animate([this] { return spotlight_ ? spotlight_->radius() : kLitRadius; },
                      [this](float r) {
                          if (spotlight_) spotlight_->setRadius(r);
                      },
                      kLitRadius);
        warm->onComplete([this] { opened(); });
    });
}

// On a first run the automatic preset is applied here, once the light is full, and not while the
// scene is being built.
void Welcome::opened() {
    if (Settings::firstRun()) Presets::qsAuto(true);
    // Taken off the window as well as released here, so the text is drawn directly again and no
    // longer through the half-resolution picture.
    windowIn_->setFilter(nullptr);
    spotlight_.reset();
    state_ = State::Open;
}

// Retires the hint at the first scroll. hintGone_ records that, and later scrolls return at once.
void Welcome::onScrollStart() {
    if (hintGone_ || !scrollHint_) return;
    hintGone_ = true;
    scrollHint_->stop();
    scrollHint_->removeFromParent(true);
    scrollHint_.reset();
}

void Welcome::onScrollComplete() {
    if (!watchingScroll_) return;
    auto& list = windowIn_->scrollList();
    // With a maximum of 1000 a rest at 950 is not enough but 951 is. A list that can scroll by
    // less than 50 gives a negative limit, so its first finished scroll counts.
    if (list.verticalScrollPosition() <= list.maxVerticalScrollPosition() - kNearEnd) return;
    // Switched off before the hand is made, so later scrolls to the end do not add another.
    watchingScroll_ = false;
    // Points at whatever holds the top-left corner: the user button once it is there.
    engine::DisplayObjectPtr corner =
        userBtn_ ? std::static_pointer_cast<engine::DisplayObject>(userBtn_)
                 : std::static_pointer_cast<engine::DisplayObject>(homeButton);
    userHint_ = sprites::GuideHand::create(corner, sprites::GuideHand::RIGHT, 0.5f);
    userHint_->toolTip = engine::ui::Label::create(Txt::userBtnTip, 300);
    addChild(userHint_);
}

// A repeated call returns at once. The particles are stopped and the alert let go before the base
// class tears down the scene.
void Welcome::dispose() {
    if (isDisposed()) return;
    if (particles_) particles_->stop(true);
    rejection_.reset();
    Scene::dispose();
}

}  // namespace scenes
