#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EventDispatcher.h"

namespace engine {

class Tween;
class DisplayObject;

// Something the juggler advances every frame. Every animatable belongs to an owner (through its
// life token): when the owner is disposed or destroyed the juggler drops the animatable without
// running it again.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // Finished animatables are removed by the juggler after the step in which they finished.
    virtual bool isComplete() const = 0;
    virtual LifeToken owner() const = 0;
};

// A handle on a delayed or repeated call; cancelling an ended call does nothing.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::weak_ptr<Animatable> call) : call_(std::move(call)) {}
    void cancel();
    bool isPending() const;

private:
    std::weak_ptr<Animatable> call_;
};

class Juggler : public Animatable {
public:
    Juggler();
    ~Juggler() override;

    void advanceTime(double seconds) override;
    bool isComplete() const override { return false; }
    LifeToken owner() const override { return ownerToken_; }
    double elapsedTime() const { return elapsed_; }

    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Removes every tween whose target is `target`.
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;
    // Removes everything that `owner` owns.
    void removeByOwner(const EventDispatcher* owner);
    void purge();
    std::size_t size() const;

    // Runs `fn` on the first frame at or after `delay` seconds, unless `owner` is gone first.
    DelayedCallHandle delayedCall(const EventDispatcher& owner, double delay,
                                  std::function<void()> fn);
    // Runs `fn` every `interval` seconds, `repeatCount` times (0: for ever).
    DelayedCallHandle repeatCall(const EventDispatcher& owner, double interval,
                                 std::function<void()> fn, int repeatCount = 0);

private:
    struct Entry {
        std::shared_ptr<Animatable> object;
        LifeToken owner;
    };
    std::vector<Entry> objects_;
    double elapsed_ = 0;
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
    LifeToken ownerToken_ = token_;
};

}  // namespace engine
