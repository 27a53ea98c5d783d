#pragma once
#include <memory>

namespace engine {

// What the driver says about the GL context, asked once a frame. The real one (GlContext's)
// reads glGetGraphicsResetStatus where GL_EXT_robustness or GL_KHR_robustness offers it,
// glGetError, and SDL's current context; tests put in a fake.
class ContextLossProbe {
  public:
    static constexpr unsigned kNoError = 0;            // GL_NO_ERROR
    static constexpr unsigned kContextLost = 0x0507;   // GL_CONTEXT_LOST (KHR_robustness)
    static constexpr unsigned kGuiltyReset = 0x8253;   // GL_GUILTY_CONTEXT_RESET
    static constexpr unsigned kInnocentReset = 0x8254; // GL_INNOCENT_CONTEXT_RESET
    static constexpr unsigned kUnknownReset = 0x8255;  // GL_UNKNOWN_CONTEXT_RESET

    virtual ~ContextLossProbe() = default;
    // The graphics reset status: kNoError while the context is fine, or when the driver
    // cannot tell (no robustness extension).
    virtual unsigned resetStatus() = 0;
    // The next of glGetError's flags; kNoError when none is left.
    virtual unsigned nextError() = 0;
    // Whether the context is the thread's current one; else whether it can be made current.
    virtual bool isCurrent() = 0;
    virtual bool makeCurrent() = 0;
};

// Turns what the probe says, and SDL's device-reset event, into one answer a frame: lost or
// not, and why. A lost context goes through the same rebuilding as the context-loss key.
class ContextLossWatch {
  public:
    enum class Cause { None, ResetStatus, LostError, NotCurrent, DeviceReset };

    explicit ContextLossWatch(std::unique_ptr<ContextLossProbe> probe = {});
    void setProbe(std::unique_ptr<ContextLossProbe> probe) { probe_ = std::move(probe); }
    ContextLossProbe* probe() const { return probe_.get(); }

    // The window system reported that the device was reset (SDL_RENDER_DEVICE_RESET).
    void noteDeviceReset() { deviceReset_ = true; }
    // Asks the driver; the first sign of a loss wins.
    Cause check();

    static const char* describe(Cause cause);

  private:
    std::unique_ptr<ContextLossProbe> probe_;
    bool deviceReset_ = false;
};

}  // namespace engine
