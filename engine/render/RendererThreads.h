#pragma once
#include <string>
#include <vector>

namespace engine {

// Mesa's software renderer (llvmpipe) draws with a pool of worker threads, all woken together
// for each batch of drawing. The kernel now and then wakes two of them on one core and leaves
// them there for the whole batch while another core idles, and that frame takes twice as long
// (on two cores, about one frame in ten). On a small machine each worker is kept on a core of
// its own, taken in turn from the cores the process may use, which ends that. Other threads,
// the main one included, are left where the kernel puts them. Nothing happens under a
// hardware driver, which has no such workers.
namespace renderer_threads {

struct Thread {
    int id = 0;
    std::string name;
};

struct Placement {
    int thread = 0;
    int cpu = 0;
    bool operator==(const Placement&) const = default;
};

// The renderer's worker number in a thread name ("llvmpipe-3" is 3), or -1 for any other thread.
int workerIndex(const std::string& name);

// Worker k goes to the k-th of the usable cores, round again when there are more workers than
// cores. Only on two to four cores, and when the workers fill every core: otherwise none is
// placed.
std::vector<Placement> plan(const std::vector<Thread>& threads, const std::vector<int>& cpus);

// This process's threads and the cores it may use (empty where the system cannot say).
std::vector<Thread> threadsOfThisProcess();
std::vector<int> usableCpus();
// The core set a thread may run on (empty where the system cannot say).
std::vector<int> cpusOfThread(int thread);

// Places the software renderer's workers now alive; returns how many were placed.
int spreadWorkers();

}  // namespace renderer_threads
}  // namespace engine
