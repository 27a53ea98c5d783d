// Every GL test in this binary shares the pinned driver (see engine/core/LeakCheckSupport.h).
#include "engine/core/LeakCheckSupport.h"

namespace {
const bool pinned = (engine::pinGlDriverForLeakChecks(), true);
}
