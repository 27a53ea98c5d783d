/*
 * Builds the rows of a settings panel, and the one row among them that needs code of its own:
 * radio buttons that store a bubble count together with its size. table() names the builder, the
 * builder returns a view and a refresh function, and refresh moves the selection to the stored
 * count. Changes run the other way, from the group's listener into the settings and then to the
 * reset callback.
 */
#include "activities/bubbles/BubbleMatchSettings.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "Config.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Radio.h"
#include "engine/ui/ToggleGroup.h"
#include "settings/Settings.h"
#include "widgets/Spacer.h"

namespace scenes::settings {

namespace {
// "Matching Bubble Count:" with its four radios in one group; choosing one writes the count and
// the size that go together.
BuiltRow buildCountRow(const SettingRow& row, float width, std::function<void()> onReset) {
    BuiltRow out;
    auto container = SettingRows::makeTitledRow(row.label, width);
    out.view = container;
    auto group = std::make_shared<engine::ui::ToggleGroup>();
    const auto& counts = Settings::bubbleMatchNumbers;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) container->addItem(sprites::Spacer::create(15, 1));
        auto radio = engine::ui::Radio::create(std::to_string(counts[i]));
        radio->setToggleGroup(group);
        container->addItem(radio);
    }
    // Shared by the listener and refresh, which both outlive this call. While it is true, a
    // selection made by refresh is not written back and causes no reset.
    auto refreshing = std::make_shared<bool>(false);
    // The radios keep their group alive.
    engine::ui::ToggleGroup* g = group.get();
    // The listener captures a raw pointer because the group itself holds the listener; a shared
    // pointer here would form a cycle that keeps the group alive.
    group->addEventListener(engine::Event::CHANGE, [g, refreshing, onReset](engine::Event&) {
        if (*refreshing || !g->selectedItem()) return;
        const int index = g->selectedIndex();
        const auto& sizes = Settings::bubbleMatchSizes;
        Settings::bubbleMatchNumber(std::stoi(g->selectedItem()->label()));
        // Count and size are paired by position: the third radio takes the third size, so both
        // lists need the same order. Both values are stored before onReset runs, so a reset reads
        // a matching pair.
        Settings::bubbleMatchSize(sizes[static_cast<std::size_t>(index)]);
        if (onReset) onReset();
    });
    out.refresh = [g, refreshing] {
        *refreshing = true;
        const int count = BubbleMatchSettings::storedBoard().count;
        const auto& counts = Settings::bubbleMatchNumbers;
        const auto at = std::find(counts.begin(), counts.end(), count);
        g->setSelectedIndex(static_cast<int>(at - counts.begin()));
        *refreshing = false;
    };
    return out;
}
}  // namespace

std::shared_ptr<BubbleMatchSettings> BubbleMatchSettings::create() {
    return std::shared_ptr<BubbleMatchSettings>(new BubbleMatchSettings());
}

BubbleMatchSettings::BubbleMatchSettings() : rows_(table()) {}

void BubbleMatchSettings::registerPanel() {
    SettingControls::registerPanel(kClassName, [] { return create(); });
}

SettingTable BubbleMatchSettings::table() {
    using Key = Settings::Key;
    return {
        spacer(20, 1),
        customRow(Key::bubbleMatchNumber, buildCountRow),
        row(Key::hasColoredBubbleMatch),
        row(Key::hasBubbleMatchShapes),
        row(Key::hasBubbleMatchFlipped),
        row(Key::hasBubbleParticle),
        reminder(),
        spacer(20, 1),
    };
}

BubbleMatchSettings::BoardSize BubbleMatchSettings::storedBoard() {
    // A count the game does not offer reads as the default count (the getter says so once).
    return {Settings::bubbleMatchNumber(), static_cast<float>(Settings::bubbleMatchSize())};
}

std::vector<engine::ui::Radio*> BubbleMatchSettings::radiosOf(const BuiltRow& row) {
    std::vector<engine::ui::Radio*> out;
    // Spacers between the radios fail the inner cast and are skipped; a view that is not a layout
    // group gives an empty list.
    if (auto* c = dynamic_cast<engine::ui::LayoutGroup*>(row.view.get()))
        for (const auto& item : c->items())
            if (auto* r = dynamic_cast<engine::ui::Radio*>(item.get())) out.push_back(r);
    return out;
}

std::string BubbleMatchSettings::helpURL() const {
    return std::string(config::kMakerSite) + config::kBubbleMatchSettingsHelpPath;
}

}  // namespace scenes::settings
