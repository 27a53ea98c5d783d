#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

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
//       countRow("balloonsMax", "Maximum Balloons:", 5, 500, {Settings::balloonsMax,
//                Settings::balloonsMax}),
//       toggleRow("hasBalloonNudging", "Nudge Balloons:", {...}, Resets::No),
//   };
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

struct NumberKey {
    double (*get)() = nullptr;
    void (*set)(double) = nullptr;
};
struct FlagKey {
    bool (*get)() = nullptr;
    void (*set)(bool) = nullptr;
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
SettingRow countRow(std::string key, std::string label, float minimum, float maximum,
                    NumberKey number, Resets resets = Resets::Yes);
SettingRow sizeRow(std::string key, std::string label, NumberKey number,
                   std::function<engine::DisplayObjectPtr()> preview, Resets resets = Resets::Yes);
SettingRow timeRow(std::string key, std::string label, NumberKey number,
                   Resets resets = Resets::Yes);
SettingRow customRow(std::string key, std::string label, RowBuilder build,
                     Resets resets = Resets::Yes);
SettingRow toggleRow(std::string key, std::string label, FlagKey flag,
                     Resets resets = Resets::Yes, bool enabled = true);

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
