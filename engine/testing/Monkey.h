#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
}

namespace engine::testing {

class ScriptHost;
class ScriptRunner;

// A toddler at the screen, seeded: random taps, drags, flicks, holds, several fingers at once,
// keys with and without shift, and now and then the window resized or sent away; between them
// it follows the buttons it finds on the screen, so it reaches every screen the buttons lead to.
// Every action is a script line, run through the script interface and written to the log
// before it runs, so a failing run replays exactly from its log (with the same --seed).
class Monkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        double seconds = 60;
        // Written line by line as the run goes (empty: no log).
        std::string logPath;
        // Labels of alert buttons that end or wipe the app ("Yes" of the exit and clear-data
        // questions): never touched unless `risky`.
        std::vector<std::string> avoidInAlerts = {"Yes"};
        bool risky = false;
        // Type names counted as screens (for the report), by prefix.
        std::vector<std::string> screenPrefixes = {"scenes::", "MainMenu"};
    };

    Monkey(ScriptHost& host, Options options);
    ~Monkey();

    // Runs until the time is up or the app asks to quit; returns an error text, or empty.
    std::string run();

    int commands() const { return commands_; }
    const std::set<std::string>& screensSeen() const { return screens_; }
    // The last lines run, oldest first.
    std::vector<std::string> lastLines(std::size_t n) const;

private:
    bool step();
    bool exec(const std::string& line);
    double uniform(double a, double b);
    int below(int n);
    bool avoided(float x, float y);
    std::vector<DisplayObject*> buttons();
    void noteScreens();
    std::string point(float x, float y) const;

    ScriptHost& host_;
    Options opt_;
    std::mt19937_64 rng_;
    std::unique_ptr<ScriptRunner> runner_;
    std::ofstream log_;
    std::vector<std::string> recent_;
    std::set<std::string> screens_;
    int commands_ = 0;
    double elapsed_ = 0, nextSample_ = 0;
    std::string error_;
};

}  // namespace engine::testing
