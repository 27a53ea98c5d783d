/*
 * Builds the paint menu's panel: its table of setting rows, two header buttons and ten
 * finger-colour swatches. The row builders return a view together with a refresh function that
 * copies stored settings into the controls, while listeners on the controls write changes back to
 * the store. initControls must run before the swatches can be used, since it collects them from
 * the built colours row. The two buttons never touch the painting: a confirmed question only
 * raises a public flag, which the activity reads and lowers when the menu closes.
 */
#include "activities/paint/PaintSettings.h"

#include "Assets.h"
#include "Config.h"
#include "Txt.h"
#include "activities/paint/ColorPicker.h"
#include "activities/paint/PaintBrush.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/ui/Alert.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "settings/Settings.h"
#include "shell/InsideWindow.h"
#include "shell/SlideOutTV.h"
#include "shell/VDSlider.h"
#include "utils/Utils.h"
#include "widgets/Spacer.h"
#include "widgets/VDButton.h"
#include "widgets/VDTextField.h"

namespace scenes::settings {

namespace {

// This row covers ten settings, so it goes by a key of its own; initControls and
// keepPickersClearOf find the row again through it.
constexpr const char* kColorsKey = "paintColors";
constexpr float kColorsTitleWidth = 230;

// Finger i's colour key: the ten follow one another in the list.
Settings::Key colorKey(int i) {
    // Finger 0 gives paintColor1 and finger 9 the key nine places later, so the ten enumerators
    // must stay adjacent and in order.
    return static_cast<Settings::Key>(static_cast<int>(Settings::Key::paintColor1) + i);
}

// How a brush size row looks: the slider's width, the brush the picture shows until the
// folder's "brush" picture is there, and how the picture follows the size.
struct BrushLook {
    float sliderWidth;
    double fallbackSize;
    // A plain function pointer: the lambdas assigned to it capture nothing, and a row's listeners
    // can copy it without holding on to the BrushLook.
    void (*show)(engine::Image& preview, double size);
};

// The panel's form: the brush the activity paints with, at its own size.
constexpr BrushLook kPanelBrush{SettingRows::SLIDERWIDTH, sprites::PaintBrush::kSmallest,
                                [](engine::Image& preview, double size) {
                                    preview.setTexture(sprites::PaintBrush::texture(size));
                                    preview.readjustSize();
                                }};
// The advanced window's form: a narrower slider and the folder's brush picture, scaled with the
// size it paints with.
constexpr BrushLook kAdvancedBrush{PaintSettings::kAdvancedSliderWidth,
                                   sprites::PaintBrush::kLargest,
                                   [](engine::Image& preview, double size) {
                                       preview.setScale(PaintSettings::advancedPreviewScale(size));
                                   }};

// Painting reads its settings at every closing of the menu: nothing here asks for a restart.
BuiltRow buildBrushRow(const SettingRow& row, float width, const BrushLook& look) {
    BuiltRow out;
    auto container = SettingRows::makeTitledRow(row.label, width);
    out.view = container;
    auto slider = SettingRows::makeSlider(row.minimum, row.maximum, row.step, look.sliderWidth);
    container->addItem(slider);
    container->addItem(sprites::Spacer::create(15, 1));
    // With no asset manager, or no such picture in it, the row starts with the painted brush of
    // the fallback size.
    engine::TexturePtr picture = Assets::manager() ? Assets::manager()->getTexture("brush") : nullptr;
    auto preview =
        engine::Image::create(picture ? picture : sprites::PaintBrush::texture(look.fallbackSize));
    preview->setTouchable(false);
    preview->setName("brushPreview");
    container->addItem(preview);

    // Shared by the slider's listener and refresh, both of which outlive this function; it marks
    // changes that come from the store and not from the user.
    auto refreshing = std::make_shared<bool>(false);
    const NumberKey key = row.number;
    // The slider's own listener holds it by plain pointer, as a shared one would make the slider
    // keep itself alive. The refresh function may use the pointer too, because the returned row
    // holds the slider beside it.
    components::VDSlider* sl = slider.get();
    std::weak_ptr<engine::Image> weakPreview = preview;
    auto show = [weakPreview, showOn = look.show](double size) {
        if (auto p = weakPreview.lock()) showOn(*p, size);
    };
    slider->addEventListener(engine::Event::CHANGE, [=](engine::Event&) {
        // The picture follows every change, but during a refresh the store is left alone;
        // otherwise showing a stored size could overwrite it with the rounded step.
        show(sl->value());
        if (*refreshing) return;
        key.set(sl->value());
    });
    out.refresh = [=] {
        // The slider stands at the brush the activity paints with; the store keeps its value.
        *refreshing = true;
        const double stored = key.get();
        sl->showValue(static_cast<float>(sprites::PaintBrush::step(stored)));
        show(stored);
        *refreshing = false;
    };
    out.slider = slider;
    out.preview = preview;
    return out;
}

// Each swatch saves its own finger's colour, and refresh reads all ten back, dimming them while
// random colours are on.
BuiltRow buildColorsRow(const SettingRow& row, float width, std::function<void()> /*onReset*/) {
    BuiltRow out;
    std::shared_ptr<sprites::VDTextField> title;
    auto container = SettingRows::makeTitledRow(row.label, width, 5, &title);
    // A shorter title than the other rows' leaves the ten swatches room to stand clear of the
    // menu's power button.
    title->setWidth(kColorsTitleWidth);
    out.view = container;
    std::vector<std::weak_ptr<sprites::ColorPicker>> pickers;
    for (int i = 0; i < PaintSettings::kFingers; ++i) {
        auto picker = sprites::ColorPicker::create();
        const Settings::Key key = colorKey(i);
        picker->setName(Settings::of(key).name);
        // A plain pointer again, so that the listener does not make the picker own itself.
        sprites::ColorPicker* raw = picker.get();
        picker->addEventListener(sprites::ColorPicker::CHANGED, [raw, key](engine::Event&) {
            Settings::setNumber(key, static_cast<int>(raw->value()));
        });
        container->addItem(picker);
        pickers.push_back(picker);
    }
    out.refresh = [pickers] {
        const bool usable = !Settings::hasPaintRandomColors();
        for (std::size_t i = 0; i < pickers.size(); ++i)
            if (auto p = pickers[i].lock()) {
                // The list counts from 0 and the fingers from 1: entry 0 shows the colour of
                // finger 1.
                p->setValue(static_cast<std::uint32_t>(Settings::paintColor(int(i) + 1)));
                p->setEnabled(usable);
                p->setHandCursor(usable);
            }
    };
    return out;
}

}  // namespace

SettingRow PaintSettings::brushRow() {
    return customRow(Settings::Key::brushSize,
                     [](const SettingRow& row, float width, std::function<void()>) {
                         return buildBrushRow(row, width, kPanelBrush);
                     });
}

SettingRow PaintSettings::advancedBrushRow() {
    SettingRow r = brushRow();
    // Only the builder is replaced, so key, label and range stay those of the panel's row.
    r.custom = [](const SettingRow& row, float width, std::function<void()>) {
        return buildBrushRow(row, width, kAdvancedBrush);
    };
    return r;
}

float PaintSettings::advancedPreviewScale(double size) {
    // Step 0 gives 0.2, step 9 gives 1.2 and step 4 about 0.64; the cast comes before the
    // division, which keeps the fraction.
    return static_cast<float>(sprites::PaintBrush::step(size)) / 9.f + 0.2f;
}

SettingRow PaintSettings::particleRow() {
    return row(Settings::Key::hasPaintParticle, Resets::No);
}

SettingTable PaintSettings::table() {
    return {
        spacer(1, 1),
        brushRow(),
        // Both take effect when the menu closes or the next finger lands: nothing starts over.
        particleRow(),
        row(Settings::Key::hasPaintRandomColors, Resets::No),
        customRow(kColorsKey, "Finger Colors:", buildColorsRow),
    };
}

std::shared_ptr<PaintSettings> PaintSettings::create() {
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<PaintSettings>(new PaintSettings());
}

PaintSettings::PaintSettings() : rows_(table()) {}

void PaintSettings::registerPanel() {
    // The activity asks for its panel by this same class name as a string, and registers it before
    // it sets itself up.
    SettingControls::registerPanel(kClassName, [] { return create(); });
}

std::string PaintSettings::helpURL() const {
    return std::string(config::kMakerSite) + config::kPaintSettingsHelpPath;
}

engine::Image* PaintSettings::brushPreview() const {
    const BuiltRow* r = rowOf(Settings::of(Settings::Key::brushSize).name);
    // Null when the row is not there or its preview is not an Image.
    return r ? dynamic_cast<engine::Image*>(r->preview.get()) : nullptr;
}

void PaintSettings::initControls(components::SlideOutTV& slideOut,
                                 std::optional<std::string> hlpURL) {
    // A second call must not add the buttons and listeners again.
    if (isBuilt()) return;
    // Comes first because the rowOf lookups below need the built rows.
    SettingControls::initControls(slideOut, std::move(hlpURL));

    btnClear_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnTrash"));
    btnClear_->setName("clearButton");
    btnClear_->setFilter(utils::Utils::shadow(8));
    btnClear_->setToolTip(Txt::clearScreen);
    // The callbacks capture a bare this; the weak token tells them whether the panel still exists
    // without keeping it alive.
    std::weak_ptr<char> alive = alive_;
    btnClear_->addEventListener(engine::Event::TRIGGERED, [this, alive](engine::Event&) {
        if (!alive.expired()) askToClear();
    });
    addBtn(btnClear_);

    btnNew_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnPlus"));
    btnNew_->setName("newPaintingButton");
    btnNew_->setFilter(utils::Utils::shadow(8));
    btnNew_->setToolTip(Txt::newPainting);
    btnNew_->addEventListener(engine::Event::TRIGGERED, [this, alive](engine::Event&) {
        if (!alive.expired()) askForNewPainting();
    });
    addBtn(btnNew_);

    if (const BuiltRow* r = rowOf(kColorsKey)) {
        int i = 0;
        // The row also holds its title, so the cast picks out the swatches; they come in finger
        // order, and the bound protects the array.
        for (const auto& item : std::static_pointer_cast<engine::ui::LayoutGroup>(r->view)->items())
            if (auto p = std::dynamic_pointer_cast<sprites::ColorPicker>(item); p && i < kFingers)
                pickers_[i++] = p;
    }
    // Needs pickers_ filled, as it uses the entries without a null check.
    keepPickersClearOf(slideOut.btnOpen());
    if (const BuiltRow* r = rowOf(Settings::of(Settings::Key::hasPaintRandomColors).name);
        r && r->toggle) {
        engine::ui::ToggleSwitch* tg = r->toggle.get();
        r->toggle->addEventListener(engine::Event::CHANGE, [this, alive, tg](engine::Event&) {
            // Asks the switch and not the store, so it does not matter whether the new value has
            // been saved yet.
            if (!alive.expired()) enablePickers(!tg->isSelected());
        });
    }
    // Everything fits: the list stands still and needs no scroll hint.
    slideOut.doScrollIdicator = false;
    windowIn()->scrollList().setVerticalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
}

void PaintSettings::keepPickersClearOf(engine::DisplayObject& obstacle) {
    // The list stands still, so a swatch under the power button could never be touched: the
    // swatches from the first one it covers on move right past it.
    const BuiltRow* r = rowOf(kColorsKey);
    if (!r) return;
    auto row = std::static_pointer_cast<engine::ui::LayoutGroup>(r->view);
    // Positions are only worth measuring once the layout is up to date.
    windowIn()->scrollList().validate();
    row->validate();
    // Button and swatches are both measured in the row's own coordinates, so they can be compared
    // directly.
    const engine::Rect ob = obstacle.getBounds(row.get());
    int first = -1;
    for (int i = 0; i < kFingers && first < 0; ++i) {
        engine::Rect pb = pickers_[i]->getBounds(row.get());
        // Strict comparisons: a swatch that merely touches the button's edge does not count as
        // covered.
        if (pb.right() > ob.x && pb.x < ob.right() && pb.bottom() > ob.y && pb.y < ob.bottom())
            first = i;
    }
    if (first < 0) return;
    // Runs from the covered swatch's left edge to 5 past the button: with the button ending at 760
    // and the swatch at 690, the gap is 75. It is measured before the swatches leave the row.
    const float gap = ob.right() - pickers_[first]->getBounds(row.get()).x + 5;
    // addItem appends, so the swatches come out and go back in behind the spacer in the same
    // order. pickers_ owns them meanwhile, which also keeps the weak pointers in the row's refresh
    // valid.
    for (int i = first; i < kFingers; ++i) row->removeItem(pickers_[i].get());
    row->addItem(sprites::Spacer::create(gap, 1));
    for (int i = first; i < kFingers; ++i) row->addItem(pickers_[i]);
    row->validate();
}

void PaintSettings::enablePickers(bool on) {
    for (auto& p : pickers_)
        if (p) {
            p->setEnabled(on);
            p->setHandCursor(on);
        }
}

void PaintSettings::closePalettes() {
    for (auto& p : pickers_)
        if (p) p->closeNow();
}

void PaintSettings::askToClear() {
    // The answer arrives after this method has returned, perhaps after the panel is gone, hence
    // the same token as for the buttons.
    std::weak_ptr<char> alive = alive_;
    engine::ui::Alert::show(Txt::clearScreenQ, Txt::clearScreen, {Txt::yes, Txt::no},
                            [this, alive](int, const std::string& label) {
                                // "No", or closing the question, leaves the painting alone.
                                if (!alive.expired() && label == Txt::yes)
                                    shouldClearPainting = true;
                            });
}

void PaintSettings::askForNewPainting() {
    std::weak_ptr<char> alive = alive_;
    engine::ui::Alert::show(Txt::newPaintingQ, Txt::newPainting, {Txt::yes, Txt::no},
                            [this, alive](int, const std::string& label) {
                                // If both questions were answered with yes, the activity handles
                                // this flag first, so the painting is kept before the clearing
                                // removes the current one.
                                if (!alive.expired() && label == Txt::yes)
                                    shouldStartNewPainting = true;
                            });
}

}  // namespace scenes::settings
