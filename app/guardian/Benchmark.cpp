/*
 * Loads the screen with turning pictures until the frame rate gives way, then stores how many it
 * held. startRun() resets the counters and adds the first batch; onFrame() then measures the rate
 * over short spans of frames and either adds another batch or counts a fail. complete() ends the
 * run, at the cap or after too many fails in a row, shows the result and clears the pictures.
 * Outside a run started_ is false and frames are ignored.
 */
#include "guardian/Benchmark.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "Txt.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"
#include "settings/Settings.h"
#include "utils/Utils.h"
#include "widgets/VDButton.h"

namespace scenes {

namespace {
// Two of them twice, so drawn twice as often.
constexpr const char* kPictures[] = {
    "BtnArrowDown",    "BtnCheckHit",    "BtnArrowDown",    "BtnArrowLeft",    "BtnArrowRight",
    "BtnArrowUp",      "BtnCheckDown",   "BtnCheckHit",     "BtnCheckHover",   "BtnCheckUp",
    "BtnDown",         "BtnEquals",      "BtnGrid",         "BtnHelpDown",     "BtnHelpHit",
    "BtnHelpHover",    "BtnHelpUp",      "BtnHomeDown",     "BtnHomeHit",      "BtnHomeHover",
    "BtnHomeUp",       "BtnInfoDown",    "BtnInfoHit",      "BtnInfoHover",    "BtnInfoUp",
    "BtnLeft",         "BtnMenuDown",    "BtnMenuHit",      "BtnMenuHover",    "BtnMenuUp",
    "BtnMinus",        "BtnMusic",       "BtnMusicNo",      "BtnPlus",         "BtnRefresh",
    "BtnRefreshDown",  "BtnRefreshHit",  "BtnRefreshHover", "BtnRefreshUp",    "BtnRight",
    "BtnRightleft",    "BtnSettingsDown", "BtnSettingsHit", "BtnSettingsHover", "BtnSettingsUp",
    "BtnShop",         "BtnSoundDown",   "BtnSoundHit",     "BtnSoundHover",   "BtnSoundNo",
    "BtnSoundUp",      "BtnThumbsUp",    "BtnTrash",        "BtnTree",         "BtnUp",
    "BtnUpDown",       "BtnUser",        "BtnUsersDown",    "BtnUsersHit",     "BtnUsersHover",
    "BtnUsersUp",      "BtnX"};
// addBatch() picks an index from 0 to 61, so a change in the number of pictures must be made there
// too.
static_assert(std::size(kPictures) == 62);
constexpr float kBorder = 15;
}  // namespace

std::shared_ptr<Benchmark> Benchmark::create() {
    auto b = std::shared_ptr<Benchmark>(new Benchmark());
    b->initScene(true);
    b->init();
    return b;
}

Benchmark::~Benchmark() = default;

void Benchmark::init() {
    setShowAds(false);
    // Counts openings of this scene, not runs: it goes up even if the button is never pressed.
    Settings::benchmarkCount(Settings::benchmarkCount() + 1);

    layer_ = engine::Sprite::create();
    layer_->setTouchable(false);
    // At the bottom of the scene, so that the pictures are drawn beneath the buttons and the
    // result.
    addChildAt(layer_, 0);

    engine::TexturePtr normal = Assets::manager() ? Assets::manager()->getTexture("button_normal") : nullptr;
    if (!normal) normal = Assets::getAtlas()->getTexture("BtnPill0000");
    startBtn_ = sprites::VDButton::create(normal, "Start benchmark");
    startBtn_->setPosition((960 - startBtn_->width()) / 2, 20);
    // The listeners are kept by the scene and its own button; a shared pointer in them would form
    // a cycle and keep the scene alive.
    std::weak_ptr<Benchmark> weak = std::static_pointer_cast<Benchmark>(self());
    startBtn_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->startRun();
    });
    addChild(startBtn_);

    addInfoButton();
    // Above the home button, which the scene raises in the same corner at 0.2 s.
    engine::juggler().delayedCall(*this, 0.3, [weak] {
        if (auto me = weak.lock(); me && me->infoBtn_) me->addChild(me->infoBtn_);
    });

    addEventListener(engine::Event::ENTER_FRAME, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onFrame(static_cast<engine::EnterFrameEvent&>(e).passedTime());
    });
}

void Benchmark::addInfoButton() {
    infoBtn_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnInfoUp"), "",
                                         Assets::getAtlas()->getTexture("BtnInfoDown"));
    infoBtn_->setPosition(10, 10);
    infoBtn_->setFilter(utils::Utils::shadow(4));
    infoBtn_->setToolTip(Txt::aboutBtnTip);
    infoBtn_->setName("scenes::About");
    infoBtn_->setNameShift("scenes::IntroScene");
    addChild(infoBtn_);
}

void Benchmark::startRun() {
    if (started_) return;
    startBtn_->setVisible(false);
    started_ = true;
    fails_ = 0;
    // An earlier run may have left this at 5 or 10, so each run goes back to short spans.
    waitFrames_ = 2;
    frames_ = 0;
    elapsed_ = 0;
    if (result_) result_->removeFromParent(true);
    result_.reset();
    addBatch();
}

void Benchmark::addBatch() {
    auto atlas = Assets::getAtlas();
    for (int i = 0; i < BATCH; ++i) {
        // With next() between 0 and 1 the rounding reaches both ends of the list: 0.5 gives 30.5
        // and so index 31. The first and last entries cover only half a step each and come up half
        // as often as the others.
        auto index = static_cast<std::size_t>(std::lround(engine::Random::next() * 61));
        auto picture = engine::Image::create(atlas->getTexture(kPictures[index]));
        picture->alignPivot();
        // Keeps each picture's position 15 from the edges: x from 15 to 945, y from 15 to 525.
        picture->setPosition(kBorder + static_cast<float>(engine::Random::next()) * (960 - 2 * kBorder),
                             kBorder + static_cast<float>(engine::Random::next()) * (540 - 2 * kBorder));
        layer_->addChild(picture);
        objects_.push_back(std::move(picture));
    }
}

void Benchmark::onFrame(double seconds) {
    if (!started_) return;
    elapsed_ += seconds;
    ++frames_;
    // frames_ goes back to 0 after each check, so this holds once per span, when the count reaches
    // waitFrames_.
    if (frames_ % waitFrames_ == 0) {
        const float target = stage() ? stage()->frameRate() : 60;
        // A frame that took no measurable time is as fast as can be.
        const double rate = elapsed_ > 0 ? waitFrames_ / elapsed_ : target;
        // Rounding up forgives a small shortfall: with a target of 60, two frames in 0.0338 s make
        // about 59.2 and pass, while two in 0.04 s make 50 and fail.
        if (std::ceil(rate) >= target) {
            fails_ = 0;
            // Tested before adding, so the cap itself can be reached: at 19990 pictures a last
            // batch fits, and at 20000 the next pass ends the run.
            if (pictures() + BATCH > CAP) {
                complete(true);
                return;
            }
            addBatch();
        } else {
            // A pass sets this back to 0, so only fails in a row count. From the 21st the span is
            // 5 frames and from the 31st it is 10, which evens out single slow frames. A later
            // pass does not shorten the span again.
            ++fails_;
            if (fails_ > 30)
                waitFrames_ = 10;
            else if (fails_ > 20)
                waitFrames_ = 5;
            if (fails_ >= FAILS_TO_END) {
                complete(false);
                return;
            }
        }
        elapsed_ = 0;
        frames_ = 0;
    }
    // A quarter turn per second, scaled by the time passed, so the speed does not depend on the
    // frame rate; at 60 frames a second each step is 1.5 degrees.
    const float turn = static_cast<float>(std::numbers::pi / 2 * seconds);
    for (auto& picture : objects_) picture->setRotation(picture->rotation() + turn);
}

void Benchmark::complete(bool capped) {
    started_ = false;
    startBtn_->setVisible(true);
    // Read before the pictures are cleared below, since pictures() is simply the size of that
    // list.
    const int reached = pictures();
    Settings::benchmark(reached);
    Settings::flush();
    const int fps = stage() ? static_cast<int>(stage()->frameRate()) : 60;
    std::string text = "Result:\n" + std::to_string(reached) + " objects\nwith " + std::to_string(fps) + " fps";
    if (capped) text += "\n(the most it tries)";
    result_ = engine::text::TextField::create(240, 200, text, "Verdana", 30, 0xFFFFFF);
    result_->setPosition((960 - 240) / 2.f, (540 - 200) / 2.f);
    result_->setTouchable(false);
    addChild(result_);
    for (auto& picture : objects_) picture->removeFromParent(true);
    objects_.clear();
}

void Benchmark::dispose() {
    if (isDisposed()) return;
    started_ = false;
    objects_.clear();
    Scene::dispose();
}

}  // namespace scenes
