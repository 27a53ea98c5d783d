#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/DelayedCallHandle.h"
#include "engine/anim/Transition.h"

namespace engine {

class Tween;

// Advances animatables (tweens, delayed calls, particle systems, other jugglers) once a frame,
// in the order they were added. Objects added during a step start on the next one; objects
// removed during a step are not run again.
class Juggler : public Animatable {
  public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void advanceTime(double seconds) override;
    bool isComplete() const override { return false; }
    LifeToken owner() const override { return ownerToken_; }
    double elapsedTime() const { return elapsed_; }

    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Removes every tween whose target is `target`.
    void removeTweens(const EventDispatcher* target);
    bool containsTweens(const EventDispatcher* target) const;
    // Removes everything that `owner` owns.
    void removeByOwner(const EventDispatcher* owner);
    void purge();
    // Objects still to run (not removed, not finished, owner alive).
    std::size_t size() const;

    // Runs `fn` on the first frame at or after `delay` seconds, unless `owner` is gone first.
    DelayedCallHandle delayedCall(const EventDispatcher& owner, double delay,
                                  std::function<void()> fn);
    // Runs `fn` every `interval` seconds, `repeatCount` times (0: for ever).
    DelayedCallHandle repeatCall(const EventDispatcher& owner, double interval,
                                 std::function<void()> fn, int repeatCount = 0);

    // Creates, adds and returns a tween of named properties:
    // `juggler.tween(*quad, 0.5, {{"x", 100}, {"alpha", 0}}, "easeOutBack")`.
    std::shared_ptr<Tween> tween(EventDispatcher& target, double seconds,
                                 std::initializer_list<std::pair<std::string_view, float>> to,
                                 Transition transition = {});
    template <class T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double seconds,
                                 std::initializer_list<std::pair<std::string_view, float>> to,
                                 Transition transition = {}) {
        return tween(checkedTarget(target.get()), seconds, to, std::move(transition));
    }

  private:
    struct Entry {
        std::shared_ptr<Animatable> object;
        LifeToken owner;
    };
    static EventDispatcher& checkedTarget(EventDispatcher* target);
    void retire(Entry& e, bool orphan = false);

    std::vector<Entry> objects_;
    // Objects dropped in a step; released after the list is consistent again, since their
    // destructors may run arbitrary code (captured objects going away).
    struct Retired {
        std::shared_ptr<Animatable> object;
        bool orphan;  // dropped because its owner is gone
    };
    std::vector<Retired> retired_;
    double elapsed_ = 0;
    bool stepping_ = false;
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
    LifeToken ownerToken_ = token_;
};

}  // namespace engine
