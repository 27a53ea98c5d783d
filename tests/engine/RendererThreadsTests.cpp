/*
 * Checks the steps that tie software-renderer worker threads to cores: reading a worker's number
 * out of its thread name, planning which thread goes to which core, and asking the system for the
 * real threads and cores. The first two run on fixed tables, so their results don't depend on the
 * machine. The last looks at the running test process and expects empty answers outside Linux.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/render/RendererThreads.h"

using namespace engine::renderer_threads;

namespace {

// Digits must fill the rest of the name after the prefix: "llvmpipe-1a" gives -1, not 1.
TEST(RendererThreads, OnlyTheSoftwareRenderersWorkersAreKnownByTheirNames) {
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"llvmpipe-0", 0},      {"llvmpipe-14", 14},
        {"llvmpipe-", -1},      {"llvmpipe-x", -1},
        {"llvmpipe-1a", -1},    {"llvmpipe", -1},
        {"plimsy-baby-fr", -1}, {"bubble-:disk$0", -1},
        {"xllvmpipe-1", -1},    {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(workerIndex(c.name), c.index) << c.name;
}

TEST(RendererThreads, OnASmallMachineEachWorkerGetsACoreOfItsOwnWhenTheWorkersFillEveryCore) {
    const std::vector<Thread> two = {
        {10, "app"}, {11, "llvmpipe-0"}, {12, "llvmpipe-1"}, {13, "app:disk$0"}};
    // Deliberately not in worker order: a plan made from list positions instead of the numbers in
    // the names would fail here.
    const std::vector<Thread> four = {{20, "llvmpipe-3"},
                                      {21, "llvmpipe-1"},
                                      {22, "app"},
                                      {23, "llvmpipe-0"},
                                      {24, "llvmpipe-2"}};
    const struct {
        const char* what;
        std::vector<Thread> threads;
        std::vector<int> cpus;
        // Pairs of thread id and core, in the order of the thread list. The core is the one at
        // index (worker number % number of cores): with cores {2, 5}, worker 3 has index 1 and
        // gets core 5, worker 2 has index 0 and gets core 2. An empty list means that no thread is
        // pinned.
        std::vector<Placement> placed;
    } cases[] = {
        {"two workers, two cores", two, {0, 1}, {{11, 0}, {12, 1}}},
        {"the cores the process was given, not the first ones", two, {4, 9}, {{11, 4}, {12, 9}}},
        {"more workers than cores go round again",
         four,
         {2, 5},
         {{20, 5}, {21, 5}, {23, 2}, {24, 2}}},
        {"as many workers as cores", four, {0, 1, 2, 3}, {{20, 3}, {21, 1}, {23, 0}, {24, 2}}},
        {"fewer workers than cores stay free", two, {0, 1, 2}, {}},
        {"one core: nothing to spread", two, {3}, {}},
        {"many cores: left to the kernel",
         {{1, "llvmpipe-0"},
          {2, "llvmpipe-1"},
          {3, "llvmpipe-2"},
          {4, "llvmpipe-3"},
          {5, "llvmpipe-4"}},
         {0, 1, 2, 3, 4},
         {}},
        {"the system cannot say", two, {}, {}},
        {"no workers (a hardware driver)", {{1, "app"}, {2, "SDLTimer"}}, {0, 1}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(plan(c.threads, c.cpus), c.placed) << c.what;
}

TEST(RendererThreads, ThisProcessIsAmongItsThreadsAndMayUseSomeCore) {
    const auto threads = threadsOfThisProcess();
    const auto cpus = usableCpus();
#ifdef __linux__
    ASSERT_FALSE(threads.empty());
    ASSERT_FALSE(cpus.empty());
    // The main thread's id is the process's, and it may run on every core the process may.
    bool found = false;
    for (const auto& t : threads)
        found = found || (t.id == static_cast<int>(::getpid()) && !t.name.empty());
    EXPECT_TRUE(found);
    EXPECT_EQ(cpusOfThread(::getpid()), cpus);
#else
    EXPECT_TRUE(threads.empty());
    EXPECT_TRUE(cpus.empty());
#endif
}

}  // namespace
