/*
 * Moves properties of a target from start to end values as advanceTime() feeds in time. The
 * building methods collect Property entries, whose start values are read once the delay has run
 * out. Each step then spends its time in order on the wait, the current run and, if some is left,
 * the next run, with apply() setting the values and call() running the callbacks. Getters, setters
 * and callbacks can kill, pause or restart the tween or end its target, so stillRunning() is
 * checked after them and the step stops if it fails. restart() and kill() change generation_ to
 * make that visible.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>


namespace engine {

namespace {

// Frame times summed in floating point: thirty 1/60 s frames must count as 0.5 s.
constexpr double kTolerance = 1e-9;
// A long frame catches up on at most this many runs of a repeating tween.
constexpr int kMaxRunsPerStep = 64;

// Written as !(s >= 0) so that NaN, which fails every comparison, is rejected along with negative
// numbers.
void checkSeconds(double s, const char* message) {
    if (!(s >= 0) || std::isinf(s)) throw std::logic_error(message);
}

// Eases each 8-bit channel apart: 0x000000 to 0xFF8000 at 0.5 gives red 127.5, rounded to 128, and
// green 64, so 0x804000. The clamp matters when a curve overshoots, as a channel above 255 would
// spill into its neighbour.
std::uint32_t mixChannels(std::uint32_t from, std::uint32_t to, double e) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        double c = std::clamp(std::round(a + (b - a) * e), 0.0, 255.0);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

// Clears a flag however the scope is left (a setter may throw).
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

std::shared_ptr<Tween> Tween::create(EventDispatcher& target, double seconds,
                                     Transition transition) {
    // The constructor is private, which rules out make_shared; self() relies on a shared_ptr
    // owning the tween.
    return std::shared_ptr<Tween>(new Tween(target, seconds, std::move(transition)));
}

Tween::Tween(EventDispatcher& target, double seconds, Transition transition)
    : target_(&target),
      display_(dynamic_cast<Tweenable*>(&target)),
      token_(target.lifeToken()),
      transition_(std::move(transition)),
      duration_(seconds) {
    checkSeconds(seconds, "Tween: the time must be a number of seconds, 0 or more");
}

Tweenable& Tween::displayTarget(std::string_view what) const {
    if (!display_)
        throw std::logic_error("Tween: " + std::string(what) + " needs a display object target");
    return *display_;
}

Tween& Tween::add(Property p) {
    // push_back could move the Property whose setter apply() is running.
    if (applying_) throw std::logic_error("Tween: no property can be added while it sets them");
    // A property added to a started tween has missed the reading in advanceTime(), so its start
    // value is read now. It still follows the clock of the current run.
    if (started_ && !token_.expired()) readStart(p);
    properties_.push_back(std::move(p));
    return *this;
}

Tween& Tween::animate(std::function<float()> get, std::function<void(float)> set, float end) {
    if (!get || !set) throw std::logic_error("Tween::animate needs a getter and a setter");
    return add({Kind::Number, std::move(get), std::move(set), {}, {}, end});
}

Tween& Tween::animate(std::string_view property, float end) {
    Tweenable::Number n = displayTarget("animating a property by name").tweenNumber(property);
    // An empty getter is how the target reports a name it does not know.
    if (!n.get) throw std::logic_error("Tween: unknown property '" + std::string(property) + "'");
    return add({Kind::Number, std::move(n.get), std::move(n.set), {}, {}, end});
}

Tween& Tween::animateColor(std::function<std::uint32_t()> get,
                           std::function<void(std::uint32_t)> set, std::uint32_t endRgb) {
    if (!get || !set) throw std::logic_error("Tween::animateColor needs a getter and a setter");
    Property p{Kind::Color, {}, {}, std::move(get), std::move(set), 0};
    // Drops the top eight bits: 0xFF3366CC becomes 0x3366CC.
    p.toRgb = endRgb & 0xFFFFFF;
    return add(std::move(p));
}

Tween& Tween::moveTo(float x, float y) {
    return animate("x", x).animate("y", y);
}
Tween& Tween::scaleTo(float scale) {
    return animate("scale", scale);
}
Tween& Tween::fadeTo(float alpha) {
    return animate("alpha", alpha);
}

Tween& Tween::rotateTo(float angle, bool shortestWay) {
    // The plain form eases the number itself, so it can turn the long way or several times round.
    if (!shortestWay) return animate("rotation", angle);
    Tweenable::Number r = displayTarget("rotateTo").tweenNumber("rotation");
    return add({Kind::Angle, std::move(r.get), std::move(r.set), {}, {}, angle});
}

Tween& Tween::tintTo(std::uint32_t rgb) {
    Tweenable::Color c;
    if (display_) c = display_->tweenColor();
    if (!c.get) throw std::logic_error("Tween::tintTo needs a Quad or an Image target");
    return animateColor(std::move(c.get), std::move(c.set), rgb);
}

Tween& Tween::setTransition(Transition t) {
    transition_ = std::move(t);
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    checkSeconds(seconds, "Tween: the delay must be a number of seconds, 0 or more");
    delay_ = seconds;
    // Once started, a new delay counts only after restart(). Before that it replaces the whole
    // wait, including any part already served.
    if (!started_) waitLeft_ = seconds;
    return *this;
}

// Compared with runs_ as each run ends, so a count lowered below the runs already done finishes
// the tween at the end of the current one.
Tween& Tween::setRepeatCount(int count) {
    if (count < 0) throw std::logic_error("Tween: the repeat count must be 0 (for ever) or more");
    repeatCount_ = count;
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    checkSeconds(seconds, "Tween: the repeat delay must be a number of seconds, 0 or more");
    repeatDelay_ = seconds;
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setRoundToInt(bool round) {
    roundToInt_ = round;
    return *this;
}

namespace {
std::shared_ptr<const Tween::Callback> slotOf(Tween::Callback fn) {
    // An empty function becomes a null slot, which call() skips.
    return fn ? std::make_shared<const Tween::Callback>(std::move(fn)) : nullptr;
}
}  // namespace

Tween& Tween::onStart(Callback fn) {
    onStart_ = slotOf(std::move(fn));
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    onUpdate_ = slotOf(std::move(fn));
    return *this;
}
Tween& Tween::onRepeat(Callback fn) {
    onRepeat_ = slotOf(std::move(fn));
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    onComplete_ = slotOf(std::move(fn));
    return *this;
}

Tween& Tween::setNextTween(std::shared_ptr<Tween> next) {
    if (next.get() == this) throw std::logic_error("Tween: a tween cannot be its own next tween");
    next_ = std::move(next);
    return *this;
}

void Tween::restart() {
    ++generation_;
    // paused_ is left as it is, so a paused tween stays paused after a restart.
    started_ = done_ = killed_ = backwards_ = false;
    runs_ = 0;
    currentTime_ = 0;
    waitLeft_ = delay_;
}

void Tween::kill() {
    killed_ = true;
    ++generation_;
}

double Tween::progress() const {
    if (duration_ > 0) return currentTime_ / duration_;
    // A tween of no duration has no fraction to compute: it reads 0 until its first run ends, then
    // 1.
    return done_ || runs_ > 0 ? 1 : 0;
}

void Tween::readStart(Property& p) {
    switch (p.kind) {
        case Kind::Number:
            p.from = p.get();
            p.to = p.end;
            break;
        case Kind::Angle: {
            p.from = p.get();
            constexpr double turn = 2 * std::numbers::pi;
            // remainder() gives a difference between minus and plus half a turn. From 3.0 to -3.0
            // the raw difference is -6.0, which becomes about 0.283, so the curve heads for 3.283
            // instead of turning back through zero.
            p.to = p.from + std::remainder(static_cast<double>(p.end) - p.from, turn);
            break;
        }
        case Kind::Color:
            p.fromRgb = p.getColor() & 0xFFFFFF;
            break;
    }
}

void Tween::apply(double ratio) {
    // A backward run retraces the same curve: a quarter of the way in, it takes the curve's value
    // at 0.75, and it ends at 0, on the start values.
    double e = transition_(backwards_ ? 1 - ratio : ratio);
    FlagScope scope(applying_);
    // The token is checked for each property because a setter may end the target.
    for (std::size_t i = 0; i < properties_.size() && !token_.expired(); ++i) {
        Property& p = properties_[i];
        if (p.kind == Kind::Color) {
            // The ends exactly; in between each channel on its own.
            p.setColor(e == 1 ? p.toRgb : e == 0 ? p.fromRgb : mixChannels(p.fromRgb, p.toRgb, e));
            continue;
        }
        // The ends skip the arithmetic and its rounding error. For an angle the last value is the
        // one asked for, -3.0 in the example above, not the equivalent 3.283.
        double v = e == 1 ? p.end : e == 0 ? p.from : p.from + (p.to - p.from) * e;
        if (roundToInt_) v = std::round(v);
        p.set(static_cast<float>(v));
    }
}

bool Tween::stillRunning(unsigned generation) const {
    // A callback that calls restart() leaves killed_ false, so only the changed generation shows
    // that this step is out of date.
    return !token_.expired() && !killed_ && !paused_ && generation == generation_;
}

bool Tween::call(const Slot& slot, unsigned generation) {
    if (slot) {
        Slot keep = slot;  // the callback may replace itself
        (*keep)();
    }
    return stillRunning(generation);
}

void Tween::advanceTime(double seconds) {
    if (isComplete() || paused_) return;
    // Negative and NaN times count as zero.
    double dt = seconds > 0 ? seconds : 0;
    const unsigned generation = generation_;
    for (int runsThisStep = 0;;) {
        if (waitLeft_ > 0) {
            if (dt + kTolerance < waitLeft_) {
                waitLeft_ -= dt;
                return;
            }
            // What the wait does not use goes to the run: a 0.6 s frame against a 0.5 s wait
            // leaves 0.1 s.
            dt = std::max(0.0, dt - waitLeft_);
            waitLeft_ = 0;
        }
        if (!started_) {
            // Set before onStart, so that add() reads the start value of a property added in that
            // callback.
            started_ = true;
            for (std::size_t i = 0; i < properties_.size(); ++i) {
                readStart(properties_[i]);
                if (!stillRunning(generation)) return;
            }
            if (!call(onStart_, generation)) return;
        }
        currentTime_ += dt;
        dt = 0;
        const bool runEnds = currentTime_ + kTolerance >= duration_;
        if (runEnds) {
            // With a duration of 1, a run at 0.9 given 0.3 s stops at 1 and leaves 0.2 s over.
            dt = std::max(0.0, currentTime_ - duration_);
            currentTime_ = duration_;
        }
        // A zero duration always has runEnds true, so the division is never by zero.
        apply(runEnds ? 1.0 : currentTime_ / duration_);
        if (!stillRunning(generation) || !call(onUpdate_, generation) || !runEnds) return;

        ++runs_;
        if (repeatCount_ == 0 || runs_ < repeatCount_) {
            if (reverse_) backwards_ = !backwards_;
            // Start values are not read again, so each run covers the same range.
            currentTime_ = 0;
            waitLeft_ = repeatDelay_;
            if (!call(onRepeat_, generation)) return;
            // Time left over goes into the next run; a run that takes no time waits a frame.
            if (dt <= kTolerance || duration_ + repeatDelay_ <= kTolerance) return;
            // With 0.01 s runs, a 1 s frame does 64 of them and the rest of its time is dropped.
            if (++runsThisStep >= kMaxRunsPerStep) return;
            continue;
        }
        // Set before onComplete, so a restart() in that callback clears it and the juggler keeps
        // the tween.
        done_ = true;
        call(onComplete_, generation);
        return;
    }
}

std::shared_ptr<Animatable> Tween::takeSuccessor() {
    if (!done_ || killed_ || token_.expired() || !next_) return nullptr;
    // next_ is kept, not moved out, so this tween can hand over again after a later run.
    std::shared_ptr<Tween> next = next_;
    if (next->done_ || next->killed_) next->restart();  // it ran before: run it again
    return next;
}

void Tween::ownerGone() {
    killed_ = true;
    next_.reset();
    // call() holds its own copy of a running callback, so clearing the slots does not destroy it
    // midway.
    onStart_ = onUpdate_ = onRepeat_ = onComplete_ = nullptr;
    // During apply() a setter stored in this list is running and must outlive its call.
    if (!applying_) properties_.clear();
}

}  // namespace engine
