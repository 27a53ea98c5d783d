// Every control and every font of the engine on one page, in the product's look.
#include <cmath>
#include <filesystem>
#include <sstream>

#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Callout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/PickerList.h"
#include "engine/ui/Radio.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "engine/ui/VerticalLayout.h"

namespace demo {
namespace {

using namespace engine;
using namespace engine::ui;

// Until the product's fonts are registered, a rounded system face stands in for the
// label font so the page shows the intended look.
void ensureLabelFont() {
    auto& reg = text::FontRegistry::instance();
    const std::string regular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    const std::string bold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    // The disk is looked at only when nothing has registered PUSAB yet, so a font registered
    // earlier is kept. Both files must exist before either is registered, which avoids a name with
    // a regular face but no bold one.
    if (!reg.has("PUSAB") && std::filesystem::exists(regular) && std::filesystem::exists(bold)) {
        reg.registerTrueType("PUSAB", regular);
        reg.registerTrueType("PUSAB", bold, true);
    }
    // Must run before any card, title or footer is built, because they read the theme's font name
    // when they are created. Without PUSAB the theme keeps the font it had.
    if (reg.has("PUSAB")) Theme::current().fontName = "PUSAB";
}

// Builds the panel that holds one column. Children are placed in the panel's own coordinates: a
// control at x 22 in the card at x 16 lands at 38 on the page. The skin goes in before the heading
// so that it lies behind it.
std::shared_ptr<DisplayObjectContainer> card(float x, float y, float w, float h,
                                             const std::string& title, std::uint32_t color) {
    auto c = Sprite::create();
    c->setPosition(x, y);
    c->addChild(Theme::current().makeSkin(Skin::Card, w, h));
    auto heading =
        text::TextField::create(w - 40, 40, title, Theme::current().fontName, 24, color, true);
    heading->setHAlign(text::HAlign::Left);
    heading->setPosition(22, 12);
    heading->setTouchable(false);
    c->addChild(heading);
    return c;
}

LabelPtr caption(const std::string& s, float size = 18) {
    auto l = Label::create(s);
    l->setFontSize(size);
    l->setTouchable(false);
    return l;
}

// Rounds to one decimal so that float noise from slider steps stays out of the caption. A value of
// 0.70000005 becomes 7 after rounding and prints as 0.7; a whole number prints without a decimal,
// so 1.04 gives 1.
std::string number(float v) {
    std::ostringstream o;
    o << std::round(v * 10) / 10;
    return o.str();
}

std::shared_ptr<DisplayObject> makeGallery() {
    // Comes first because the page's text takes its font name from the theme.
    ensureLabelFont();
    Theme& theme = Theme::current();
    auto page = Sprite::create();
    auto sky = Quad::create(960, 540);
    sky->setVertexColor(0, 0x7FD4FF);
    sky->setVertexColor(1, 0xA98BFF);
    sky->setVertexColor(2, 0xFFE0F0);
    sky->setVertexColor(3, 0xFFF4C9);
    page->addChild(sky);
    // Soft bubbles in the sky.
    for (int i = 0; i < 7; ++i) {
        // The theme's thumb picture doubles as a bubble. Scale grows from 0.7 to 1.9 and x from 40
        // to 862, while y cycles through 490, 472 and 454. They are added before the cards, so the
        // cards cover them where they overlap.
        auto b = Image::create(theme.skin(Skin::Thumb).texture);
        b->setScale(0.7f + i * 0.2f);
        b->setAlpha(0.3f);
        b->setTouchable(false);
        b->setPosition(40.f + i * 137, 490.f - (i % 3) * 18);
        page->addChild(b);
    }
    auto title =
        text::TextField::create(960, 56, "Controls Gallery", theme.fontName, 38, 0xFFFFFF, true);
    title->setPosition(0, 4);
    title->setTouchable(false);
    page->addChild(title);

    // --- buttons and choices ---------------------------------------------------------------
    auto left = card(16, 62, 300, 420, "Buttons & Choices", 0xFF7A1A);
    page->addChild(left);
    auto play = ui::Button::create("Play");
    play->setPosition(22, 58);
    left->addChild(play);
    auto next = ui::Button::create("Next", ui::Button::Style::Forward);
    next->setPosition(150, 58);
    left->addChild(next);
    auto off = ui::Button::create("Disabled");
    off->setEnabled(false);
    off->setPosition(22, 126);
    left->addChild(off);
    // What the two live buttons did, so a press is seen to arrive.
    auto pressed = Label::create("Pressed: none", 96);
    pressed->setFontSize(16);
    pressed->setTouchable(false);
    pressed->setPosition(196, 134);
    left->addChild(pressed);
    std::weak_ptr<Label> weakPressed = pressed;
    // The raw pointers serve only this loop. Each listener takes its own copy of the button's
    // text, so pressing the first button writes "Pressed: Play", and it holds the label weakly, so
    // a press after the label is gone changes nothing.
    for (ui::Button* b : {play.get(), next.get()}) {
        const std::string label = b->displayText();
        b->addEventListener(Event::TRIGGERED, [weakPressed, label](Event& e) {
            e.stopPropagation();
            if (auto l = weakPressed.lock()) l->setText("Pressed: " + label);
        });
    }
    auto toggleCaption = caption("Sound");
    toggleCaption->setPosition(26, 206);
    left->addChild(toggleCaption);
    auto toggle = ToggleSwitch::create(true);
    toggle->setPosition(170, 196);
    left->addChild(toggle);
    auto toggle2Caption = caption("Shadows");
    toggle2Caption->setPosition(26, 262);
    left->addChild(toggle2Caption);
    auto toggle2 = ToggleSwitch::create(false);
    toggle2->setPosition(170, 252);
    left->addChild(toggle2);
    auto radioCaption = caption("Matching Bubble Count: 10");
    radioCaption->setPosition(26, 312);
    left->addChild(radioCaption);
    auto group = ToggleGroup::create();
    auto radios = LayoutGroup::create(std::make_shared<HorizontalLayout>());
    // The cast holds because the group was given a HorizontalLayout just above; another layout
    // type there needs another cast here. The negative gap pulls the four radios together by 4
    // each to save width.
    static_cast<HorizontalLayout*>(radios->layout())->gap = -4;
    for (const char* n : {"8", "10", "18", "36"}) {
        auto r = Radio::create(n);
        r->setToggleGroup(group);
        radios->addItem(r);
    }
    // Index 1 is "10", matching the text the caption starts with. The selection is made before the
    // listener is attached, so the two starting values have to be kept in step by hand.
    group->setSelectedIndex(1);
    radios->setPosition(14, 344);
    left->addChild(radios);
    std::weak_ptr<Label> weakRadio = radioCaption;
    // Same order as the radio names above, since the selected index picks the text from here. It
    // is static, so the listener can use it after this function has returned.
    static const char* const kCounts[] = {"8", "10", "18", "36"};
    ToggleGroup* groupRaw = group.get();
    // The group is held by raw pointer because a shared one inside its own listener would keep the
    // group alive for ever. The range check covers an index of -1 as well as one past the four
    // counts.
    group->addEventListener(Event::CHANGE, [weakRadio, groupRaw](Event&) {
        const int i = groupRaw->selectedIndex();
        if (auto l = weakRadio.lock(); l && i >= 0 && i < 4)
            l->setText(std::string("Matching Bubble Count: ") + kCounts[i]);
    });

    // --- values ---------------------------------------------------------------------------
    auto mid = card(330, 62, 300, 420, "Values", 0x2F97F0);
    page->addChild(mid);
    auto sizeCaption = caption("Balloon Size: 0.8");
    sizeCaption->setPosition(26, 58);
    mid->addChild(sizeCaption);
    auto slider = Slider::create(0.2f, 1.5f, 0.1f, 0.8f, 256);
    slider->setPosition(22, 86);
    std::weak_ptr<Label> weakCaption = sizeCaption;
    Slider* sliderRaw = slider.get();
    // The slider calls this itself, so the raw pointer is valid whenever it runs; a shared pointer
    // would make the slider own itself. The starting caption is written by hand and must match the
    // initial 0.8.
    slider->addEventListener(Event::CHANGE, [weakCaption, sliderRaw](Event&) {
        if (auto c = weakCaption.lock()) c->setText("Balloon Size: " + number(sliderRaw->value()));
    });
    mid->addChild(slider);
    auto stepCaption = caption("Maximum Balloons:");
    stepCaption->setPosition(26, 150);
    mid->addChild(stepCaption);
    auto stepper = NumericStepper::create(5, 500, 1, 42);
    stepper->setPosition(30, 178);
    mid->addChild(stepper);
    auto pickCaption = caption("Favorite:");
    pickCaption->setPosition(26, 256);
    mid->addChild(pickCaption);
    auto picker =
        PickerList::create({"Paint", "Balloons", "Bubble Pop", "Bubble Pop Top", "Bubble Match"},
                           "Select an Item", 256);
    picker->setPosition(22, 284);
    mid->addChild(picker);
    auto alertButton = ui::Button::create("Alert");
    alertButton->setPosition(22, 352);
    // No handler is passed for the answers, so choosing Yes or No changes nothing on this page.
    alertButton->addEventListener(Event::TRIGGERED, [](Event& e) {
        e.stopPropagation();
        Alert::show("Change the settings to Small Objects? You can change them back at any time.",
                    "Small Objects", {"Yes", "No"});
    });
    mid->addChild(alertButton);
    auto tipButton = ui::Button::create("Tooltip");
    tipButton->setPosition(150, 352);
    ui::Button* tipRaw = tipButton.get();
    // A new label is made for every press and handed to the callout, with the button as its
    // anchor. The button is captured raw for the same reason as the slider.
    tipButton->addEventListener(Event::TRIGGERED, [tipRaw](Event& e) {
        e.stopPropagation();
        auto l =
            Label::create("Hold a button to see what it does. Touch anywhere to close me.", 240);
        l->setFontSize(18);
        Callout::show(l, *tipRaw);
    });
    mid->addChild(tipButton);

    // --- text -------------------------------------------------------------------------------
    auto right = card(644, 62, 300, 420, "Text & Fonts", 0xE8457A);
    page->addChild(right);
    auto first = TextInput::create(256, 56);
    first->setPrompt("First Name");
    first->setMaxChars(39);
    first->setPosition(22, 56);
    right->addChild(first);
    auto second = TextInput::create(256, 56);
    second->setText("Plimsy");
    second->setPosition(22, 120);
    right->addChild(second);
    auto layout = std::make_shared<VerticalLayout>();
    layout->gap = 6;
    auto scroll = ScrollContainer::create(256, 220, layout);
    scroll->setHorizontalScrollPolicy(ScrollContainer::Policy::Off);
    // Even with 10 taken from both sides, 236 of the 256 width remain, enough for the samples and
    // the story at 230. Widen those and they no longer fit, with sideways scrolling switched off.
    scroll->setPadding(Padding{8, 10, 8, 10});
    auto bg = theme.makeSkin(Skin::ValueBox, 256, 220);
    scroll->setBackground(bg);
    scroll->setPosition(22, 188);
    auto& reg = text::FontRegistry::instance();
    std::vector<std::string> fonts = reg.names();
    // The device font need not be among the registered names. It is put in front only when it is
    // not registered, so it gets a sample without being listed twice.
    if (!reg.has(reg.deviceFontName())) fonts.insert(fonts.begin(), reg.deviceFontName());
    for (const auto& f : fonts) {
        // Each sample is set in the font it names. Auto scaling lets a long name fit the 230 by 34
        // box, and switching touch off leaves drags to the scroll container.
        auto sample =
            text::TextField::create(230, 34, f + ": Happy Baby 123", f, 20, theme.textColor);
        sample->setHAlign(text::HAlign::Left);
        sample->setAutoScale(true);
        sample->setTouchable(false);
        scroll->addItem(sample);
    }
    // The literal is cut after the last accent because a hex escape swallows every hex digit
    // behind it: the closing e would be read as part of \xA9. Joining the pieces would break the
    // text.
    auto story = Label::create(
        "<b>Welcome!</b> This little window scrolls: drag it up and down. Text wraps to its "
        "width, keeps <b>bold</b> words and line breaks,<br>and shows accents like cr\xC3\xA8me "
        "br\xC3\xBB"
        "l\xC3\xA9"
        "e &amp; more.",
        230);
    story->setFontSize(18);
    story->setTouchable(false);
    scroll->addItem(story);
    right->addChild(scroll);

    auto footer =
        text::TextField::create(960, 40, "Tap, drag and type: every control here is live.",
                                theme.fontName, 18, 0x6A5AA8, true);
    // The cards end at 482 and the footer runs from 490 to 530, so it stays clear of them and
    // inside the page height of 540.
    footer->setPosition(0, 490);
    footer->setTouchable(false);
    page->addChild(footer);
    return page;
}

}  // namespace
DEMO_PAGE(makeGallery, "gallery");
}  // namespace demo
