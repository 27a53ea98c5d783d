/*
 * Builds the activity menu and keeps it moving by two separate means. With the movement setting
 * on, onFrame() writes vertical positions from the clock while sway() chains rotation tweens, each
 * one starting the next when it ends; with it off, neither runs. The setting is read once in
 * build(), so a later change does not reach a menu already built. The navigation buttons only
 * receive names here, while the exit button leads through confirmExit() to quitApp.
 */
#include "shell/MainMenu.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/host/App.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Alert.h"
#include "settings/Settings.h"
#include "utils/Utils.h"
#include "widgets/HoldButton.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"
#include "widgets/VandrelLogo.h"

namespace {
// Converts degrees to the radians used by setRotation() and the rotation tweens: deg(11) is about
// 0.192.
constexpr float deg(float d) {
    return d * std::numbers::pi_v<float> / 180;
}

// Sways: paint button, balloons A, B, C.
constexpr std::array<float, 4> kSwayAngle = {5, 13, 15, 10};
constexpr std::array<double, 4> kSwaySeconds = {2.5, 3, 3.5, 2.5};

struct Decoration {
    const char* picture;
    bool centred;
    std::uint32_t tint;
    float alpha, scale, x, y, degrees;
};
constexpr std::array<Decoration, 3> kBubbles = {{
    {"BubbleWhiteSmall", true, 0x00FF00, 1, 1, 140, 100, 20},
    {"BubbleWhiteSmall", false, 0x0099FF, 1, 1.2f, 140, 80, 30},
    {"BubbleWhiteSmall", false, 0xFFFF00, 1, 0.5f, 230, 80, 0},
}};
// Row k is turned by sway(k + 1) and floated as balloons_[k] in onFrame(), so reordering the rows
// also changes which motion each balloon gets. The y values return there as the centres of the
// float.
constexpr std::array<Decoration, 3> kBalloons = {{
    {"BalloonWhite", true, 0x0000FF, 0.6f, 1.2f, 820, 170, -10},
    {"BalloonWhite", true, 0xFF00FF, 0.6f, 1.4f, 800, 320, -20},
    {"BalloonWhite", true, 0x00FF00, 0.5f, 0.8f, 685, 240, 15},
}};

engine::ImagePtr makeDecoration(const Decoration& d) {
    auto texture = Assets::getAtlas()->getTexture(d.picture);
    engine::ImagePtr image =
        d.centred ? sprites::VDImage::create(texture) : engine::Image::create(texture);
    image->setColor(d.tint);
    image->setAlpha(d.alpha);
    image->setScale(d.scale);
    image->setPosition(d.x, d.y);
    image->setRotation(deg(d.degrees));
    return image;
}
}  // namespace

std::shared_ptr<MainMenu> MainMenu::create() {
    auto menu = std::shared_ptr<MainMenu>(new MainMenu());
    menu->build();
    return menu;
}

MainMenu::MainMenu() {
    // A default that can be replaced after create(); with no current app it does nothing.
    quitApp = [] {
        if (auto* app = engine::App::current()) app->requestQuit();
    };
}

MainMenu::~MainMenu() = default;

void MainMenu::build() {
    movement_ = Settings::hasMenuMovment();
    // The whole menu casts one shadow, whatever the shadows setting says.
    setFilter(engine::DropShadowFilter::create(12, 0.785f, 0x000000, 0.5f, 1, 0.5f));

    for (int i = 0; i < 3; ++i) addChild(bubbles_[i] = makeDecoration(kBubbles[i]));
    for (int i = 0; i < 3; ++i) addChild(balloons_[i] = makeDecoration(kBalloons[i]));
    if (movement_)
        for (int i = 1; i <= 3; ++i) sway(i);

    logo_ = sprites::VandrelLogo::create();
    // Scaled before height() is read, so the displayed size sets the position: a logo 200 high at
    // full size is 180 here and gets y 90.
    logo_->setScale(0.9f);
    logo_->setPosition(480, logo_->height() / 2);
    if (!movement_) logo_->stopBalloons();
    addChild(logo_);

    auto atlas = Assets::getAtlas();
    exitBtn_ = sprites::VDButton::create(atlas->getTexture("BtnX"));
    exitBtn_->setPosition(10, 540 - 10 - exitBtn_->height());
    exitBtn_->setToolTip(Txt::closeAppBtnTip);
    addChild(exitBtn_);

    // The guardian's way in: held for a few seconds, so a toddler's tap cannot open it.
    settingsBtn_ = sprites::HoldButton::create(atlas->getTexture("BtnSettingsUp"),
                                               Txt::holdSettingsHint);
    settingsBtn_->setPosition(960 - 10 - settingsBtn_->width(), 540 - 10 - settingsBtn_->height());
    settingsBtn_->setName(SETTINGS_NAME);
    settingsBtn_->setToolTip(Txt::settingBtnTip);
    addChild(settingsBtn_);

    bubblesBtn_ = sprites::VDButton::create(atlas->getTexture("PlimsyBubbles"));
    bubblesBtn_->setPosition(40, 130);
    bubblesBtn_->setRotation(deg(-11));
    bubblesBtn_->setName(BUBBLES_NAME);
    addChild(bubblesBtn_);

    paintBtn_ = sprites::VDButton::create(atlas->getTexture("10FingerPaint"), "");
    paintBtn_->alignPivot();
    paintBtn_->setPosition(480, 240);
    paintBtn_->setName(PAINT_NAME);
    paintBtn_->setFilter(utils::Utils::shadow(12));
    addChild(paintBtn_);
    if (movement_) {
        // swayTarget_[0] starts at 11 to match this tilt, so the first swing heads for -5 and the
        // next for 5. sway(0) has to wait until paintBtn_ exists, because it hands that pointer to
        // the tween.
        paintBtn_->setRotation(deg(11));
        sway(0);
    } else {
        paintBtn_->setRotation(0);
    }

    balloonsBtn_ = sprites::VDButton::create(atlas->getTexture("PlimsyBalloons"), "");
    balloonsBtn_->setPosition(690, 130);
    balloonsBtn_->setRotation(deg(11));
    balloonsBtn_->setName(BALLOONS_NAME);
    addChild(balloonsBtn_);

    title_ = sprites::PlimsyBabyTitle::create(480, static_cast<int>(TITLE_Y), 0.8f);
    addChild(title_);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The title is initialised 0.2 s after the build and makes its entrance another 0.2 s later.
    // Each step locks the weak pointer anew, so a waiting call does not keep the menu alive.
    engine::juggler().delayedCall(*this, 0.2, [weak] {
        auto self = std::static_pointer_cast<MainMenu>(weak.lock());
        if (!self) return;
        self->title_->init();
        engine::juggler().delayedCall(*self, 0.2, [weak] {
            auto menu = std::static_pointer_cast<MainMenu>(weak.lock());
            if (!menu) return;
            if (menu->movement_)
                menu->title_->tweenPlimsyBaby();
            else
                menu->title_->show();
        });
    });

    if (movement_)
        addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onFrame(); });
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    exitBtn_->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { confirmExit(); });
}

// Each y is computed from the clock alone, so skipped frames cause no drift, and the heights set
// in build() last only until the first frame. The paint button, for instance, moves between 232
// and 248, one cycle taking 2 pi / 0.0027, about 2327 units of t.
void MainMenu::onFrame() {
    const double t = engine::Clock::shared().getTimer();
    auto at = [](double base, double amp, double v) { return static_cast<float>(base + amp * v); };
    bubbles_[0]->setY(at(150, 5, std::cos(0.002 * t)));
    bubbles_[1]->setY(at(130, 6, std::cos(0.0022 * t)));
    bubbles_[2]->setY(at(130, 7, std::sin(0.003 * t)));
    balloons_[0]->setY(at(170, 5, std::cos(0.003 * t)));
    balloons_[1]->setY(at(320, 6, std::cos(0.0022 * t)));
    balloons_[2]->setY(at(240, 7, std::sin(0.002 * t)));
    bubblesBtn_->setY(at(160, 5, std::cos(0.002 * t)));
    paintBtn_->setY(at(240, 8, std::sin(0.0027 * t)));
    balloonsBtn_->setY(at(130, 3, std::sin(0.002 * t)));
}

// Starts one swing and, when it completes, calls itself for the next until the menu is disposed or
// gone. Balloon A has target 0 at first, so it turns from its tilt of -10 to 13, then to -13, then
// to 13 again.
void MainMenu::sway(int i) {
    if (isDisposed()) return;
    engine::DisplayObjectPtr target =
        i == 0 ? engine::DisplayObjectPtr(paintBtn_) : engine::DisplayObjectPtr(balloons_[i - 1]);
    // Each swing heads for the opposite angle.
    swayTarget_[i] = swayTarget_[i] > 0 ? -kSwayAngle[i] : kSwayAngle[i];
    auto tw = engine::juggler().tween(target, kSwaySeconds[i], {{"rotation", deg(swayTarget_[i])}},
                                      "easeInOutSine");
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    tw->onComplete([weak, i] {
        if (auto self = std::static_pointer_cast<MainMenu>(weak.lock())) self->sway(i);
    });
    sways_[i] = tw;
}

void MainMenu::onAddedToStage() {
    // Starting from 10, the first display resets the count to 1 and asks for an ad; the next five
    // raise it to 6, and the seventh asks again. The count is reset even when no callback is
    // wired.
    if (mainMenuCnt > 5) {
        mainMenuCnt = 1;
        if (showSecondNetworkAd) showSecondNetworkAd();
    } else {
        ++mainMenuCnt;
    }
}

void MainMenu::startTweens() {
    if (title_) title_->tweenColors();
}

void MainMenu::stopTweens() {
    if (title_) title_->stopTweenColors();
}

void MainMenu::confirmExit() {
    // An alert still open blocks a second one. alert_ is weak, so the menu itself does not keep
    // the alert alive.
    if (auto open = alert_.lock(); open && open->isOpen()) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    alert_ = showExitConfirmation([weak] {
        auto self = std::static_pointer_cast<MainMenu>(weak.lock());
        if (self && self->quitApp) self->quitApp();
    });
}

std::shared_ptr<engine::ui::Alert> MainMenu::showExitConfirmation(std::function<void()> quit) {
    // The handler goes by position: index 0 is Txt::yes, so swapping the two labels would make
    // "No" quit.
    return engine::ui::Alert::show(Txt::closeAppTxt, Txt::closeApp, {Txt::yes, Txt::no},
                                   [quit = std::move(quit)](int index, const std::string&) {
                                       // "No", or closing without a button, changes nothing.
                                       if (index == 0 && quit) quit();
                                   });
}

void MainMenu::dispose() {
    if (isDisposed()) return;
    Sprite::dispose();
}
