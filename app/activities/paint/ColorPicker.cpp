/*
 * Lets the user pick a colour from a palette picture that fades in as a pop-up beside a swatch. A
 * press on the swatch toggles the palette, and state_ follows the fades from Closed through
 * Opening, Open and Closing. Touches on the palette read pixels and preview them on the swatch;
 * lifting the finger commits the colour, raises CHANGED and closes. Each way of shutting ends in
 * closeNow(), which puts all shared state back. A static weak reference lets a newly opened picker
 * shut the one before it.
 */
#include "activities/paint/ColorPicker.h"

#include <algorithm>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/PopUpManager.h"
#include "utils/Utils.h"

namespace sprites {

using engine::Event;
using engine::TouchPhase;

// Shared by all pickers. It is weak, so the record does not keep a picker alive after its screen
// has gone.
std::weak_ptr<ColorPicker> ColorPicker::open_;

std::shared_ptr<ColorPicker> ColorPicker::create() {
    auto p = std::shared_ptr<ColorPicker>(new ColorPicker());
    // Called after the shared pointer exists, because weak_from_this() would give an empty
    // reference inside the constructor.
    p->init();
    return p;
}

ColorPicker::~ColorPicker() = default;

void ColorPicker::init() {
    swatch_ = engine::Quad::create(SWATCH_WIDTH, SWATCH_HEIGHT, 0xFFFFFF);
    tint_ = engine::ColorMatrixFilter::create();
    swatch_->setFilter(tint_);
    addChild(swatch_);

    // The transparent spacer picture stretched over the swatch takes the presses.
    auto clear = Assets::getAtlas()->getTexture("Spacer");
    button_ = engine::ui::Button::withPictures(clear);
    button_->setScaleWhenDown(1);
    button_->setAlphaWhenDown(1);
    // Stretches the spacer to the exact swatch size: a 10 x 10 picture would be scaled by 4 and 6
    // to cover 40 x 60.
    button_->setScaleX(SWATCH_WIDTH / clear->width());
    button_->setScaleY(SWATCH_HEIGHT / clear->height());
    button_->setUseHandCursor(true);
    addChild(button_);

    palette_ = engine::Image::create(Assets::getTexture("palette"));
    palette_->setVisible(false);
    palette_->setName("palette");
    palette_->setFilter(utils::Utils::shadow(8));

    std::weak_ptr<DisplayObject> weak = weak_from_this();
    button_->addEventListener(Event::TRIGGERED, [weak](Event& e) {
        // The press is the picker's own: no screen reads it as a way somewhere.
        e.stopPropagation();
        if (auto self = std::static_pointer_cast<ColorPicker>(weak.lock())) self->toggle();
    });
    palette_->addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = std::static_pointer_cast<ColorPicker>(weak.lock()))
            self->onPaletteTouch(static_cast<engine::TouchEvent&>(e));
    });
    // A picker taken off the stage (its menu or its screen going away) leaves no palette.
    addEventListener(Event::REMOVED_FROM_STAGE, [weak](Event& e) {
        auto self = std::static_pointer_cast<ColorPicker>(weak.lock());
        // Only the picker's own removal counts, not an event whose target is some other object.
        if (self && e.target() == self.get()) self->closeNow();
    });
    setValue(value_);
}

void ColorPicker::setValue(std::uint32_t rgb) {
    // Keeps the low 24 bits, so 0xFF112233 is stored as 0x112233.
    value_ = rgb & 0xFFFFFF;
    tintSwatch(value_);
}

void ColorPicker::tintSwatch(std::uint32_t rgb) {
    // Changes what is shown but not value_, so previews during a drag leave the committed colour
    // alone.
    shown_ = rgb & 0xFFFFFF;
    tint_->reset();
    tint_->tint(shown_, 1);
    swatch_->setRequiresRedraw();
}

void ColorPicker::setEnabled(bool on) {
    enabled_ = on;
    swatch_->setAlpha(on ? 1.f : 0.4f);
    // handCursor_ remembers the caller's wish while disabled, so enabling brings the hand back
    // only if it was wanted.
    button_->setUseHandCursor(on && handCursor_);
    if (!on) closeNow();
}

void ColorPicker::setHandCursor(bool on) {
    handCursor_ = on;
    button_->setUseHandCursor(on && enabled_);
}

ColorPicker* ColorPicker::openPicker() {
    // A palette that is fading out no longer counts as open, so this gives null during Closing.
    auto p = open_.lock();
    return p && p->isOpen() ? p.get() : nullptr;
}

void ColorPicker::toggle() {
    if (!enabled_) return;
    if (isOpen())
        close();
    else
        open();
}

void ColorPicker::open() {
    if (!enabled_ || isOpen() || isDisposed()) return;
    engine::Stage* st = stage();
    if (!st) return;
    // Shut without a fade, so that two palettes are never seen together.
    if (auto other = open_.lock(); other && other.get() != this) other->closeNow();
    open_ = std::static_pointer_cast<ColorPicker>(self());

    auto& j = engine::juggler();
    j.removeTweens(palette_.get());
    engine::ui::PopUpManager::addPopUp(palette_, false, false, st);
    placePalette();
    state_ = State::Opening;
    // Touches are ignored until the fade-in has finished, so the press that opened the palette
    // cannot also choose a colour.
    reacting_ = false;
    palette_->setVisible(true);
    palette_->setAlpha(0);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    j.tween(palette_, FADE_TIME, {{"alpha", 1}})->onComplete([weak] {
        auto self = std::static_pointer_cast<ColorPicker>(weak.lock());
        // The picker may have been closed during the fade; only one still opening may become Open.
        if (!self || self->state_ != State::Opening) return;
        self->state_ = State::Open;
        self->reacting_ = true;
    });
}

void ColorPicker::close() {
    // A second call during the fade-out returns here and does not restart it.
    if (!isOpen()) return;
    auto& j = engine::juggler();
    j.removeTweens(palette_.get());
    state_ = State::Closing;
    reacting_ = false;
    palette_->setAlpha(1);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    j.tween(palette_, FADE_TIME, {{"alpha", 0}})->onComplete([weak] {
        auto self = std::static_pointer_cast<ColorPicker>(weak.lock());
        if (self && self->state_ == State::Closing) self->closeNow();
    });
}

void ColorPicker::closeNow() {
    if (palette_) {
        engine::juggler().removeTweens(palette_.get());
        palette_->setVisible(false);
        // Works from any state and may be called repeatedly, since disabling, leaving the stage
        // and disposing all come here.
        if (engine::ui::PopUpManager::isPopUp(palette_.get()))
            engine::ui::PopUpManager::removePopUp(palette_.get());
        else
            palette_->removeFromParent();
    }
    reacting_ = false;
    touchStart_.reset();
    state_ = State::Closed;
    // Another picker may have taken over the record by now, so only this picker's own entry is
    // cleared.
    if (open_.lock().get() == this) open_.reset();
}

void ColorPicker::placePalette() {
    // Beside the swatch, opening up and to the left, and never past an edge of the stage.
    engine::Stage* st = stage();
    if (!st) return;
    engine::Rect sw = swatch_->getBounds(st);
    float w = palette_->width(), h = palette_->height();
    // Lines up the palette's right edge with the swatch's left and their bottoms. For a swatch at
    // 100, 300 and a palette of 200 x 150 this gives -100, 210, which the clamp turns into 0, 210.
    float x = sw.x - w, y = sw.y + sw.height - h;
    // The inner max keeps the upper bound from falling below zero when the palette is larger than
    // the stage, as clamp needs ordered bounds.
    x = std::clamp(x, 0.f, std::max(0.f, st->stageWidth() - w));
    y = std::clamp(y, 0.f, std::max(0.f, st->stageHeight() - h));
    palette_->setPosition(x, y);
}

std::uint32_t ColorPicker::colorAt(engine::Point stagePoint) const {
    engine::Point local = palette_->globalToLocal(stagePoint);
    const auto& tex = *palette_->texture();
    // The last row and column read their own pixels, never the nothing beyond them.
    int maxX = std::max(0, int(tex.width()) - 1), maxY = std::max(0, int(tex.height()) - 1);
    // For a texture 256 wide, a local x of 256 reads column 255 and -3 reads column 0.
    int px = std::clamp(int(local.x), 0, maxX), py = std::clamp(int(local.y), 0, maxY);
    return tex.pixelAt(float(px), float(py)) & 0xFFFFFF;
}

void ColorPicker::onPaletteTouch(engine::TouchEvent& e) {
    // A second finger makes the choice unclear, so only single touches are read.
    if (!reacting_ || e.touches().size() != 1) return;
    const engine::Touch& t = e.touches().front();
    engine::Stage* st = palette_->stage();
    if (!st) return;
    engine::Point at{t.globalX, t.globalY};
    if (t.phase == TouchPhase::Began) {
        touchStart_ = t.targetRef;
        currentValue_ = colorAt(at);
        tintSwatch(currentValue_);
        dispatchEventWith(CHANGING);
        return;
    }
    auto started = touchStart_.lock();
    // The finger must still be over the object where it began. Off the palette no colour is read,
    // and lifting there commits nothing.
    if (!started || st->hitTest(at) != started.get()) return;
    if (t.phase == TouchPhase::Moved) {
        currentValue_ = colorAt(at);
        tintSwatch(currentValue_);
        dispatchEventWith(CHANGING);
    } else if (t.phase == TouchPhase::Ended) {
        touchStart_.reset();
        // Commits the last colour previewed, before CHANGED goes out, so listeners already find it
        // in value().
        setValue(currentValue_);
        // Listeners may take the picker away; keep it alive to finish.
        auto keep = self();
        dispatchEventWith(CHANGED);
        close();
    }
}

void ColorPicker::dispose() {
    if (isDisposed()) return;
    closeNow();
    // The palette is never a child of the picker but a pop-up, so it is disposed separately.
    if (palette_) palette_->dispose();
    Sprite::dispose();
}

}  // namespace sprites
