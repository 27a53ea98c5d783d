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
    using Key = Settings::Key;
    SettingTable t = {
        spacer(20, 1),
        heading("Bubble Count, Size & Speed"),
        row(Key::bubblesMax),
    };
    if (!noSize) {
        t.push_back(sizeRow(Key::bubbleSizeMin, [] { return makePreview(1); }));
        t.push_back(sizeRow(Key::bubbleSizeMax, [] { return makePreview(4); }));
    }
    const SettingTable rest = {
        row(Key::bubbleSpeedMin),
        row(Key::bubbleSpeedMax),
        heading("Miscellaneous Options"),
        row(Key::hasBubbleRespawn, Resets::Yes, false),
        row(Key::hasColoredBubbles),
        row(Key::hasParticleBubbles),
        row(Key::hasBubbleParticle),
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
