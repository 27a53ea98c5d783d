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
