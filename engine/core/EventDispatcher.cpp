#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

EventDispatcher::ListenerId EventDispatcher::nextId_ = 1;

EventDispatcher::EventDispatcher() : life_(std::make_shared<char>(0)) {}
EventDispatcher::~EventDispatcher() = default;

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type,
                                                              Listener listener) {
    ListenerId id = nextId_++;
    listeners_.push_back({std::string(type), id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id && e.type == type; });
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (type.empty())
        listeners_.clear();
    else
        std::erase_if(listeners_, [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    event.currentTarget_ = this;
    // A snapshot: listeners added during delivery wait for the next event, removed ones still
    // holding a reference finish safely.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (auto& e : listeners_)
        if (e.type == event.type()) snapshot.push_back(e.fn);
    for (auto& fn : snapshot) {
        (*fn)(event);
        if (event.stopsImmediatePropagation()) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    if (!event.bubbles()) {
        auto keep = retainForDispatch();
        invokeListeners(event);
        return;
    }
    // The chain is fixed (and kept alive) before delivery, so a listener that moves or drops
    // objects cannot redirect it or pull it out from under the loop.
    std::vector<EventDispatcher*> chain;
    std::vector<std::shared_ptr<const void>> keep;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        chain.push_back(d);
        keep.push_back(d->retainForDispatch());
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace engine
