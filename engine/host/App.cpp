#include "engine/host/App.h"

#include <GLES2/gl2.h>
#include <signal.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Clock.h"
#include "engine/core/LeakCheckSupport.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/input/WheelEvent.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlPainter.h"
#include "engine/render/Screenshot.h"
#include "engine/display/StatsDisplay.h"
#include "engine/render/Viewport.h"

namespace engine {


App* App::current_ = nullptr;

namespace {
// Termination signals only raise a flag; the frame loop ends the run in order and the store is
// written on the frame thread. Further signals during that write raise the same flag again.
volatile sig_atomic_t gTerminationSignal = 0;
// A signal can arrive in the middle of any code, so the handler does a single store to a
// sig_atomic_t and leaves the work to checkSignals.
extern "C" void onTerminationSignal(int signal) { gTerminationSignal = signal; }

// Installed by the first run and kept for the life of the process: the teardown after a run
// is part of the orderly end, and a signal then must not cut it short either.
void installSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets a system call that the signal interrupts, such as a file write, carry on
    // instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &sa, nullptr);
    installed = true;
}
}  // namespace

// Files one frame under the current screen and under the whole run. A screen shown again later
// finds its old section by name, so its figures go on adding up there.
void FrameStats::add(double ms, int drawCalls, int filterPasses) {
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const Section& s) { return s.screen == screen_; });
    if (it == sections_.end()) {
        sections_.push_back({screen_, {}, 0, 0});
        // push_back may move the vector's storage, so the iterator is taken afresh. The pointers
        // in the loop below are formed only after that.
        it = sections_.end() - 1;
    }
    for (Section* s : {&*it, &whole_}) {
        s->frameMs.push_back(ms);
        s->drawCalls += drawCalls;
        s->filterPasses += filterPasses;
    }
}

namespace {

std::string sectionJson(const FrameStats::Section& s) {
    // Sorting works on a copy, which leaves the recorded frames in the order they were drawn.
    std::vector<double> v = s.frameMs;
    std::sort(v.begin(), v.end());
    // The nearest-rank percentile: the smallest frame time that at least the share p of the frames
    // does not exceed. With 10 frames, p50 gives ceil(5) - 1 = index 4, the fifth smallest, and
    // p95 gives ceil(9.5) - 1 = index 9, the largest.
    auto pct = [&](double p) {
        if (v.empty()) return 0.0;
        std::size_t i = static_cast<std::size_t>(std::ceil(p * v.size())) - 1;
        return v[std::min(i, v.size() - 1)];
    };
    double mean = 0;
    for (double d : v) mean += d;
    // A run without frames divides by 1 rather than 0, so its line shows zeros instead of NaN,
    // which JSON cannot hold.
    const double n = v.empty() ? 1 : double(v.size());
    return "{\"screen\":" + json::quote(s.screen) + ",\"frames\":" + std::to_string(v.size()) +
           ",\"mean\":" + json::number(mean / n) + ",\"p50\":" + json::number(pct(0.5)) +
           ",\"p95\":" + json::number(pct(0.95)) + ",\"p99\":" + json::number(pct(0.99)) +
           ",\"max\":" + json::number(v.empty() ? 0 : v.back()) +
           ",\"drawCalls\":" + json::number(s.drawCalls / n) +
           ",\"filterPasses\":" + json::number(s.filterPasses / n) + "}\n";
}

}  // namespace

std::string FrameStats::toJson() const {
    std::string out;
    for (const Section& s : sections_) out += sectionJson(s);
    return out + sectionJson(whole_);
}

App::App(AppOptions options, AppDescriptor app)
    : options_(std::move(options)), title_(std::move(app.title)) {
    current_ = this;
    Log::setTag(app.tag);
}

App::~App() {
    if (stage_) stage_->dispose();
    stage_.reset();
    painter_.reset();
    gl_.reset();
    if (current_ == this) current_ = nullptr;
    // Only what this app started: video another part of the process runs stays up.
    for (; sdlStarts_ > 0; --sdlStarts_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Valid only once run() has created the painter, which is before onStart is called; the same holds
// for the viewport.
Painter& App::painter() { return *painter_; }
const Viewport& App::viewport() const { return *viewport_; }

// Looks the key up in three steps: keys with names of their own, then runs of consecutive codes
// handled by arithmetic, then punctuation.
int App::keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_HOME: case SDLK_AC_HOME: return Keys::HOME;
        case SDLK_SPACE: return Keys::SPACE;
        case SDLK_MENU: case SDLK_APPLICATION: return Keys::MENU;
        case SDLK_AC_BACK: return Keys::BACK;
        case SDLK_ESCAPE: return Keys::ESCAPE;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return Keys::SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return Keys::CONTROL;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Keys::ENTER;
        case SDLK_TAB: return Keys::TAB;
        case SDLK_BACKSPACE: return Keys::BACKSPACE;
        case SDLK_DELETE: return Keys::DELETE;
        case SDLK_LEFT: return Keys::LEFT;
        case SDLK_RIGHT: return Keys::RIGHT;
        case SDLK_UP: return Keys::UP;
        case SDLK_DOWN: return Keys::DOWN;
        default: break;
    }
    // Letters and digits carry their upper-case character codes (X is 88), function keys and
    // the number pad the codes the product's platform gives them.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // F1 to F12 are consecutive in SDL too, so F5 becomes 112 + 4 = 116.
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // SDL orders the number pad 1 to 9 and then 0, so 0 needs its own line below. Number pad 7
    // becomes 97 + 6 = 103.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0) return 96;
    switch (key) {
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: break;
    }
    // Any other key has no code of its own; its SDL code could pass for one that has a meaning
    // ('$' is 36, Home's code), so it goes on as "unknown".
    return 0;
}

int App::run(const std::function<void(App&)>& onStart, const std::function<void()>& drive) {
    // The loop would never end on its own where a script was meant to end the run.
    if (!drive && !options_.script.empty()) {
        Log::error("script " + Log::excerpt(options_.script) +
                   ": nothing runs it (testing::AppScriptHost)");
        return 2;
    }
    if (options_.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (options_.mute || options_.headless) {
        // Nothing to hear in a headless run; the sound layer reads this too.
        if (!std::getenv("SDL_AUDIODRIVER") && options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    pinGlDriverForLeakChecks();
    if (options_.seed) Random::seed(*options_.seed);
    Clock::shared().setVirtual(options_.virtualClock());
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Signals and window close requests are ours to answer (see checkSignals, closeRequested).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    gTerminationSignal = 0;
    installSignalHandlers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    ++sdlStarts_;
    GlContext::Options go;
    go.title = title_;
    bool fullScreen = !options_.windowed && !options_.headless;
#ifdef __EMSCRIPTEN__
    // A page fills the browser's window and goes full screen only on a touch of its own button.
    fullScreen = false;
    if (options_.screenWidth <= 0) {
        options_.screenWidth = EM_ASM_INT({ return window.innerWidth; });
        options_.screenHeight = EM_ASM_INT({ return window.innerHeight; });
    }
#endif
    go.mode = options_.headless ? GlContext::WindowMode::Hidden
              : fullScreen      ? GlContext::WindowMode::FullScreen
                                : GlContext::WindowMode::Windowed;
    go.width = options_.screenWidth > 0 ? options_.screenWidth : 1280;
    go.height = options_.screenHeight > 0 ? options_.screenHeight : 720;
    // Scripted runs go as fast as the machine allows.
    go.vsync = !options_.virtualClock();
    try {
        gl_ = std::make_unique<GlContext>(go);
    } catch (const std::exception& e) {
        Log::error(e.what());
        return 1;
    }
    // A surface asked for that the driver cannot draw would run at a frame every few seconds,
    // or not at all.
    if (options_.screenWidth > 0) {
        GLint renderbuffer = 0, viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        const int maxW = std::min(renderbuffer, viewport[0]), maxH = std::min(renderbuffer, viewport[1]);
        if (maxW > 0 && maxH > 0 && (options_.screenWidth > maxW || options_.screenHeight > maxH)) {
            Log::error("--screen " + std::to_string(options_.screenWidth) + "x" +
                       std::to_string(options_.screenHeight) + " is larger than this graphics driver draws (at most " +
                       std::to_string(maxW) + "x" + std::to_string(maxH) + ")");
            return 2;
        }
    }
    if (fullScreen) {
        // The child lock: Alt+Tab, Alt+F4 and the system key come to the app, which ignores them.
        SDL_SetWindowKeyboardGrab(gl_->window(), SDL_TRUE);
    }
    auto gp = std::make_unique<GlPainter>();
    glPainter_ = gp.get();
    painter_ = std::move(gp);
    stage_ = Stage::create(960, 540);
    stage_->setPainter(painter_.get());
    stage_->setFrameRate(60);
    touches_ = std::make_unique<TouchProcessor>(*stage_);
    viewport_ = std::make_unique<Viewport>();
    updateViewport();

    onStart(*this);

    lastFrame_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    if (!drive) {
        SDL_AddEventWatch(&App::saveBeforeThePageGoes, this);
        // Never returns: the page calls browserFrame from now on, and this frame stays in place.
        emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->browserFrame(); }, this, 0, 1);
    }
#endif
    if (drive) {
        drive();
    } else {
        while (!quit_) {
            if (!active_) {
                // Asleep in the background, yet a signal still ends the run within a moment.
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, 100)) handleEvent(e);
                checkSignals();
                lastFrame_ = std::chrono::steady_clock::now();
                continue;
            }
            frame(nextDelta());
        }
    }
    save();
    if (!options_.statsFile.empty()) {
        std::ofstream f(options_.statsFile);
        f << frameStats_.toJson();
        if (!f) Log::error("cannot write " + options_.statsFile);
    }
    return exitCode_;
}

#ifdef __EMSCRIPTEN__
void App::browserFrame() {
    if (!active_) {
        // hidden: nothing is drawn, events are still read
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
        lastFrame_ = std::chrono::steady_clock::now();
    } else {
        frame(nextDelta());
    }
    if (quit_) {
        // A page cannot close its own tab: it says the app has ended and offers to start again.
        save();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onAppEnded) Module.onAppEnded(); });
    }
}

int App::saveBeforeThePageGoes(void* app, SDL_Event* e) {
    bool going = e->type == SDL_APP_TERMINATING ||
                 (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN);
    if (going) static_cast<App*>(app)->save();
    return 0;
}
#endif

// Only sets flags. When asked during pumpEvents the current frame stops there; when asked later in
// the frame, that frame is finished first.
void App::requestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void App::setActive(bool active) {
    // Losing focus and being minimized often come as a pair; the second one changes nothing and so
    // causes no second broadcast or save.
    if (active_ == active) return;
    active_ = active;
    // Open touches are cancelled first, since their end may never be reported once the app is in
    // the background.
    if (!active) touches_->cancelTouches();
    Event e(active ? Event::ACTIVATE : Event::DEACTIVATE);
    stage_->broadcastEvent(e);
    // A system may end an app in the background without a word.
    if (!active) save();
}

void App::save() {
    if (onSave) onSave();
}

void App::checkSignals() {
    if (gTerminationSignal) requestQuit(0);
}

void App::closeRequested() {
    if (childLock() && onCloseRequest)
        onCloseRequest();
    else
        requestQuit(0);
}

// Goes through the queue and takes effect at the next pumpEvents. True means the event was queued,
// not that the app will close: under the child lock onCloseRequest may decide otherwise.
bool App::requestClose() {
    // The event the window system sends when the close button or Alt+F4 is used.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(gl_->window());
    return SDL_PushEvent(&e) == 1;
}

// The display is created on first use and then kept; hiding only takes it off the stage.
void App::setStatsVisible(bool visible) {
    statsShown_ = visible;
    if (visible && !stats_) stats_ = StatsDisplay::create();
    if (!stats_) return;
    if (visible)
        stage_->addChild(stats_);
    else
        stats_->removeFromParent();
}

// Serves both a loss on request and a real one found in frame(). Listeners hear CONTEXT3D_CREATE
// only after the context has been dealt with.
void App::discardContext() {
    gl_->simulateContextLoss(painter_.get());
    Event e(Event::CONTEXT3D_CREATE);
    stage_->broadcastEvent(e);
}

void App::setPixelPerfect(bool on) {
    pixelPerfect_ = on;
    updateViewport();
}

// Fits the stage to the drawable size in pixels, which can differ from the window size. Painter
// and touch mapping get the same fit, so a touch lands on what is drawn under it.
void App::updateViewport() {
    auto size = gl_->drawableSize();
    *viewport_ = Viewport::showAll(stage_->stageWidth(), stage_->stageHeight(), size.width, size.height,
                                   pixelPerfect_);
    glPainter_->setViewport(*viewport_);
}

// The fit is updated before the event goes out, so a listener that asks for the viewport sees the
// new one.
void App::resizeSurface(int width, int height) {
    gl_->setWindowSize(width, height);
    updateViewport();
    ResizeEvent e(width, height);
    stage_->dispatchEvent(e);
}

Point App::surfaceToStage(float px, float py) const { return viewport_->toStage({px, py}); }

void App::dispatchKey(bool down, int code, bool shift) {
    KeyboardEvent e(down ? Event::KEY_DOWN : Event::KEY_UP, code, shift);
    stage_->broadcastEvent(e);
}

void App::handleEvent(const SDL_Event& e) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(gl_->window(), &winW, &winH);
    auto size = gl_->drawableSize();
    // SDL gives mouse positions in window units, but the viewport works in surface pixels. On a
    // high-density display with a 1280 wide window and a 2560 wide surface, sx is 2: a mouse at x
    // = 320 is at pixel 640, which is 240 on the stage.
    float sx = winW > 0 ? static_cast<float>(size.width) / winW : 1;
    float sy = winH > 0 ? static_cast<float>(size.height) / winH : 1;
    switch (e.type) {
        case SDL_QUIT: requestQuit(0); break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        // The window system's word that the graphics device was reset (its textures are gone).
        case SDL_RENDER_DEVICE_RESET: gl_->noteDeviceReset(); break;
        case SDL_WINDOWEVENT: {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closeRequested();
                break;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Also in scripted runs: going full screen resizes the surface after start.
                updateViewport();
                ResizeEvent re(e.window.data1, e.window.data2);
                stage_->dispatchEvent(re);
                break;
            }
            // A scripted or headless run keeps running whatever the window manager does.
            if (options_.headless || !options_.script.empty()) break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                setActive(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                setActive(true);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL makes up from a finger are dropped, or one finger would count
            // as two touches.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Point p = surfaceToStage(e.motion.x * sx, e.motion.y * sy);
            // The mouse is touch 0: a drag with the left button held moves it, and without the
            // button it only hovers.
            touches_->enqueue(0, (e.motion.state & SDL_BUTTON_LMASK) ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Point p = surfaceToStage(e.button.x * sx, e.button.y * sy);
            touches_->enqueue(0, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, p.x, p.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Trackpads report parts of a notch; a flipped wheel ("natural" scrolling) counts
            // the other way.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Point p = surfaceToStage(e.wheel.mouseX * sx, e.wheel.mouseY * sy);
            dispatchWheel(*stage_, p, e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 across the window, so they are multiplied by the
            // surface size and not by sx and sy.
            Point p = surfaceToStage(e.tfinger.x * size.width, e.tfinger.y * size.height);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger ids are positive on every platform we know; the mouse keeps 0.
            int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF) + 1;
            // The mask keeps 30 bits and the 1 is added afterwards, so the id fits an int and is
            // at least 1: finger 0 becomes touch 1, apart from the mouse.
            touches_->enqueue(id, phase, p.x, p.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // Remembered for injectKey, whose callers give a key code but no modifier state.
            shift_ = shift;
            touches_->setShiftKey(shift);
            dispatchKey(e.type == SDL_KEYDOWN, keyCodeOf(e.key.keysym.sym), shift);
            break;
        }
        case SDL_TEXTINPUT: {
            TextInputEvent te(e.text.text);
            stage_->broadcastEvent(te);
            break;
        }
        default: break;
    }
}

// The signal flag is looked at after the queue is empty, so it is seen even in a frame without
// events.
void App::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    checkSignals();
}

// The order matters: input first, then the clock, then queued work, touches and the stage, so that
// these three see the new time, and drawing last so that it shows their results.
void App::frame(double seconds) {
    auto t0 = std::chrono::steady_clock::now();
    pumpEvents();
    // A sleeping or ending app stops here: the clock does not advance, nothing is drawn and the
    // frame is not counted.
    if (!active_ || quit_) return;
    // Window managers do not always report the size a full-screen switch ends with.
    if (auto size = gl_->drawableSize();
        size.width != viewport_->surfaceWidth() || size.height != viewport_->surfaceHeight())
        updateViewport();
    if (Clock::shared().isVirtual()) Clock::shared().advance(seconds);
    clockSeconds_ += seconds;
    frameQueue_.drain();
    touches_->advanceTime(seconds);
    stage_->advanceTime(seconds);
    // The statistics stay above whatever the program added since.
    if (statsShown_ && stage_->numChildren() && stage_->getChildAt(-1) != stats_.get())
        stage_->addChild(stats_);
    // The counters restart right before drawing, so the figures recorded at the end belong to this
    // frame alone.
    painter_->resetDrawCalls();
    stage_->renderFrame(*painter_);
    // Offscreen nothing waits for a display: finish the drawing so frame figures include it.
    if (options_.headless) glFinish();
    gl_->swap();
    // A context the driver lost is rebuilt as the context-loss key rebuilds it.
    if (auto cause = gl_->checkLost(); cause != ContextLossWatch::Cause::None) {
        Log::warning(std::string("the GL context was lost (").append(ContextLossWatch::describe(cause))
                         .append("): rebuilding it"));
        discardContext();
    }
    ++frames_;
    auto t1 = std::chrono::steady_clock::now();
    // A beat is written at most every half second of real time, even under the virtual clock. Each
    // one replaces the file, which therefore holds just the latest count.
    if (!options_.heartbeatFile.empty() && t1 - lastBeat_ >= std::chrono::milliseconds(500)) {
        lastBeat_ = t1;
        std::ofstream(options_.heartbeatFile, std::ios::trunc) << "frames " << frames_ << "\n";
    }
    // Under the real clock a frame lasts until the next one starts (vsync included).
    frameStats_.add(options_.virtualClock() ? std::chrono::duration<double, std::milli>(t1 - t0).count()
                                            : seconds * 1000.0,
                    painter_->drawCalls(), painter_->filterPasses());
}

double App::nextDelta() {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - lastFrame_).count();
    // The mark moves on each call, so calling this without running a frame would lose that stretch
    // of time.
    lastFrame_ = now;
    return options_.virtualClock() ? frameTime() : std::min(dt, 0.25);
}

// Frames are counted by attempts: while the app is inactive each one only handles events, yet
// still uses up one of the n.
void App::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) frame(nextDelta());
}

void App::runSeconds(double seconds) {
    if (options_.virtualClock()) return runFrames(static_cast<int>(seconds / frameTime() + 1 - 1e-9));
    for (double t = 0; t < seconds && !quit_;) {
        double dt = nextDelta();
        frame(dt);
        t += dt;
    }
}

// Takes stage coordinates, as handleEvent does after its conversion. The touch waits in the queue
// until the next frame's advanceTime.
void App::injectTouch(int id, TouchPhase phase, float x, float y) { touches_->enqueue(id, phase, x, y); }

bool App::injectWheel(float deltaX, float deltaY, float x, float y) {
    // Through SDL's own queue, as a wheel over the window at that point arrives.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(gl_->window(), &winW, &winH);
    auto size = gl_->drawableSize();
    // Undoes the conversion in handleEvent, from stage to surface pixels and then to window units,
    // so that the handler arrives back at the given point, up to rounding to whole units.
    Point surface = viewport_->toSurface(Point{x, y});
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(gl_->window());
    e.wheel.which = 0;
    e.wheel.preciseX = deltaX;
    e.wheel.preciseY = deltaY;
    // The whole-number fields lose parts of a notch (0.5 becomes 0); handleEvent reads the precise
    // ones.
    e.wheel.x = static_cast<Sint32>(deltaX);
    e.wheel.y = static_cast<Sint32>(deltaY);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(std::lround(surface.x * winW / std::max(1, size.width)));
    e.wheel.mouseY = static_cast<Sint32>(std::lround(surface.y * winH / std::max(1, size.height)));
    return SDL_PushEvent(&e) == 1;
}

bool App::pressKey(int scancode, int modifiers) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return false;
    // As a keyboard sends them: the held modifiers, the key with its text, and all let go.
    const struct {
        int flag;
        SDL_Scancode scancode;
        Uint16 mod;
    } mods[] = {{KeyModifiers::SHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
                {KeyModifiers::CTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL},
                {KeyModifiers::ALT, SDL_SCANCODE_LALT, KMOD_LALT},
                {KeyModifiers::GUI, SDL_SCANCODE_LGUI, KMOD_LGUI}};
    Uint16 held = 0;
    auto push = [&](Uint32 type, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(gl_->window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = held;
        return SDL_PushEvent(&e) == 1;
    };
    bool ok = true;
    for (auto& m : mods)
        if (modifiers & m.flag) {
            held |= m.mod;
            ok &= push(SDL_KEYDOWN, m.scancode);
        }
    auto sc = static_cast<SDL_Scancode>(scancode);
    ok &= push(SDL_KEYDOWN, sc);
    SDL_Keycode sym = SDL_GetKeyFromScancode(sc);
    if (sym >= 32 && sym < 127 && !(held & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = SDL_GetWindowID(gl_->window());
        char c = static_cast<char>(sym);
        if ((held & KMOD_SHIFT) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        t.text.text[0] = c;
        ok &= SDL_PushEvent(&t) == 1;
    }
    ok &= push(SDL_KEYUP, sc);
    for (auto it = std::rbegin(mods); it != std::rend(mods); ++it)
        if (modifiers & it->flag) {
            held &= static_cast<Uint16>(~it->mod);
            ok &= push(SDL_KEYUP, it->scancode);
        }
    return ok;
}

// Reaches the stage at once, without waiting for the next pumpEvents. Injecting Shift also sets
// the state that later injected keys carry, until it is injected as up or a real key event changes
// it.
void App::injectKey(bool down, int keyCode) {
    if (keyCode == Keys::SHIFT) {
        shift_ = down;
        touches_->setShiftKey(down);
    }
    dispatchKey(down, keyCode, shift_);
}

void App::injectText(const std::string& text) {
    // Through SDL's queue, the road the keyboard's own text takes.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = 0;
    // The event holds its text in a fixed array, so longer text is cut to fit, with one byte kept
    // for the closing zero.
    std::size_t n = std::min(text.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, text.data(), n);
    e.text.text[n] = '\0';
    SDL_PushEvent(&e);
}

// Draws the stage afresh before reading, because the back buffer's contents are undefined after a
// swap. Time does not advance, so the picture shows the current state.
bool App::saveScreenshot(const std::string& path) {
    painter_->resetDrawCalls();
    stage_->renderFrame(*painter_);
    return savePng(path, painter_->readPixels());
}

}  // namespace engine
