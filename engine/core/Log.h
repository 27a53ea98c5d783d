#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The one way the engine and the product write diagnostics: one line per message on stderr,
// "[tag] level: message", the tag naming the program (the app gives its own; "app" until then).
// Safe to call from any thread.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Messages below this level are dropped; Info by default.
    static void setLevel(LogLevel level);
    static LogLevel level();
    // Replaces stderr as the destination (tests capture messages); an empty sink restores
    // stderr. Returns the sink that was set before.
    static Sink setSink(Sink sink);

    static std::string_view levelName(LogLevel level);

    // The short name of the program that log lines and scratch folders carry; an empty tag
    // puts the default back.
    static constexpr std::string_view kDefaultTag = "app";
    static void setTag(std::string_view tag);
    static std::string tag();

    // What a message may quote of input it was given (a script line, an argument): at most
    // `max` characters, never a character cut in two, and how much was left out.
    static constexpr std::size_t kQuoteChars = 200;
    static std::string excerpt(std::string_view text, std::size_t max = kQuoteChars);
};

}  // namespace engine
