// Linked into every test binary: its GL tests share the pinned driver, and leaks are checked
// once the tests are over rather than during exit (see engine/core/LeakCheckSupport.h).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/LeakCheckSupport.h"

namespace {
class LeakCheckAtTheEnd : public ::testing::Environment {
public:
    // The GL display goes first: its driver threads are what the checker trips over.
    void TearDown() override {
        SDL_Quit();
        engine::checkLeaksNow();
    }
};

const bool pinned = (engine::pinGlDriverForLeakChecks(),
                     ::testing::AddGlobalTestEnvironment(new LeakCheckAtTheEnd), true);
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of this compiler guesses where a thread's dynamically loaded TLS blocks
// begin from their address, and about one block in 256 sends it reading a made-up range: the
// check then crashes after every test has passed ("Tracer caught signal 11"), always in the
// same test of a given build. TLS is therefore not a root here. That can only add reports,
// never hide one; what only TLS points at is the per-thread bookkeeping of the dynamic loader,
// GLib and GoogleTest, and that is what is left out.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ld-linux-x86-64.so\n"
           "leak:libglib-2.0.so\n"
           "leak:testing::internal::ThreadLocal\n"
           "leak:testing::internal::TraceInfo\n"
           "leak:GetTestPartResultReporterForCurrentThread\n";
}
#endif
