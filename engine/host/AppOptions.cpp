/*
 * Turns the command line into a filled AppOptions, or into an error text as the other alternative
 * of the variant. The walk goes once through argv from left to right, past the program name, and
 * an option with a value moves the shared index on, so the value is never read as an option
 * itself. The first bad argument ends the walk. A repeated built-in option overwrites the earlier
 * one, while program options pile up in order.
 */
#include "engine/host/AppOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

const char* AppOptions::usage() {
    return "[--windowed] [--screen WxH] [--data-dir DIR] [--platform desktop|ios|android]\n"
           "  [--debug-runtime] [--seed N] [--headless] [--mute] [--script FILE]\n"
           "  [--virtual-clock | --real-clock] [--stats FILE] [--heartbeat FILE] [--sound-log FILE]\n"
           "  [--help]";
}

std::variant<AppOptions, std::string> AppOptions::parse(int argc, const char* const* argv,
                                                        const std::vector<std::string>& programOptions) {
    AppOptions o;
    // Steps `i` on by reference and returns the argument there, whatever it looks like. At the end
    // of argv it returns nullopt and leaves `i` alone.
    auto value = [&](int& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= argc) return std::nullopt;
        (void)name;
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Later arguments are not looked at, but an error in an earlier one has already been
            // returned by now.
            o.help = true;
            return o;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--screen") {
            auto v = value(i, a);
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The last %c catches trailing text, so exactly 3 conversions are wanted: "1280x720"
            // gives 3, "1280x720p" gives 4 and "1280" gives 1.
            if (!v || std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
                w < 1 || h < 1)
                return "--screen needs WIDTHxHEIGHT, for example 1280x720";
            if (w > kMaxScreenWidth || h > kMaxScreenHeight)
                return "--screen " + Log::excerpt(*v) + " is larger than " +
                       std::to_string(kMaxScreenWidth) + "x" + std::to_string(kMaxScreenHeight) +
                       ", the largest surface the app draws on";
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--data-dir") {
            auto v = value(i, a);
            if (!v || v->empty()) return "--data-dir needs a folder";
            o.dataDir = *v;
        } else if (a == "--platform") {
            auto v = value(i, a);
            if (!v || (*v != "desktop" && *v != "ios" && *v != "android"))
                return "--platform needs desktop, ios or android";
            o.platform = *v;
        } else if (a == "--debug-runtime") {
            o.debugRuntime = true;
        } else if (a == "--seed") {
            auto v = value(i, a);
            char* end = nullptr;
            errno = 0;
            unsigned long long n = v ? std::strtoull(v->c_str(), &end, 10) : 0;
            // `end` stays null without a value, so !v must be tested before *end. The minus sign
            // is refused because strtoull accepts it and wraps: "-1" would become
            // 18446744073709551615. errno catches numbers too large for 64 bits.
            if (!v || v->empty() || errno || *end || (*v)[0] == '-') return "--seed needs a whole number";
            o.seed = n;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--script") {
            auto v = value(i, a);
            if (!v || v->empty()) return "--script needs a file";
            o.script = *v;
        } else if (a == "--virtual-clock") {
            o.clock = Clock::Virtual;
        } else if (a == "--real-clock") {
            o.clock = Clock::Real;
        } else if (a == "--stats") {
            auto v = value(i, a);
            if (!v || v->empty()) return "--stats needs a file";
            o.statsFile = *v;
        } else if (a == "--sound-log") {
            auto v = value(i, a);
            if (!v || v->empty()) return "--sound-log needs a file";
            o.soundLogFile = *v;
        } else if (a == "--heartbeat") {
            auto v = value(i, a);
            if (!v || v->empty()) return "--heartbeat needs a file";
            o.heartbeatFile = *v;
        } else if (std::find(programOptions.begin(), programOptions.end(), a) != programOptions.end()) {
            o.extra.push_back(a);
            // The next argument is taken as the value unless it starts with "--": "--level 3
            // --mute" adds "--level" and "3", then --mute is parsed as usual. A value such as "-5"
            // is therefore accepted.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.extra.push_back(argv[++i]);
        } else {
            return "unknown option " + Log::excerpt(a);
        }
    }
    return o;
}

}  // namespace engine
