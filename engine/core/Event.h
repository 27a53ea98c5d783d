/*
 * Defines the events that EventDispatcher delivers to listeners, which are selected by comparing
 * type strings. A sender creates an event and dispatches it by reference; the dispatcher fills in
 * the targets as it goes and reads the stop flags between listeners and between ancestors.
 * Subclasses add the data of one kind of event, and the key and modifier constants give names to
 * the integers used with keyboard input. Dispatching does not clear the stop flags, so an event
 * that was stopped stays stopped if it is sent again.
 */
#pragma once
#include <string>
#include <string_view>

namespace engine {

// Declared only, because EventDispatcher.h includes this header and including it back would be
// circular.
class EventDispatcher;

// An event travels from its target up through the display list when it bubbles.
class Event {
public:
    // Types are compared by content, so code may use strings of its own beside these.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view TOUCH = "touch";
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view SELECT = "select";
    static constexpr std::string_view CONTEXT3D_CREATE = "context3DCreate";
    static constexpr std::string_view REMOVE_FROM_JUGGLER = "removeFromJuggler";

    // The type is copied into a string, so the view passed in need not outlive the call.
    explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    // Makes the class polymorphic, so a listener given an Event& can dynamic_cast it to the
    // subclass it expects.
    virtual ~Event() = default;
    // Copying through the base would slice off a subclass's data, so events are handed on by
    // reference.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // Null until dispatched, then the object on which dispatchEvent was called. It stays the same
    // while currentTarget moves up the chain.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // The current object's remaining listeners still run; the dispatcher checks this flag only
    // before moving on to the parent.
    void stopPropagation() { stopsPropagation_ = true; }
    // Sets both flags, as the second alone would end the current object's listeners but let its
    // ancestors still receive the event.
    void stopImmediatePropagation() {
        stopsPropagation_ = true;
        stopsImmediatePropagation_ = true;
    }
    bool stopsPropagation() const { return stopsPropagation_; }
    bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

private:
    // Lets the dispatcher write the two targets, which have no public setters.
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

// Key codes as the product knows them.
namespace Keys {
inline constexpr int HOME = 36;
inline constexpr int SPACE = 32;
inline constexpr int MENU = 16777234;
inline constexpr int X = 88;
inline constexpr int BACK = 16777238;
inline constexpr int ESCAPE = 27;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ENTER = 13;
inline constexpr int TAB = 9;
inline constexpr int BACKSPACE = 8;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int DELETE = 46;
}  // namespace Keys

// Modifier keys held with a desktop key, as flags.
namespace KeyModifiers {
// Each is a separate bit, so they combine with |: SHIFT | ALT is 5, and 5 & CTRL is 0.
inline constexpr int SHIFT = 1;
inline constexpr int CTRL = 2;
inline constexpr int ALT = 4;
inline constexpr int GUI = 8;
}  // namespace KeyModifiers

class KeyboardEvent : public Event {
public:
    // The type is the caller's choice, such as KEY_DOWN or KEY_UP. The event does not bubble, so
    // only listeners on the object it is dispatched to receive it.
    KeyboardEvent(std::string_view type, int keyCode, bool shiftKey)
        : Event(type), keyCode_(keyCode), shiftKey_(shiftKey) {}
    int keyCode() const { return keyCode_; }
    bool shiftKey() const { return shiftKey_; }
    // Asks the platform not to act on the key (Back would otherwise close the app).
    void preventDefault() { defaultPrevented_ = true; }
    // Independent of the stop flags: preventing the default does not keep later listeners from
    // being called.
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    int keyCode_;
    bool shiftKey_;
    bool defaultPrevented_ = false;
};

class ResizeEvent : public Event {
public:
    ResizeEvent(int width, int height) : Event(RESIZE), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
};

// A text typed through the platform's text input (IME included).
class TextInputEvent : public Event {
public:
    static constexpr std::string_view TEXT_INPUT = "textInput";
    // Taken by value and moved, so a caller can give up its string without a copy.
    explicit TextInputEvent(std::string text) : Event(TEXT_INPUT), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
