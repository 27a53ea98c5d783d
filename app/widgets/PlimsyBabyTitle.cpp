/*
 * Runs three motions on one set of layers that don't get in each other's way: a per-frame handler
 * sets positions, the pop tweens set scales and the colour tweens set tints. init() has to come
 * first, since the pop-in, show() and the colour cycle return at once until the layers are built.
 * The title keeps its tweens only as weak pointers and the tween callbacks hold the title weakly,
 * so neither keeps the other alive. A new pop-in or colour pass kills the tweens of the one before
 * it.
 */
#include "widgets/PlimsyBabyTitle.h"

#include <cmath>

#include "Assets.h"
#include "AssetsAudio.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/runtime/Clock.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace sprites {

namespace {
constexpr const char* kSwirl = "Swirl";
}

std::shared_ptr<PlimsyBabyTitle> PlimsyBabyTitle::create(int x, int y, float scale) {
    return std::shared_ptr<PlimsyBabyTitle>(new PlimsyBabyTitle(x, y, scale));
}

PlimsyBabyTitle::PlimsyBabyTitle(int x, int y, float scale)
    : scaleEnd(scale), titleX(x), titleY(y), requestedY_(y) {
    AssetsAudio::registerBuiltIn("Swirl");
}

PlimsyBabyTitle::~PlimsyBabyTitle() = default;

// Depends on the time alone, so no state is kept between frames. Layers 1 to 5 share one period
// (2π / 0.002, about 3.1 s) and differ only in height, while 0, 6 and 7 run at other speeds and
// drift against them. At t = 0 layer 2 is 15 units off its place and layer 0 is at 0.
float PlimsyBabyTitle::bob(int layer, double t) {
    switch (layer) {
        case 0:
            return static_cast<float>(10 * std::sin(0.0022 * t));
        case 1:
            return static_cast<float>(5 * std::cos(0.002 * t));
        case 2:
            return static_cast<float>(15 * std::cos(0.002 * t));
        case 3:
            return static_cast<float>(8 * std::cos(0.002 * t));
        case 4:
            return static_cast<float>(5 * std::cos(0.002 * t));
        case 5:
            return static_cast<float>(10 * std::cos(0.002 * t));
        case 6:
            return static_cast<float>(7 * std::sin(0.003 * t));
        default:
            return static_cast<float>(6 * std::cos(0.0022 * t));
    }
}

// doCenter has to be settled before this call: pivots and titleY are fixed here once, while
// updateLayers() reads the flag again on every frame. Left-anchored, a requested y of 270 with
// layers 200 high gives a titleY of 170.
void PlimsyBabyTitle::init() {
    if (built_) return;
    auto atlas = Assets::getAtlas();
    for (int i = 0; i < LAYERS; ++i)
        layers_[i] = engine::Image::create(atlas->getTexture(TEXTURES[i]));
    // Left-anchored, the requested y is the middle of the title: its top edge stays put while
    // the layers grow from their top-left corners.
    titleY = doCenter ? requestedY_ : static_cast<int>(requestedY_ - layers_[0]->height() / 2);
    for (int i : DRAW_ORDER) {
        auto& l = layers_[i];
        if (doCenter) {
            l->alignPivot();
            l->setPosition(static_cast<float>(titleX), static_cast<float>(titleY));
        } else {
            l->setPosition(titleX - l->width() / 2, static_cast<float>(titleY));
        }
        // Scaled down only after the width was read above; from here on the layers measure nothing
        // until they pop in.
        l->setScale(0);
        addChild(l);
    }
    addEventListener(engine::Event::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { updateLayers(); });
    // Has to be set before tweenColors(), which does nothing while it is false.
    built_ = true;
    updateLayers();
    tweenColors();
}

// Left-anchored, x comes from the current width of the first layer: with titleX 480 and a full
// width of 400 it is 480 at scale 0, 380 at half scale and 280 at full scale.
void PlimsyBabyTitle::updateLayers() {
    const double t = engine::Clock::shared().getTimer();
    // Left-anchored, the growing title stays centred on titleX: all layers follow layer 1.
    const float x = doCenter ? static_cast<float>(titleX) : titleX - layers_[0]->width() / 2;
    // A calm screen keeps its title still.
    const bool floating = !Settings::hasStillTitles();
    for (int i = 0; i < LAYERS; ++i) layers_[i]->setPosition(x, titleY + (floating ? bob(i, t) : 0));
}

void PlimsyBabyTitle::tweenPlimsyBaby() {
    if (!parent() || !built_) return;
    const auto& times = doCenter ? POP_CENTRED : POP_LEFT;
    for (int i = 0; i < LAYERS; ++i) {
        // A pop-in still running would go on writing the same scale, so it ends before the layer
        // starts again from 0.
        if (auto old = popTweens_[i].lock()) old->kill();
        layers_[i]->setScale(0);
        auto tw =
            engine::juggler().tween(layers_[i], times[i], {{"scale", scaleEnd}}, "easeOutElastic");
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        // Left-anchored, every layer follows layer 1's width as it grows, within the frame.
        if (i == 0 && !doCenter)
            tw->onUpdate([weak] {
                if (auto self = std::static_pointer_cast<PlimsyBabyTitle>(weak.lock()))
                    self->updateLayers();
            });
        // The last layer has the longest time in both tables (3.4 s), so its end is the end of the
        // whole pop-in.
        if (i == LAYERS - 1) {
            tw->onComplete([weak] {
                auto self = std::static_pointer_cast<PlimsyBabyTitle>(weak.lock());
                if (self && !self->isDisposed() && self->onComplete) self->onComplete();
            });
        }
        popTweens_[i] = tw;
    }
    auto& sounds = utils::SoundManager::getInstance();
    // A sound that could not be registered was reported then; the title stays silent.
    if (hasSound && sounds.isRegistered(kSwirl)) sounds.playSound(kSwirl, Settings::volumeMenu());
}

void PlimsyBabyTitle::show() {
    if (!built_) return;
    for (int i = 0; i < LAYERS; ++i) {
        if (auto old = popTweens_[i].lock()) old->kill();
        layers_[i]->setScale(scaleEnd);
    }
    updateLayers();
}

// The eight steps bring colorIndex_ back to where it began: from 3 the layers take 3, 4, 5, 6, 7,
// 0, 1, 2 and the index is 3 again. A new start is therefore drawn at the end for the next pass.
void PlimsyBabyTitle::tweenColors() {
    if (!built_ || isDisposed()) return;
    // One chain only: a pass asked for while one runs replaces it.
    for (auto& w : colorTweens_)
        if (auto tw = w.lock()) tw->kill();
    const int start = colorIndex_;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    for (int i = 0; i < LAYERS; ++i) {
        auto tw = engine::juggler().tween(layers_[i], COLOR_SECONDS, {});
        tw->tintTo(COLORS[colorIndex_]);
        colorTweens_[i] = tw;
        colorIndex_ = (colorIndex_ + 1) % LAYERS;
        if (i == LAYERS - 1) {
            tw->onComplete([weak] {
                if (auto self = std::static_pointer_cast<PlimsyBabyTitle>(weak.lock()))
                    self->tweenColors();
            });
        }
    }
    // Never the same start twice in a row; a drawn 7 counts as 0.
    int next = start;
    // Ends with a start from 0 to 6 that differs from this pass's: after a start of 0, both 0 and
    // 7 are drawn again.
    while (next == start) {
        next = engine::Random::below(LAYERS);
        if (next == LAYERS - 1) next = 0;
    }
    colorIndex_ = next;
}

void PlimsyBabyTitle::stopTweenColors() {
    if (auto tw = colorTweens_[LAYERS - 1].lock()) tw->kill();
}

bool PlimsyBabyTitle::isCycling() const {
    auto tw = colorTweens_[LAYERS - 1].lock();
    return tw && !tw->isComplete();
}

// A tap replays the pop-in; with shift held it turns the layers white instead, and they stay white
// if no cycle was running.
void PlimsyBabyTitle::onTouch(engine::TouchEvent& e) {
    if (!e.getTouch(this, engine::TouchPhase::Ended)) return;
    if (e.shiftKey()) {
        // The cycle goes on from white: the running steps would paint over it at once.
        const bool cycling = isCycling();
        for (int i = 0; i < LAYERS; ++i) {
            if (auto tw = colorTweens_[i].lock()) tw->kill();
            layers_[i]->setColor(0xFFFFFF);
        }
        if (cycling) tweenColors();
    } else {
        tweenPlimsyBaby();
    }
}

// The tweens work on the layers, so they are ended before the base class disposes of the sprite.
void PlimsyBabyTitle::dispose() {
    if (isDisposed()) return;
    for (auto& w : colorTweens_)
        if (auto tw = w.lock()) tw->kill();
    for (auto& w : popTweens_)
        if (auto tw = w.lock()) tw->kill();
    Sprite::dispose();
}

}  // namespace sprites
