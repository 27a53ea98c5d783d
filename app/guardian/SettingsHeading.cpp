/*
 * Builds the title strip with a help button at its end and returns both, so that the caller can
 * place the strip and still reach the button.
 */
#include "guardian/SettingsHeading.h"

#include "Assets.h"
#include "Config.h"
#include "engine/filters/DropShadowFilter.h"
#include "shell/SettingRows.h"
#include "utils/Utils.h"
#include "widgets/VDButton.h"
#include "widgets/WebLinks.h"

namespace scenes::components {

SettingsHeading::Built SettingsHeading::create(const std::string& title,
                                               const std::string& helpPath,
                                               bool shadowOnStrip) {
    // The strip of the activity menus' headings, with the help button at its end.
    auto strip = settings::SettingRows::makeHeading(title, WIDTH);
    // The filter comes off the strip and goes on its first item instead. This happens before the
    // button is added, which then gets a shadow of its own.
    if (!shadowOnStrip) {
        strip->setFilter(nullptr);
        strip->items().front()->setFilter(utils::Utils::shadow(8));
    }
    auto help = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnHelpUp"));
    help->setScale(0.8f);
    if (!shadowOnStrip) help->setFilter(utils::Utils::shadow(8));
    // The two parts are joined as they are, with no slash put between them. The listener keeps its
    // own copy, because helpPath is a reference that may not outlive this call.
    const std::string url = std::string(config::kMakerSite) + helpPath;
    help->addEventListener(engine::Event::TRIGGERED,
                           [url](engine::Event&) { utils::WebLinks::open(url); });
    strip->addItem(help);
    return {strip, help};
}

}  // namespace scenes::components
