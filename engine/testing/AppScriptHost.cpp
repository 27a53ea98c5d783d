/*
 * Connects script commands to a running app: most calls are forwarded to the App, while store and
 * screen commands go to hooks that the product may leave unset. run() starts the app and, when the
 * options name a script, passes along a callback that executes it and turns a failure into a quit
 * code. In a browser build run() also publishes this host, so that functions exported to the page
 * can dump the tree or store and run script text against the same app.
 */
#include "engine/testing/AppScriptHost.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/render/Viewport.h"
#include "engine/testing/TreeDump.h"

namespace engine::testing {

#ifdef __EMSCRIPTEN__
namespace {
// the page's one app, for the page's calls below
AppScriptHost* gPageHost = nullptr;
// Owns the text behind the pointers returned to the page. Each call overwrites it, so the page
// must copy an answer before making the next call.
std::string gPageAnswer;
}  // namespace

// The page's test reads what the scripts' dump-tree and dump-store write, from the running page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plimsy_dump_tree() {
    // Before run() has set the host, the answer is the text "null", not a null pointer.
    gPageAnswer = gPageHost ? dumpTree(gPageHost->scriptStage()) : "null";
    return gPageAnswer.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* plimsy_dump_store() {
    // No host and no dump from the product both end up as the text "null".
    auto dump = gPageHost ? gPageHost->dumpStore() : std::nullopt;
    gPageAnswer = dump ? *dump : "null";
    return gPageAnswer.c_str();
}
// The page's benchmark sets the store and opens screens as the scripts do (store-set,
// store-flush, open-screen; a wait would hold the page's one thread): "" when done, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plimsy_run_script(const char* text) {
    if (!gPageHost) return "no app";
    auto result = ScriptRunner(*gPageHost).runText(text);
    gPageAnswer = result.code == ScriptResult::Done ? "" : "line " + std::to_string(result.line) + ": " + result.message;
    return gPageAnswer.c_str();
}
#endif

int AppScriptHost::run(const std::function<void(App&)>& onStart) {
#ifdef __EMSCRIPTEN__
    // Set before the app starts, since the page's calls find no app until then.
    gPageHost = this;
#endif
    const std::string& script = app_.options().script;
    if (script.empty()) return app_.run(onStart);
    return app_.run(onStart, [this, &script] {
        ScriptRunner runner(*this);
        auto result = runner.runFile(script);
        // A script that reaches its end does not ask the app to quit; only a failure passes its
        // code to requestQuit.
        if (result.code == ScriptResult::Done) return;
        Log::error("script " + Log::excerpt(script) + " line " + std::to_string(result.line) +
                   ": " + result.message);
        app_.requestQuit(result.code);
    });
}

Stage& AppScriptHost::scriptStage() { return app_.stage(); }
void AppScriptHost::runFrames(int n) { app_.runFrames(n); }
void AppScriptHost::runSeconds(double seconds) { app_.runSeconds(seconds); }
double AppScriptHost::frameTime() const { return app_.frameTime(); }

void AppScriptHost::injectTouch(int id, TouchPhase phase, float x, float y) {
    app_.injectTouch(id, phase, x, y);
}
void AppScriptHost::injectKey(bool down, int keyCode) { app_.injectKey(down, keyCode); }
bool AppScriptHost::injectWheel(float deltaX, float deltaY, float x, float y) {
    return app_.injectWheel(deltaX, deltaY, x, y);
}
// Takes a scancode with modifiers, while injectKey takes a key code and a direction; the two
// numberings are not interchangeable.
bool AppScriptHost::pressKey(int scancode, int modifiers) {
    return app_.pressKey(scancode, modifiers);
}
void AppScriptHost::injectText(const std::string& text) { app_.injectText(text); }
bool AppScriptHost::saveScreenshot(const std::string& path) { return app_.saveScreenshot(path); }

void AppScriptHost::resetFrameStats() { app_.resetFrameStats(); }
void AppScriptHost::setFrameStatsScreen(const std::string& name) { app_.setStatsScreen(name); }

std::optional<std::string> AppScriptHost::dumpStore() {
    // Calling an empty std::function would throw, so an unset hook is reported as no dump.
    if (!onDumpStore) return std::nullopt;
    return onDumpStore();
}
bool AppScriptHost::storeSet(const std::string& key, const std::string& type,
                             const std::string& value) {
    // An unset hook counts as failure, the same false as a refused value; storeFlush and
    // openScreen follow the same rule.
    return onStoreSet && onStoreSet(key, type, value);
}
bool AppScriptHost::storeFlush() { return onStoreFlush && onStoreFlush(); }
bool AppScriptHost::openScreen(const std::string& name) {
    return onOpenScreen && onOpenScreen(name);
}

bool AppScriptHost::quitRequested() const { return app_.quitRequested(); }
void AppScriptHost::resizeWindow(int width, int height) { app_.resizeSurface(width, height); }
// Width is that of the viewport's surface, matching resizeWindow, which resizes the surface.
int AppScriptHost::windowWidth() const {
    return app_.viewport().surfaceWidth();
}
// Focus is mapped to the app's active state.
void AppScriptHost::setFocused(bool focused) { app_.setActive(focused); }
double AppScriptHost::clockTime() const { return app_.clockTime(); }
bool AppScriptHost::requestClose() { return app_.requestClose(); }

}  // namespace engine::testing
