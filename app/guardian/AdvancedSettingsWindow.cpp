/*
 * Builds one scrolling page of setting controls and keeps it in line with the store. create() adds
 * all sections through createControls(), which ends in a first refresh; intro() follows 0.1 s
 * later, refreshes again, and after another 1.6 s lets the sample sound through and casts the
 * shadow. Table rows pass through addRow(), which keeps the table row and the built row in the
 * window, while addGeneral() wires the two volume sliders by hand. The flag refreshing_ tells
 * their listener that the code, not the user, is moving a slider, so a refresh stores no volume.
 */
#include "guardian/AdvancedSettingsWindow.h"

#include <cmath>
#include <sstream>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Config.h"
#include "activities/balloons/BalloonSettings.h"
#include "activities/bubbles/BubbleMatchSettings.h"
#include "activities/bubbles/BubblePopSettings.h"
#include "activities/paint/PaintSettings.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitch.h"
#include "engine/ui/VerticalLayout.h"
#include "guardian/SettingsHeading.h"
#include "settings/Settings.h"
#include "shell/VDNumericStepper.h"
#include "shell/VDSlider.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/Spacer.h"

namespace scenes::components {

using settings::SettingRow;
using settings::SettingRows;
using settings::SettingTable;

namespace {
const std::string kSample = "blip";
const std::string kMarkerNote = "* (May require an app restart to see change!)";

// Lists the kinds that addActivityRows() lets through; a kind not named here is skipped, so a new
// kind of row with a control has to be added to reach this page. Rows handed straight to addRow()
// are not tested.
bool isControlRow(const SettingRow& r) {
    using settings::RowKind;
    return r.kind == RowKind::Count || r.kind == RowKind::Size || r.kind == RowKind::Time ||
           r.kind == RowKind::Toggle || r.kind == RowKind::Custom;
}
}  // namespace

const SettingTable& AdvancedSettingsWindow::lookSwitches() {
    using settings::Resets;
    using settings::row;
    using Key = Settings::Key;
    // Built on the first call and shared by reference afterwards. addGeneral() walks it from the
    // front, so the order here is the order on the page.
    static const SettingTable table = {
        row(Key::hasMenuMovment, Resets::No),  row(Key::hasStillHints, Resets::No),
        row(Key::hasStillTitles, Resets::No),  row(Key::hasMenuParticles, Resets::No),
        row(Key::showToolTips, Resets::No),    row(Key::hasBgMovment, Resets::No),
        row(Key::hasIntroFilters, Resets::No), row(Key::hasSceneTransitions, Resets::No),
        row(Key::hasShadows, Resets::No),
    };
    return table;
}

bool AdvancedSettingsWindow::marked(const std::string& key) {
    // The name is resolved to its key first; a name that no setting has gives null here and so no
    // marker.
    const Settings::Descriptor* d = Settings::find(key);
    return d && (d->key == Settings::Key::hasMenuMovment || d->key == Settings::Key::hasShadows);
}

std::shared_ptr<AdvancedSettingsWindow> AdvancedSettingsWindow::create() {
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    auto w = std::shared_ptr<AdvancedSettingsWindow>(new AdvancedSettingsWindow());
    w->init();
    return w;
}

void AdvancedSettingsWindow::init() {
    // The items keep a further 30 from the right edge.
    initWindow(0xD6C1AD, {5, 20 + 30, 7, 40});
    createControls();
    engine::juggler().delayedCall(*this, INTRO_DELAY, [this] { intro(); });
}

// Makes a new star on each call, because every marked row needs a child of its own. The colour
// matches the footer note that explains the star.
std::shared_ptr<engine::text::TextField> AdvancedSettingsWindow::marker() {
    auto m = engine::text::TextField::create(44, 66, "*", "Verdana", 18, 0xFFFF00);
    m->setTouchable(false);
    return m;
}

void AdvancedSettingsWindow::addHeading(const std::string& title, const char* helpPath) {
    scroll_->addItem(SettingsHeading::create(title, helpPath, true).strip);
}

// The returned reference, and the pointer a built row keeps to its table row, stay valid as more
// rows are added, because push_back on a deque moves no existing element. With a vector both would
// dangle once it grew.
settings::BuiltRow& AdvancedSettingsWindow::addRow(const SettingRow& row) {
    // A built row points at its table row: the window keeps its own copy of each.
    ownRows_.push_back(row);
    // Nothing here restarts: the activities read their settings when they are opened.
    rows_.push_back(SettingRows::build(ownRows_.back(), ROW_WIDTH, {}));
    auto& built = rows_.back();
    narrowTitle(*built.view);
    // A pair's stepper gives up room so that the pair fits beside the narrower title.
    if (built.stepper) built.stepper->setSize(STEPPER_WIDTH, built.stepper->controlHeight());
    // narrowTitle() has already laid the row out, but with the stepper's old width, so the layout
    // runs again before the row joins the list.
    if (auto* group = dynamic_cast<engine::ui::LayoutGroup*>(built.view.get())) group->validate();
    scroll_->addItem(built.view);
    return built;
}

void AdvancedSettingsWindow::narrowTitle(engine::DisplayObject& row) {
    // The window is narrower than the menus: its row titles are 280 wide.
    auto* group = dynamic_cast<engine::ui::LayoutGroup*>(&row);
    // Relies on the title being the row's first item. A view that is not a layout group, or has no
    // items, is left as it is; if the first item is not a text field, the row is only laid out
    // again.
    if (!group || group->items().empty()) return;
    if (auto* title = dynamic_cast<engine::text::TextField*>(group->items().front().get()))
        title->setWidth(TITLE_WIDTH);
    group->validate();
}

void AdvancedSettingsWindow::createControls() {
    scroll_->addItem(sprites::Spacer::create(15, 1));
    addGeneral();
    addPaint();
    addBubbles();
    // The balloon rows as the Balloon Pop menu has them.
    addHeading("Balloon Settings", config::kBalloonSettingsHelpPath);
    addActivityRows(settings::BalloonSettings::table(), BALLOON_COUNT_SLIDER);

    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 5;
    auto footer = engine::ui::LayoutGroup::create(layout);
    footer->setMinWidth(860);
    auto note = engine::text::TextField::create(440, 66, kMarkerNote, "Verdana", 18, 0xFFFF00);
    note->setHAlign(engine::text::HAlign::Left);
    note->setTouchable(false);
    footer->addItem(note);
    scroll_->addItem(footer);

    // The volume texts were created empty; this fills them and sets the sliders, the table rows
    // and the lock picture from the store.
    refreshControls();
}

void AdvancedSettingsWindow::addActivityRows(const SettingTable& table, float countSlider) {
    // Headings, gaps and the reminder belong to the menus; the rows with controls come here.
    for (const SettingRow& r : table) {
        if (!isControlRow(r)) continue;
        auto& built = addRow(r);
        if (built.slider && r.kind != settings::RowKind::Custom) {
            // Only count sliders take the caller's width, 185 for the balloons and 190 for the
            // bubbles; the others get 290. Custom rows keep the width they were built with.
            built.slider->setWidth(r.kind == settings::RowKind::Count ? countSlider : SLIDER_WIDTH);
            if (auto* group = dynamic_cast<engine::ui::LayoutGroup*>(built.view.get()))
                group->validate();
        }
    }
}

void AdvancedSettingsWindow::addGeneral() {
    addHeading("General Settings", config::kGeneralSettingsHelpPath);

    // Points at the members to fill, so that one loop can build both volume rows and still leave
    // each slider and text where refreshControls() finds them.
    struct Volume {
        Settings::Key key;
        std::shared_ptr<engine::ui::Slider>* slider;
        std::shared_ptr<engine::text::TextField>* text;
        bool global;
    };
    for (const Volume& v :
         {Volume{Settings::Key::volume, &volume_, &volumeText_, true},
          Volume{Settings::Key::volumeMenu, &volumeMenu_, &volumeMenuText_, false}}) {
        const Settings::Descriptor& d = Settings::of(v.key);
        auto row = SettingRows::makeTitledRow(d.label, ROW_WIDTH);
        narrowTitle(*row);
        *v.slider = SettingRows::makeSlider(static_cast<float>(d.fits.minimum),
                                            static_cast<float>(d.fits.maximum),
                                            static_cast<float>(d.fits.step), 337);
        *v.text = SettingRows::makeValueText(44, "");
        row->addItem(*v.slider);
        row->addItem(*v.text);
        scroll_->addItem(row);
        // The listener belongs to the slider, so it captures plain pointers; a shared pointer to
        // the slider would make it own itself and never be freed.
        engine::ui::Slider* slider = v.slider->get();
        engine::text::TextField* text = v.text->get();
        const bool global = v.global;
        slider->addEventListener(
            engine::Event::CHANGE, [this, slider, text, global](engine::Event&) {
                const double value = SettingRows::valueForStore(slider->value());
                // The change may come from refreshControls(). The store is then left alone, but
                // the text below is still brought up to date.
                if (!refreshing_) {
                    if (global)
                        Settings::volume(value);
                    else
                        Settings::volumeMenu(value);
                }
                showVolume(*text, value);
                // The global volume is already in the sample's way; the menu volume is its own.
                playSample(global ? 1.0 : value);
            });
    }

    auto& protect = addRow(settings::row(Settings::Key::hasMenuProtection, settings::Resets::No));
    lock_ = engine::Image::create(Assets::getAtlas()->getTexture("BtnLock"));
    lock_->setFilter(utils::Utils::shadow(8));
    lock_->setTouchable(false);
    // The cast is unchecked: it needs the view of a toggle row to be a layout group, just as the
    // listener below needs the row to have a toggle.
    auto* protectRow = static_cast<engine::ui::LayoutGroup*>(protect.view.get());
    protectRow->addItem(sprites::Spacer::create(20, 1));
    protectRow->addItem(lock_);
    engine::ui::ToggleSwitch* toggle = protect.toggle.get();
    // This listener only swaps the picture. refreshControls() calls showLock() as well, so the
    // picture does not depend on the toggle reporting a change.
    toggle->addEventListener(engine::Event::CHANGE,
                             [this, toggle](engine::Event&) { showLock(toggle->isSelected()); });

    for (const SettingRow& r : lookSwitches()) {
        auto& built = addRow(r);
        if (marked(r.key))
            static_cast<engine::ui::LayoutGroup*>(built.view.get())->addItem(marker());
    }
}

void AdvancedSettingsWindow::addPaint() {
    addHeading("Paint Settings", config::kPaintSettingsHelpPath);
    // The paint menu's own rows, in the form this window shows them.
    addRow(settings::PaintSettings::advancedBrushRow());
    // Both paint rows skip addActivityRows(), so any slider in them keeps the width it was built
    // with.
    addRow(settings::PaintSettings::particleRow());
}

void AdvancedSettingsWindow::addBubbles() {
    addHeading("Bubble Settings", config::kBubbleSettingsHelpPath);
    addActivityRows(settings::BubblePopSettings::table(), BUBBLE_COUNT_SLIDER);
    // Bubble Match's rows; its target effect switch is the bubble games' one, shown above.
    settings::SettingTable match;
    for (const SettingRow& r : settings::BubbleMatchSettings::table())
        if (r.key != Settings::of(Settings::Key::hasBubbleParticle).name) match.push_back(r);
    // The filtered table may go out of scope when this function returns, because addRow() copies
    // each row into ownRows_.
    addActivityRows(match, BUBBLE_COUNT_SLIDER);
}

void AdvancedSettingsWindow::showVolume(engine::text::TextField& text, double value) {
    std::ostringstream o;
    // Shows the volume in tenths as a whole number: 0.75 gives 7.5 and reads "8". Rounding also
    // hides float noise, so a slider at 0.7f reads "7" and not "6.99999".
    o << std::round(value * 10);
    text.setText(o.str());
}

void AdvancedSettingsWindow::showLock(bool on) {
    lock_->setTexture(Assets::getAtlas()->getTexture(on ? "BtnLock" : "BtnLockNo"));
}

void AdvancedSettingsWindow::playSample(double volume) {
    // Stays false until the delayed step of intro(), so the refreshes made while the window is
    // being set up are silent.
    if (!sampleEnabled_) return;
    auto& sounds = utils::SoundManager::getInstance();
    // The sound is registered the first time it is needed; if that fails, the sample is skipped.
    if (!sounds.isRegistered(kSample) && !AssetsAudio::registerBuiltIn("Blip")) return;
    sounds.playSound(kSample, volume);
}

void AdvancedSettingsWindow::refreshControls() {
    // Controls show the store; nothing is written back (a value between a slider's steps stays
    // as stored until the user moves the slider).
    refreshing_ = true;
    volume_->setValue(static_cast<float>(Settings::volume()));
    showVolume(*volumeText_, volume_->value());
    volumeMenu_->setValue(static_cast<float>(Settings::volumeMenu()));
    showVolume(*volumeMenuText_, volumeMenu_->value());
    // The flag covers the two volume sliders only; table rows bring their own refresh function,
    // and a row without one is passed over.
    refreshing_ = false;
    for (const auto& r : rows_)
        if (r.refresh) r.refresh();
    showLock(Settings::hasMenuProtection());
}

void AdvancedSettingsWindow::intro() {
    refreshControls();
    engine::juggler().delayedCall(*this, SHADOW_DELAY, [this] {
        sampleEnabled_ = true;
        castShadow();
    });
}

// Finds the first row with the key, so a second row for the same setting would be hidden behind
// it. The two volumes are not table rows and give null. The pointer stays valid as long as the
// window does.
const settings::BuiltRow* AdvancedSettingsWindow::row(const std::string& key) const {
    for (const auto& r : rows_)
        if (r.row && r.row->key == key) return &r;
    return nullptr;
}

}  // namespace scenes::components
