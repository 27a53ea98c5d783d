#include "engine/render/RendererThreads.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#include <sys/types.h>
#endif

namespace engine::renderer_threads {

namespace {
constexpr std::string_view kWorkerPrefix = "llvmpipe-";
// Two workers on one core cost a frame half its speed on two cores and a quarter on four, far
// more than the main thread loses in sharing a core with a placed worker. On many cores the
// pair costs little and placing costs more: the main thread, when it is busy while every
// worker draws, can no longer find a core of its own (10,000 sprites on 15 cores, drawn
// without waiting for the driver: 111 frames a second placed against 203).
constexpr std::size_t kMostCores = 4;
}  // namespace

int workerIndex(const std::string& name) {
    if (name.size() <= kWorkerPrefix.size() ||
        name.compare(0, kWorkerPrefix.size(), kWorkerPrefix) != 0)
        return -1;
    int index = 0;
    for (std::size_t i = kWorkerPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!std::isdigit(static_cast<unsigned char>(c)) || index > 100000) return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

std::vector<Placement> plan(const std::vector<Thread>& threads, const std::vector<int>& cpus) {
    std::vector<Placement> out;
    if (cpus.size() < 2 || cpus.size() > kMostCores) return out;
    for (const auto& t : threads) {
        const int k = workerIndex(t.name);
        if (k >= 0) out.push_back({t.id, cpus[static_cast<std::size_t>(k) % cpus.size()]});
    }
    // Fewer workers than cores: the kernel has an idle core for each, and two such processes
    // must not both crowd onto the first cores.
    if (out.size() < cpus.size()) out.clear();
    return out;
}

#ifdef __linux__

namespace {
std::vector<int> cpusOf(const cpu_set_t& set) {
    std::vector<int> out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) out.push_back(c);
    return out;
}
}  // namespace

std::vector<Thread> threadsOfThisProcess() {
    std::vector<Thread> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        Thread t;
        try {
            t.id = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        std::ifstream comm(entry.path() / "comm");
        if (!std::getline(comm, t.name)) continue;  // gone meanwhile
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<int> usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
    return cpusOf(set);
}

std::vector<int> cpusOfThread(int thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(static_cast<pid_t>(thread), sizeof set, &set) != 0) return {};
    return cpusOf(set);
}

int spreadWorkers() {
    int placed = 0;
    for (const auto& p : plan(threadsOfThisProcess(), usableCpus())) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(p.cpu, &set);
        // A worker that ended meanwhile, or a system that refuses, keeps its old place.
        if (sched_setaffinity(static_cast<pid_t>(p.thread), sizeof set, &set) == 0) ++placed;
    }
    return placed;
}

#else

std::vector<Thread> threadsOfThisProcess() {
    return {};
}
std::vector<int> usableCpus() {
    return {};
}
std::vector<int> cpusOfThread(int) {
    return {};
}
int spreadWorkers() {
    return 0;
}

#endif

}  // namespace engine::renderer_threads
