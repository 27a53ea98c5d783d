/*
 * Builds a scrolling page with a heading and two preset buttons per row, and applies the chosen
 * preset once the user confirms it. The static table from presets() drives everything:
 * createControls turns each entry into a button, and a press hands that entry to updateBtns. That
 * method asks through Settings::areYouSure, and the confirmed callback applies the entry between
 * two flushes. The buttons' marks are refreshed by rereadFlags, once when the question is put and
 * again a little after the preset is applied. The window's shadow comes last, from a delayed call
 * that intro sets up.
 */
#include "scenes/components/QuickSettingsWindow.h"

#include "Assets.h"
#include "Config.h"
#include "Settings.h"
#include "Txt.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "scenes/components/SettingsHeading.h"
#include "sprites/BigButton.h"
#include "sprites/VDButton.h"

namespace scenes::components {

namespace {
// The row width is a minimum for each row, so the centred button pairs share one middle line down
// the page. The gap is the space between the two buttons of a row.
constexpr float kRowWidth = 660, kButtonGap = 42;

// The shadow the whole window casts once it has settled.
std::shared_ptr<engine::DropShadowFilter> windowShadow() {
    // Drawn at full resolution: the filter draws the window too, and a coarse picture would
    // blur every label in it.
    return engine::DropShadowFilter::create(-5, 0.785f, 0x000000, 0.5f, 0.6f, 1);
}
}  // namespace

// The table is built on the first call and lives until the program ends. The button listeners and
// the confirmation callback hold plain pointers to its entries, so the list must stay static and
// must not be changed after it is built.
const std::vector<QuickSettingsWindow::Preset>& QuickSettingsWindow::presets() {
    // Order matters: createControls puts entries 0 and 1 in the first row, 2 and 3 in the second,
    // and so on. A single entry inserted in the middle would part the pairs after it, such as
    // small and large. The marks are functions, so they give the setting as it is when asked, not
    // as it was when the table was built. The defaults entry has no mark, hence the nullptr.
    static const std::vector<Preset> list = {
        {Txt::autoSettings, Txt::autoSettings, [] { return Settings::btnAuto(); },
         [] { Settings::qsAuto(); }},
        {Txt::defaultSettings, Txt::defaultSettings, nullptr, [] { Settings::qsDefault(); }},
        {Txt::smallnObjects, Txt::smallObjects, [] { return Settings::btnSmall(); },
         [] { Settings::qsSmall(); }},
        {Txt::largenObjects, Txt::largeObjects, [] { return Settings::btnLarge(); },
         [] { Settings::qsLarge(); }},
        {Txt::lowVolume, Txt::lowVolume, [] { return Settings::btnQuite(); },
         [] { Settings::qsQuite(); }},
        {Txt::hiVolume, Txt::hiVolume, [] { return Settings::btnLoud(); },
         [] { Settings::qsLoud(); }},
        {Txt::leastChallenging, Txt::leastChallenging, [] { return Settings::btnLChallenging(); },
         [] { Settings::qsLeastChallenge(); }},
        {Txt::casualChallenge, Txt::casualChallenge, [] { return Settings::btnCChallenging(); },
         [] { Settings::qsCasualChallenge(); }},
        {Txt::intermediateChallenge, Txt::intermediateChallenge,
         [] { return Settings::btnIChallenging(); }, [] { Settings::qsIntermediateChallenge(); }},
        {Txt::mostChallenging, Txt::mostChallenging, [] { return Settings::btnMChallenging(); },
         [] { Settings::qsMostChallenge(); }},
        {Txt::slownDevice, Txt::slowDevice, [] { return Settings::btnSlow(); },
         [] { Settings::qsSlow(); }},
        {Txt::fastnDevice, Txt::fastDevice, [] { return Settings::btnFast(); },
         [] { Settings::qsFast(); }},
    };
    return list;
}

// Construction takes two steps because weak_from_this yields nothing until a shared_ptr owns the
// object. Work that needs the window's shared ownership therefore belongs in init, not in the
// constructor.
std::shared_ptr<QuickSettingsWindow> QuickSettingsWindow::create() {
    auto w = std::shared_ptr<QuickSettingsWindow>(new QuickSettingsWindow());
    w->init();
    return w;
}

void QuickSettingsWindow::init() {
    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 20;
    scroll_ = engine::ui::ScrollContainer::create(WIDTH, HEIGHT, layout);
    scroll_->setPadding({5, 30, 7, 40});
    scroll_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    scroll_->setVerticalScrollPolicy(engine::ui::ScrollContainer::Policy::On);
    auto background = engine::Image::create(Assets::getAtlas()->getTexture("WindowInside"));
    background->setColor(0xCCB299);
    background->setWidth(WIDTH);
    background->setHeight(HEIGHT);
    scroll_->setBackground(background);
    addChild(scroll_);
    createControls();
    // The first intro is delayed rather than called here, and it is registered under this window
    // in the juggler.
    engine::juggler().delayedCall(*this, INTRO_DELAY, [this] { intro(); });
}

void QuickSettingsWindow::createControls() {
    // The false asks for separate shadows on the title and the help button instead of one on the
    // whole strip.
    auto heading = SettingsHeading::create(Txt::quickSettings, config::kQuickSettingsHelpPath,
                                           false);
    help_ = heading.help;
    scroll_->addItem(heading.strip);

    const auto& list = presets();
    // Steps through the table two entries at a time. The inner loop also checks the list's end, so
    // an odd count gives a last row with a single centred button: 12 entries make six full rows,
    // 13 would make a seventh with one.
    for (std::size_t i = 0; i < list.size(); i += 2) {
        auto layout = std::make_shared<engine::ui::HorizontalLayout>();
        layout->gap = kButtonGap;
        layout->horizontalAlign = engine::ui::HorizontalAlign::Center;
        layout->verticalAlign = engine::ui::VerticalAlign::Middle;
        auto row = engine::ui::LayoutGroup::create(layout);
        row->setMinWidth(kRowWidth);
        for (std::size_t k = i; k < i + 2 && k < list.size(); ++k) {
            // Points into the static table rather than at a local copy, because the listener below
            // uses it long after this loop has ended.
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

// Asks before applying, and applies nothing unless the callback runs. The callback holds the
// window weakly, so an open question does not keep a closed window alive. It is also given the
// window's life token as the owner.
void QuickSettingsWindow::updateBtns(const Preset& preset) {
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    const Preset* chosen = &preset;
    Settings::areYouSure(
        [weak, chosen] {
            auto self = std::static_pointer_cast<QuickSettingsWindow>(weak.lock());
            // A disposed window can still be held by someone, so a successful lock is not enough.
            // In either case the callback leaves before the flush, and the preset is not applied.
            if (!self || self->isDisposed()) return;
            Settings::flush();
            // Scheduled before the preset is applied but run later by the juggler, when the new
            // marks have been written. It captures a plain pointer, so the pending call holds no
            // share in the window's lifetime.
            engine::juggler().delayedCall(*self, REREAD_DELAY, [self = self.get()] {
                self->rereadFlags();
            });
            chosen->apply();
            // What was confirmed on screen is on disk, not only what was there before.
            Settings::flush();
        },
        preset.name, lifeToken());
    // Runs without waiting for the answer, so the buttons go back to the stored marks after the
    // press. If the user declines, nothing further is needed to undo the look of the pressed
    // button.
    rereadFlags();
}

// Has each button run its vdFunc again. All of them are covered, not just the pressed one, since
// one preset can clear the mark of another: the large objects preset switches off the small one.
void QuickSettingsWindow::rereadFlags() {
    for (const auto& b : buttons_) b->vdFunc();
}

void QuickSettingsWindow::intro() {
    engine::juggler().delayedCall(*this, SHADOW_DELAY, [this] {
        // The check lets intro run more than once: a filter that is already set stays, and no
        // second shadow is created in its place.
        if (!filter()) setFilter(windowShadow());
    });
}

}  // namespace scenes::components
