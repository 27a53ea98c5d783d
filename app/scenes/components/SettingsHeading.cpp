/*
 * Builds the heading strip of a settings page: a title on the left, a spacer, and a help button
 * that opens a web page. The strip and the button are returned together, so a caller can add the
 * strip to its layout and still reach the button.
 */
#include "scenes/components/SettingsHeading.h"

#include "Assets.h"
#include "Config.h"
#include "engine/display/Image.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/HorizontalLayout.h"
#include "sprites/Spacer.h"
#include "sprites/VDButton.h"
#include "utils/Utils.h"
#include "utils/WebLinks.h"

namespace scenes::components {

// With shadowOnStrip a single filter covers the whole strip, background included. Without it the
// title and the help button each get their own shadow and the background casts none. The two ways
// exclude each other, so nothing is shadowed twice.
SettingsHeading::Built SettingsHeading::create(const std::string& title,
                                               const std::string& helpPath,
                                               bool shadowOnStrip) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = 4;
    layout->padding.left = 30;
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto strip = engine::ui::LayoutGroup::create(layout);
    auto background = engine::Image::create(Assets::getAtlas()->getTexture("HeaderBG_d"));
    background->setTouchable(false);
    strip->setBackground(background);
    strip->setExplicitSize(WIDTH, HEIGHT);

    auto text = engine::text::TextField::create(420, 80, title, "cheeseburger", 58, 0x00FF00, true);
    text->setHAlign(engine::text::HAlign::Left);
    text->setVAlign(engine::text::VAlign::Top);
    text->setTouchable(false);
    if (!shadowOnStrip) text->setFilter(utils::Utils::shadow(8));
    strip->addItem(text);
    // The spacer sets the help button apart from the title. With the left padding of 30, the
    // title's 420, the spacer's 120 and two gaps of 4, the button starts at 30 + 420 + 4 + 120 + 4
    // = 578.
    strip->addItem(sprites::Spacer::create(120, 1));

    auto help = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnHelpUp"));
    help->setScale(0.8f);
    if (!shadowOnStrip) help->setFilter(utils::Utils::shadow(8));
    // The two parts are joined with nothing between them, so any slash needed must be in one of
    // them. The listener takes the finished text by value, because helpPath is a reference that
    // may be gone by the time the button is pressed.
    const std::string url = std::string(config::kMakerSite) + helpPath;
    help->addEventListener(engine::Event::TRIGGERED,
                           [url](engine::Event&) { utils::WebLinks::open(url); });
    strip->addItem(help);
    if (shadowOnStrip) strip->setFilter(utils::Utils::shadow(8));
    return {strip, help};
}

}  // namespace scenes::components
