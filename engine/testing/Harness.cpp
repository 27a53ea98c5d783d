/*
 * Runs a stage without the app's loop, so that tests decide when time passes. Construction builds
 * the painter, the stage and a touch processor, and switches the shared clock to virtual time;
 * runFrames then moves clock, touches and stage forward in equal steps. The inject functions
 * deliver or queue input without running a frame, while helpers such as touchDown, key and wheel
 * add one. Frames are not painted as they run: renderPixels paints when a picture is wanted.
 */
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/core/LeakCheckSupport.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Clock.h"
#include "engine/input/TouchProcessor.h"
#include "engine/input/WheelEvent.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlPainter.h"
#include "engine/render/Viewport.h"

namespace engine::testing {

// Gives the surface one pixel per stage unit, with fractions cut off.
Harness::Harness(Painting painting, float stageWidth, float stageHeight)
    : Harness(painting, stageWidth, stageHeight, static_cast<int>(stageWidth),
              static_cast<int>(stageHeight)) {}

Harness::Harness(Painting painting, float stageWidth, float stageHeight, int surfaceWidth,
                 int surfaceHeight) {
    if (painting == Painting::Gl) {
        pinGlDriverForLeakChecks();
        // SDL reads this variable when video starts, so it has to be set before the init call. A
        // driver already chosen in the environment is kept.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("Harness: no video: ") + SDL_GetError());
        GlContext::Options o;
        o.title = "test";
        o.width = surfaceWidth;
        o.height = surfaceHeight;
        o.mode = GlContext::WindowMode::Hidden;
        o.vsync = false;
        gl_ = std::make_unique<GlContext>(o);
        auto gp = std::make_unique<GlPainter>();
        // The viewport uses the size the context really got, which may differ from the one
        // requested.
        auto size = gl_->drawableSize();
        gp->setViewport(Viewport::showAll(stageWidth, stageHeight, size.width, size.height));
        painter_ = std::move(gp);
    } else {
        painter_ = std::make_unique<NullPainter>();
    }
    // Wall-clock motion follows the harness's frames.
    clockWasVirtual_ = Clock::shared().isVirtual();
    // The clock is shared by the whole process, so its earlier mode is kept and the destructor
    // puts it back.
    Clock::shared().setVirtual(true);
    stage_ = Stage::create(stageWidth, stageHeight);
    stage_->setPainter(painter_.get());
    touches_ = std::make_unique<TouchProcessor>(*stage_);
    std::random_device rd;
    // The process id and a random number keep test runs side by side out of each other's files.
    dataDir_ = std::filesystem::temp_directory_path() /
               (Log::tag() + "-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
}

Harness::~Harness() {
    // The stage holds a plain pointer to the painter, so it goes first; the painter in turn goes
    // before the GL context it draws with.
    stage_->dispose();
    stage_.reset();
    touches_.reset();
    painter_.reset();
    gl_.reset();
    std::error_code ec;
    // With an error code, a file that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
    Clock::shared().setVirtual(clockWasVirtual_);
}

void Harness::runFrames(int n) {
    constexpr double dt = 1.0 / 60;
    for (int i = 0; i < n; ++i) {
        time_ += dt;
        Clock::shared().advance(dt);
        // Touches go before the stage, so input queued since the last frame is handled ahead of
        // that frame's motion.
        touches_->advanceTime(dt);
        stage_->advanceTime(dt);
    }
}

void Harness::loseContext() {
    // With the null painter there is no context to lose, and only the event is sent.
    if (gl_) gl_->simulateContextLoss(painter_.get());
    Event e(Event::CONTEXT3D_CREATE);
    stage_->broadcastEvent(e);
}

void Harness::advance(double seconds) {
    if (seconds <= 0) return;
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small subtraction keeps a
    // product like 6.0000000001 at 6 instead of 7, and the minimum makes even a tiny positive time
    // run one frame.
    runFrames(std::max(1, static_cast<int>(std::ceil(seconds * 60 - 1e-6))));
}

void Harness::injectTouch(int id, TouchPhase phase, float x, float y) { touches_->enqueue(id, phase, x, y); }

void Harness::touchDown(int id, float x, float y) {
    injectTouch(id, TouchPhase::Began, x, y);
    runFrames(1);
}
void Harness::touchMove(int id, float x, float y) {
    injectTouch(id, TouchPhase::Moved, x, y);
    runFrames(1);
}
void Harness::touchUp(int id, float x, float y) {
    injectTouch(id, TouchPhase::Ended, x, y);
    runFrames(1);
}
// Press and release fall in separate frames, so a tap takes two.
void Harness::tap(float x, float y, int id) {
    touchDown(id, x, y);
    touchUp(id, x, y);
}
void Harness::hover(float x, float y) {
    injectTouch(0, TouchPhase::Hover, x, y);
    runFrames(1);
}

void Harness::key(bool down, int keyCode, bool shift) {
    shift_ = shift;
    touches_->setShiftKey(shift);
    KeyboardEvent e(down ? Event::KEY_DOWN : Event::KEY_UP, keyCode, shift);
    stage_->broadcastEvent(e);
    runFrames(1);
}

void Harness::injectKey(bool down, int keyCode) {
    // Shift is remembered between calls: after SHIFT goes down, later keys carry it until SHIFT
    // goes up or key() sets it anew.
    if (keyCode == Keys::SHIFT) shift_ = down;
    touches_->setShiftKey(shift_);
    KeyboardEvent e(down ? Event::KEY_DOWN : Event::KEY_UP, keyCode, shift_);
    stage_->broadcastEvent(e);
}

bool Harness::injectWheel(float deltaX, float deltaY, float x, float y) {
    dispatchWheel(*stage_, {x, y}, deltaX, deltaY);
    return true;
}

void Harness::wheel(float deltaX, float deltaY, float x, float y) {
    injectWheel(deltaX, deltaY, x, y);
    runFrames(1);
}

void Harness::injectText(const std::string& text) {
    TextInputEvent e(text);
    stage_->broadcastEvent(e);
}

PixelData Harness::renderPixels() {
    if (painter_->isNull()) throw std::logic_error("Harness: pixels need the GL painter");
    // Paints the stage as it stands; no time passes.
    stage_->renderFrame(*painter_);
    return painter_->readPixels();
}

std::uint32_t Harness::pixelAt(const PixelData& pixels, float stageX, float stageY) const {
    // Each axis has its own scale. In a picture 640 pixels wide of a stage 320 wide, stage x 10.5
    // reads pixel column 21.
    float sx = pixels.width / stage_->stageWidth(), sy = pixels.height / stage_->stageHeight();
    return pixels.pixel(static_cast<int>(stageX * sx), static_cast<int>(stageY * sy));
}

bool Harness::saveScreenshot(const std::string& path) {
    // Checked here so that a harness without pixels answers false, where renderPixels would throw.
    if (painter_->isNull()) return false;
    return savePng(path, renderPixels());
}

}  // namespace engine::testing
