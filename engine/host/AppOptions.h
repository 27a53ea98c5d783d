#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The command line of the app (and of the engine demo).
struct AppOptions {
    bool windowed = false;
    int screenWidth = 0, screenHeight = 0;  // 0: the display (full screen) or 1280x720
    std::string dataDir;
    std::string platform = "desktop";  // desktop, ios, android
    bool debugRuntime = false;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    bool mute = false;
    std::string script;
    enum class Clock { Default, Virtual, Real } clock = Clock::Default;
    std::string statsFile;
    // Rewritten with the frame count about twice a second, for whoever watches a long run.
    std::string heartbeatFile;
    // One line for every sound started, stolen or dropped, with its time.
    std::string soundLogFile;
    std::vector<std::string> extra;  // arguments the program itself understands
    // --help or -h: print the usage and end, whatever else was given.
    bool help = false;

    // The largest surface a run draws on (8K); a graphics driver may allow less.
    static constexpr int kMaxScreenWidth = 7680, kMaxScreenHeight = 4320;

    // Virtual under a script unless real time was asked for.
    bool virtualClock() const {
        return clock == Clock::Virtual || (clock == Clock::Default && !script.empty());
    }

    // Parses argv; returns the error text for a bad command line. Unknown "--name" options
    // are an error unless listed in `programOptions` (their value, if any, follows them).
    static std::variant<AppOptions, std::string> parse(int argc, const char* const* argv,
                                                       const std::vector<std::string>& programOptions = {});
    static const char* usage();
};

}  // namespace engine
