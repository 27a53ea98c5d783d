#pragma once
#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/AppOptions.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/input/Touch.h"
#include "engine/runtime/FrameQueue.h"

namespace engine {

class Stage;
class Painter;
class GlPainter;
class GlContext;
class TouchProcessor;
class Viewport;
class DisplayObject;

// Frame-time figures of a run (milliseconds), kept per screen as well as for the whole run.
struct FrameStats {
    struct Section {
        std::string screen;
        std::vector<double> frameMs;
        double drawCalls = 0, filterPasses = 0;  // sums over the frames
    };
    // Frames go to the section of the screen named last (made on its first frame).
    void setScreen(std::string name) { screen_ = std::move(name); }
    // Forgets every frame so far (the screen named last stays).
    void reset() {
        sections_.clear();
        whole_ = Section{"*", {}, 0, 0};
    }
    void add(double ms, int drawCalls = 0, int filterPasses = 0);
    const std::vector<Section>& sections() const { return sections_; }
    const Section& whole() const { return whole_; }
    // One JSON object a line: each screen in the order first shown, then the whole run as
    // "screen":"*": {"screen","frames","mean","p50","p95","p99","max","drawCalls","filterPasses"}
    // (draw calls and filter passes per frame).
    std::string toJson() const;

  private:
    std::string screen_ = "loading";
    std::vector<Section> sections_;
    Section whole_{"*", {}, 0, 0};
};

// The application loop: one SDL window with a GLES2 context, the stage fitted into it, and per
// frame: events -> touches and keys -> ENTER_FRAME -> juggler -> render -> swap. It knows no
// script: testing::AppScriptHost drives it through the same calls a user's events make.
class App {
public:
    // The descriptor names the window (tests and tools may leave it empty).
    explicit App(AppOptions options, AppDescriptor app = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Creates the window, GL and stage, calls `onStart`, then runs frames until quit; given
    // `drive`, that runs the frames instead (a script) and the run ends when it returns. A
    // script in the options without a driver ends the run at once with code 2.
    // Returns the process exit code.
    int run(const std::function<void(App&)>& onStart, const std::function<void()>& drive = {});

    Stage& stage() { return *stage_; }
    // Work handed to the frame thread (sound ends); drained once a frame.
    FrameQueue& frameQueue() { return frameQueue_; }
    Painter& painter();
    TouchProcessor& touches() { return *touches_; }
    const AppOptions& options() const { return options_; }
    const Viewport& viewport() const;
    static App* current() { return current_; }

    // Ends the loop after this frame.
    void requestQuit(int exitCode = 0);

    // Called whenever the app may not come back: when it goes to the background or loses
    // focus, and once at every orderly end (quit, close request, SIGTERM, SIGINT, SIGHUP) before
    // anything is torn down. The product writes its store here.
    std::function<void()> onSave;
    // The window system asks to close the window while the child lock is on; the product asks
    // the guardian instead of quitting. Without it, or windowed, a close request ends the run.
    std::function<void()> onCloseRequest;
    // Full screen (the default) locks the desktop away from a child: the keyboard is grabbed and
    // a close request goes to `onCloseRequest`. `--windowed` is an ordinary desktop window.
    bool childLock() const { return !options_.windowed; }
    bool isActive() const { return active_; }
    // Focus lost or sent to the background: no frames, no rendering, until activated again.
    void setActive(bool active);

    void setStatsVisible(bool visible);
    // The screen the next frames' figures belong to in the --stats file.
    void setStatsScreen(std::string name) { frameStats_.setScreen(std::move(name)); }
    // Forgets the frame-time figures so far, so that --stats covers what follows.
    void resetFrameStats() { frameStats_.reset(); }
    const FrameStats& frameStats() const { return frameStats_; }
    bool statsVisible() const { return statsShown_; }
    // The window's GL context (tests stand in for its driver).
    GlContext& glContext() { return *gl_; }
    // Throws the GL context away and rebuilds it (what a mobile system may do at any time).
    void discardContext();
    // Surface pixels; the stage fit follows.
    void resizeSurface(int width, int height);
    void setPixelPerfect(bool on);

    // One frame of `seconds` of clock time.
    void frame(double seconds);
    std::uint64_t frameCount() const { return frames_; }

    // --- what a user's events do, for a driver ---------------------------------------------
    double frameTime() const { return 1.0 / 60.0; }
    // Runs `n` frames, or frames covering `seconds` (1/60 s each under the virtual clock).
    void runFrames(int n);
    void runSeconds(double seconds);
    // Raw input in stage units.
    void injectTouch(int id, TouchPhase phase, float x, float y);
    void injectKey(bool down, int keyCode);
    // One wheel step (notches; deltaY > 0 is the wheel pushed away) with the pointer at (x, y),
    // through SDL's queue as the window system sends it.
    bool injectWheel(float deltaX, float deltaY, float x, float y);
    // A key of a desktop keyboard (a USB scancode, 4 is A) pressed and let go with the
    // KeyModifiers flags held, through SDL's queue.
    bool pressKey(int scancode, int modifiers);
    // Text as the keyboard delivers it: a text input event, no key codes.
    void injectText(const std::string& text);
    bool saveScreenshot(const std::string& path);
    bool quitRequested() const { return quit_; }
    double clockTime() const { return clockSeconds_; }
    // The window system's request to close the window (its close button, Alt+F4).
    bool requestClose();

    // SDL key to the product's key codes (Home 36, space 32, menu 16777234, X 88, Back 16777238);
    // 0 for a key without one.
    static int keyCodeOf(SDL_Keycode key);

private:
    void pumpEvents();
#ifdef __EMSCRIPTEN__
    // In a browser the page owns the loop: one frame for each of its animation frames.
    void browserFrame();
    // The page may be hidden or closed between two frames: the store is written there and then.
    static int saveBeforeThePageGoes(void* app, SDL_Event* e);
#endif
    // A termination signal arrived since the last look: end in order.
    void checkSignals();
    void save();
    void closeRequested();
    void handleEvent(const SDL_Event& e);
    void updateViewport();
    Point surfaceToStage(float px, float py) const;
    void dispatchKey(bool down, int code, bool shift);
    // The clock time of the next frame: 1/60 s under the virtual clock, else the time since
    // the last frame (a long stall counts as a quarter second, so animations don't jump).
    double nextDelta();
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastBeat_{};

    AppOptions options_;
    std::string title_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<Painter> painter_;
    GlPainter* glPainter_ = nullptr;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TouchProcessor> touches_;
    std::unique_ptr<Viewport> viewport_;
    std::shared_ptr<DisplayObject> stats_;
    bool statsShown_ = false;
    bool pixelPerfect_ = false;
    bool quit_ = false;
    int sdlStarts_ = 0;  // runs that started SDL's video and events, each stopped at the end
    int exitCode_ = 0;
    bool active_ = true;
    bool shift_ = false;
    std::uint64_t frames_ = 0;
    double clockSeconds_ = 0;
    FrameStats frameStats_;
    FrameQueue frameQueue_;
    static App* current_;
};

}  // namespace engine
