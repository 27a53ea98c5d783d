#include "activities/paint/TenFingerPaint.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Assets.h"
#include "AssetsParticles.h"
#include "Txt.h"
#include "activities/paint/PaintBrush.h"
#include "activities/paint/PaintSettings.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/text/TextField.h"
#include "settings/Settings.h"
#include "shell/SlideOutTV.h"
#include "utils/PaintingFiles.h"
#include "utils/Utils.h"
#include "widgets/VDButton.h"

namespace scenes {

using engine::TouchPhase;

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr engine::ColorArgb kClear{0, 0, 0, 0};
}  // namespace

std::shared_ptr<TenFingerPaint> TenFingerPaint::create() {
    settings::PaintSettings::registerPanel();
    auto p = std::shared_ptr<TenFingerPaint>(new TenFingerPaint());
    Setup s;
    s.menuTitle = "Paint Settings";
    s.panelClassName = "scenes::settings::PaintSettings";
    s.introTitle = Txt::paintActivity;
    s.introText = Txt::paintIntroText;
    s.introHeights = {20, 230, 90, 140, 180, 180, 3000};
    s.introColors = {0xFFFFFF, 0xCCCCCC, 0x999999};
    s.visitCount = &Settings::paintCount;
    s.setVisitCount = &Settings::paintCount;
    // The canvas is ready from the start, with or without the introduction.
    s.playsDuringIntro = true;
    p->initActivity(std::move(s));
    return p;
}

TenFingerPaint::~TenFingerPaint() = default;

std::weak_ptr<engine::RenderTexture> TenFingerPaint::canvasSurface() const {
    return canvas_ ? canvas_->surfaceRef() : std::weak_ptr<engine::RenderTexture>{};
}

settings::PaintSettings* TenFingerPaint::paintPanel() const {
    return dynamic_cast<settings::PaintSettings*>(&panel());
}

std::optional<std::uint32_t> TenFingerPaint::fingerColor(int touchId) const {
    auto it = fingers_.find(touchId);
    if (it == fingers_.end()) return std::nullopt;
    return it->second.color;
}

std::uint32_t TenFingerPaint::settingColor(int n) {
    return static_cast<std::uint32_t>(Settings::paintColor((std::max(n, 1) - 1) % 10 + 1));
}

void TenFingerPaint::onEnter() {
    chalkboard_ = engine::Image::create(Assets::getTexture("ChaulkboardBackground"));
    chalkboard_->setWidth(kCanvasWidth);
    chalkboard_->setHeight(kCanvasHeight);
    chalkboard_->setTouchable(false);
    addChild(chalkboard_);

    engine::Stage* st = engine::Stage::current();
    engine::Painter* painter = st ? st->painter() : nullptr;
    if (!painter) throw std::logic_error("TenFingerPaint: no painter draws the stage");
    // As sharp as the screen shows it.
    canvas_ = sprites::PaintCanvas::create(*painter, kCanvasWidth, kCanvasHeight,
                                           painter->contentScale());
    canvas_->setName("canvas");
    addChild(canvas_);
    makeBrush();
    restorePainting();

    auto atlas = Assets::getAtlas();
    modeBtn_ = sprites::VDButton::create(atlas->getTexture("brush-clipartIcon"), Txt::paint);
    modeBtn_->setFontColor(0xFFFF00);
    modeBtn_->setFontSize(30);
    modeBtn_->setFontBold(true);
    modeBtn_->setFontShadow(true);
    modeBtn_->setFilter(utils::Utils::shadow(8));
    modeBtn_->setName("modeButton");
    keepLabelOnOneLine();
    modeBtn_->setPosition(kCanvasWidth - (modeBtn_->width() + 10), 10);
    addChild(modeBtn_);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    modeBtn_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event& e) {
        e.stopPropagation();
        if (auto self = std::static_pointer_cast<TenFingerPaint>(weak.lock())) self->toggleMode();
    });

    if (Settings::hasPaintParticle()) makeEffects();
    keepOnTop();

    // On a computer, the control key held while painting with the mouse paints a mirror image.
    for (auto type : {engine::Event::KEY_DOWN, engine::Event::KEY_UP})
        addEventListener(type, [weak](engine::Event& e) {
            auto self = std::static_pointer_cast<TenFingerPaint>(weak.lock());
            auto& key = static_cast<engine::KeyboardEvent&>(e);
            if (self && key.keyCode() == engine::Keys::CONTROL)
                self->mirroring_ = e.type() == engine::Event::KEY_DOWN;
        });
    // A key let go while the app was away never arrives.
    addEventListener(engine::Event::DEACTIVATE, [weak](engine::Event&) {
        if (auto self = std::static_pointer_cast<TenFingerPaint>(weak.lock()))
            self->mirroring_ = false;
    });
}

void TenFingerPaint::restorePainting() {
    auto& files = utils::PaintingFiles::current();
    auto loaded = files.loadCurrent();
    if (loaded.state == utils::PaintingFiles::Read::Ok) {
        // Whatever screen it was painted on, it covers the canvas.
        auto picture = engine::Image::create(engine::Texture::fromPixels(
            std::move(loaded.pixels), float(loaded.pixels.width) / kCanvasWidth));
        picture->setBlendMode(engine::BlendMode::None);
        canvas_->drawObject(picture);
        restored_ = Restored::Kept;
    } else if (loaded.state == utils::PaintingFiles::Read::Damaged) {
        // A damaged file gives a clean chalkboard; the log has said why.
        restored_ = Restored::Damaged;
    } else {
        // The invitation is paint too: painting over it, erasing or clearing takes it away.
        auto invitation =
            engine::text::TextField::create(600, 228, Txt::paintIntro, "snap", 40, 0xFFFF00);
        invitation->setPosition(180, 156);
        canvas_->drawObject(invitation);
    }
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    files.setUnsavedWork([weak] {
        if (auto self = std::static_pointer_cast<TenFingerPaint>(weak.lock())) self->savePainting();
    });
    // The canvas paints itself again after a lost context; the disk gets that picture at once.
    addEventListener(engine::Event::CONTEXT3D_CREATE, [weak](engine::Event&) {
        if (auto self = std::static_pointer_cast<TenFingerPaint>(weak.lock())) self->savePainting();
    });
}

void TenFingerPaint::paintChanged() {
    if (!unsaved_) {
        unsaved_ = true;
        latestSaveCall_ =
            engine::juggler().delayedCall(*this, kSaveAtLatest, [this] { savePaintingSoon(); });
    }
    saveCall_.cancel();
    saveCall_ = engine::juggler().delayedCall(*this, kSaveDelay, [this] { savePaintingSoon(); });
}

void TenFingerPaint::savePainting() {
    saveCall_.cancel();
    latestSaveCall_.cancel();
    idleSaveCall_.cancel();
    if (!unsaved_ || !canvas_ || canvas_->isDisposed()) return;
    unsaved_ = false;
    // One read of the picture here, as the GPU holds it; the rest is the writer's.
    utils::PaintingFiles::current().saveCurrent(canvas_->readPremultipliedPixels(),
                                                utils::PaintingFiles::Alpha::Premultiplied);
}

void TenFingerPaint::savePaintingSoon() {
    if (!unsaved_ || !canvas_ || canvas_->isDisposed()) return;
    if (!canvas_->isDrawingPending()) {
        savePainting();
        return;
    }
    // Prints of this frame are still being drawn: reading now would wait for them. The next
    // frame starts with the GPU done; its first prints read the painting before they add to
    // it, and a frame without prints reads it in its step.
    saveCall_.cancel();
    latestSaveCall_.cancel();
    if (!idleSaveCall_.isPending())
        idleSaveCall_ = engine::juggler().delayedCall(*this, 0, [this] { savePainting(); });
}

void TenFingerPaint::makeBrush() {
    // Whatever the store holds, the size names one of the ten brushes; the mode stays the one
    // the button shows.
    brush_ = sprites::PaintBrush::texture(Settings::brushSize());
}

void TenFingerPaint::toggleMode() {
    erasing_ = !erasing_;
    auto atlas = Assets::getAtlas();
    modeBtn_->setUpState(atlas->getTexture(erasing_ ? "Eraser-icon_s" : "brush-clipartIcon"));
    modeBtn_->setText(erasing_ ? Txt::erase : Txt::paint);
    keepLabelOnOneLine();
}

void TenFingerPaint::keepLabelOnOneLine() {
    // "Paint" and "Erase" are one word each: shrunk to the button's width, never broken.
    if (auto* label = dynamic_cast<engine::text::TextField*>(modeBtn_->labelObject()))
        label->setWordWrap(false);
}

void TenFingerPaint::makeEffects() {
    if (effects_[0]) return;
    const float speed = static_cast<float>(Settings::brushSize()) * kEffectSpeedPerSize;
    // One picture for both: side by side they draw as one batch.
    const auto sparkle = AssetsParticles::ParticleSunTexture.create();
    for (auto& fx : effects_) {
        fx = engine::ParticleSystem::fromXml(
            AssetsParticles::ParticleSunOneColorXML.xml(), sparkle,
            std::string(AssetsParticles::ParticleSunOneColorXML.file));
        fx->setPosition(0, 0);
        fx->setEmitterPosition(480, 50);
        fx->setScale(1);
        fx->setSpeed(speed);
        fx->setTouchable(false);
        addChild(fx);
    }
    effects_[0]->start();
    keepOnTop();
}

void TenFingerPaint::onTouch(engine::TouchEvent& e) {
    moveEffects(e);
    // Each target gets an event with every touch; only the canvas's own paints.
    if (canvas_ && e.target() == canvas_.get()) paintTouches(e);
}

void TenFingerPaint::moveEffects(const engine::TouchEvent& e) {
    if (!effects_[0] || e.touches().empty()) return;
    const auto& touches = e.touches();
    effects_[0]->setEmitterPosition(touches[0].globalX, touches[0].globalY);
    if (touches.size() > 1) effects_[1]->setEmitterPosition(touches[1].globalX, touches[1].globalY);
}

void TenFingerPaint::addGapPrints(const Finger& f, float x, float y) {
    const float spacing = std::max(1.f, brush_->width() * kGapSpacing);
    const float dx = x - f.lastX, dy = y - f.lastY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    int gaps = static_cast<int>(distance / spacing);
    if (gaps < 2) return;
    gaps = std::min(gaps, kMaxGapPrints);
    // Evenly between the last print and this one, both ends excluded.
    for (int i = 1; i < gaps; ++i) {
        float t = float(i) / float(gaps);
        dabs_.push_back({f.lastX + dx * t, f.lastY + dy * t,
                         static_cast<float>(engine::Random::next()) * kTwoPi, f.color});
    }
}

void TenFingerPaint::paintTouches(const engine::TouchEvent& e) {
    dabs_.clear();
    int n = 0;
    std::optional<std::uint32_t> first, second;
    const bool randomColors = Settings::hasPaintRandomColors();
    for (const engine::Touch& t : e.touches()) {
        if (!t.isTouching(canvas_.get())) continue;
        ++n;
        auto it = fingers_.find(t.id);
        if (t.phase == TouchPhase::Began || (it == fingers_.end() && t.phase != TouchPhase::Hover &&
                                             t.phase != TouchPhase::Ended)) {
            // The colour is fixed where the finger lands, for as long as it stays down.
            Finger f;
            f.color =
                randomColors
                    ? static_cast<std::uint32_t>(engine::Random::next() * 4294967296.0) & 0xFFFFFF
                    : settingColor(n);
            it = fingers_.insert_or_assign(t.id, f).first;
        }
        if (t.phase == TouchPhase::Hover || t.phase == TouchPhase::Ended) continue;
        Finger& f = it->second;
        engine::Point p = canvas_->globalToLocal({t.globalX, t.globalY});
        const std::size_t own = dabs_.size();
        if (t.phase == TouchPhase::Moved && f.printed) addGapPrints(f, p.x, p.y);
        dabs_.push_back({p.x, p.y, static_cast<float>(engine::Random::next()) * kTwoPi, f.color});
        if (mirroring_ && t.id == kMouseId)
            for (std::size_t i = own, end = dabs_.size(); i < end; ++i) {
                sprites::PaintCanvas::Dab m = dabs_[i];
                m.x = kCanvasWidth - m.x;
                m.rotation = -m.rotation;
                dabs_.push_back(m);
            }
        f.lastX = p.x;
        f.lastY = p.y;
        f.printed = true;
        if (n == 1) first = f.color;
        if (n == 2) second = f.color;
    }
    if (!dabs_.empty()) {
        if (idleSaveCall_.isPending()) savePainting();
        canvas_->paint(brush_, erasing_, dabs_);
        paintChanged();
    }
    for (const engine::Touch& t : e.touches())
        if (t.phase == TouchPhase::Ended) fingers_.erase(t.id);
    if (Settings::hasPaintParticle()) colorEffects(n, first, second);
}

void TenFingerPaint::colorEffects(int touchesOnCanvas, std::optional<std::uint32_t> first,
                                  std::optional<std::uint32_t> second) {
    if (first)
        firstColor_ = *first;
    else
        first = firstColor_;
    makeEffects();
    auto& one = *effects_[0];
    one.setStartColor(kClear);
    one.setStartColorVariance({0, 0, 0, 0.1f});
    one.setEndColor(engine::ColorArgb::fromRgb(*first, 1));
    one.setEndColorVariance({0.3f, 0.3f, 0.3f, 1});
    auto& two = *effects_[1];
    if (touchesOnCanvas >= 2) {
        two.setStartColor(kClear);
        two.setStartColorVariance({0, 0, 0, 0.1f});
        two.setEndColor(engine::ColorArgb::fromRgb(second.value_or(0xFFFFFF), 1));
        two.setEndColorVariance({0, 0, 0, 1});
        if (!two.isEmitting()) two.start();
    } else {
        two.stop();
    }
}

void TenFingerPaint::onMenuOpened() {
    if (effects_[0]) effects_[0]->stop();
}

void TenFingerPaint::onMenuClosed() {
    // Painting takes its settings at every closing and never starts over.
    slideOut().doScrollIdicator = false;
    applyMenu();
}

void TenFingerPaint::applyMenu() {
    if (auto* panel = paintPanel()) {
        panel->closePalettes();
        if (panel->shouldStartNewPainting) {
            panel->shouldStartNewPainting = false;
            // What is on the chalkboard reaches the disk, then joins the gallery.
            savePainting();
            utils::PaintingFiles::current().keepCurrent();
            canvas_->clear();
        }
        if (panel->shouldClearPainting) {
            panel->shouldClearPainting = false;
            canvas_->clear();
            saveCall_.cancel();
            latestSaveCall_.cancel();
            idleSaveCall_.cancel();
            unsaved_ = false;
            utils::PaintingFiles::current().removeCurrent();
        }
    }
    makeBrush();
    if (Settings::hasPaintParticle()) {
        makeEffects();
        const float speed = static_cast<float>(Settings::brushSize()) * kEffectSpeedPerSize;
        for (auto& fx : effects_) fx->setSpeed(speed);
        effects_[0]->start();
    } else {
        // Sparkles switched off: neither keeps sparkling where the fingers last were.
        for (auto& fx : effects_)
            if (fx) fx->stop();
    }
}

void TenFingerPaint::onLeave() {
    savePainting();
    utils::PaintingFiles::current().setUnsavedWork(nullptr);
    for (auto& fx : effects_)
        if (fx) fx->stop(true);
    fingers_.clear();
}

}  // namespace scenes
