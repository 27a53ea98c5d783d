/*
 * Describes settings rows as plain data and turns each description into display objects wired to
 * the store. The row functions fill a SettingRow, mostly from a key's descriptor, and build picks
 * the controls by its kind. Change listeners carry a value from control to store, and the returned
 * refresh function carries it from store to control. Both share one refreshing flag per row, so a
 * value being loaded is neither written back nor reported as a change. Heading, spacer, reminder
 * and custom rows leave build early, without this wiring.
 */
#include "shell/SettingRows.h"

#include <cmath>
#include <sstream>

#include "Assets.h"
#include "Txt.h"
#include "engine/display/Image.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "shell/VDNumericStepper.h"
#include "shell/VDSlider.h"
#include "utils/Utils.h"
#include "widgets/Spacer.h"
#include "widgets/VDTextField.h"

namespace scenes::settings {

using components::VDNumericStepper;
using components::VDSlider;

namespace {
// The slider moves in tens and the stepper beside it in ones, so one is for quick and the other
// for exact setting.
constexpr float kCountSliderStep = 10;
constexpr float kRowShadow = 8;
constexpr float kValueHeight = 66, kValueSize = 26;  // the number beside a slider

// A control's value as the store keeps it: the float noise of the control dropped, so that a
// size of 1.2 is stored as 1.2, not 1.2000000476837158.
double forStore(float v) {
    // Four decimals survive. 0.35f widens to about 0.349999994, times 10000 is 3499.99994, which
    // rounds to 3500 and divides back to 0.35. Widening to double comes first, so the division
    // does not bring the float noise back.
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}
}  // namespace

SettingRow heading(std::string text) {
    SettingRow r{RowKind::Heading};
    r.label = std::move(text);
    return r;
}

SettingRow spacer(float width, float height) {
    SettingRow r{RowKind::Spacer};
    r.width = width;
    r.height = height;
    return r;
}

SettingRow reminder() {
    return SettingRow{RowKind::Reminder};
}

namespace {
RowKind kindOf(Settings::Control control) {
    switch (control) {
        case Settings::Control::Count:
            return RowKind::Count;
        case Settings::Control::Size:
            return RowKind::Size;
        case Settings::Control::Time:
            return RowKind::Time;
        case Settings::Control::Toggle:
            return RowKind::Toggle;
        // Other controls have no standard row. row() sets no builder, so such a key belongs in
        // customRow, whose builder build() calls.
        default:
            return RowKind::Custom;
    }
}

// Common start of the rows that stand for a key; the callers choose the kind and add a preview or
// a builder.
SettingRow keyRow(Settings::Key key, RowKind kind, Resets resets, bool enabled) {
    const Settings::Descriptor& d = Settings::of(key);
    SettingRow r{kind, d.name, d.label};
    // Only a range carries limits. For other keys the minimum, maximum and step keep SettingRow's
    // defaults.
    if (d.fits.kind == Settings::Fits::Kind::Range) {
        r.minimum = static_cast<float>(d.fits.minimum);
        r.maximum = static_cast<float>(d.fits.maximum);
        r.step = static_cast<float>(d.fits.step);
    }
    r.resets = resets;
    r.enabled = enabled;
    // Both accessors are filled whatever the key holds. build reads number for counts, sizes and
    // times, and flag for toggles.
    r.number = {key};
    r.flag = {key};
    return r;
}
}  // namespace

SettingRow row(Settings::Key key, Resets resets, bool enabled) {
    return keyRow(key, kindOf(Settings::of(key).control), resets, enabled);
}

SettingRow sizeRow(Settings::Key key, std::function<engine::DisplayObjectPtr()> preview,
                   Resets resets) {
    // The kind is Size whatever control the descriptor names, because only that branch of build
    // uses the preview.
    SettingRow r = keyRow(key, RowKind::Size, resets, true);
    r.preview = std::move(preview);
    return r;
}

SettingRow customRow(Settings::Key key, RowBuilder build, Resets resets) {
    SettingRow r = keyRow(key, RowKind::Custom, resets, true);
    r.custom = std::move(build);
    return r;
}

SettingRow customRow(std::string name, std::string label, RowBuilder build, Resets resets) {
    // No key stands behind this row: number and flag are left as they are, so the builder has to
    // do its own reading and writing.
    SettingRow r{RowKind::Custom, std::move(name), std::move(label), 0, 1, 1, resets};
    r.custom = std::move(build);
    return r;
}

std::shared_ptr<engine::ui::LayoutGroup> SettingRows::makeHeading(const std::string& text,
                                                                  float width) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 4;
    layout->padding.left = 30;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto strip = engine::ui::LayoutGroup::create(layout);
    auto bg = engine::Image::create(Assets::getAtlas()->getTexture("HeaderBG_d"));
    bg->setTouchable(false);
    strip->setBackground(bg);
    strip->setExplicitSize(width, 70);
    // At a panel width of 760 the text gets 640. It starts 30 in from the left, which leaves 90
    // free on the right.
    auto field =
        engine::text::TextField::create(width - 120, 80, text, "cheeseburger", 58, 0x00FF00, true);
    field->setHAlign(engine::text::HAlign::Left);
    field->setVAlign(engine::text::VAlign::Top);
    // A long heading shrinks to fit its strip.
    field->setAutoScale(true);
    field->setTouchable(false);
    strip->addItem(field);
    strip->setFilter(utils::Utils::shadow(kRowShadow));
    return strip;
}

// Works on a container the caller already has, so a custom row can carry the same title and shadow
// as the standard ones. It replaces the container's layout and filter.
std::shared_ptr<sprites::VDTextField> SettingRows::titleInto(engine::ui::LayoutGroup& container,
                                                             const std::string& title, float width,
                                                             float gap) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = gap;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    container.setLayout(layout);
    container.setMinWidth(width);
    container.setFilter(utils::Utils::shadow(kRowShadow));
    // The title box is 300 wide whatever the text, so with equal gaps the controls line up from
    // row to row.
    auto field = sprites::VDTextField::create(300, 66, title, "", "PUSAB", 28, 0xFFFFFF);
    field->setHAlign(engine::text::HAlign::Left);
    field->setTouchable(false);
    container.addItem(field);
    return field;
}

std::shared_ptr<engine::ui::LayoutGroup> SettingRows::makeTitledRow(
    const std::string& title, float width, float gap,
    std::shared_ptr<sprites::VDTextField>* titleField) {
    auto row = engine::ui::LayoutGroup::create();
    auto field = titleInto(*row, title, width, gap);
    // A null titleField means the caller has no use for the title.
    if (titleField) *titleField = field;
    return row;
}

std::shared_ptr<VDSlider> SettingRows::makeSlider(float minimum, float maximum, float step,
                                                  float width) {
    return VDSlider::create(minimum, maximum, step, width);
}

std::shared_ptr<VDNumericStepper> SettingRows::makeStepper(float minimum, float maximum) {
    return VDNumericStepper::create(minimum, maximum, 1);
}

std::shared_ptr<engine::ui::ToggleSwitch> SettingRows::makeToggle() {
    return engine::ui::ToggleSwitch::create(true);
}

engine::DisplayObjectPtr SettingRows::makeReminder(float width) {
    auto field = sprites::VDTextField::create(width + 40, 99, Txt::rememberQuickSets, "", "PUSAB",
                                              28, 0xFFFFFF);
    field->setHAlign(engine::text::HAlign::Left);
    field->setFilter(utils::Utils::shadow());
    return field;
}

double SettingRows::valueForStore(float v) {
    // Gives code outside this file the same rounding as the standard rows.
    return forStore(v);
}

std::shared_ptr<engine::text::TextField> SettingRows::makeValueText(float width,
                                                                    const std::string& text) {
    auto field = engine::text::TextField::create(width, kValueHeight, text, "PUSAB", kValueSize,
                                                 0xFFFFFF);
    field->setAutoScale(true);
    field->setVAlign(engine::text::VAlign::Center);
    field->setTouchable(false);
    return field;
}

std::string SettingRows::secondsText(float seconds) {
    std::ostringstream o;
    // At most two decimals, and the stream drops trailing zeros: 1.234 gives 1.23, 2.5 stays 2.5
    // and 3 stays 3.
    o << std::round(seconds * 100) / 100 << "\nSeconds";
    return o.str();
}

BuiltRow SettingRows::build(const SettingRow& row, float width, std::function<void()> onReset) {
    BuiltRow out;
    // The address of the table entry, not a copy, so the entry must outlive the built row.
    out.row = &row;
    switch (row.kind) {
        case RowKind::Heading:
            out.view = makeHeading(row.label, width);
            return out;
        case RowKind::Spacer:
            out.view = sprites::Spacer::create(row.width, row.height);
            return out;
        case RowKind::Reminder:
            out.view = makeReminder(width);
            return out;
        case RowKind::Custom: {
            // The builder gets the reset callback and decides itself when to call it. Moving the
            // callback is fine here, as this branch returns.
            BuiltRow custom = row.custom(row, width, std::move(onReset));
            // Set after the builder has run, so rowOf finds custom rows whether or not the builder
            // filled this in.
            custom.row = &row;
            return custom;
        }
        default:
            break;
    }

    auto container = makeTitledRow(row.label, width);
    out.view = container;
    // True while the controls are set from the store: nothing is written then.
    auto refreshing = std::make_shared<bool>(false);
    const bool resets = row.resets == Resets::Yes;
    // Captured by value, because the listeners run long after build has returned. A row with
    // Resets::No still stores its value but asks for no fresh start.
    auto changed = [onReset, resets] {
        if (resets && onReset) onReset();
    };

    switch (row.kind) {
        case RowKind::Count: {
            auto stepper = makeStepper(row.minimum, row.maximum);
            // Narrower than a slider that stands alone, to leave room for the stepper.
            auto slider = makeSlider(row.minimum, row.maximum, kCountSliderStep,
                                     SLIDERWIDTH - PAIRED_NARROWER);
            components::pair(slider, stepper);
            container->addItem(stepper);
            container->addItem(slider);
            const NumberKey key = row.number;
            // Raw pointers, because a control whose own listener held a shared pointer to it would
            // never be freed.
            VDNumericStepper* st = stepper.get();
            VDSlider* sl = slider.get();
            // Either control writes the key; the one following its companion does not.
            stepper->addEventListener(engine::Event::CHANGE, [=](engine::Event&) {
                if (*refreshing || st->noSync()) return;
                key.set(forStore(st->value()));
                changed();
            });
            slider->addEventListener(engine::Event::CHANGE, [=](engine::Event&) {
                // Without the noSync test a follower could overwrite the exact value: with the
                // stepper at 37, a slider that stands only on its steps of ten would store its own
                // rounded one.
                if (*refreshing || sl->noSync()) return;
                key.set(forStore(sl->value()));
                changed();
            });
            out.refresh = [=] {
                *refreshing = true;
                const auto v = static_cast<float>(key.get());
                // The slider comes first and the stepper last, so the stepper ends on the exact
                // stored number even where the slider can only come near it.
                sl->showValue(v);
                // Marks the stepper as following for this one call, so its change does not count
                // as the user's.
                st->setNoSync(true);
                st->setValue(v);
                st->setNoSync(false);
                *refreshing = false;
            };
            // These shared pointers keep the controls alive for refresh, which holds only raw
            // ones.
            out.slider = slider;
            out.stepper = stepper;
            break;
        }
        case RowKind::Size:
        case RowKind::Time: {
            auto slider = makeSlider(row.minimum, row.maximum, row.step, SLIDERWIDTH);
            container->addItem(slider);
            engine::DisplayObjectPtr preview;
            std::shared_ptr<engine::text::TextField> text;
            if (row.kind == RowKind::Size) {
                container->addItem(sprites::Spacer::create(15, 1));
                if (row.preview) preview = row.preview();
                // The row may have no preview maker, and a maker may return null. The row is then
                // just a title, a slider and the spacer.
                if (preview) {
                    preview->setTouchable(false);
                    // Holds only until the first refresh or change, which scales the preview from
                    // the slider's value.
                    preview->setScale(kPreviewStartScale);
                    container->addItem(preview);
                }
            } else {
                text = makeValueText(90, secondsText(slider->value()));
                container->addItem(text);
            }
            const NumberKey key = row.number;
            VDSlider* sl = slider.get();
            // Just one of the two can be set, by the row's kind. The other locks to null and its
            // update is skipped, so both kinds share the same listener and refresh.
            std::weak_ptr<engine::DisplayObject> weakPreview = preview;
            std::weak_ptr<engine::text::TextField> weakText = text;
            slider->addEventListener(engine::Event::CHANGE, [=](engine::Event&) {
                if (auto p = weakPreview.lock()) p->setScale(sl->value() / kSizePreviewDivisor);
                if (auto t = weakText.lock()) t->setText(secondsText(sl->value()));
                // Tested after the preview and the text are updated: those follow a loaded value
                // too, while storing and the reset are for the user's moves.
                if (*refreshing) return;
                key.set(forStore(sl->value()));
                changed();
            });
            out.refresh = [=] {
                *refreshing = true;
                const auto v = static_cast<float>(key.get());
                sl->showValue(v);
                // Shown even when the slider already stood there.
                if (auto p = weakPreview.lock()) p->setScale(sl->value() / kSizePreviewDivisor);
                // Reads the slider back instead of using v, so the text agrees with where the
                // slider really stands.
                if (auto t = weakText.lock()) t->setText(secondsText(sl->value()));
                *refreshing = false;
            };
            out.slider = slider;
            out.preview = preview;
            out.valueText = text;
            break;
        }
        case RowKind::Toggle: {
            auto toggle = makeToggle();
            // Of the standard rows only the toggle looks at enabled.
            toggle->setEnabled(row.enabled);
            container->addItem(toggle);
            const FlagKey key = row.flag;
            engine::ui::ToggleSwitch* tg = toggle.get();
            toggle->addEventListener(engine::Event::CHANGE, [=](engine::Event&) {
                if (*refreshing) return;
                key.set(tg->isSelected());
                changed();
            });
            out.refresh = [=] {
                *refreshing = true;
                // Should this raise CHANGE, the listener finds refreshing set and writes nothing.
                tg->setSelected(key.get(), false);
                *refreshing = false;
            };
            out.toggle = toggle;
            break;
        }
        // The kinds without shared wiring have already returned from the first switch.
        default:
            break;
    }
    return out;
}

}  // namespace scenes::settings
