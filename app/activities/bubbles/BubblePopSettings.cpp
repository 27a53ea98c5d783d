#include "activities/bubbles/BubblePopSettings.h"

#include "Config.h"
#include "activities/bubbles/ParticleBubble.h"
#include "engine/display/DisplayObjectContainer.h"
#include "settings/Settings.h"

namespace scenes::settings {

namespace {
// The preview's bubble inside its frame: the frame takes the scale that shows the size
// (value / 6.5), so the bubble shows at 40 % of its size on the screen, as the balloons do.
constexpr float kPreviewZoom = 2.6f;
}  // namespace

std::shared_ptr<BubblePopSettings> BubblePopSettings::create() {
    return std::shared_ptr<BubblePopSettings>(new BubblePopSettings());
}

void BubblePopSettings::registerPanel() {
    SettingControls::registerPanel(kClassName, [] { return create(); });
}

engine::DisplayObjectPtr BubblePopSettings::makePreview(int effectIndex) {
    auto frame = engine::Sprite::create();
    auto b = sprites::bubbles::ParticleBubble::create(0xFFFFFF, nullptr, effectIndex);
    b->setHasTouch(false);
    b->setTouchable(false);
    b->setScale(kPreviewZoom);
    frame->addChild(b);
    return frame;
}

SettingTable BubblePopSettings::table(bool noSize) {
    SettingTable t = {
        spacer(20, 1),
        heading("Bubble Count, Size & Speed"),
        countRow("bubblesMax", "Maximum Bubbles:", 5, 200,
                 {&Settings::bubblesMax, &Settings::bubblesMax}),
    };
    if (!noSize) {
        t.push_back(sizeRow("bubbleSizeMin", "Min Bubble Size:",
                            {&Settings::bubbleSizeMin, &Settings::bubbleSizeMin},
                            [] { return makePreview(1); }));
        t.push_back(sizeRow("bubbleSizeMax", "Max Bubble Size:",
                            {&Settings::bubbleSizeMax, &Settings::bubbleSizeMax},
                            [] { return makePreview(4); }));
    }
    const SettingTable rest = {
        timeRow("bubbleSpeedMin", "Min Bubble Time on Screen:",
                {&Settings::bubbleSpeedMin, &Settings::bubbleSpeedMin}),
        timeRow("bubbleSpeedMax", "Max Bubble Time on Screen:",
                {&Settings::bubbleSpeedMax, &Settings::bubbleSpeedMax}),
        heading("Miscellaneous Options"),
        toggleRow("hasBubbleRespawn", "Respawn Bubbles:",
                  {&Settings::hasBubbleRespawn, &Settings::hasBubbleRespawn}, Resets::Yes, false),
        toggleRow("hasColoredBubbles", "Color Popping Bubbles:",
                  {&Settings::hasColoredBubbles, &Settings::hasColoredBubbles}),
        toggleRow("hasParticleBubbles", "Particle Bubbles:",
                  {&Settings::hasParticleBubbles, &Settings::hasParticleBubbles}),
        toggleRow("hasBubbleParticle", "Show Target Effect:",
                  {&Settings::hasBubbleParticle, &Settings::hasBubbleParticle}),
        reminder(),
        spacer(20, 1),
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

const SettingTable& BubblePopSettings::rows() const {
    // Made when the panel is first built, after the activity has said whether sizes show.
    if (!rowsMade_) {
        rows_ = table(noSize);
        rowsMade_ = true;
    }
    return rows_;
}

std::string BubblePopSettings::helpURL() const {
    return std::string(config::kMakerSite) + config::kBubbleSettingsHelpPath;
}

}  // namespace scenes::settings
