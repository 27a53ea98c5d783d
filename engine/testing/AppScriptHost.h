#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/Monkey.h"
#include "engine/testing/ScriptRunner.h"

namespace engine {
class App;
}

namespace engine::testing {

// The running app as a script's host. A script's commands reach the host loop through the
// calls a user's events make there (frames, touches, keys, text, the wheel, the window); the
// product's store, screens and guide for the monkey through the hooks it sets here.
class AppScriptHost : public ScriptHost {
  public:
    explicit AppScriptHost(App& app) : app_(app) {}

    // Runs the app; under the options' script, when there is one, the script runs its frames,
    // and a failing script ends the run with its code (2 or 3), logged with its line.
    int run(const std::function<void(App&)>& onStart);

    // The store of the product (script commands dump-store, store-set, store-flush).
    std::function<std::optional<std::string>()> onDumpStore;
    std::function<bool(const std::string&, const std::string&, const std::string&)> onStoreSet;
    std::function<bool()> onStoreFlush;
    // Opens a screen of the product by its name (script command open-screen).
    std::function<bool(const std::string&)> onOpenScreen;
    // The product's guide for the monkey (script command monkey).
    std::unique_ptr<MonkeyGuide> guide;

    // ScriptHost
    Stage& scriptStage() override;
    void runFrames(int n) override;
    void runSeconds(double seconds) override;
    double frameTime() const override;
    void injectTouch(int id, TouchPhase phase, float x, float y) override;
    void injectKey(bool down, int keyCode) override;
    bool injectWheel(float deltaX, float deltaY, float x, float y) override;
    bool pressKey(int scancode, int modifiers) override;
    void injectText(const std::string& text) override;
    bool saveScreenshot(const std::string& path) override;
    void resetFrameStats() override;
    void setFrameStatsScreen(const std::string& name) override;
    std::optional<std::string> dumpStore() override;
    bool storeSet(const std::string& key, const std::string& type, const std::string& value) override;
    bool storeFlush() override;
    bool openScreen(const std::string& name) override;
    MonkeyGuide* monkeyGuide() override { return guide.get(); }
    bool quitRequested() const override;
    bool hasWindow() const override { return true; }
    void resizeWindow(int width, int height) override;
    int windowWidth() const override;
    void setFocused(bool focused) override;
    double clockTime() const override;
    bool requestClose() override;

  private:
    App& app_;
};

}  // namespace engine::testing
