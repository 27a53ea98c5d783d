#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class Stage;
}

namespace engine::testing {

class ScriptHost;
class ScriptRunner;

// What a product tells the monkey about itself: the names of the screens showing, every screen
// a long run must meet, and the errands a grown-up runs through the product's locks (leaving an
// activity through its protected menu, holding a button that opens only when held). Every step
// of an errand is read from the display tree as it is at that moment and given as a script
// line, so it goes through the same input events a finger makes and replays from the log.
class MonkeyGuide {
public:
    virtual ~MonkeyGuide() = default;
    // The screens showing now (a scene, the main menu, an activity's menu lit with protection
    // on or off, a window of the guardian's screens).
    virtual std::vector<std::string> screensShowing(Stage& stage) = 0;
    // Every screen a long enough run meets.
    virtual std::vector<std::string> everyScreen() = 0;
    // The errands a grown-up could begin on this screen.
    virtual std::vector<std::string> errands(Stage& stage) = 0;
    // Begins `errand`; `toggle` asks it to change a setting on the way when it can.
    virtual void beginErrand(const std::string& errand, bool toggle) = 0;
    // The errand's next input as a script line, or empty when it is done or cannot go on.
    virtual std::string nextStep(Stage& stage) = 0;
    // The question titled `title` ends or wipes the app (its "Yes" is only for a risky run).
    virtual bool endsOrWipes(const std::string& title) = 0;
    // After the answer "Yes" to the question titled `title` and a moment: what went wrong
    // (empty: the app did what the answer asks).
    virtual std::string checkAnswer(ScriptHost& host, const std::string& title) = 0;
};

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
        // questions; with a guide, only in the alerts it names): never touched unless `risky`.
        std::vector<std::string> avoidInAlerts = {"Yes"};
        bool risky = false;
        // Type names counted as screens when the host has no guide, by prefix.
        std::vector<std::string> screenPrefixes = {"scenes::", "MainMenu"};
        // Fails at the end when a screen of the guide's list was never shown.
        bool expectEvery = false;
        // Clock seconds between a grown-up's errands (drawn between the two).
        double errandMin = 15, errandMax = 45;
        // The product's guide (none: screens by type name, no errands).
        MonkeyGuide* guide = nullptr;
    };

    Monkey(ScriptHost& host, Options options);
    ~Monkey();

    // Runs until the time is up or the app asks to quit; returns an error text, or empty.
    std::string run();

    int commands() const { return commands_; }
    // Every screen shown, with the number of times it came up.
    const std::map<std::string, int>& screensSeen() const { return screens_; }
    // Screens of the guide's list never shown so far.
    std::vector<std::string> screensMissing() const;
    int errandsRun() const { return errands_; }
    // One line: "N screens: name xCOUNT ...", then the missing ones when there are.
    std::string report() const;
    // The last lines run, oldest first.
    std::vector<std::string> lastLines(std::size_t n) const;

private:
    bool step();
    bool exec(const std::string& line);
    double uniform(double a, double b);
    int below(int n);
    bool avoided(float x, float y);
    bool endsOrWipes(DisplayObject* button);
    std::vector<DisplayObject*> buttons();
    void noteScreens();
    std::string buttonKey(DisplayObject& b);
    std::optional<bool> scrollList(bool onlyTowardNew);
    // Runs an errand that is due on this screen (`ran` says whether one ran); false on failure.
    bool maybeRunErrand(bool& ran);
    bool answerRisky(DisplayObject* button);
    std::string point(float x, float y) const;

    ScriptHost& host_;
    Options opt_;
    std::mt19937_64 rng_;
    std::unique_ptr<ScriptRunner> runner_;
    std::ofstream log_;
    std::vector<std::string> recent_;
    std::map<std::string, int> screens_;
    std::set<std::string> showing_, pressed_;
    int commands_ = 0, errands_ = 0;
    double elapsed_ = 0, nextSample_ = 0;
    // The window sizes it picks, in proportion to a window smaller than 1280 wide at its start.
    double sizeScale_ = 1;
    std::map<std::string, double> due_;
    std::string error_;
};

}  // namespace engine::testing
