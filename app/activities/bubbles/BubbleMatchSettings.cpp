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
constexpr std::size_t kDefaultBoard = 2;  // 18 bubbles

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
    auto refreshing = std::make_shared<bool>(false);
    // The radios keep their group alive.
    engine::ui::ToggleGroup* g = group.get();
    group->addEventListener(engine::Event::CHANGE, [g, refreshing, onReset](engine::Event&) {
        if (*refreshing || !g->selectedItem()) return;
        const int index = g->selectedIndex();
        const auto& sizes = Settings::bubbleMatchSizes;
        Settings::bubbleMatchNumber(std::stoi(g->selectedItem()->label()));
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
    return {
        spacer(20, 1),
        customRow("bubbleMatchNumber", "Matching Bubble Count:", buildCountRow),
        toggleRow("hasColoredBubbleMatch", "Color Matching Bubbles:",
                  {Settings::hasColoredBubbleMatch, Settings::hasColoredBubbleMatch}),
        toggleRow("hasBubbleMatchShapes", "Pair Marks:",
                  {Settings::hasBubbleMatchShapes, Settings::hasBubbleMatchShapes}),
        toggleRow("hasBubbleMatchFlipped", "Flip Matching Bubbles:",
                  {Settings::hasBubbleMatchFlipped, Settings::hasBubbleMatchFlipped}),
        toggleRow("hasBubbleParticle", "Show Target Effect:",
                  {Settings::hasBubbleParticle, Settings::hasBubbleParticle}),
        reminder(),
        spacer(20, 1),
    };
}

BubbleMatchSettings::BoardSize BubbleMatchSettings::offeredNearest(double count) {
    const auto& counts = Settings::bubbleMatchNumbers;
    const auto& sizes = Settings::bubbleMatchSizes;
    std::size_t best = kDefaultBoard;
    if (std::isfinite(count)) {
        best = 0;
        for (std::size_t i = 1; i < counts.size(); ++i)
            if (std::abs(counts[i] - count) < std::abs(counts[best] - count)) best = i;
    }
    return {counts[best], static_cast<float>(sizes[best])};
}

BubbleMatchSettings::BoardSize BubbleMatchSettings::storedBoard() {
    const auto stored = Settings::store().get("bubbleMatchNumber");
    const double* n = stored ? std::get_if<double>(&*stored) : nullptr;
    const auto& counts = Settings::bubbleMatchNumbers;
    if (n && std::find(counts.begin(), counts.end(), *n) != counts.end())
        return {static_cast<int>(*n), static_cast<float>(Settings::bubbleMatchSize())};
    const BoardSize b = offeredNearest(n ? *n : std::nan(""));
    if (stored)
        engine::Log::warning(
            "Bubble Match: a stored count of bubbles that the game does not "
            "offer; playing " +
            std::to_string(b.count));
    return b;
}

std::vector<engine::ui::Radio*> BubbleMatchSettings::radiosOf(const BuiltRow& row) {
    std::vector<engine::ui::Radio*> out;
    if (auto* c = dynamic_cast<engine::ui::LayoutGroup*>(row.view.get()))
        for (const auto& item : c->items())
            if (auto* r = dynamic_cast<engine::ui::Radio*>(item.get())) out.push_back(r);
    return out;
}

std::string BubbleMatchSettings::helpURL() const {
    return std::string(config::kMakerSite) + config::kBubbleMatchSettingsHelpPath;
}

}  // namespace scenes::settings
