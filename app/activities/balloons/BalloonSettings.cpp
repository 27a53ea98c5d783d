#include "activities/balloons/BalloonSettings.h"

#include "Config.h"
#include "activities/balloons/Balloon.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObjectContainer.h"
#include "settings/Settings.h"

namespace scenes::settings {

namespace {
// The preview's balloon inside its frame: the frame takes the scale that shows the size
// (value / 6.5), so the balloon shows at 40 % of its size on the screen.
constexpr float kPreviewZoom = 2.6f;

// A balloon that only shows a size: it never pops, in a colour of its own.
engine::DisplayObjectPtr previewBalloon() {
    auto frame = engine::Sprite::create();
    auto b = sprites::Balloon::create();
    b->setScale(kPreviewZoom);
    frame->addChild(b);
    b->setHasTouch(false);
    auto channel = [] { return static_cast<std::uint32_t>(engine::Random::next() * 255); };
    const std::uint32_t r = channel(), g = channel(), bl = channel();
    b->setColor((r << 16) | (g << 8) | bl);
    return frame;
}
}  // namespace

SettingTable BalloonSettings::table() {
    using Key = Settings::Key;
    return {
        spacer(20, 1),
        heading("Balloon Count, Size & Speed"),
        row(Key::balloonsMax),
        sizeRow(Key::balloonSizeMin, previewBalloon),
        sizeRow(Key::balloonSizeMax, previewBalloon),
        row(Key::balloonSpeedMin),
        row(Key::balloonSpeedMax),
        heading("Miscellaneous Options"),
        // Balloons always come back until popped: the switch shows that and cannot change.
        row(Key::hasBalloonRespawn, Resets::Yes, false),
        row(Key::hasBalloonParticle),
        // Balloons read it as they are touched; nothing needs to start over.
        row(Key::hasBalloonNudging, Resets::No),
        row(Key::hasTransparentBallons),
        reminder(),
        spacer(20, 1),
    };
}

std::shared_ptr<BalloonSettings> BalloonSettings::create() {
    return std::shared_ptr<BalloonSettings>(new BalloonSettings());
}

BalloonSettings::BalloonSettings() : rows_(table()) {}

void BalloonSettings::registerPanel() {
    SettingControls::registerPanel(kClassName, [] { return create(); });
}

std::string BalloonSettings::helpURL() const {
    return std::string(config::kMakerSite) + config::kBalloonSettingsHelpPath;
}

}  // namespace scenes::settings
