/*
 * Filters messages by level and sends them to a replaceable sink or, without one, to stderr as
 * "[tag] level: message". The level is atomic, so discarded messages never take the lock; one
 * mutex guards the sink and the tag together.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
// These function-local statics are built on first use, so logging also works from static
// initialisers in other files.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<LogLevel> gLevel{LogLevel::Info};
std::string& currentTag() {
    static std::string tag(Log::kDefaultTag);
    return tag;
}
}  // namespace

std::string_view Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    if (level < gLevel.load()) return;
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held, which is not recursive: a sink that logs an enabled level or
        // calls setSink or setTag would deadlock.
        currentSink()(level, message);
        return;
    }
    // Built whole and written by one call under the lock, so lines from different threads do not
    // mix.
    std::string line = "[";
    line += currentTag();
    line += "] ";
    line += levelName(level);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::setTag(std::string_view tag) {
    std::lock_guard lock(sinkMutex());
    currentTag() = tag.empty() ? std::string(kDefaultTag) : std::string(tag);
}

std::string Log::tag() {
    std::lock_guard lock(sinkMutex());
    return currentTag();
}

void Log::setLevel(LogLevel level) {
    gLevel.store(level);
}
LogLevel Log::level() {
    return gLevel.load();
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    // Returned so that a caller can put it back later; an empty one stands for stderr output.
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

std::string Log::excerpt(std::string_view text, std::size_t max) {
    // Counts code points: a byte that does not continue a UTF-8 sequence starts a character.
    std::size_t chars = 0, cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested only at the first byte of a character, so the cut never splits one. For "héllo"
        // with max 2, the cut falls at byte 3 and the result is "hé... (3 more characters)". Text
        // of exactly max characters is returned whole.
        if (chars == max) {
            cut = i;
            break;
        }
        ++chars;
    }
    if (cut == text.size()) return std::string(text);
    std::size_t rest = 0;
    for (std::size_t i = cut; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++rest;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(rest) + " more characters)";
}

}  // namespace engine
