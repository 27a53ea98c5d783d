/*
 * Adds sounds, a hover fade, a tooltip and a darkened disabled look to the plain button, all
 * driven by two listeners that init() attaches. Touch events go to onTouch(), which opens the
 * tooltip on press and closes it on release; state changes go to applyEnabledLook(). The open
 * tooltip is held only weakly, so each use first checks that it still exists.
 */
#include "widgets/VDButton.h"

#include "AssetsAudio.h"
#include "Txt.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/Callout.h"
#include "engine/ui/Label.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace sprites {

namespace {
// Tooltips wrap at this width so that long help texts stay readable.
constexpr float kToolTipWidth = 300;
}  // namespace

std::shared_ptr<VDButton> VDButton::create(engine::TexturePtr upState, std::string text,
                                           engine::TexturePtr downState, std::uint32_t color) {
    auto b = std::shared_ptr<VDButton>(
        new VDButton(std::move(upState), std::move(text), std::move(downState)));
    b->init(color);
    return b;
}

VDButton::VDButton(engine::TexturePtr up, std::string text, engine::TexturePtr down)
    : engine::ui::Button(std::move(up), std::move(text), std::move(down), nullptr, nullptr) {}

VDButton::~VDButton() {
    // The tooltip can outlive the button it was opened for, so it is closed along with it.
    if (auto c = callout_.lock(); c && !c->isDisposed()) c->close();
}

void VDButton::init(std::uint32_t color) {
    setUp();
    // The alpha that onTouch() goes back to when the mouse leaves.
    savedAlpha_ = alpha();
    if (!text().empty()) {
        setFontName("PUSAB");
        setFontColor(color);
        setFontSize(16);
        setFontBold(true);
        setFontShadow(true);
    }
    std::weak_ptr<VDButton> weak = std::static_pointer_cast<VDButton>(self());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onTouch(static_cast<engine::TouchEvent&>(e));
    });
    // Keeps the alpha out of the disabled look, which comes from the tint alone.
    setAlphaWhenDisabled(1);
    addEventListener(engine::ui::Button::STATE_CHANGE, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->applyEnabledLook();
    });
    // The listener only hears later changes, so the present state is applied once by hand.
    applyEnabledLook();
}

// enabledTint_ holds a value only while the picture is darkened. That makes repeated calls
// harmless: without the check a second one would darken the dark colour again and lose the
// original.
void VDButton::applyEnabledLook() {
    engine::Image& picture = image();
    if (!enabled() && !enabledTint_) {
        enabledTint_ = picture.color();
        // Each channel at 45 %: plainly switched off, on any colour of button.
        const std::uint32_t c = *enabledTint_;
        // Whole-number arithmetic per channel: 255 becomes 114, so white turns into 0x727272.
        auto shade = [&](int shift) { return ((c >> shift & 0xFF) * 45 / 100) << shift; };
        picture.setColor(shade(16) | shade(8) | shade(0));
    } else if (enabled() && enabledTint_) {
        picture.setColor(*enabledTint_);
        enabledTint_.reset();
    }
}

const std::string& VDButton::nameShift() {
    // The name is taken on the first call and kept, so renaming the button later does not change
    // the result.
    if (!nameShift_) nameShift_ = name();
    return *nameShift_;
}

void VDButton::setFontShadow(bool on) {
    fontShadow_ = on;
    applyFontShadow();
}

void VDButton::applyFontShadow() {
    engine::DisplayObject* label = labelObject();
    // Without a label there is nothing to filter, but fontShadow_ keeps the choice for a later
    // call.
    if (!label) return;
    if (fontShadow_)
        label->setFilter(engine::DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1, 0.5f));
    else
        label->setFilter(nullptr);
}

void VDButton::onTouch(engine::TouchEvent& event) {
    const engine::Touch* touch = event.getTouch(this);
    if (!touch) {
        setAlpha(savedAlpha_);  // the mouse has left
        return;
    }
    switch (touch->phase) {
        case engine::TouchPhase::Ended:
            utils::SoundManager::getInstance().playSound(AssetsAudio::BUTTONUPSOUND,
                                                         Settings::volumeMenu());
            hideToolTip();
            break;
        case engine::TouchPhase::Began: {
            utils::SoundManager::getInstance().playSound(AssetsAudio::BUTTONDOWNSOUND,
                                                         Settings::volumeMenu());
            showToolTip();
            break;
        }
        case engine::TouchPhase::Hover:
            // A disabled button doesn't fade under the mouse.
            if (enabled()) setAlpha(0.77f);
            break;
        default:
            break;
    }
}

void VDButton::showToolTip() {
    if (!toolTip_ || !Settings::showToolTips()) return;
    // Closes a tooltip that is still open, so the button never has two.
    hideToolTip();
    std::string text = *toolTip_;
    // The first tooltips of a run say where they can be switched off.
    if (Settings::firstToolTip() != 0) text += Txt::disableToolTips;
    auto label = engine::ui::Label::create(text, kToolTipWidth);
    callout_ = engine::ui::Callout::show(label, *this, engine::ui::Callout::Side::Any);
    // Counts the tooltips shown while the hint is being added; a value of 0 is left at 0 and adds
    // no hint.
    if (Settings::firstToolTip() != 0) Settings::firstToolTip(Settings::firstToolTip() + 1);
}

void VDButton::hideToolTip() {
    auto c = callout_.lock();
    // Forgotten before it is closed, so code that runs during close() already finds no open
    // tooltip; the local pointer keeps it alive meanwhile.
    callout_.reset();
    if (!c) return;
    c->close();
    // If close() has not disposed of it yet, it is taken off the stage here and now.
    if (!c->isDisposed()) c->removeFromParent(true);
}

engine::ui::Callout* VDButton::openToolTip() const {
    auto c = callout_.lock();
    return c && !c->isDisposed() ? c.get() : nullptr;
}

void VDButton::dispose() {
    // The tooltip is anchored to this button, so it goes before the button does.
    hideToolTip();
    engine::ui::Button::dispose();
}

}  // namespace sprites
