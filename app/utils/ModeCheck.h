#pragma once

namespace utils {

// Which kind of run and build this is. A debugging runtime is what --debug-runtime asks for;
// a debug build is one compiled with assertions on (CMake's Debug type), the build meant for
// stepping through with line information. Shipping builds answer no to both.
class ModeCheck {
  public:
    static bool isDebugPlayer();
    static bool isDebugBuild();
    static bool isReleaseBuild();

    // Set from the command line before the first screen is built.
    static void setDebugPlayer(bool debugRuntime);

  private:
    static bool debugPlayer_;
};

}  // namespace utils
