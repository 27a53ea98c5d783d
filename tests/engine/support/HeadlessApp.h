#pragma once
// The options of an app that runs headless through a script written into a scratch folder.
#include <fstream>
#include <string>

#include "engine/host/AppOptions.h"
#include "tests/engine/support/TestSupport.h"

namespace testsupport {

inline std::string writeScript(const ScratchDir& dir, const std::string& text) {
    auto path = dir.path() / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}

inline engine::AppOptions headless(const std::string& script) {
    engine::AppOptions o;
    o.headless = true;
    o.script = script;
    return o;
}

}  // namespace testsupport
