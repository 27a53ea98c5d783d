#pragma once
// Small helpers shared by the runtime tests: a scratch directory, captured log lines and
// running a helper process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace runtime_test {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-rt-XXXXXX");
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

}  // namespace runtime_test
