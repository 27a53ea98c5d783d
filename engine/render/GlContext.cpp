#include "engine/render/GlContext.h"

#include <SDL.h>
#include <GLES2/gl2.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <cstring>
#include <stdexcept>

#include "engine/render/Painter.h"
#include "engine/render/RendererThreads.h"
#include "engine/render/Texture.h"

namespace engine {

// The real driver, asked through the context it belongs to.
class GlContext::DriverProbe : public ContextLossProbe {
  public:
    explicit DriverProbe(GlContext& gl) : gl_(gl) {}
    unsigned resetStatus() override { return gl_.resetStatus_ ? gl_.resetStatus_() : kNoError; }
#ifdef __EMSCRIPTEN__
    // A page's WebGL answers glGetError only after the GPU process has caught up with every
    // frame sent so far, which costs a whole frame's drawing each frame; the page knows a lost
    // context without asking it.
    unsigned nextError() override {
        return emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) ? kContextLost
                                                                                         : kNoError;
    }
#else
    unsigned nextError() override { return glGetError(); }
#endif
    bool isCurrent() override { return gl_.context_ && SDL_GL_GetCurrentContext() == gl_.context_; }
    bool makeCurrent() override { return gl_.context_ && SDL_GL_MakeCurrent(gl_.window_, gl_.context_) == 0; }

  private:
    GlContext& gl_;
};

GlContext::GlContext(const Options& options) : vsync_(options.vsync) {
    lossWatch_.setProbe(std::make_unique<DriverProbe>(*this));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // A page's canvas with neither an alpha channel nor a stencil buffer, neither of which a frame
    // uses: the browser then composites it as an opaque layer, and neither is cleared, resolved or
    // kept beside each frame.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.mode == WindowMode::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.mode == WindowMode::Hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + why);
    }
    try {
        createContext();
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

GlContext::GlContext() : GlContext(Options{}) {}

GlContext::~GlContext() {
    // Anything still holding GL names must not delete them once the context is gone.
    RootTexture::startNewContextGeneration();
    SDL_GL_MakeCurrent(window_, nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Leaves a current context with vsync applied, the reset query looked up and old error flags
// drained. It overwrites context_ without deleting, so a caller must have disposed of an earlier
// context.
void GlContext::createContext() {
    // A context that learns of a reset rather than hanging on it, where the driver offers
    // that; else an ordinary one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_)
        throw std::runtime_error(std::string("cannot create an OpenGL ES 2.0 context: ") +
                                 SDL_GetError());
    ++contextsCreated_;
    makeCurrent();
    // The software renderer's workers are there once it has a context (a new context may
    // bring new ones).
    renderer_threads::spreadWorkers();
    // The swap interval belongs to the current context, so a replacement context needs the setting
    // again.
    setVsync(vsync_);
    // A query pointer obtained for an earlier context must not outlive it.
    resetStatus_ = nullptr;
    const auto* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Matches whole words in the space-separated list: a plain strstr for GL_EXT_texture would
    // also accept GL_EXT_texture_storage. The p == ext test comes first so that p[-1] is not read
    // before the string begins.
    auto has = [ext](const char* name) {
        if (!ext) return false;
        const std::size_t n = std::strlen(name);
        for (const char* p = std::strstr(ext, name); p; p = std::strstr(p + 1, name))
            if ((p == ext || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
        return false;
    };
    using Query = unsigned (*)();
    // The extension is checked before the lookup, since a non-null address alone does not prove
    // that the driver supports the function. KHR is preferred, and EXT is tried if that gave no
    // pointer.
    if (has("GL_KHR_robustness"))
        resetStatus_ = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glGetGraphicsResetStatusKHR"));
    if (!resetStatus_ && has("GL_EXT_robustness"))
        resetStatus_ = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glGetGraphicsResetStatusEXT"));
    // A new context starts with no error flags, whatever the last one left.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

void GlContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
        throw std::runtime_error(std::string("cannot use the GL context: ") + SDL_GetError());
}

GlContext::Size GlContext::drawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void GlContext::swap() {
    SDL_GL_SwapWindow(window_);
}

bool GlContext::setVsync(bool on) {
    // Keeps the request even if the driver refuses it, so vsync() tells what was asked for and a
    // new context tries again.
    vsync_ = on;
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive first, where the driver has it.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void GlContext::setFullScreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlContext::isFullScreen() const {
    // SDL's desktop full-screen value includes this bit, so the test covers the mode setFullScreen
    // uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlContext::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

// The painter lets go before the old context is deleted and is told of the new one only once it is
// current. The generation is raised here as well, so textures go stale even with a null painter.
void GlContext::simulateContextLoss(Painter* painter) {
    if (painter) painter->contextLost();
    RootTexture::startNewContextGeneration();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    // If createContext throws, the destructor then finds no deleted context to delete again.
    context_ = nullptr;
    createContext();
    if (painter) painter->contextRestored();
}

}  // namespace engine
