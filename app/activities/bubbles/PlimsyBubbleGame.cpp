/*
 * Fills the screen with bubbles one at a time, for a game seen from the side or from above.
 * startWave resets the counters and makes the first bubble; each step then schedules the next
 * until the wave is full, and the water is started after that. The kind index walks through the
 * kind list independently of the wave count, wrapping at its end. The view decides where a bubble
 * starts and which motion it gets.
 */
#include "activities/bubbles/PlimsyBubbleGame.h"

#include <algorithm>

#include "Assets.h"
#include "Txt.h"
#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/BubbleKinds.h"
#include "activities/bubbles/BubblePopSettings.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "settings/Settings.h"

namespace scenes {

using sprites::bubbles::Bubble;
using sprites::bubbles::BubbleKinds;

Activity::Setup PlimsyBubbleGame::setupFor(View view) {
    settings::BubblePopSettings::registerPanel();
    Setup s;
    const bool side = view == View::Side;
    s.menuTitle = side ? "Bubble Pop Settings" : "Bubble Pop Top Settings";
    s.panelClassName = settings::BubblePopSettings::kClassName;
    s.introTitle = side ? Txt::bubblePopActivity : Txt::bubblePopTopActivity;
    s.introText = side ? Txt::bubblesPopIntroText : Txt::bubblesPopTopIntroText;
    s.introHeights = side ? std::vector<float>{10, 135, 90, 140, 3000}
                          : std::vector<float>{20, 100, 100, 140, 3000};
    s.introColors = side ? components::PopUpTV::Colors{0x939300, 0xCCCC00, 0xCCCC00}
                         : components::PopUpTV::Colors{0x006666, 0x80B2B2, 0x4D9494};
    // Getter and setter share one name, so the type of the field assigned to picks the overload; a
    // conditional expression could not choose between them.
    if (side) {
        s.visitCount = &Settings::bubblePopCount;
        s.setVisitCount = &Settings::bubblePopCount;
    } else {
        s.visitCount = &Settings::bubblePopTopCount;
        s.setVisitCount = &Settings::bubblePopTopCount;
    }
    s.targetOn = &Settings::hasBubbleParticle;
    s.targetConfig = AssetsParticles::ParticleGreenHoleXML;
    s.water = side ? "WaterSunBeams" : "WaterFromAbove";
    return s;
}

void PlimsyBubbleGame::onEnter() {
    // The panel makes its rows once and keeps them, so the flag has to be set before they are
    // first asked for.
    if (view_ == View::Top)
        if (auto* p = dynamic_cast<settings::BubblePopSettings*>(&panel())) p->noSize = true;
}

void PlimsyBubbleGame::startWave() {
    count_ = 0;
    kind_ = 0;
    step();
}

void PlimsyBubbleGame::step() {
    if (disposed()) return;
    if (kind_ >= BubbleKinds::kListSize) kind_ = 0;
    // With particle bubbles switched off, the index jumps from the start of the list to entry 6,
    // the first baby. This follows the wrap, so a new round skips them too.
    if (!Settings::hasParticleBubbles() && BubbleKinds::isParticleEntry(kind_))
        kind_ = BubbleKinds::kParticleEntries;
    const bool colored = Settings::hasColoredBubbles();
    // 0 asks for the white shell that can be tinted, and the real colour follows below; -1 asks
    // for the plain clear one.
    auto b = BubbleKinds::makeEntry(kind_, colored ? 0 : -1);
    auto& random = engine::Random::next;

    if (view_ == View::Side) {
        b->setRandomSize();
        b->setX(static_cast<float>(random() * 960));
        // The stage is 540 high, so the bubble waits a full height below the bottom edge. Its size
        // must be set first, because height() depends on the scale.
        b->setY(540 + b->height());
    } else {
        b->setX(static_cast<float>(random() * 960));
        b->setY(static_cast<float>(random() * 540));
        b->setUseHandCursor(true);
    }
    // Bubbles start with random colouring on, which would tint the shell anew at every return;
    // off, each keeps the colour it gets here.
    b->setRandomColor(false);
    if (colored) b->setColor(Bubble::randomRgb());

    if (view_ == View::Side) {
        // Owned by the bubble: a bubble taken away before it rises never starts.
        std::weak_ptr<DisplayObject> weak = b;
        engine::juggler().delayedCall(*b, random() * kMaxRiseWait, [weak] {
            if (auto bubble = std::static_pointer_cast<Bubble>(weak.lock()))
                bubble->tweenInitFloatUp();
        });
    } else {
        b->setScale(0);
        // The full size lies between 0.2 and 1: a draw of 0.1 gives 0.3, and draws above 0.8 are
        // cut to 1.
        b->tweenInitScaleUp(static_cast<float>(std::min(random() + 0.2, 1.0)));
    }
    addChild(b);
    bubbles_.push_back(b);

    ++count_;
    // With a setting of 10, the tenth bubble still schedules another step and the eleventh ends
    // the wave.
    ++kind_;
    // A wave holds one bubble more than the count setting.
    if (count_ > static_cast<int>(Settings::bubblesMax()))
        waveComplete();
    else
        schedule(kStepSeconds, [this] { step(); });
    keepOnTop();
}

void PlimsyBubbleGame::waveComplete() {
    startWater(kWaterDelay);
}

void PlimsyBubbleGame::clearWave() {
    // Passing true disposes each bubble as it leaves the stage; the list is emptied afterwards so
    // that it keeps no disposed ones.
    for (auto& b : bubbles_) b->removeFromParent(true);
    bubbles_.clear();
}

void PlimsyBubbleGame::onLeave() {
    bubbles_.clear();
}

}  // namespace scenes
