#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "settings/Settings.h"

namespace engine::ui {
class LayoutGroup;
class ToggleSwitch;
}  // namespace engine::ui
namespace engine::text {
class TextField;
}
namespace sprites {
class VDTextField;
}
namespace scenes::components {
class VDSlider;
class VDNumericStepper;
}  // namespace scenes::components

namespace scenes::settings {

// A panel of settings is written as a table of rows; the builders below turn each row into
// its controls, at whatever width the window that shows them has (the activity menus, the
// advanced settings window).
//
//   const SettingTable rows = {
//       heading("Balloon Count, Size & Speed"),
//       row(Key::balloonsMax),
//       row(Key::hasBalloonNudging, Resets::No),
//   };
//
// A key's row takes its control, range and label from the key's descriptor (Settings::of).
//
// A control writes its key the moment a parent changes it. Setting the controls from the
// store (refresh) and a stepper following its slider write nothing, so a value the store
// holds outside a control's range stays as it is in the store; the control shows it clamped.

enum class RowKind {
    Heading,   // a strip with a heading text
    Spacer,    // an empty gap
    Reminder,  // the note that the quick settings change these too
    Count,     // stepper and slider paired, step 1 and 10
    Size,      // slider 0.2 to 1.5 with a figure showing the size
    Time,      // slider 5 to 45 seconds with the number of seconds beside it
    Toggle,    // on/off switch
    Custom,    // a row that builds its own controls (see customRow)
};

enum class Resets { No, Yes };

// A row's key, read and written as its getter and setter do.
struct NumberKey {
    Settings::Key key{};
    double get() const { return Settings::number(key); }
    void set(double value) const { Settings::setNumber(key, value); }
};
struct FlagKey {
    Settings::Key key{};
    bool get() const { return Settings::flag(key); }
    void set(bool value) const { Settings::setFlag(key, value); }
};

struct BuiltRow;
struct SettingRow;
// Builds a custom row `width` wide; calls `onReset` after a parent's change that resets.
using RowBuilder =
    std::function<BuiltRow(const SettingRow& row, float width, std::function<void()> onReset)>;

struct SettingRow {
    RowKind kind;
    std::string key;    // the store key; empty for headings, spacers and the reminder
    std::string label;  // the row's title ("Maximum Balloons:"), or the heading's text
    float minimum = 0, maximum = 1, step = 1;
    Resets resets = Resets::No;  // a change needs the activity to start over
    bool enabled = true;         // false: shows the value, cannot be changed
    NumberKey number;
    FlagKey flag;
    // Size rows: makes the figure whose scale shows the size (value / 6.5).
    std::function<engine::DisplayObjectPtr()> preview;
    float width = 0, height = 0;  // spacers
    RowBuilder custom;            // custom rows
};
using SettingTable = std::vector<SettingRow>;

SettingRow heading(std::string text);
SettingRow spacer(float width, float height = 1);
SettingRow reminder();
// The row of a stored key: a count, size, time or toggle row as its descriptor says. A size row
// shows the figure `preview` makes; `enabled` false shows the value without letting it change.
SettingRow row(Settings::Key key, Resets resets = Resets::Yes, bool enabled = true);
SettingRow sizeRow(Settings::Key key, std::function<engine::DisplayObjectPtr()> preview,
                   Resets resets = Resets::Yes);
// A stored key's row that builds its own controls, with the key's label and range.
SettingRow customRow(Settings::Key key, RowBuilder build, Resets resets = Resets::Yes);
// A row of controls for no single key (its name only finds the row again).
SettingRow customRow(std::string name, std::string label, RowBuilder build,
                     Resets resets = Resets::Yes);

// A row as built: what to add to the list, and how to show the store's values again.
struct BuiltRow {
    const SettingRow* row = nullptr;
    engine::DisplayObjectPtr view;
    std::function<void()> refresh;  // writes nothing
    // The controls, for the panels' owners and tests (those the row has).
    std::shared_ptr<components::VDSlider> slider;
    std::shared_ptr<components::VDNumericStepper> stepper;
    std::shared_ptr<engine::ui::ToggleSwitch> toggle;
    engine::DisplayObjectPtr preview;
    std::shared_ptr<engine::text::TextField> valueText;
};

class SettingRows {
  public:
    static constexpr float SLIDERWIDTH = 330;
    // A slider sharing its row with a stepper is this much narrower.
    static constexpr float PAIRED_NARROWER = 90;
    static constexpr float kSizePreviewDivisor = 6.5f;
    static constexpr float kPreviewStartScale = 0.3f;

    // Builds one row `width` wide; `onReset` runs after a parent's change of a row that resets.
    static BuiltRow build(const SettingRow& row, float width, std::function<void()> onReset);

    // The pieces the rows are made of, also for panels with rows of their own.
    static std::shared_ptr<engine::ui::LayoutGroup> makeHeading(const std::string& text,
                                                                float width);
    // A row with a horizontal layout, at least `width` wide, carrying the common shadow; its
    // title is the first item.
    static std::shared_ptr<engine::ui::LayoutGroup> makeTitledRow(
        const std::string& title, float width, float gap = 5,
        std::shared_ptr<sprites::VDTextField>* titleField = nullptr);
    // Gives `container` that layout and shadow and appends the title; returns the title.
    static std::shared_ptr<sprites::VDTextField> titleInto(engine::ui::LayoutGroup& container,
                                                           const std::string& title, float width,
                                                           float gap = 5);
    static std::shared_ptr<components::VDSlider> makeSlider(float minimum, float maximum,
                                                            float step, float width = 337);
    static std::shared_ptr<components::VDNumericStepper> makeStepper(float minimum = 0,
                                                                     float maximum = 100);
    static std::shared_ptr<engine::ui::ToggleSwitch> makeToggle();
    // The number beside a slider, in the rows' own lettering (shrunk to fit its box).
    static std::shared_ptr<engine::text::TextField> makeValueText(float width,
                                                                  const std::string& text);
    static engine::DisplayObjectPtr makeReminder(float width);
    // A control's value as the store keeps it: the number shown, without float noise.
    static double valueForStore(float v);
    // "12" over "Seconds".
    static std::string secondsText(float seconds);
};

}  // namespace scenes::settings
