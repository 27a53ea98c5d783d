/*
 * Builds a scrolling window of settings controls and ties each of them to the settings store.
 * Construction fills a vertical list from top to bottom: general settings first, then paint
 * settings, then a footer note. After that, refreshControls copies the store into the controls.
 * From then on the CHANGE listeners carry the user's moves back to the store and update the number
 * or picture beside the control. Two flags steer those listeners: refreshing_ stops writes while
 * the store is being read, and sampleEnabled_ holds back the volume sample until the opening
 * delays have passed.
 */
#include "scenes/components/AdvancedSettingsWindow.h"

#include <cmath>
#include <sstream>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Config.h"
#include "Game.h"
#include "Settings.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitch.h"
#include "engine/ui/VerticalLayout.h"
#include "scenes/components/SettingsHeading.h"
#include "sprites/Spacer.h"
#include "sprites/VDTextField.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace scenes::components {

namespace {
// The id the sample is looked up and played under. It differs in case from "Blip", the name
// playSample passes to register the built-in sound.
const std::string kSample = "blip";
// Explains the yellow star that marker() puts behind some switches, so the two must keep the same
// symbol and colour.
const std::string kMarkerNote = "* (May require an app restart to see change!)";

std::shared_ptr<engine::DropShadowFilter> windowShadow() {
    // Drawn at full resolution: the filter draws the window too, and a coarse picture would
    // blur every label in it.
    return engine::DropShadowFilter::create(-5, 0.785f, 0x000000, 0.5f, 0.6f, 1);
}

// The brush picture comes from the loaded assets when there is a manager and it holds "brush"; if
// either is lacking, the atlas icon stands in.
engine::TexturePtr brushTexture() {
    if (auto* assets = Game::assets())
        if (auto t = assets->getTexture("brush")) return t;
    // Only where the folder was never loaded (tests): the atlas's own brush.
    return Assets::getAtlas()->getTexture("brush-clipartIcon");
}
}  // namespace

// The table behind the on/off rows. Its order is the order of the rows on screen and also the
// index into looks_, so a new entry here gets its row, its listener and its refresh without other
// changes. The last field decides whether the row carries the restart star.
const std::vector<AdvancedSettingsWindow::Switch>& AdvancedSettingsWindow::lookSwitches() {
    static const std::vector<Switch> list = {
        {"Menus Float:", "hasMenuMovment", [] { return Settings::hasMenuMovment(); },
         [](bool v) { Settings::hasMenuMovment(v); }, true},
        {"Menu particle effects:", "hasMenuParticles", [] { return Settings::hasMenuParticles(); },
         [](bool v) { Settings::hasMenuParticles(v); }, false},
        {"Show Button ToolTips:", "showToolTips", [] { return Settings::showToolTips(); },
         [](bool v) { Settings::showToolTips(v); }, false},
        {"Background Movement:", "hasBgMovment", [] { return Settings::hasBgMovment(); },
         [](bool v) { Settings::hasBgMovment(v); }, false},
        {"Use Intro effects:", "hasIntroFilters", [] { return Settings::hasIntroFilters(); },
         [](bool v) { Settings::hasIntroFilters(v); }, false},
        {"Use Screen Transitions:", "hasSceneTransitions",
         [] { return Settings::hasSceneTransitions(); },
         [](bool v) { Settings::hasSceneTransitions(v); }, false},
        {"Use Shadows:", "hasShadows", [] { return Settings::hasShadows(); },
         [](bool v) { Settings::hasShadows(v); }, true},
    };
    return list;
}

std::shared_ptr<AdvancedSettingsWindow> AdvancedSettingsWindow::create() {
    auto w = std::shared_ptr<AdvancedSettingsWindow>(new AdvancedSettingsWindow());
    w->init();
    return w;
}

void AdvancedSettingsWindow::init() {
    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 20;
    scroll_ = engine::ui::ScrollContainer::create(WIDTH, HEIGHT, layout);
    // The items keep a further 30 from the right edge.
    scroll_->setPadding({5, 20 + 30, 7, 40});
    scroll_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    scroll_->setVerticalScrollPolicy(engine::ui::ScrollContainer::Policy::On);
    auto background = engine::Image::create(Assets::getAtlas()->getTexture("WindowInside"));
    background->setColor(0xD6C1AD);
    background->setWidth(WIDTH);
    background->setHeight(HEIGHT);
    scroll_->setBackground(background);
    addChild(scroll_);
    createControls();
    // The controls already show the store by now. intro() reads it once more after the delay, so a
    // setting changed in between still shows correctly.
    engine::juggler().delayedCall(*this, INTRO_DELAY, [this] { intro(); });
}

// The row joins the scroll list here, before it has its control. Callers append controls to the
// returned row, and the order of calls to this method is the order of rows in the window.
engine::ui::LayoutGroupPtr AdvancedSettingsWindow::titleRow(const std::string& label) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 5;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto row = engine::ui::LayoutGroup::create(layout);
    row->setMinWidth(ROW_WIDTH);
    row->setFilter(utils::Utils::shadow(8));
    auto text = sprites::VDTextField::create(280, 66, label, "", "PUSAB", 28, 0xFFFFFF);
    text->setHAlign(engine::text::HAlign::Left);
    text->setTouchable(false);
    row->addItem(text);
    scroll_->addItem(row);
    return row;
}

// The starting position does not matter, since refreshControls replaces it with the stored value
// before createControls returns.
std::shared_ptr<engine::ui::ToggleSwitch> AdvancedSettingsWindow::toggle() {
    return engine::ui::ToggleSwitch::create(true);
}

std::shared_ptr<engine::text::TextField> AdvancedSettingsWindow::marker() {
    auto m = engine::text::TextField::create(44, 66, "*", "Verdana", 18, 0xFFFF00);
    m->setTouchable(false);
    return m;
}

std::shared_ptr<engine::text::TextField> AdvancedSettingsWindow::valueText(float width) {
    auto t = engine::text::TextField::create(width, 66, "", "Verdana", 18, 0xFFFFFF);
    t->setTouchable(false);
    return t;
}

void AdvancedSettingsWindow::addHeading(const std::string& title, const char* helpPath) {
    scroll_->addItem(SettingsHeading::create(title, helpPath, true).strip);
}

void AdvancedSettingsWindow::createControls() {
    scroll_->addItem(sprites::Spacer::create(15, 1));
    addGeneral();
    addPaint();

    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 5;
    auto footer = engine::ui::LayoutGroup::create(layout);
    footer->setMinWidth(860);
    auto note = engine::text::TextField::create(440, 66, kMarkerNote, "Verdana", 18, 0xFFFF00);
    note->setHAlign(engine::text::HAlign::Left);
    note->setTouchable(false);
    footer->addItem(note);
    scroll_->addItem(footer);

    // Must stay last: it dereferences every control and indexes looks_ by the switch table, so all
    // rows have to exist first.
    refreshControls();
}

void AdvancedSettingsWindow::addGeneral() {
    addHeading("General Settings", config::kGeneralSettingsHelpPath);

    // Describes one volume row. The slider and text fields point at the window's own members,
    // which lets a single loop create both rows and still leave the results where refreshControls
    // finds them.
    struct Volume {
        const char* label;
        std::shared_ptr<engine::ui::Slider>* slider;
        std::shared_ptr<engine::text::TextField>* text;
        bool global;
    };
    for (const Volume& v : {Volume{"Global Sound:", &volume_, &volumeText_, true},
                            Volume{"Menu Sound:", &volumeMenu_, &volumeMenuText_, false}}) {
        auto row = titleRow(v.label);
        *v.slider = engine::ui::Slider::create(Settings::VOLUME_MIN, Settings::VOLUME_MAX, 0.1f,
                                               0, 337);
        *v.text = valueText(44);
        row->addItem(*v.slider);
        row->addItem(*v.text);
        engine::ui::Slider* slider = v.slider->get();
        engine::text::TextField* text = v.text->get();
        const bool global = v.global;
        // The listener takes plain pointers and a copied flag because v ends with the loop, and a
        // shared pointer to the slider held in the slider's own listener would keep it alive for
        // good. Only the store write is skipped during a refresh; the number is updated either
        // way.
        slider->addEventListener(engine::Event::CHANGE, [this, slider, text, global](engine::Event&) {
            const double value = slider->value();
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

    auto protectRow = titleRow("Protect Menus:");
    protect_ = toggle();
    lock_ = engine::Image::create(Assets::getAtlas()->getTexture("BtnLock"));
    lock_->setFilter(utils::Utils::shadow(8));
    lock_->setTouchable(false);
    protectRow->addItem(protect_);
    protectRow->addItem(sprites::Spacer::create(20, 1));
    protectRow->addItem(lock_);
    // The padlock picture follows the switch even during a refresh, when nothing is written.
    protect_->addEventListener(engine::Event::CHANGE, [this](engine::Event&) {
        const bool on = protect_->isSelected();
        if (!refreshing_) Settings::hasMenuProtection(on);
        lock_->setTexture(Assets::getAtlas()->getTexture(on ? "BtnLock" : "BtnLockNo"));
    });

    for (const Switch& s : lookSwitches()) {
        auto row = titleRow(s.label);
        auto t = toggle();
        row->addItem(t);
        if (s.marked) row->addItem(marker());
        engine::ui::ToggleSwitch* raw = t.get();
        auto set = s.set;
        t->addEventListener(engine::Event::CHANGE, [this, raw, set](engine::Event&) {
            if (!refreshing_) set(raw->isSelected());
        });
        // One push for each table entry, with no entry skipped, keeps looks_[i] matched to
        // lookSwitches()[i]. Both refreshControls and lookToggle rely on this.
        looks_.push_back(t);
    }
}

void AdvancedSettingsWindow::addPaint() {
    addHeading("Paint Settings", config::kPaintSettingsHelpPath);
    auto brushRow = titleRow("Brush Size:");
    brush_ = engine::ui::Slider::create(Settings::BRUSHSIZE_MIN, Settings::BRUSHSIZE_MAX, 1, 0, 290);
    brushPicture_ = engine::Image::create(brushTexture());
    brushPicture_->setTouchable(false);
    brushRow->addItem(brush_);
    brushRow->addItem(sprites::Spacer::create(15, 1));
    brushRow->addItem(brushPicture_);
    // The picture grows in step with the brush: a value of 9 gives 9 / 9 + 0.2 = 1.2 times its
    // size. The added 0.2 keeps it visible at small values. refreshControls repeats this formula,
    // so change both together.
    brush_->addEventListener(engine::Event::CHANGE, [this](engine::Event&) {
        if (!refreshing_) Settings::brushSize(brush_->value());
        brushPicture_->setScale(brush_->value() / 9.f + 0.2f);
    });

    auto particleRow = titleRow("Show Particle Effect:");
    paintParticle_ = toggle();
    particleRow->addItem(paintParticle_);
    paintParticle_->addEventListener(engine::Event::CHANGE, [this](engine::Event&) {
        if (!refreshing_) Settings::hasPaintParticle(paintParticle_->isSelected());
    });
}

// Shows tenths as whole numbers. Rounding matters because the slider works in floats: 0.7 arrives
// as slightly less than 0.7, and ten times that would otherwise print as 6.99999 or so instead of
// 7.
void AdvancedSettingsWindow::showVolume(engine::text::TextField& text, double value) {
    std::ostringstream o;
    o << std::round(value * 10);
    text.setText(o.str());
}

// Registers the sound on first use and gives up silently if that fails, so a missing sample never
// disturbs the slider.
void AdvancedSettingsWindow::playSample(double volume) {
    if (!sampleEnabled_) return;
    auto& sounds = utils::SoundManager::getInstance();
    if (!sounds.isRegistered(kSample) && !AssetsAudio::registerBuiltIn("Blip")) return;
    sounds.playSound(kSample, volume);
}

void AdvancedSettingsWindow::refreshControls() {
    // Controls show the store; nothing is written back (a value between a slider's steps stays
    // as stored until the user moves the slider).
    refreshing_ = true;
    volume_->setValue(static_cast<float>(Settings::volume()));
    // The text is set directly rather than left to the CHANGE listener, so it is right even when
    // the slider already stood at this value. It shows the slider's value, not the stored one, so
    // that number and knob agree.
    showVolume(*volumeText_, volume_->value());
    volumeMenu_->setValue(static_cast<float>(Settings::volumeMenu()));
    showVolume(*volumeMenuText_, volumeMenu_->value());
    protect_->setSelected(Settings::hasMenuProtection(), false);
    lock_->setTexture(
        Assets::getAtlas()->getTexture(Settings::hasMenuProtection() ? "BtnLock" : "BtnLockNo"));
    const auto& switches = lookSwitches();
    for (std::size_t i = 0; i < switches.size(); ++i)
        looks_[i]->setSelected(switches[i].get(), false);
    const double brush = Settings::brushSize();
    brush_->setValue(static_cast<float>(brush));
    brushPicture_->setScale(brush_->value() / 9.f + 0.2f);
    paintParticle_->setSelected(Settings::hasPaintParticle(), false);
    refreshing_ = false;
}

// Runs in two steps. The controls are refreshed while the sample is still held back, so that
// setting the sliders makes no noise; only after SHADOW_DELAY may the sample play. The shadow is
// added at that point too, unless the window already has a filter, which is then kept.
void AdvancedSettingsWindow::intro() {
    refreshControls();
    engine::juggler().delayedCall(*this, SHADOW_DELAY, [this] {
        sampleEnabled_ = true;
        if (!filter()) setFilter(windowShadow());
    });
}

// Matches the whole label including its colon, such as "Use Shadows:", and returns null for
// anything else. The volume, protection and paint controls are not in the table and cannot be
// found here.
engine::ui::ToggleSwitch* AdvancedSettingsWindow::lookToggle(const std::string& label) const {
    const auto& switches = lookSwitches();
    for (std::size_t i = 0; i < switches.size(); ++i)
        if (switches[i].label == label) return looks_[i].get();
    return nullptr;
}


}  // namespace scenes::components
