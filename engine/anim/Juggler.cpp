/*
 * Steps a list of animatables in order while their callbacks may add to it, remove from it or
 * destroy the juggler. Removal goes through retire(), which empties the slot and parks the object
 * in retired_, so positions hold until advanceTime() packs the list after the last object has run.
 * Parked objects are released after that, since letting go of them can run outside code. An object
 * removed between steps therefore waits in retired_ until the next step ends or the juggler goes.
 * The factory methods build a DelayedCall or a Tween and pass it to add().
 */
#include "engine/anim/Juggler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Tween.h"

namespace engine {

namespace {
bool sameOwner(const LifeToken& a, const LifeToken& b) {
    // Neither token ordering before the other means both share one control block; this needs no
    // lock.
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

Juggler::Juggler() = default;
Juggler::~Juggler() = default;

// An empty slot is left alone, and objects_ keeps its size, so callers can retire entries from
// inside a loop over the list.
void Juggler::retire(Entry& e, bool orphan) {
    if (e.object) retired_.push_back({std::move(e.object), orphan});
    e.object.reset();
}

void Juggler::advanceTime(double seconds) {
    // A nested step would pack objects_ and shift the indexes the outer loop is using.
    if (stepping_) throw std::logic_error("Juggler::advanceTime called during its own step");
    // A callback may destroy the juggler itself; nothing is touched after that.
    std::weak_ptr<char> alive = token_;
    stepping_ = true;
    elapsed_ += seconds;
    // The count is fixed here: with one object that finishes and hands over, the successor lands
    // at index 1, is not run in this step, and moves down to index 0 in the compaction.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = objects_[i];
        if (!e.object) continue;
        if (e.owner.expired()) {
            retire(e, true);
            continue;
        }
        std::shared_ptr<Animatable> obj = e.object;  // alive through its own step
        obj->advanceTime(seconds);
        if (alive.expired()) return;
        // `e` may have moved: the step can add objects.
        if (obj->isComplete() && objects_[i].object == obj) {
            // Reached only if the object still holds its slot, so one removed by its own callback
            // starts no successor.
            std::shared_ptr<Animatable> next = obj->takeSuccessor();
            retire(objects_[i]);
            if (next) add(std::move(next));
        }
    }
    // Compact: drop removed, finished and orphaned entries, keeping the order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Entry& e = objects_[i];
        // The completion test is repeated because a later object may have ended an earlier one;
        // such an object is dropped without being asked for a successor.
        if (e.object && !e.owner.expired() && !e.object->isComplete()) {
            if (kept != i) objects_[kept] = std::move(e);
            ++kept;
        } else {
            retire(e, e.object && e.owner.expired());
        }
    }
    objects_.resize(kept);
    stepping_ = false;
    // Released last: what they let go of may call back into this juggler. Indexes, because
    // that may retire more.
    for (std::size_t i = 0; i < retired_.size(); ++i) {
        // Moved to a local first, because ownerGone() may retire more objects and reallocate
        // retired_.
        std::shared_ptr<Animatable> r = std::move(retired_[i].object);
        if (r && retired_[i].orphan) r->ownerGone();
        r.reset();
        if (alive.expired()) return;
    }
    retired_.clear();
}

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object) throw std::logic_error("Juggler::add needs an object");
    if (object.get() == this) throw std::logic_error("Juggler::add cannot add a juggler to itself");
    if (contains(object.get())) return;
    // Read before the move below empties `object`.
    LifeToken owner = object->owner();
    objects_.push_back({std::move(object), std::move(owner)});
}

void Juggler::remove(const Animatable* object) {
    for (auto& e : objects_)
        if (e.object.get() == object) retire(e);
}

bool Juggler::contains(const Animatable* object) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const Entry& e) { return e.object && e.object.get() == object; });
}

void Juggler::removeTweens(const EventDispatcher* target) {
    if (!target) return;
    for (auto& e : objects_)
        if (auto* t = dynamic_cast<Tween*>(e.object.get()); t && t->targetObject() == target)
            retire(e);
}

bool Juggler::containsTweens(const EventDispatcher* target) const {
    if (!target) return false;
    return std::any_of(objects_.begin(), objects_.end(), [&](const Entry& e) {
        auto* t = dynamic_cast<Tween*>(e.object.get());
        return t && t->targetObject() == target && !t->isComplete();
    });
}

void Juggler::removeByOwner(const EventDispatcher* owner) {
    if (!owner) return;
    LifeToken token = owner->lifeToken();
    if (token.expired()) return;  // its objects are dropped on the next step anyway
    for (auto& e : objects_)
        if (e.object && sameOwner(e.owner, token)) retire(e);
}

void Juggler::purge() {
    for (auto& e : objects_) retire(e);
}

// Uses the same test as the compaction, so a finished object awaiting it is not counted, though
// contains() still finds it.
std::size_t Juggler::size() const {
    return std::count_if(objects_.begin(), objects_.end(), [](const Entry& e) {
        return e.object && !e.owner.expired() && !e.object->isComplete();
    });
}

DelayedCallHandle Juggler::delayedCall(const EventDispatcher& owner, double delay,
                                       std::function<void()> fn) {
    auto call = std::make_shared<DelayedCall>(owner.lifeToken(), delay, std::move(fn), 1);
    add(call);
    return DelayedCallHandle(call);
}

DelayedCallHandle Juggler::repeatCall(const EventDispatcher& owner, double interval,
                                      std::function<void()> fn, int repeatCount) {
    auto call =
        std::make_shared<DelayedCall>(owner.lifeToken(), interval, std::move(fn), repeatCount);
    add(call);
    return DelayedCallHandle(call);
}

EventDispatcher& Juggler::checkedTarget(EventDispatcher* target) {
    if (!target) throw std::logic_error("Juggler::tween needs a target");
    return *target;
}

std::shared_ptr<Tween> Juggler::tween(EventDispatcher& target, double seconds,
                                      std::initializer_list<std::pair<std::string_view, float>> to,
                                      Transition transition) {
    auto t = Tween::create(target, seconds, std::move(transition));
    // An unknown name throws here, before add(), so the juggler never holds a half-built tween.
    for (const auto& [name, end] : to) t->animate(name, end);
    add(t);
    return t;
}

}  // namespace engine
