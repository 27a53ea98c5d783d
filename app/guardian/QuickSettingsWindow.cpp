/*
 * Fills a settings window with pairs of large buttons, each of which changes a group of settings
 * after a confirmation. The table in presets() drives everything: createControls() makes one
 * button per entry and updateBtns() asks the question and applies the entry. After a change the
 * buttons are told to read their flags again, since one preset can alter what the others report.
 */
#include "guardian/QuickSettingsWindow.h"

#include "Assets.h"
#include "Config.h"
#include "Txt.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "guardian/SettingsHeading.h"
#include "settings/Presets.h"
#include "settings/Settings.h"
#include "widgets/BigButton.h"
#include "widgets/VDButton.h"

namespace scenes::components {

namespace {
constexpr float kRowWidth = 660, kButtonGap = 42;

}  // namespace

// The list is built on the first call and never changes, so pointers to its entries stay good for
// the whole run; the button listeners and the confirmation rely on that. The flags are functions,
// not values, so that a button can ask for the current setting again later.
const std::vector<QuickSettingsWindow::Preset>& QuickSettingsWindow::presets() {
    static const std::vector<Preset> list = {
        {Txt::autoSettings, Txt::autoSettings, [] { return Settings::btnAuto(); },
         [] { Presets::qsAuto(); }},
        {Txt::defaultSettings, Txt::defaultSettings, nullptr, [] { Settings::qsDefault(); }},
        {Txt::smallnObjects, Txt::smallObjects, [] { return Settings::btnSmall(); },
         [] { Presets::qsSmall(); }},
        {Txt::largenObjects, Txt::largeObjects, [] { return Settings::btnLarge(); },
         [] { Presets::qsLarge(); }},
        {Txt::lowVolume, Txt::lowVolume, [] { return Settings::btnQuite(); },
         [] { Presets::qsQuite(); }},
        {Txt::hiVolume, Txt::hiVolume, [] { return Settings::btnLoud(); },
         [] { Presets::qsLoud(); }},
        {Txt::leastChallenging, Txt::leastChallenging, [] { return Settings::btnLChallenging(); },
         [] { Presets::qsLeastChallenge(); }},
        {Txt::casualChallenge, Txt::casualChallenge, [] { return Settings::btnCChallenging(); },
         [] { Presets::qsCasualChallenge(); }},
        {Txt::intermediateChallenge, Txt::intermediateChallenge,
         [] { return Settings::btnIChallenging(); }, [] { Presets::qsIntermediateChallenge(); }},
        {Txt::mostChallenging, Txt::mostChallenging, [] { return Settings::btnMChallenging(); },
         [] { Presets::qsMostChallenge(); }},
        {Txt::slownDevice, Txt::slowDevice, [] { return Settings::btnSlow(); },
         [] { Presets::qsSlow(); }},
        {Txt::fastnDevice, Txt::fastDevice, [] { return Settings::btnFast(); },
         [] { Presets::qsFast(); }},
        {Txt::calm, Txt::calm, [] { return Settings::btnCalm(); }, [] { Presets::qsCalm(); }},
    };
    return list;
}

std::shared_ptr<QuickSettingsWindow> QuickSettingsWindow::create() {
    auto w = std::shared_ptr<QuickSettingsWindow>(new QuickSettingsWindow());
    w->init();
    return w;
}

void QuickSettingsWindow::init() {
    initWindow(0xCCB299, {5, 30, 7, 40});
    createControls();
    // The shadow comes in two steps: 0.2 s until intro() and another 1.6 s inside it, about 1.8 s
    // after creation.
    engine::juggler().delayedCall(*this, INTRO_DELAY, [this] { intro(); });
}

void QuickSettingsWindow::createControls() {
    auto heading = SettingsHeading::create(Txt::quickSettings, config::kQuickSettingsHelpPath,
                                           false);
    help_ = heading.help;
    // The heading goes in as the first item of the scrolling list, so it moves with the buttons.
    scroll_->addItem(heading.strip);

    const auto& list = presets();
    for (std::size_t i = 0; i < list.size(); i += 2) {
        auto layout = std::make_shared<engine::ui::HorizontalLayout>();
        layout->gap = kButtonGap;
        layout->horizontalAlign = engine::ui::HorizontalAlign::Center;
        layout->verticalAlign = engine::ui::VerticalAlign::Middle;
        auto row = engine::ui::LayoutGroup::create(layout);
        row->setMinWidth(kRowWidth);
        // The second bound covers an odd number of entries: the thirteen presets give seven rows,
        // and the last, starting at i = 12, holds a single button.
        for (std::size_t k = i; k < i + 2 && k < list.size(); ++k) {
            const Preset* preset = &list[k];
            auto b = sprites::BigButton::create(nullptr, preset->label, preset->flag);
            b->addEventListener(engine::Event::TRIGGERED,
                                [this, preset](engine::Event&) { updateBtns(*preset); });
            buttons_.push_back(b);
            row->addItem(b);
        }
        scroll_->addItem(row);
    }
}

// Nothing is applied here directly; the change waits in the callback for the confirmation. The
// window may be gone by then, so the callback holds a weak pointer and gives up if the window has
// been disposed.
void QuickSettingsWindow::updateBtns(const Preset& preset) {
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    const Preset* chosen = &preset;
    Presets::areYouSure(
        [weak, chosen] {
            auto self = std::static_pointer_cast<QuickSettingsWindow>(weak.lock());
            if (!self || self->isDisposed()) return;
            Settings::flush();
            // This is only scheduled here. It runs 0.2 s later, when apply() below has already
            // changed the settings, so the buttons read the new values.
            engine::juggler().delayedCall(*self, REREAD_DELAY, [self = self.get()] {
                self->rereadFlags();
            });
            chosen->apply();
            // What was confirmed on screen is on disk, not only what was there before.
            Settings::flush();
        },
        preset.name, lifeToken());
    // This stands outside the callback, so the buttons are reread even if the question is never
    // confirmed.
    rereadFlags();
}

void QuickSettingsWindow::rereadFlags() {
    for (const auto& b : buttons_) b->vdFunc();
}

void QuickSettingsWindow::intro() {
    engine::juggler().delayedCall(*this, SHADOW_DELAY, [this] {
        castShadow();
    });
}

}  // namespace scenes::components
