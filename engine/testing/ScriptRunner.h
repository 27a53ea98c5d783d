#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {
class Stage;
}

namespace engine::testing {

// What a script drives: the real app or the test harness.
class MonkeyGuide;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Stage& scriptStage() = 0;
    // Runs `n` frames (each 1/60 s of clock time under the virtual clock).
    virtual void runFrames(int n) = 0;
    virtual double frameTime() const { return 1.0 / 60.0; }
    // Runs frames covering `seconds` of clock time.
    virtual void runSeconds(double seconds) {
        runFrames(static_cast<int>(seconds / frameTime() + 1 - 1e-9));
    }
    // Raw input in stage units.
    virtual void injectTouch(int id, TouchPhase phase, float x, float y) = 0;
    virtual void injectKey(bool down, int keyCode) = 0;
    // Text as the keyboard (or an input method) delivers it: a text input event, no key codes.
    virtual void injectText(const std::string& text) = 0;
    virtual bool saveScreenshot(const std::string& path) = 0;
    // The store, when the host has one: JSON dump, typed write, flush.
    virtual std::optional<std::string> dumpStore() { return std::nullopt; }
    virtual bool storeSet(const std::string& /*key*/, const std::string& /*type*/,
                          const std::string& /*value*/) {
        return false;
    }
    virtual bool storeFlush() { return false; }
    // What the product tells the monkey about its screens and locks (none: it explores blind).
    virtual MonkeyGuide* monkeyGuide() { return nullptr; }
    // Opens a screen of the product by name, when the host knows any.
    virtual bool openScreen(const std::string& /*name*/) { return false; }
    // A window that can change size and lose focus (the real app; not the test harness).
    virtual bool hasWindow() const { return false; }
    virtual void resizeWindow(int /*width*/, int /*height*/) {}
    // The window's drawing surface in pixels (0 without a window).
    virtual int windowWidth() const { return 0; }
    virtual void setFocused(bool /*focused*/) {}
    // Seconds of clock time the host has run.
    virtual double clockTime() const { return 0; }
    // Forgets the frame-time figures so far, so that --stats covers what follows (one screen).
    virtual void resetFrameStats() {}
    // The frames that follow count under `name` in --stats (a part of a screen), until the
    // next screen opens.
    virtual void setFrameStatsScreen(const std::string& /*name*/) {}
    // The host stops after the script (quit or end of file) or when the app asked to quit.
    virtual bool quitRequested() const { return false; }
    // The window system's request to close the window (its close button, Alt+F4); false when
    // the host has no window.
    virtual bool requestClose() { return false; }
    // One wheel step (notches; deltaY > 0 is the wheel pushed away) with the pointer at (x, y).
    virtual bool injectWheel(float /*deltaX*/, float /*deltaY*/, float /*x*/, float /*y*/) { return false; }
    // A key of a desktop keyboard (a USB scancode, 4 is A) pressed and let go with the
    // KeyModifiers flags held, through the platform's own event path; false when the host has
    // no keyboard.
    virtual bool pressKey(int /*scancode*/, int /*modifiers*/) { return false; }
};

struct ScriptResult {
    enum Code { Done = 0, ScriptError = 2, ExpectFailed = 3 };
    Code code = Done;
    int line = 0;         // the failing line, 1-based
    std::string message;  // what went wrong
};

// Runs an automation script: one command a line, '#' starts a comment.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}
    ScriptResult runFile(const std::string& path);
    ScriptResult runText(const std::string& text);

    // Splits a line into words; "double quoted" words keep their spaces (\" and \\ escapes).
    static std::optional<std::vector<std::string>> tokenize(const std::string& line);
    // The key names of scripts (shift, home, menu, back, space, x, escape) or a number.
    static std::optional<int> keyCode(const std::string& name);

private:
    // Returns an error text, or nothing on success; sets expectFailed_ for expect failures.
    std::optional<std::string> execute(const std::vector<std::string>& words);
    std::optional<std::string> executeHostCommand(const std::vector<std::string>& words);
    // The commands of a desktop's own input (close request, wheel, keyboard keys); nothing
    // when the words are not one of them.
    std::optional<std::optional<std::string>> executeDesktop(const std::vector<std::string>& words);
    bool tapAt(float x, float y);
    // Fingers the script holds down, where they are (for `touch` and `release`).
    void noteFinger(int id, TouchPhase phase, float x, float y);
    std::map<int, Point> fingers_;
    ScriptHost& host_;
    // Where the mouse pointer was last sent (a wheel turns there); the stage centre at first.
    float pointerX_ = 480, pointerY_ = 270;
    bool expectFailed_ = false;
    bool quit_ = false;
};

}  // namespace engine::testing
