#pragma once
#include <string>

namespace scenes {

// What a screen asks of the app's root without knowing it. The root fills these in when it is
// part of the program; a test without one leaves them null, and every caller checks.
struct RootServices {
    // Whether a screen of that navigation name can be opened.
    static bool (*hasScreen)(const std::string& name);
    // The second network's full-screen advertisement.
    static void (*showSecondNetworkAd)();
    // Starts over as the next launch would (after the store was cleared, where the platform
    // never closes an app).
    static void (*restartAsFirstRun)();
};

}  // namespace scenes
