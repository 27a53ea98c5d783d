#pragma once
#include <memory>
#include <string>

#include "engine/render/ContextLoss.h"

struct SDL_Window;

namespace engine {

class Painter;

// The SDL window and its OpenGL ES 2.0 context. Headless runs use SDL_VIDEODRIVER=offscreen
// (EGL with Mesa's software rasteriser), where the window is never shown.
class GlContext {
  public:
    enum class WindowMode { Windowed, FullScreen, Hidden };
    struct Options {
        std::string title;
        int width = 1280, height = 720;  // ignored full screen
        WindowMode mode = WindowMode::Windowed;
        bool vsync = true;
        bool resizable = true;
    };
    struct Size {
        int width = 0, height = 0;
    };

    // Throws std::runtime_error with SDL's message when no window or context can be made.
    explicit GlContext(const Options& options);
    GlContext();  // windowed 1280x720 with vsync
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    void makeCurrent();
    // The surface in pixels (larger than the window size on high-density screens).
    Size drawableSize() const;
    void swap();

    // Returns whether the driver accepted the setting.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setFullScreen(bool on);
    bool isFullScreen() const;
    void setWindowSize(int width, int height);

    // Throws the context away and makes a new one, as a mobile system does when the app is
    // sent away: the painter and every texture forget their GL objects and rebuild them.
    void simulateContextLoss(Painter* painter);
    int contextsCreated() const { return contextsCreated_; }

    // Asks the driver whether the context was lost (reset status, GL_CONTEXT_LOST, the context
    // no longer current); a device reset noted from the window system counts too.
    ContextLossWatch::Cause checkLost() { return lossWatch_.check(); }
    void noteDeviceReset() { lossWatch_.noteDeviceReset(); }
    // Tests put in a driver that says what they want.
    void setLossProbe(std::unique_ptr<ContextLossProbe> probe) { lossWatch_.setProbe(std::move(probe)); }
    // The driver can report a reset (a robustness extension and its query are there).
    bool reportsResets() const { return resetStatus_ != nullptr; }

  private:
    class DriverProbe;
    void createContext();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = true;
    int contextsCreated_ = 0;
    // glGetGraphicsResetStatus(EXT|KHR) of the current context, when the driver has it.
    unsigned (*resetStatus_)() = nullptr;
    ContextLossWatch lossWatch_;
};

}  // namespace engine
