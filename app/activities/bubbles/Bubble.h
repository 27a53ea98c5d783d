#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"

namespace engine {
class ParticleSystem;
class Tween;
class TouchEvent;
}  // namespace engine
namespace sprites {
class VDImage;
}

namespace sprites::bubbles {

// A soap bubble with a picture inside. It sways, rises up the water or grows on the spot, pops
// into a puff of smoke in its own colour when a child touches it, and comes back by itself a
// few seconds later. The matching game also flips it to hide or show its picture.
class Bubble : public engine::Sprite {
  public:
    enum class Motion { None, Float, Grow };

    // A colour of -1 gives the plain clear shell and no highlight; any other colour a white
    // shell tinted with it, under the highlight.
    static std::shared_ptr<Bubble> create(engine::TexturePtr texture, float scale = 1,
                                          int color = -1);
    ~Bubble() override;

    // The colour the smoke ends in; black until it is first set. Setting it tints the shell.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    // While on, every return tints the shell anew; switching it on picks a colour at once.
    bool randomColor() const { return randomColor_; }
    void setRandomColor(bool on);
    // While off the bubble leaves its touches to whoever listens and shows no hand cursor.
    bool hasTouch() const { return hasTouch_; }
    void setHasTouch(bool on);
    // The horizontal scale a flip returns to.
    float saveScale = 1;
    // Whether the next completion bursts (true) or only wraps the bubble up.
    bool doExplosion = false;
    // How a flip hides the picture: by turning the bubble over (true) or by a grainy cover.
    // Taken from the flip setting when the bubble is made; a board keeps one mode throughout.
    bool flipTurns = false;

    // Rises to above the top edge, then comes back below the bottom edge (side view).
    void tweenInitFloatUp();
    // Grows from nothing to `scale`, then starts again somewhere else (top view).
    void tweenInitScaleUp(float scale = 1);
    // The next step of the endless sway.
    void tweenRotation();
    // A scale between the bubble size settings.
    void setRandomSize();

    virtual void onTouch(engine::TouchEvent& event);
    // A bubble is round: a finger in the clear corners of its picture reaches whatever shows
    // there, often the bubble behind it.
    engine::DisplayObject* hitTest(engine::Point local) override;
    // Hides the bubble and bursts it or wraps it up; a cycle completes once.
    virtual void onComplete();
    void startExplosion();
    void endExplosion();
    // Puts on the soft blur of a bubble that was found.
    void hit();
    // Swaps the shell for a plain, untinted one.
    void useStandardBubble();
    // Turns the bubble over (hiding or showing its picture), then calls `done`.
    void flip(std::function<void()> done);
    void flipIt();

    const std::shared_ptr<engine::Tween>& tween() const { return tween_; }
    void setTween(std::shared_ptr<engine::Tween> t);

    void dispose() override;

    // Red, green and blue each a whole number 0 to 254.
    static std::uint32_t randomRgb();

    // Gives the bubble the name and behaviour of its kind (see BubbleKinds): spins of that many
    // turns before the pop, and whether its completion clears its filter.
    void setKind(std::string name, int spinTurns, bool clearsFilter);

    // --- what it is and does, for the games and the tests -------------------------------------
    Motion motion() const { return motion_; }
    // Turns of the spin before the pop (0: pops when the finger lifts).
    int spinTurns() const { return spinTurns_; }
    bool clearsFilter() const { return clearsFilter_; }
    // Popped or vanished and not back yet.
    bool isCompleted() const { return completed_; }
    bool isInTouch() const { return inTouch_; }
    bool isSpinning() const;
    bool isFlipping() const;
    bool isBursting() const { return burstEnd_.isPending(); }
    // The picture is hidden (turned away or covered).
    bool isFaceDown() const;
    const std::string& popSoundId() const { return popSound_; }
    VDImage& inside() const { return *inside_; }
    VDImage& shell() const { return *shell_; }
    VDImage* highlight() const { return highlight_.get(); }
    engine::ParticleSystem* smoke() const { return smoke_.get(); }
    // The sway's current target, in degrees.
    float swayTarget() const { return swayTarget_; }

  protected:
    Bubble();
    void initBubble(engine::TexturePtr texture, float scale, int color);
    // Back at a new place after a completion, moving again.
    virtual void wrapUp();
    void showPictures(bool on);
    void spin();

    std::shared_ptr<VDImage> inside_, shell_, highlight_;
    bool inTouch_ = false;

  private:
    float motionSeconds() const;
    void startMotion(double seconds);

    std::uint32_t color_ = 0;
    bool randomColor_ = true, hasTouch_ = true, completed_ = false;
    Motion motion_ = Motion::None;
    float growTo_ = 1;
    float swayTarget_ = 0;
    int spinTurns_ = 0;
    bool clearsFilter_ = false;
    std::string popSound_;
    std::shared_ptr<engine::Tween> tween_, sway_, spin_, flip_;
    std::shared_ptr<engine::ParticleSystem> smoke_;
    engine::DelayedCallHandle burstEnd_;
};

using BubblePtr = std::shared_ptr<Bubble>;

}  // namespace sprites::bubbles
