#pragma once
// What many tests need and no test should write again: a scratch folder that goes away, an
// environment variable set for one scope, captured log lines, a counter of one event type, a
// helper process run to its end, and the check that an error names what went wrong.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"

namespace testsupport {

// A fresh folder under the system's temporary one, removed with everything in it at the end.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (engine::Log::tag() + "-test-XXXXXX"));
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Sets (or, with nullptr, removes) an environment variable and puts the old state back at the
// end of the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Collects log lines while it lives.
class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture() {
        previous_ = engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t countAtLeast(engine::LogLevel level) const {
        std::size_t n = 0;
        for (const auto& l : lines_) n += l.level >= level ? 1 : 0;
        return n;
    }
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

// Counts the events of one type that reach a dispatcher.
struct EventCounter {
    int n = 0;
    EventCounter(engine::EventDispatcher& d, std::string_view type) {
        d.addEventListener(type, [this](engine::Event&) { ++n; });
    }
};

// Passes when `fn` throws an E whose message holds `text` (a file name, a property, a value).
template <class E = std::exception, class Fn>
::testing::AssertionResult throwsNaming(Fn&& fn, std::string_view text) {
    try {
        fn();
    } catch (const E& e) {
        if (std::string_view(e.what()).find(text) != std::string_view::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the error \"" << e.what() << "\" does not name \"" << text << "\"";
    }
    return ::testing::AssertionFailure()
           << "nothing thrown, expected an error naming \"" << text << "\"";
}

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// Runs a program to its end and collects what it writes on stdout.
inline ProcessResult runProcess(const std::vector<std::string>& args) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
