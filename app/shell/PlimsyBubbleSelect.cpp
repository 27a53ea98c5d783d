/*
 * Places three game buttons and their labels, then lets them fly in and float. init() creates the
 * elements off stage and, depending on the movement setting, either starts the tweens of flyIn()
 * or sets the resting places directly. Once the labels have landed, startFloating() adds a frame
 * listener, and from then on floatStep() alone sets the y of all six elements.
 */
#include "shell/PlimsyBubbleSelect.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "AssetsParticles.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "settings/Settings.h"
#include "widgets/VDButton.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540;
constexpr float kTilt = 15 * std::numbers::pi_v<float> / 180;
constexpr float kOffStage = 200;

struct Look {
    const char* picture;
    const char* scene;
    const char* text;
    const char* font;
    float labelX;
    float tilt;
};
// Rows follow the order of Item, because init() and labelRest() use the same index for this table
// and for the arrays. A label shares the tilt of its button.
constexpr std::array<Look, 3> kLooks{{
    {"SS_BubblePop", "scenes::PlimsyBubblePop", "Bubble Pop (Side)", "snapLarge", 265, -kTilt},
    {"SS_BubblePopTop", "scenes::PlimsyBubblePopTop", "Bubble Pop (Top)", "Snap", 735, kTilt},
    {"SS_BubbleMatch", "scenes::PlimsyBubbleMatch", "Bubble Match", "Snap", 480, 0},
}};
}  // namespace

std::shared_ptr<PlimsyBubbleSelect> PlimsyBubbleSelect::create() {
    auto s = std::shared_ptr<PlimsyBubbleSelect>(new PlimsyBubbleSelect());
    s->initScene(true);
    s->init();
    return s;
}

// Call it only after init() has scaled and tilted the button, since both change the width. Side
// and Top meet at x 500 whatever their size: with a displayed width of 300, Side is centred at 350
// and Top at 650.
engine::Point PlimsyBubbleSelect::buttonRest(Item i) const {
    // The displayed width: after the scale and the tilt.
    const float half = buttons_[i]->width() / 2;
    switch (i) {
        case Side:
            return {kStageW / 2 - half + 20, BUTTONY};
        case Top:
            return {kStageW / 2 + half + 20, BUTTONY};
        default:
            return {kStageW / 2, MATCHY};
    }
}

engine::Point PlimsyBubbleSelect::labelRest(Item i) const {
    return {kLooks[i].labelX, i == Match ? MATCHTEXTY : TEXTY};
}

void PlimsyBubbleSelect::init() {
    if (Settings::hasMenuParticles()) {
        particles_ = engine::ParticleSystem::fromXml(
            AssetsParticles::ParticleColorFireFliesXML.xml(),
            AssetsParticles::ParticleBubbleTexture.create(),
            std::string(AssetsParticles::ParticleColorFireFliesXML.file));
        particles_->setEmitterPosition(kStageW / 2, kStageH / 2);
        // Index 0 puts the particles behind the scene's other children. With the setting off,
        // particles_ stays null.
        addChildAt(particles_, 0);
        particles_->start();
    }

    auto atlas = Assets::getAtlas2();
    for (int i = 0; i < 3; ++i) {
        const Look& look = kLooks[i];
        auto b = sprites::VDButton::create(atlas->getTexture(look.picture));
        b->setName(look.scene);
        b->alignPivot();
        b->setScale(0.8f);
        b->setRotation(look.tilt);
        b->setFilter(engine::DropShadowFilter::create(8));
        buttons_[i] = b;

        auto l = engine::text::TextField::create(420, 66, look.text, look.font, 40, 0xFFFFFF);
        // One line each: a label too wide for its box is drawn smaller, never broken in two.
        l->setWordWrap(false);
        l->setAutoScale(true);
        l->alignPivot();
        l->setRotation(look.tilt);
        l->setPosition(look.labelX, -kOffStage);
        labels_[i] = l;
    }
    buttons_[Side]->setPosition(-kOffStage, BUTTONY);
    buttons_[Top]->setPosition(kStageW + kOffStage, BUTTONY);
    // Starts a whole unscaled picture height below the stage: with a texture 200 high, y is 740.
    buttons_[Match]->setPosition(kStageW / 2,
                                 kStageH + buttons_[Match]->image().texture()->height());
    for (auto& b : buttons_) addChild(b);
    for (auto& l : labels_) addChild(l);

    if (Settings::hasMenuMovment()) {
        flyIn();
    } else {
        // With movement off nothing is tweened and startFloating() is not reached, so this is the
        // final layout.
        for (int i = 0; i < 3; ++i) {
            auto item = static_cast<Item>(i);
            auto b = buttonRest(item), l = labelRest(item);
            buttons_[i]->setPosition(b.x, b.y);
            labels_[i]->setPosition(l.x, l.y);
        }
    }
}

void PlimsyBubbleSelect::flyIn() {
    auto& j = engine::juggler();
    // The buttons take 2 s and the labels 3 s, so the buttons have rested for a second when the
    // float begins.
    j.tween(buttons_[Side], 2, {{"x", buttonRest(Side).x}}, "easeOutBounce");
    j.tween(buttons_[Top], 2, {{"x", buttonRest(Top).x}}, "easeOutBounce");
    j.tween(buttons_[Match], 2, {{"y", MATCHY}}, "easeOutBounce");
    j.tween(labels_[Match], 3, {{"y", MATCHTEXTY}}, "easeOutElastic");
    j.tween(labels_[Side], 3, {{"y", TEXTY}}, "easeOutElastic");
    // The float takes over once the last label has landed.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    j.tween(labels_[Top], 3, {{"y", TEXTY}}, "easeOutElastic")->onComplete([weak] {
        if (auto self = std::static_pointer_cast<PlimsyBubbleSelect>(weak.lock()))
            self->startFloating();
    });
}

void PlimsyBubbleSelect::startFloating() {
    // Keeps a repeated call from adding a second frame listener.
    if (floating_) return;
    floating_ = true;
    addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { floatStep(); });
}

// Sets y outright instead of adding to it, so nothing accumulates; run during flyIn(), it would
// compete with the tweens for the same y. Side moves between 175 and 185 in a cycle of about 3142
// ms, Match between 393 and 407 in about 2513 ms.
void PlimsyBubbleSelect::floatStep() {
    // Milliseconds of the frames the app has run, as every tween counts them: a scripted run
    // floats alike each time, whenever the clock on the wall stood at its start.
    const double t = engine::juggler().elapsedTime() * 1000;
    buttons_[Side]->setY(static_cast<float>(BUTTONY + 5 * std::sin(0.002 * t)));
    buttons_[Top]->setY(static_cast<float>(BUTTONY + 5 * std::cos(0.002 * t)));
    buttons_[Match]->setY(static_cast<float>(MATCHY + 7 * std::cos(0.0025 * t)));
    // One shared value keeps the labels in step: the upper two run from 111 to 129, the Match
    // label from 281 to 299.
    const float bob = static_cast<float>(9 * std::sin(0.002 * t));
    labels_[Side]->setY(TEXTY + bob);
    labels_[Top]->setY(TEXTY + bob);
    labels_[Match]->setY(MATCHTEXTY + bob);
}

}  // namespace scenes
