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
    virtual bool saveScreenshot(const std::string& path) = 0;
    // The store, when the host has one: JSON dump, typed write, flush.
    virtual std::optional<std::string> dumpStore() { return std::nullopt; }
    virtual bool storeSet(const std::string& /*key*/, const std::string& /*type*/,
                          const std::string& /*value*/) {
        return false;
    }
    virtual bool storeFlush() { return false; }
    // Opens a screen of the product by name, when the host knows any.
    virtual bool openScreen(const std::string& /*name*/) { return false; }
    // The host stops after the script (quit or end of file) or when the app asked to quit.
    virtual bool quitRequested() const { return false; }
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
    bool tapAt(float x, float y);
    // Fingers the script holds down, where they are (for `touch` and `release`).
    void noteFinger(int id, TouchPhase phase, float x, float y);
    std::map<int, Point> fingers_;
    ScriptHost& host_;
    bool expectFailed_ = false;
    bool quit_ = false;
};

}  // namespace engine::testing
