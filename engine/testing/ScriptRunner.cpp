/*
 * Runs test scripts against a ScriptHost: each line is split into words, the first word picks a
 * command, and the command injects input, runs frames, searches or dumps the display tree, or
 * calls the host. runFile hands a file's text to runText, which passes each line through tokenize
 * and execute; execute delegates window and monkey commands to executeHostCommand and tries
 * executeDesktop last. A command reports failure by returning a message, and the first one ends
 * the script with its line number. Fingers that are down, the pointer position and the quit flag
 * belong to the runner, so they carry over between runText calls.
 */
#include "engine/testing/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/testing/Monkey.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FocusManager.h"

namespace engine::testing {

namespace {
// The whole word must be one finite number: "12px" stops strtod short of the end, "1e999" sets
// errno, and "nan" parses but fails isfinite. errno is cleared first because strtod sets it on a
// range error but does not reset it on success.
std::optional<double> toNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A path that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}
}  // namespace

// Quotes and # have a meaning only where a word starts: `a#b` is one word, while `tap "a b" #
// note` gives `tap` and `a b`. A quoted empty string still counts as a word, so commands can take
// empty text. A blank or comment line gives an empty list; nullopt means a quote was left open.
std::optional<std::vector<std::string>> ScriptRunner::tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                // The character after a backslash is taken as it is, so \" puts a quote into the
                // word and \n gives the letter n, not a line break.
                if (c == '\\' && i < n) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

// Names are matched first and in lower case only; otherwise a whole number from 0 up is used as
// the code itself, so "65" gives 65 while "6.5" and "-1" give nullopt.
std::optional<int> ScriptRunner::keyCode(const std::string& name) {
    static const std::pair<const char*, int> names[] = {
        {"shift", Keys::SHIFT}, {"home", Keys::HOME},     {"menu", Keys::MENU},
        {"back", Keys::BACK},   {"space", Keys::SPACE},   {"x", Keys::X},
        {"escape", Keys::ESCAPE}, {"enter", Keys::ENTER}, {"tab", Keys::TAB},
    };
    for (auto& [n, code] : names)
        if (name == n) return code;
    if (auto v = toNumber(name); v && *v >= 0 && *v == std::floor(*v)) return static_cast<int>(*v);
    return std::nullopt;
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {ScriptResult::ScriptError, 0, "cannot read script " + Log::excerpt(path)};
    std::stringstream ss;
    ss << f.rdbuf();
    return runText(ss.str());
}

// Stops at the first failing line. Blank and comment lines are counted too, so lineNo matches what
// an editor shows. Both quit checks come before getline, so after a quit no further line is read.
ScriptResult ScriptRunner::runText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (!quit_ && !host_.quitRequested() && std::getline(in, line)) {
        ++lineNo;
        auto words = tokenize(line);
        if (!words) return {ScriptResult::ScriptError, lineNo, "unterminated quote"};
        if (words->empty()) continue;
        // Cleared for each line, since execute sets it only when an expectation fails; that is how
        // a failed check is told apart from a malformed or impossible command below.
        expectFailed_ = false;
        // A message quotes at most a line's first characters, however long the line.
        if (auto err = execute(*words))
            return {expectFailed_ ? ScriptResult::ExpectFailed : ScriptResult::ScriptError, lineNo,
                    Log::excerpt(*err)};
    }
    // A script ended early by a quit returns the same result as one that ran to its last line.
    return {};
}

// Keeps the last position of each finger, which `touch` reads to choose between Began and Moved
// and `release` reads to know where to lift. tapAt and `drag` end the touch they begin themselves
// and leave this table alone.
void ScriptRunner::noteFinger(int id, TouchPhase phase, float x, float y) {
    if (phase == TouchPhase::Ended)
        fingers_.erase(id);
    else
        fingers_[id] = {x, y};
}

// The press and the lift each get a frame of their own, so the app runs once with the finger down
// before it goes up. The finger is always id 1.
bool ScriptRunner::tapAt(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    host_.injectTouch(1, TouchPhase::Began, x, y);
    host_.runFrames(1);
    host_.injectTouch(1, TouchPhase::Ended, x, y);
    host_.runFrames(1);
    return true;
}

// Returns nullopt on success, else the message. `w` must hold at least the command word; runText
// skips empty lines for that reason.
std::optional<std::string> ScriptRunner::execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    auto argc = w.size() - 1;
    // An index past the last word gives nullopt instead of reading outside the list, so optional
    // arguments can be asked for directly.
    auto num = [&](std::size_t i) -> std::optional<double> {
        return i < w.size() ? toNumber(w[i]) : std::nullopt;
    };
    // Demands exactly `count` arguments, all numeric; once it has returned true, *num(1) to
    // *num(count) can be dereferenced.
    auto needNumbers = [&](std::size_t count) {
        if (argc != count) return false;
        for (std::size_t i = 1; i <= count; ++i)
            if (!num(i)) return false;
        return true;
    };
    // Rounds up to whole frames. At 1/60 s a frame, 0.11 s is 6.6 and becomes 7; the small
    // subtraction keeps a quotient that rounding left a hair above 6 from becoming 7.
    auto seconds = [&](double s) { return static_cast<int>(std::ceil(s / host_.frameTime() - 1e-9)); };

    if (cmd == "wait") {
        if (!needNumbers(1) || *num(1) < 0) return "usage: wait SECONDS";
        host_.runSeconds(*num(1));
    } else if (cmd == "frames") {
        if (!needNumbers(1) || *num(1) < 0) return "usage: frames N";
        host_.runFrames(static_cast<int>(*num(1)));
    } else if (cmd == "tap") {
        if (!needNumbers(2)) return "usage: tap X Y";
        tapAt(*num(1), *num(2));
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!needNumbers(3)) return "usage: " + cmd + " ID X Y";
        TouchPhase phase = cmd == "down" ? TouchPhase::Began
                           : cmd == "move" ? TouchPhase::Moved
                                           : TouchPhase::Ended;
        // Remembered so that a later `wheel` without a position scrolls where the pointer last
        // was.
        pointerX_ = static_cast<float>(*num(2));
        pointerY_ = static_cast<float>(*num(3));
        host_.injectTouch(static_cast<int>(*num(1)), phase, *num(2), *num(3));
        noteFinger(static_cast<int>(*num(1)), phase, *num(2), *num(3));
        host_.runFrames(1);
    } else if (cmd == "touch" || cmd == "release") {
        // Several fingers in one frame: `touch` puts each listed finger down where it is not
        // down yet and moves the others; `release` lifts the listed fingers where they are.
        const bool put = cmd == "touch";
        // Words per finger: ID X Y for `touch`, the ID alone for `release`.
        const std::size_t per = put ? 3 : 1;
        if (argc == 0 || argc % per != 0) return put ? "usage: touch ID X Y [ID X Y ...]"
                                                     : "usage: release ID [ID ...]";
        for (std::size_t i = 1; i <= argc; ++i)
            if (!num(i)) return "not a number: " + w[i];
        // The whole list is checked before anything is injected, so a bad entry leaves all fingers
        // as they were. A repeated id is refused because one finger would get two inputs within
        // the same frame.
        std::vector<int> seen;
        for (std::size_t i = 1; i <= argc; i += per) {
            const int id = static_cast<int>(*num(i));
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                return "finger " + std::to_string(id) + " is listed twice";
            seen.push_back(id);
            if (!put && !fingers_.count(id)) return "finger " + std::to_string(id) + " is not down";
        }
        for (std::size_t i = 1; i <= argc; i += per) {
            const int id = static_cast<int>(*num(i));
            if (put) {
                const float x = static_cast<float>(*num(i + 1)), y = static_cast<float>(*num(i + 2));
                const TouchPhase phase = fingers_.count(id) ? TouchPhase::Moved : TouchPhase::Began;
                host_.injectTouch(id, phase, x, y);
                noteFinger(id, phase, x, y);
            } else {
                // A copy, because noteFinger erases the entry it comes from.
                const Point at = fingers_[id];
                host_.injectTouch(id, TouchPhase::Ended, at.x, at.y);
                noteFinger(id, TouchPhase::Ended, at.x, at.y);
            }
        }
        // Run once after the whole list, which is what makes the fingers act together.
        host_.runFrames(1);
    } else if (cmd == "hover") {
        if (!needNumbers(2)) return "usage: hover X Y";
        pointerX_ = static_cast<float>(*num(1));
        pointerY_ = static_cast<float>(*num(2));
        host_.injectTouch(0, TouchPhase::Hover, *num(1), *num(2));
        host_.runFrames(1);
    } else if (cmd == "drag") {
        if (!needNumbers(6) || *num(6) < 0) return "usage: drag ID X1 Y1 X2 Y2 SECONDS";
        int id = static_cast<int>(*num(1));
        float x1 = *num(2), y1 = *num(3), x2 = *num(4), y2 = *num(5);
        // At least one move, so even a drag of 0 seconds reaches its end point. With 6 frames from
        // x 0 to 60 the moves land on 10, 20 and so on up to 60; the press and the lift add one
        // frame each.
        int frames = std::max(1, seconds(*num(6)));
        host_.injectTouch(id, TouchPhase::Began, x1, y1);
        host_.runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / frames;
            host_.injectTouch(id, TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            host_.runFrames(1);
        }
        host_.injectTouch(id, TouchPhase::Ended, x2, y2);
        host_.runFrames(1);
        pointerX_ = x2;
        pointerY_ = y2;
    } else if (cmd == "key") {
        if (argc != 2 || (w[1] != "down" && w[1] != "up")) return "usage: key down|up KEY";
        auto code = keyCode(w[2]);
        if (!code) return "unknown key " + w[2];
        host_.injectKey(w[1] == "down", *code);
        host_.runFrames(1);
    } else if (cmd == "type") {
        if (argc != 1) return "usage: type \"TEXT\"";
        if (!ui::FocusManager::focus()) return "no text input has the focus";
        // One character a frame, as a person types.
        for (char32_t c : text::Utf8::decode(w[1])) {
            // Each decoded character is encoded again by itself, so a letter of several bytes
            // reaches the host whole.
            std::string one;
            text::Utf8::append(one, c);
            host_.injectText(one);
            host_.runFrames(1);
        }
    } else if (cmd == "tap-text" || cmd == "tap-name" || cmd == "tap-type") {
        if (argc < 1 || argc > 2 || (argc == 2 && !num(2))) return "usage: " + cmd + " VALUE [N]";
        // N counts from 0 in the order findVisible returns the matches; without it the first match
        // is tapped.
        int n = argc == 2 ? static_cast<int>(*num(2)) : 0;
        const std::string& v = w[1];
        auto found = findVisible(host_.scriptStage(), [&](DisplayObject& o) {
            if (cmd == "tap-text") return o.displayText() == v;
            if (cmd == "tap-name") return o.name() == v;
            return o.typeName() == v;
        });
        if (n < 0 || n >= static_cast<int>(found.size())) {
            // substr(4) drops "tap-", leaving "text", "name" or "type" for the message.
            return "no visible object with " + cmd.substr(4) + " \"" + v + "\" (index " +
                   std::to_string(n) + ")";
        }
        // Bounds are taken in the stage's coordinates, the ones touches use, and before any frame
        // runs that could change the tree.
        Rect b = found[n]->getBounds(&host_.scriptStage());
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    } else if (cmd == "expect-text") {
        if (argc != 1) return "usage: expect-text \"TEXT\"";
        auto found = findVisible(host_.scriptStage(),
                                 [&](DisplayObject& o) { return o.displayText() == w[1]; });
        if (found.empty()) {
            expectFailed_ = true;
            return "no visible object shows \"" + w[1] + "\"";
        }
    } else if (cmd == "wait-text") {
        if (argc != 2 || !num(2) || *num(2) < 0) return "usage: wait-text \"TEXT\" SECONDS";
        int frames = seconds(*num(2));
        // Looks before running a frame, so text already showing costs no time and 0 seconds means
        // a single look. 0.5 s at 1/60 s a frame gives up to 30 frames and 31 looks.
        for (int i = 0;; ++i) {
            auto found = findVisible(host_.scriptStage(),
                                     [&](DisplayObject& o) { return o.displayText() == w[1]; });
            if (!found.empty()) break;
            if (i >= frames || host_.quitRequested()) {
                expectFailed_ = true;
                return "\"" + w[1] + "\" did not appear within " + w[2] + " s";
            }
            host_.runFrames(1);
        }
    } else if (cmd == "store-set") {
        if (argc != 3) return "usage: store-set KEY bool|number|text VALUE";
        if (w[2] != "bool" && w[2] != "number" && w[2] != "text") return "unknown type " + w[2];
        if (!host_.storeSet(w[1], w[2], w[3])) return "cannot set " + w[1];
    } else if (cmd == "stats-reset") {
        if (argc != 0) return "usage: stats-reset";
        host_.resetFrameStats();
    } else if (cmd == "stats-screen") {
        if (argc != 1) return "usage: stats-screen NAME";
        host_.setFrameStatsScreen(w[1]);
    } else if (cmd == "store-flush") {
        if (argc != 0) return "usage: store-flush";
        if (!host_.storeFlush()) return "the store could not be flushed";
    } else if (cmd == "open-screen") {
        if (argc != 1) return "usage: open-screen NAME";
        if (!host_.openScreen(w[1])) return "no screen " + w[1];
    } else if (cmd == "screenshot") {
        if (argc != 1) return "usage: screenshot FILE";
        if (!host_.saveScreenshot(w[1])) return "cannot write " + w[1];
    } else if (cmd == "dump-tree") {
        if (argc != 1) return "usage: dump-tree FILE";
        if (!writeFile(w[1], dumpTree(host_.scriptStage()))) return "cannot write " + w[1];
    } else if (cmd == "dump-store") {
        if (argc != 1) return "usage: dump-store FILE";
        // No value means the host has no store, which is reported differently from a file that
        // cannot be written.
        auto dump = host_.dumpStore();
        if (!dump) return "there is no store";
        if (!writeFile(w[1], *dump)) return "cannot write " + w[1];
    } else if (cmd == "resize" || cmd == "focus" || cmd == "monkey") {
        if (auto err = executeHostCommand(w)) return err;
    } else if (cmd == "quit") {
        if (argc != 0) return "usage: quit";
        // Takes effect in runText, which tests the flag before it reads the next line.
        quit_ = true;
    } else if (auto desktop = executeDesktop(w)) {
        return *desktop;
    } else {
        return "unknown command " + cmd;
    }
    return std::nullopt;
}

// The window and the toddler: commands that need a real window or run many others.
std::optional<std::string> ScriptRunner::executeHostCommand(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    const auto argc = w.size() - 1;
    if (cmd == "resize") {
        auto width = argc == 2 ? toNumber(w[1]) : std::nullopt;
        auto height = argc == 2 ? toNumber(w[2]) : std::nullopt;
        // The range is checked on the doubles, before they are cast to int.
        if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192)
            return "usage: resize WIDTH HEIGHT";
        if (!host_.hasWindow()) return "there is no window to resize";
        host_.resizeWindow(static_cast<int>(*width), static_cast<int>(*height));
        host_.runFrames(1);
        return std::nullopt;
    }
    if (cmd == "focus") {
        if (argc != 1 || (w[1] != "in" && w[1] != "out")) return "usage: focus in|out";
        if (!host_.hasWindow()) return "there is no window to focus";
        host_.setFocused(w[1] == "in");
        host_.runFrames(1);
        return std::nullopt;
    }
    // monkey SEED SECONDS [LOG] [risky] [every]
    const char* usage = "usage: monkey SEED SECONDS [LOGFILE] [risky] [every]";
    // Whatever is neither `resize` nor `focus` is treated as `monkey`, so a new command sent here
    // needs its own branch above this point.
    if (argc < 2 || argc > 5) return usage;
    auto seed = toNumber(w[1]);
    auto secs = toNumber(w[2]);
    // A negative seed is refused before the cast to an unsigned type.
    if (!seed || *seed < 0 || !secs || *secs < 0) return usage;
    Monkey::Options o;
    o.seed = static_cast<std::uint64_t>(*seed);
    o.seconds = *secs;
    o.guide = host_.monkeyGuide();
    // The optional words may come in any order. One that is neither `risky` nor `every` is the log
    // path, and a later path replaces an earlier one.
    for (std::size_t i = 3; i <= argc; ++i) {
        if (w[i] == "risky")
            o.risky = true;
        else if (w[i] == "every")
            o.expectEvery = true;
        else
            o.logPath = w[i];
    }
    // The monkey drives the same host through a ScriptRunner of its own, so it does not know of
    // fingers this script holds down, and its fingers are not entered here.
    Monkey monkey(host_, o);
    std::string error = monkey.run();
    // Printed before the error is looked at, so a failed run gets its summary too.
    std::fprintf(stderr, "monkey: seed %llu, %d commands, %d errands, %s\n",
                 static_cast<unsigned long long>(o.seed), monkey.commands(), monkey.errandsRun(),
                 monkey.report().c_str());
    if (!error.empty()) {
        std::string last;
        for (const auto& l : monkey.lastLines(20)) last.append("\n  ").append(l);
        // expectFailed_ of this runner stays false, so a failing monkey ends the script as a
        // ScriptError, even when what failed is the `every` check.
        return std::string("monkey (seed ")
            .append(std::to_string(o.seed))
            .append(") failed at ")
            .append(error)
            .append("\nlast commands:")
            .append(last);
    }
    return std::nullopt;
}

// Desktop input ------------------------------------------------------------------------------

std::optional<std::optional<std::string>> ScriptRunner::executeDesktop(const std::vector<std::string>& w) {
    // The outer optional says whether the command was recognised, the inner one whether it failed:
    // an empty inner value means done, text means an error, and a plain nullopt makes execute
    // report an unknown command.
    const std::string& cmd = w[0];
    auto argc = w.size() - 1;
    if (cmd == "close") {
        if (argc != 0) return "usage: close";
        if (!host_.requestClose()) return "there is no window to close";
        host_.runFrames(1);
        return std::optional<std::string>();
    }
    if (cmd == "wheel") {
        auto num = [&](std::size_t i) { return toNumber(w[i]); };
        // The count is tested first because this `num`, unlike the one in execute, indexes the
        // words without a bounds check.
        if ((argc != 2 && argc != 4) || !num(1) || !num(2) || (argc == 4 && (!num(3) || !num(4))))
            return "usage: wheel DX DY [X Y]";
        // Without X Y the step goes to the last position set by a tap, down, move, up, hover, drag
        // or earlier wheel; `touch` and `release` do not move it.
        if (argc == 4) {
            pointerX_ = static_cast<float>(*num(3));
            pointerY_ = static_cast<float>(*num(4));
        }
        if (!host_.injectWheel(static_cast<float>(*num(1)), static_cast<float>(*num(2)), pointerX_, pointerY_))
            return "this host has no wheel";
        host_.runFrames(1);
        return std::optional<std::string>();
    }
    if (cmd == "press") {
        // Several keys (a palm on the keyboard) go in turn within the one frame.
        std::vector<int> codes;
        // All codes are parsed before any key is pressed, so "4,x" presses nothing. An empty item,
        // as in "4,,5", is not a number and is refused as well.
        if (argc >= 1) {
            std::stringstream list(w[1]);
            for (std::string c; std::getline(list, c, ',');) {
                auto v = toNumber(c);
                if (!v || *v != std::floor(*v)) return "not a scancode: " + c;
                codes.push_back(static_cast<int>(*v));
            }
        }
        if (argc < 1 || argc > 2 || codes.empty()) return "usage: press SCANCODE[,SCANCODE...] [shift+ctrl+alt+gui]";
        // Names joined by + become one set of bits, so "ctrl+alt" is CTRL | ALT, and the set goes
        // with every key in the list.
        int modifiers = 0;
        if (argc == 2) {
            std::stringstream names(w[2]);
            for (std::string m; std::getline(names, m, '+');) {
                if (m == "shift") modifiers |= KeyModifiers::SHIFT;
                else if (m == "ctrl") modifiers |= KeyModifiers::CTRL;
                else if (m == "alt") modifiers |= KeyModifiers::ALT;
                else if (m == "gui") modifiers |= KeyModifiers::GUI;
                else return "unknown modifier " + m;
            }
        }
        for (int code : codes)
            if (!host_.pressKey(code, modifiers)) return "cannot press key " + std::to_string(code);
        host_.runFrames(1);
        return std::optional<std::string>();
    }
    return std::nullopt;
}

}  // namespace engine::testing
