#include "engine/core/LeakCheckSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

void pinGlDriverForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    const char* libs[] = {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* lib : libs) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
}

void checkLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    // Reports (and fails the process) like the check at exit would; that one is then skipped.
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
