#include "engine/anim/Juggler.h"

#include <algorithm>

#include "engine/anim/Tween.h"

namespace engine {

namespace {
// A call after a delay, optionally repeated.
class DelayedCall : public Animatable {
public:
    DelayedCall(LifeToken owner, double delay, std::function<void()> fn, int repeatCount)
        : owner_(std::move(owner)), delay_(delay), fn_(std::move(fn)), repeatCount_(repeatCount) {}

    void advanceTime(double seconds) override {
        if (done_) return;
        elapsed_ += seconds;
        // A tiny tolerance: 0.5 s made of thirty 1/60 s frames must count as 0.5 s.
        while (!done_ && elapsed_ + 1e-9 >= delay_) {
            elapsed_ -= delay_;
            ++calls_;
            if (repeatCount_ > 0 && calls_ >= repeatCount_) done_ = true;
            if (repeatCount_ == 1 || delay_ <= 0) done_ = true;
            if (owner_.expired()) {
                done_ = true;
                return;
            }
            auto fn = fn_;  // the call may cancel itself
            fn();
        }
    }
    bool isComplete() const override { return done_ || owner_.expired(); }
    LifeToken owner() const override { return owner_; }
    void cancel() { done_ = true; }

private:
    LifeToken owner_;
    double delay_, elapsed_ = 0;
    std::function<void()> fn_;
    int repeatCount_, calls_ = 0;
    bool done_ = false;
};
}  // namespace

void DelayedCallHandle::cancel() {
    if (auto c = call_.lock())
        if (auto* d = dynamic_cast<DelayedCall*>(c.get())) d->cancel();
    call_.reset();
}

bool DelayedCallHandle::isPending() const {
    auto c = call_.lock();
    return c && !c->isComplete();
}

Juggler::Juggler() = default;
Juggler::~Juggler() = default;

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    // Objects added during this step start on the next one; removed ones are skipped.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        auto obj = objects_[i].object;  // keep alive through its own step
        if (!obj || objects_[i].owner.expired()) continue;
        obj->advanceTime(seconds);
    }
    std::erase_if(objects_, [](const Entry& e) {
        return !e.object || e.owner.expired() || e.object->isComplete();
    });
}

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object || contains(object.get())) return;
    LifeToken owner = object->owner();
    objects_.push_back({std::move(object), std::move(owner)});
}

void Juggler::remove(const Animatable* object) {
    for (auto& e : objects_)
        if (e.object.get() == object) e.object.reset();
}

bool Juggler::contains(const Animatable* object) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const Entry& e) { return e.object.get() == object; });
}

void Juggler::removeTweens(const DisplayObject* target) {
    for (auto& e : objects_)
        if (auto* t = dynamic_cast<Tween*>(e.object.get()); t && t->target() == target)
            e.object.reset();
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return std::any_of(objects_.begin(), objects_.end(), [&](const Entry& e) {
        auto* t = dynamic_cast<Tween*>(e.object.get());
        return t && t->target() == target && !t->isComplete();
    });
}

void Juggler::removeByOwner(const EventDispatcher* owner) {
    auto token = owner->lifeToken().lock();
    for (auto& e : objects_)
        if (e.owner.lock() == token) e.object.reset();
}

void Juggler::purge() {
    for (auto& e : objects_) e.object.reset();
}

std::size_t Juggler::size() const {
    return std::count_if(objects_.begin(), objects_.end(),
                         [](const Entry& e) { return e.object && !e.owner.expired(); });
}

DelayedCallHandle Juggler::delayedCall(const EventDispatcher& owner, double delay,
                                       std::function<void()> fn) {
    auto call = std::make_shared<DelayedCall>(owner.lifeToken(), delay, std::move(fn), 1);
    add(call);
    return DelayedCallHandle(call);
}

DelayedCallHandle Juggler::repeatCall(const EventDispatcher& owner, double interval,
                                      std::function<void()> fn, int repeatCount) {
    auto call = std::make_shared<DelayedCall>(owner.lifeToken(), interval, std::move(fn),
                                              repeatCount);
    add(call);
    return DelayedCallHandle(call);
}

}  // namespace engine
