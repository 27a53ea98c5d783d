#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Transition.h"
#include "engine/anim/Tweenable.h"

namespace engine {

// Animates numeric properties of a target from the values they have when the tween starts
// (after its delay) to end values, along an easing curve. The tween holds its target only
// weakly: once the target is disposed or destroyed the tween is complete and calls nothing.
// Run it by adding it to a juggler; the juggler starts its next tween when it completes.
class Tween : public Animatable, public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;

    static std::shared_ptr<Tween> create(EventDispatcher& target, double seconds,
                                         Transition transition = {});
    template <class T>
    static std::shared_ptr<Tween> create(const std::shared_ptr<T>& target, double seconds,
                                         Transition transition = {}) {
        if (!target) throw std::logic_error("Tween::create needs a target");
        return create(static_cast<EventDispatcher&>(*target), seconds, std::move(transition));
    }

    // For chains: `juggler.add(Tween::create(quad, 1)->fadeTo(0).self())`.
    std::shared_ptr<Tween> self() { return shared_from_this(); }

    // --- what it animates -------------------------------------------------------------------
    // Any float reachable through a getter and a setter; both are called only while the
    // target is alive.
    Tween& animate(std::function<float()> get, std::function<void(float)> set, float end);
    // A display object property: "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha",
    // "pivotX", "pivotY", "width", "height".
    Tween& animate(std::string_view property, float end);
    // A 24-bit colour, each of red, green and blue eased on its own.
    Tween& animateColor(std::function<std::uint32_t()> get, std::function<void(std::uint32_t)> set,
                        std::uint32_t endRgb);
    Tween& moveTo(float x, float y);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);
    // Radians; `shortestWay` turns by at most half a turn, whichever way that is.
    Tween& rotateTo(float angle, bool shortestWay = false);
    // The colour of a Quad or an Image.
    Tween& tintTo(std::uint32_t rgb);

    // --- how ----------------------------------------------------------------------------------
    Tween& setTransition(Transition t);
    const Transition& transition() const { return transition_; }
    Tween& setDelay(double seconds);
    double delay() const { return delay_; }
    // Runs in all (0: for ever); each run after the first waits `repeatDelay` seconds.
    Tween& setRepeatCount(int count);
    int repeatCount() const { return repeatCount_; }
    Tween& setRepeatDelay(double seconds);
    double repeatDelay() const { return repeatDelay_; }
    // Every other run goes back from the end values to the start values.
    Tween& setReverse(bool reverse);
    bool reverse() const { return reverse_; }
    Tween& setRoundToInt(bool round);
    bool roundToInt() const { return roundToInt_; }

    // --- callbacks (never after the target is gone) -----------------------------------------
    Tween& onStart(Callback fn);     // when the first run begins, after the delay
    Tween& onUpdate(Callback fn);    // after every change of the values
    Tween& onRepeat(Callback fn);    // when a run ends and another follows
    Tween& onComplete(Callback fn);  // once, when the last run ends on its values
    // Handed to the juggler that ran this tween when it completes (restarted first if it has
    // run before, so two tweens may hand over to each other for ever).
    Tween& setNextTween(std::shared_ptr<Tween> next);
    const std::shared_ptr<Tween>& nextTween() const { return next_; }

    // --- control ------------------------------------------------------------------------------
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Back to before the delay; start values are read again when it starts. A tween already
    // removed from its juggler must be added again.
    void restart();
    // Stops where it is: complete, no more callbacks, no next tween.
    void kill();

    // --- state --------------------------------------------------------------------------------
    void advanceTime(double seconds) override;
    bool isComplete() const override { return done_ || killed_ || token_.expired(); }
    LifeToken owner() const override { return token_; }
    std::shared_ptr<Animatable> takeSuccessor() override;
    void ownerGone() override;

    // The display object animated (anything Tweenable), while it is alive; nullptr for other
    // targets.
    const Tweenable* target() const { return token_.expired() ? nullptr : display_; }
    // The animated object of any kind, while it is alive.
    EventDispatcher* targetObject() const { return token_.expired() ? nullptr : target_; }
    bool isStarted() const { return started_; }
    // Seconds into the current run, out of totalTime (delays not counted).
    double currentTime() const { return currentTime_; }
    double totalTime() const { return duration_; }
    // The fraction of the current run done, 0 to 1, before easing.
    double progress() const;
    // Runs finished so far.
    int completedRuns() const { return runs_; }

  private:
    Tween(EventDispatcher& target, double seconds, Transition transition);

    enum class Kind : std::uint8_t { Number, Angle, Color };
    struct Property {
        Kind kind;
        std::function<float()> get;
        std::function<void(float)> set;
        std::function<std::uint32_t()> getColor;
        std::function<void(std::uint32_t)> setColor;
        float end;        // as asked
        double from = 0;  // read at the start
        double to = 0;    // where the curve goes (for angles: the end the short way)
        std::uint32_t fromRgb = 0, toRgb = 0;
    };
    using Slot = std::shared_ptr<const Callback>;

    Tweenable& displayTarget(std::string_view what) const;
    Tween& add(Property p);
    void readStart(Property& p);
    void apply(double ratio);
    // Runs a callback; false when the tween must stop this step (target gone, killed,
    // paused or restarted by the callback).
    bool call(const Slot& slot, unsigned generation);
    bool stillRunning(unsigned generation) const;

    EventDispatcher* target_;  // valid while token_ is
    Tweenable* display_;
    LifeToken token_;
    Transition transition_;
    std::vector<Property> properties_;
    double duration_, delay_ = 0, repeatDelay_ = 0;
    double currentTime_ = 0, waitLeft_ = 0;
    int repeatCount_ = 1, runs_ = 0;
    unsigned generation_ = 0;
    bool reverse_ = false, roundToInt_ = false, paused_ = false, killed_ = false;
    bool started_ = false, done_ = false, backwards_ = false, applying_ = false;
    Slot onStart_, onUpdate_, onRepeat_, onComplete_;
    std::shared_ptr<Tween> next_;
};

}  // namespace engine
