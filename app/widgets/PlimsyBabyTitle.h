#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class Tween;
class TouchEvent;
}  // namespace engine

namespace sprites {

// The product title, eight picture layers that together read "Plimsy Baby". Each layer is as
// large as the whole title and shows only its own piece, so all share one position. They pop
// in one after another, bob on their own and cycle through a palette.
class PlimsyBabyTitle : public engine::Sprite {
  public:
    static constexpr int LAYERS = 8;
    // Layer pictures in the order pop-in times and colours are assigned.
    static constexpr std::array<const char*, LAYERS> TEXTURES = {"Pl", "im", "s",  "y",
                                                                 "B2", "a",  "b1", "y1"};
    // Pop-in seconds per layer: centred layout ripples out from the gap between the words,
    // left-anchored layout runs left to right.
    static constexpr std::array<double, LAYERS> POP_CENTRED = {3.2, 2.8, 2.4, 2.0,
                                                               2.2, 2.6, 3.0, 3.4};
    static constexpr std::array<double, LAYERS> POP_LEFT = {2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4};
    // Back to front, as indices into the layer order.
    static constexpr std::array<int, LAYERS> DRAW_ORDER = {0, 1, 2, 3, 7, 6, 5, 4};
    static constexpr std::array<std::uint32_t, LAYERS> COLORS = {
        0xFF0000, 0x00FF00, 0x0066FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xCC6600, 0xA366E0};
    static constexpr double COLOR_SECONDS = 2.4;

    static std::shared_ptr<PlimsyBabyTitle> create(int x = 480, int y = 270, float scale = 1);
    ~PlimsyBabyTitle() override;

    // Builds the layers at scale 0, starts the colour cycle and the bobbing. Called once.
    void init();
    // Pops every layer in from scale 0; nothing happens while the title has no parent.
    void tweenPlimsyBaby();
    // Every layer at its final scale at once, silently.
    void show();
    // One pass of the colour cycle; the last layer's tween starts the next.
    void tweenColors();
    // No further pass starts; the colour tweens already running (but the last) finish.
    void stopTweenColors();

    void dispose() override;

    float scaleEnd = 1;
    bool hasSound = true;
    bool doCenter = true;
    std::function<void()> onComplete;
    int titleX = 480;
    int titleY = 270;

    bool isBuilt() const { return built_; }
    // A layer by its index in the layer order (nullptr before init).
    engine::Image* layer(int i) const { return layers_.at(i).get(); }
    // True while a pass runs whose end will start another.
    bool isCycling() const;
    // The palette index the next colour step takes.
    int colorIndex() const { return colorIndex_; }
    // The vertical offset of a layer at wall-clock time t (ms).
    static float bob(int layer, double t);

  protected:
    PlimsyBabyTitle(int x, int y, float scale);

  private:
    void updateLayers();
    void onTouch(engine::TouchEvent& e);

    int requestedY_;
    std::array<engine::ImagePtr, LAYERS> layers_;
    std::array<std::weak_ptr<engine::Tween>, LAYERS> popTweens_;
    // The running colour steps; the last layer's end starts the next pass.
    std::array<std::weak_ptr<engine::Tween>, LAYERS> colorTweens_;
    int colorIndex_ = 0;
    bool built_ = false;
};

using PlimsyBabyTitlePtr = std::shared_ptr<PlimsyBabyTitle>;

}  // namespace sprites
