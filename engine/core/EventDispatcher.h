#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Anything that owns tweens, delayed calls or callbacks hands out a weak token; disposing the
// object kills the token, and everything that held it stops acting on the object.
using LifeToken = std::weak_ptr<void>;

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(std::string_view type, Listener listener);
    void removeEventListener(std::string_view type, ListenerId id);
    // Removes every listener of a type, or every listener at all with an empty type.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;

    // Delivers to this object and, for bubbling events, to every ancestor.
    void dispatchEvent(Event& event);
    // Convenience: creates and dispatches a plain event.
    void dispatchEventWith(std::string_view type, bool bubbles = false);

    // Weak token of this object's lifetime; expires when the object is disposed or destroyed.
    LifeToken lifeToken() const { return life_; }
    bool isAlive() const { return life_ != nullptr; }

protected:
    // The parent for bubbling; display objects return their container.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps the object alive while an event is delivered to it (a listener may drop the last
    // owning reference); display objects return themselves.
    virtual std::shared_ptr<const void> retainForDispatch() const { return nullptr; }
    // Ends the life token: every tween, delayed call and weak callback owned by it dies.
    void endLife() { life_.reset(); }
    void invokeListeners(Event& event);

private:
    struct Entry {
        std::string type;
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    std::shared_ptr<char> life_;
    static ListenerId nextId_;
};

}  // namespace engine
