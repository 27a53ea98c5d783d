/*
 * Kills a separate writer process again and again and checks what the next reader finds in the
 * store. The child writes numbered generations and prints a number after a flush; a Writer keeps
 * the child's process id, the reading end of the pipe and the last number received. The directory
 * is the same for all rounds, so every writer carries on from the state its predecessor left. A
 * round without any report is therefore measured against the generation found before it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/engine/support/TestSupport.h"
#include "engine/runtime/SharedStore.h"

using engine::LogLevel;
using engine::SharedStore;
using testsupport::LogCapture;
using testsupport::ScratchDir;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 10;         // each generation writes 3 * kKeys values
constexpr int kTextBytes = 8000;  // so that one commit writes many pages

struct Writer {
    pid_t pid = -1;
    int out = -1;
    std::string pending;
    long lastReported = -1;

    // Reads whole lines; returns false at the end of the output.
    bool readSome() {
        // A read may end in the middle of a line, so the tail waits in `pending` for the next
        // call: after "12\n1" the last report is 12 and "1" is kept.
        char buffer[512];
        ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            lastReported = std::stol(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
        return true;
    }
};

Writer startWriter(const fs::path& dir) {
    Writer w;
    int fds[2];
    // A failed pipe, like a failed fork, leaves pid at -1, which the test checks before it goes
    // on.
    if (pipe(fds) != 0) return w;
    w.pid = fork();
    if (w.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string probe = PLIMSY_STORE_PROBE, d = dir.string(), keys = std::to_string(kKeys),
                    pad = std::to_string(kTextBytes);
        execl(probe.c_str(), probe.c_str(), "churn", d.c_str(), "1000", keys.c_str(), pad.c_str(),
              nullptr);
        // Reached when the program could not be started. _exit skips the exit handlers and
        // buffered output copied from the test process, which must not run twice.
        _exit(127);
    }
    // The parent has to give up its writing end, or read() would wait for ever after the child's
    // death instead of reporting the end of the output.
    close(fds[1]);
    w.out = fds[0];
    return w;
}

}  // namespace

// The writer flushes up to 1,000 times and dies by SIGKILL at a random moment, usually inside
// a flush. Each time the next reader must find a sound store holding exactly one generation:
// the last one reported as flushed, or the one that was being committed.
TEST(SharedStoreCrash, AWriterKilledDuringFlushesLeavesTheOldOrTheNewState) {
    ScratchDir dir;
    std::mt19937 random(20240611);
    long known = 0;  // the generation found by the previous reader
    int interruptedCommits = 0, hotJournals = 0;
    const int rounds = 25;
    for (int round = 0; round < rounds; ++round) {
        Writer writer = startWriter(dir.path());
        ASSERT_GT(writer.pid, 0);
        int wanted = 1 + static_cast<int>(random() % 40);
        // Counts successful reads, not lines; one read can bring several reports.
        int seen = 0;
        while (seen < wanted && writer.readSome()) ++seen;
        // A further wait of 0 to 2999 microseconds shifts the kill to different points of the
        // writer's work.
        usleep(static_cast<useconds_t>(random() % 3000));
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        // Reports written before the kill may still sit in the pipe. Left unread, they would make
        // `reported` too old and the final comparison wrong.
        while (writer.readSome()) {
        }
        close(writer.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        long reported = writer.lastReported >= 0 ? writer.lastReported : known;
        // Has to be looked at before the store is opened, because SQLite rolls back a leftover
        // journal on first access and removes it.
        hotJournals += fs::exists(dir.path() / "Settings.sqlite-journal") ? 1 : 0;

        LogCapture log;
        SharedStore store("Settings", dir.path());
        ASSERT_TRUE(store.isOnDisk()) << "round " << round;
        EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 0u) << "round " << round;
        long generation = static_cast<long>(store.getNumber("n0").value_or(0));
        // No "n0" means that no commit has ever completed, so nothing else may be there either.
        if (generation == 0) {
            EXPECT_EQ(store.size(), 0u);
        } else {
            // Each of the 10 keys has a number, a text and a flag, 30 values in all. They must
            // belong to the same generation; a mixture would mean that half a commit had survived.
            ASSERT_EQ(store.size(), 3u * kKeys) << "round " << round;
            for (int k = 0; k < kKeys; ++k) {
                std::string n = std::to_string(k);
                EXPECT_EQ(store.getNumber("n" + n), generation) << "round " << round;
                std::string text = "generation " + std::to_string(generation);
                text.resize(kTextBytes, '.');
                EXPECT_EQ(store.getText("t" + n), text) << "round " << round;
                EXPECT_EQ(store.getBool("b" + n), generation % 2 == 1);
            }
        }
        // If 7 was the last report, 7 and 8 are both right: the writer may have committed 8 and
        // died before it could print it. A 6 would be lost data.
        EXPECT_TRUE(generation == reported || generation == reported + 1)
            << "round " << round << ": found " << generation << ", reported " << reported;
        interruptedCommits += generation == reported + 1 ? 1 : 0;
        known = generation;
    }
    // A kill must not look like damage, so no round may have moved the store file aside.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos);
    }
    RecordProperty("hotJournals", hotJournals);
    RecordProperty("commitsFoundButNotReported", interruptedCommits);
    std::cout << "killed " << rounds << " writers: " << hotJournals
              << " left a journal to roll back, " << interruptedCommits
              << " died between commit and report\n";
}
