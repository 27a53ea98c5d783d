/*
 * Builds the about screen: a scrolling list with the title, version, device table, folder lines
 * and buttons, under a heading that reacts to touch. init() counts the visit, assembles the screen
 * and then either opens the introduction or goes straight to the opening effect, which also
 * follows when the introduction closes. A tap on the heading appends the stored settings and the
 * credits, once per screen. Clearing data runs through a parental gate and a yes/no alert before
 * anything is deleted. Callbacks hold weak pointers, so a pending one neither keeps the screen
 * alive nor touches it once it is gone.
 */
#include "guardian/About.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Assets.h"
#include "AssetsAudio.h"
#include "AssetsParticles.h"
#include "Constants.h"
#include "Txt.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/VideoTapeFilter.h"
#include "engine/host/App.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Viewport.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/Capabilities.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VerticalLayout.h"
#include "settings/Settings.h"
#include "shell/PopUpTV.h"
#include "shell/RootServices.h"
#include "utils/ModeCheck.h"
#include "utils/PaintingFiles.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/ParentalGate.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/Spacer.h"
#include "widgets/TitleStrip.h"
#include "widgets/VDButton.h"

namespace scenes {

namespace {
constexpr float kStageW = Constants::StageWidth, kStageH = Constants::StageHeight;
constexpr float kListX = 10, kListY = 70, kListW = 940, kListH = 380;
// On a repeat visit without the introduction the two add up: the opening starts at 0.2 s and the
// list's shadow arrives at 1.8 s. The first delay is used again after the introduction closes.
constexpr double kOpeningDelay = 0.2, kShadowDelay = 1.6;
constexpr float kStatusWidth = 640;  // the top edge between the home and info buttons
constexpr float kPopUpMargin = 4;    // between the introduction's frame and the banner
constexpr float kBenchLabelSize = 26;
// Three columns side by side inside the list's inset, which does not scroll sideways.
constexpr float kColumnW = (kListW - 20 - 2 * 5 - 10) / 3;
const std::string kStatic = "Static1";

using engine::text::TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

// Labels made here ignore touches. The page heading is the one that turns them back on, because it
// has a listener.
TextFieldPtr field(float w, float h, const std::string& text, const std::string& font, float size,
                   std::uint32_t color, engine::text::HAlign align = engine::text::HAlign::Left) {
    auto f = TextField::create(w, h, text, font, size, color);
    f->setHAlign(align);
    f->setTouchable(false);
    return f;
}

std::string yesNo(bool b) { return b ? "true" : "false"; }

// An empty optional reads "unknown". Floating-point values go through %g because std::to_string
// would pad them with zeros: 326.5 gives "326.5", not "326.500000".
template <class T>
std::string orUnknown(const std::optional<T>& v) {
    if (!v) return "unknown";
    if constexpr (std::is_floating_point_v<T>) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", *v);
        return buf;
    } else {
        return std::to_string(*v);
    }
}

// Keeps four significant digits, not four decimals: 1.33333 gives "1.333" and 960 stays "960", but
// a value of 10000 or more can switch to exponent form, as 12000 gives "1.2e+04".
std::string fourDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// A stored value as the table shows it.
std::string shown(const Settings::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return yesNo(*b);
    // Ten significant digits keep larger whole numbers readable: 1234567 prints as it is, where
    // plain %g would give "1.23457e+06".
    if (const double* d = std::get_if<double>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", *d);
        return buf;
    }
    // With bool and double ruled out above, text is what remains. A further alternative in
    // Settings::Value would need its own branch before this line, or std::get would throw.
    return std::get<std::string>(v);
}

// Markup-safe: a stored text never turns into formatting.
std::string escaped(const std::string& s) {
    std::string out;
    // Each source character is looked at once, so the ampersands that the replacements bring in
    // are not escaped again. UTF-8 text passes through whole, since the bytes of its longer
    // sequences never equal these three characters.
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Breaks go between lines, with none after the last. Labels and values are escaped and the tags
// are added afterwards, so the field that shows the result must have markup switched on.
std::string linesOf(const std::vector<About::Line>& lines) {
    std::string text;
    for (const auto& l : lines) {
        if (!text.empty()) text += "<br>";
        text += escaped(l.label) + "<b>" + escaped(l.value) + "</b>";
    }
    return text;
}

// A minWidth of zero, the default, sets no minimum on the row.
std::shared_ptr<engine::ui::LayoutGroup> row(float gap, float minWidth = 0) {
    auto layout = std::make_shared<engine::ui::HorizontalLayout>();
    layout->gap = gap;
    layout->verticalAlign = engine::ui::VerticalAlign::Middle;
    auto g = engine::ui::LayoutGroup::create(layout);
    if (minWidth > 0) g->setMinWidth(minWidth);
    return g;
}
}  // namespace

// Returns a reference to one shared function, so assigning to it changes how the app is closed
// from then on. The default asks the running App to quit and does nothing when there is none.
std::function<void()>& About::closeApp() {
    static std::function<void()> close = [] {
        if (auto* app = engine::App::current()) app->requestQuit();
    };
    return close;
}

// init() runs only after the shared pointer owns the object, because it and buildList() derive
// weak pointers from self().
std::shared_ptr<About> About::create() {
    auto a = std::shared_ptr<About>(new About());
    a->initScene(true);
    a->init();
    return a;
}

About::~About() = default;

// Gives a readable text even when the driver name is empty. Both the status line at the top edge
// and the list use it.
std::string About::driverInfo() {
    std::string driver = engine::Capabilities::shared().graphicsDriver();
    return driver.empty() ? "no graphics driver" : driver;
}

// Each label carries its own colon and space, because linesOf() puts the value directly behind it.
std::vector<About::Line> About::leftColumn() {
    auto& caps = engine::Capabilities::shared();
    return {
        {"App Version: ", std::string(engine::AppDescriptor::versionNumber())},
        {"Touch Screen Type: ", caps.touchscreenType()},
        {"hasAudio: ", engine::Capabilities::flagText(caps.hasAudio())},
        {"hasEmbeddedVideo: ", yesNo(caps.hasEmbeddedVideo())},
        {"hasIME: ", yesNo(caps.hasIME())},
        {"hasMP3: ", engine::Capabilities::flagText(caps.hasMP3())},
        {"hasPrinting: ", yesNo(caps.hasPrinting())},
        {"hasScreenBroadcast: ", yesNo(caps.hasScreenBroadcast())},
        {"hasScreenPlayback: ", yesNo(caps.hasScreenPlayback())},
        {"hasStreamingAudio: ", yesNo(caps.hasStreamingAudio())},
        {"hasStreamingVideo: ", yesNo(caps.hasStreamingVideo())},
        {"hasTLS: ", yesNo(caps.hasTLS())},
        {"isDebugger: ", yesNo(caps.isDebugger())},
        {"language: ", caps.language()},
        {"cpuArchitecture: ", caps.cpuArchitecture()},
        {"totalMemory: ", orUnknown(caps.totalMemory())},
        {"cpuCores: ", std::to_string(caps.cpuCores())},
    };
}

std::vector<About::Line> About::rightColumn() {
    auto& caps = engine::Capabilities::shared();
    // Stays 1 when no App is running, so the table can still be built.
    float scale = 1;
    if (auto* app = engine::App::current()) scale = app->viewport().scale();
    return {
        {"manufacturer: ", caps.manufacturer()},
        {"os: ", caps.os()},
        {"playerType: ", caps.playerType()},
        {"pixelAspectRatio: ", fourDigits(caps.pixelAspectRatio())},
        {"screenDPI: ", orUnknown(caps.screenDPI())},
        {"screenResolutionX: ", orUnknown(caps.screenResolutionX())},
        {"screenResolutionY: ", orUnknown(caps.screenResolutionY())},
        {"supports32BitProcesses: ", yesNo(caps.supports32BitProcesses())},
        {"supports64BitProcesses: ", yesNo(caps.supports64BitProcesses())},
        {"version: ", caps.version()},
        {"a-version: ",
         caps.runtimeVersion() + " (" + std::to_string(caps.runtimePatchLevel()) + ")"},
        {"ScaleFactor: ", fourDigits(scale)},
        {"stageWidth: ", fourDigits(kStageW)},
        {"stageHeight: ", fourDigits(kStageH)},
        {"privateMemory: ", orUnknown(caps.privateMemory())},
        {"freeMemory: ", orUnknown(caps.freeMemory())},
    };
}

// Decides on both the tape effect and the static sound that goes with it, so the picture and the
// noise appear or stay away together. The list's later shadow does not depend on it.
bool About::filtersAllowed() const { return Settings::hasIntroFilters() && !Constants::isHiRes(); }

// Children added later are drawn over earlier ones, so the order of the steps is the layering:
// status line, particles, list, heading, then the buttons.
void About::init() {
    // Counted before anything else because the checks below expect this visit to be included: a
    // stored 0 becomes 1, which opens the introduction and leaves the tape filter off for now. The
    // next visit reads 2.
    Settings::aboutCount(Settings::aboutCount() + 1);
    const std::string driver = driverInfo();

    // Behind everything: the version and the driver at the top edge, on one line (a long
    // driver name shrinks it rather than pushing a second line off the top of the screen).
    auto status = field(kStatusWidth, 14, "Version:" + Settings::version() + " | " + driver,
                        "Verdana", 10, 0x0000FF, engine::text::HAlign::Center);
    status->setVAlign(engine::text::VAlign::Bottom);
    status->setAutoScale(true);
    status->setPosition((kStageW - kStatusWidth) / 2, 0);
    status->setFilter(utils::Utils::shadow(4));
    addChildAt(status, 0);

    if (Settings::hasMenuParticles()) {
        particles_ = engine::ParticleSystem::fromXml(
            AssetsParticles::ParticleDrugsXML.xml(), AssetsParticles::ParticleDrugsTexture.create(),
            std::string(AssetsParticles::ParticleDrugsXML.file));
        particles_->setAlpha(0.77f);
        particles_->setEmitterPosition(kStageW / 2, kStageH / 2);
        particles_->setScale(1);
        particles_->setTouchable(false);
        addChild(particles_);
        particles_->start();
    }

    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->gap = 20;
    layout->padding.left = 20;
    list_ = engine::ui::ScrollContainer::create(kListW, kListH, layout);
    list_->setPosition(kListX, kListY);
    list_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    list_->setHasScrollBars(true);
    list_->setBackground(utils::Utils::getBoxWithBorder(kListW, kListH, 0x0000FF, 0x000000, 1));
    // On the first visit the filter waits until the introduction closes, and its closing callback
    // sets it.
    if (Settings::aboutCount() > 1 && filtersAllowed())
        list_->setFilter(engine::VideoTapeFilter::create());
    addChild(list_);
    buildList();

    heading_ = field(680, 66, "About Plimsy Baby", "snapLarge", 46, 0xFFFFFF,
                     engine::text::HAlign::Center);
    // field() switched touches off, and the listener below needs them.
    heading_->setTouchable(true);
    heading_->setScale(1.5f);
    // The box grows to the height of its line, about the same middle, so no letter is cut.
    const float givenH = heading_->fieldHeight();
    heading_->growHeightToFit();
    // Half of the added height, at scale 1.5, is taken off the top. If the box grows from 66 to
    // 86, y is 5 - 20 * 1.5 / 2 = -10, and the middle stays at 54.5.
    heading_->setPosition((kStageW - 680 * 1.5f) / 2,
                          5 - (heading_->fieldHeight() - givenH) * 1.5f / 2);
    heading_->setFilter(utils::Utils::shadow(8));
    addChild(heading_);
    std::weak_ptr<About> weak = std::static_pointer_cast<About>(self());
    // Reacts when a finger lifts, not when it lands. The heading belongs to this screen, so a
    // strong pointer in its listener would form a cycle and neither would be freed.
    heading_->addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && !me->detailsShown_ &&
            static_cast<engine::TouchEvent&>(e).getTouch(me->heading_.get(), engine::TouchPhase::Ended))
            me->showDetails();
    });

    // Carries a scene name and gets no listener in this code, unlike the info button. The settings
    // and benchmark buttons are set up the same way.
    auto intro = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnGrid"));
    intro->setPosition(10, kStageH - 10 - intro->height());
    intro->setFilter(utils::Utils::shadow(8));
    intro->setName("scenes::IntroScene");
    intro->setNameShift("scenes::Welcome");
    addChild(intro);

    auto settings = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnSettingsUp"));
    settings->setPosition(kStageW - 10 - settings->width(), kStageH - 10 - settings->height());
    settings->setFilter(utils::Utils::shadow(4));
    settings->setToolTip(Txt::settingBtnTip);
    settings->setName("scenes::SettingsScene");
    addChild(settings);

    auto info = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnInfoUp"), "",
                                          Assets::getAtlas()->getTexture("BtnInfoDown"));
    info->setScale(0.4f);
    info->setPosition(820, 20);
    info->setFilter(utils::Utils::shadow(4));
    info->setToolTip(Txt::infoBtnScrTip);
    // May be pressed repeatedly, since showPopUp() ignores the call while a window is still up.
    // Closing the window plays the opening again.
    info->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->showPopUp();
    });
    addChild(info);

    // Exactly one of the two paths is scheduled. The introduction leads to startOpening() by
    // itself when it closes, so scheduling both would start the effect behind the window.
    if (Settings::aboutCount() == 1 || Settings::showFirstTimePopups) {
        engine::juggler().delayedCall(*this, kOpeningDelay, [weak] {
            if (auto me = weak.lock()) me->showPopUp();
        });
    } else {
        engine::juggler().delayedCall(*this, kOpeningDelay, [weak] {
            if (auto me = weak.lock()) me->startOpening();
        });
    }
}

void About::buildList() {
    title_ = sprites::PlimsyBabyTitle::create(static_cast<int>(kListW / 2 - 30), 80, 0.7f);
    title_->hasSound = false;
    title_->doCenter = true;
    title_->setFilter(utils::Utils::shadow(12));
    // The list places items from its left inset; a strip as wide as the list keeps the title
    // across the middle where it was put, and the rows below still while it bobs.
    title_->init();
    // The strip is 900 wide and starts at the list's left inset of 20, which leaves 20 free on the
    // right as well.
    list_->addItem(sprites::TitleStrip::create(title_, kListW - 40));
    title_->tweenPlimsyBaby();
    list_->addItem(sprites::Spacer::create(1, 15));

    auto version = field(880, 70, "Version " + Settings::version() + " (Free)", "snap", 38,
                         0xFFFFFF, engine::text::HAlign::Center);
    // A soft white glow at full resolution: a coarse picture would blur the letters too.
    version->setFilter(utils::Utils::shadow(4, 0.785f, 0xFFFFFF, 0.5f, 0.9f, 1));
    list_->addItem(version);

    auto table = row(5);
    for (const auto& column : {leftColumn(), rightColumn()}) {
        // The height is fixed at 500 and is not grown to fit, so a line added to leftColumn(), the
        // longer of the two with 17, has to fit in that space.
        auto f = field(460, 500, linesOf(column), "Verdana", 24, 0xFFFFFF);
        f->setMarkup(true);
        f->setVAlign(engine::text::VAlign::Top);
        f->setFilter(utils::Utils::shadow(4));
        table->addItem(f);
    }
    list_->addItem(table);

    auto driver = field(900, 42, "driverInfo: " + driverInfo(), "Verdana", 24, 0x00FF00);
    driver->setBold(true);
    driver->setFilter(utils::Utils::shadow(4));
    list_->addItem(driver);
    auto folder = field(900, 42,
                        "dataFolder: " + engine::Capabilities::shared().dataFolder(
                                             Settings::store().filePath().parent_path()),
                        "Verdana", 18, 0x00FF00);
    folder->setFilter(utils::Utils::shadow(4));
    list_->addItem(folder);

    auto buttons = row(20, 860);
    auto bench = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnPill0000"), "Benchmark");
    bench->setName("scenes::Benchmark");
    // Read from arm's length like the lines beside it.
    bench->setFontSize(kBenchLabelSize);
    bench->setFontBold(true);
    buttons->addItem(bench);
    const double result = Settings::benchmark();
    // Converting NaN or infinity to an integer is undefined in C++, so such a result shows as 0. A
    // finite one loses its fraction: 59.9 shows as 59.
    buttons->addItem(field(440, 66,
                           "Current Benchmark: " +
                               std::to_string(std::isfinite(result) ? static_cast<long long>(result) : 0),
                           "Verdana", 18, 0xFFFF00));
    clearBtn_ = engine::ui::Button::create("Clear Data");
    std::weak_ptr<About> weak = std::static_pointer_cast<About>(self());
    // The one step that cannot be undone: a grown-up passes the gate before it is even asked.
    clearBtn_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event&) {
        components::ParentalGate::ask(
            [weak] {
                if (auto me = weak.lock()) me->confirmClearData();
            },
            Txt::gateClearsData);
    });
    buttons->addItem(clearBtn_);
    list_->addItem(buttons);
    list_->addItem(sprites::Spacer::create(1, 20));
}

void About::showPopUp() {
    // A window that still has a parent is on the screen, and a second one is not opened over it.
    if (popUp_ && popUp_->parent()) return;
    std::weak_ptr<About> weak = std::static_pointer_cast<About>(self());
    // The closing callback drops the pointer, brings the heading back and puts the tape filter on
    // the list where allowed. It then waits briefly before startOpening(), which replaces that
    // filter with the shadow later on.
    popUp_ = components::PopUpTV::create(
        "About Plimsy Baby", Txt::aboutText, {20, 136, 136},
        [weak] {
            auto me = weak.lock();
            if (!me) return;
            me->popUp_.reset();
            me->heading_->setVisible(true);
            if (me->filtersAllowed()) me->list_->setFilter(engine::VideoTapeFilter::create());
            engine::juggler().delayedCall(*me, kOpeningDelay, [weak] {
                if (auto me = weak.lock()) me->startOpening();
            });
        },
        components::PopUpTV::Colors{0x9900FF, 0xC266FF, 0xD494FF}, 0.88f, true);
    // The window ends above the banner, which would be drawn over its frame, and the page's own
    // heading, which would show through the window's title, waits until it has closed.
    const auto b = popUp_->getBounds(this);
    const float room = Constants::BannerTop - kPopUpMargin;
    if (b.bottom() > room) {
        // Only ever shrinks. With the banner at 500, room is 496, and a window 540 high gets (496
        // - 4) / 540 = 0.911, so it ends up 492 high with 4 free above it. A window that is short
        // enough but sits too low keeps its size and is just moved.
        const float fit = std::min(1.f, (room - kPopUpMargin) / b.height);
        popUp_->setScale(popUp_->scaleX() * fit);
        const auto fitted = popUp_->getBounds(this);
        // Scaling can shift the bounds, depending on the window's origin, so they are measured
        // again. The move restores the old horizontal middle and sets the bottom edge exactly on
        // room.
        popUp_->setPosition(popUp_->x() + (b.x + b.width / 2) - (fitted.x + fitted.width / 2),
                            popUp_->y() + room - fitted.bottom());
    }
    heading_->setVisible(false);
    addChild(popUp_);
}

// Reached from init() on visits without the introduction, and from the introduction's closing
// callback otherwise.
void About::startOpening() {
    if (filtersAllowed()) {
        auto& sounds = utils::SoundManager::getInstance();
        // The sound is registered on first use. If that fails, the opening goes on without it.
        if (sounds.isRegistered(kStatic) || AssetsAudio::registerBuiltIn(kStatic))
            sounds.playSound(kStatic, Settings::volumeMenu());
    }
    std::weak_ptr<About> weak = std::static_pointer_cast<About>(self());
    // The shadow goes into the list's filter slot, so this delay is also how long the tape effect
    // lasts. Without that effect the list still gets its shadow here.
    engine::juggler().delayedCall(*this, kShadowDelay, [weak] {
        auto me = weak.lock();
        if (!me) return;
        // Drawn at full resolution: the filter draws the list itself too, and a coarse picture
        // would blur every line of the table.
        me->list_->setFilter(utils::Utils::shadow(-5, 0.785f, 0x000000, 0.5f, 0.6f, 1));
    });
}

void About::showDetails() {
    if (detailsShown_) return;
    // Set before the tables are added and never reset, so the rows cannot be appended twice. The
    // heading's listener checks the same flag.
    detailsShown_ = true;
    heading_->setTouchable(false);
    addSettingsTable();
    addCredits();
}

void About::addSettingsTable() {
    const auto keys = Settings::keys();
    // Three columns whatever the store held at start-up: the split follows the keys now.
    const std::size_t perColumn = std::max<std::size_t>(1, (keys.size() + 2) / 3);
    table_ = row(5);
    auto column = [] {
        auto layout = std::make_shared<engine::ui::VerticalLayout>();
        layout->gap = 2;
        auto g = engine::ui::LayoutGroup::create(layout);
        // kColumnW is (940 - 20 - 10 - 10) / 3 = 300, so three columns and two gaps of 5 take 910
        // of the 920 right of the inset.
        g->setMinWidth(kColumnW);
        return g;
    };
    auto line = [](const std::string& label, const std::string& value) {
        auto f = field(kColumnW - 4, 26, escaped(label) + ":  <b>" + escaped(value) + "</b>", "Verdana", 18,
                       0xFFFF00);
        f->setMarkup(true);
        f->setFilter(utils::Utils::shadow(4));
        return f;
    };
    auto current = column();
    std::size_t inColumn = 0;
    for (const auto& key : keys) {
        // A full column is closed only when another key needs space. With 9 keys the third column
        // therefore stays open after the loop, and the build lines below join it instead of
        // starting a fourth.
        if (inColumn >= perColumn) {
            table_->addItem(current);
            current = column();
            inColumn = 0;
        }
        auto value = Settings::store().get(key);
        // A key without a value still gets its line, with nothing after the colon.
        current->addItem(line(key, value ? shown(*value) : ""));
        ++inColumn;
    }
    current->addItem(line("isDebugBuild", yesNo(utils::ModeCheck::isDebugBuild())));
    current->addItem(line("isDebugPlayer", yesNo(utils::ModeCheck::isDebugPlayer())));
    current->addItem(line("isReleaseBuild", yesNo(utils::ModeCheck::isReleaseBuild())));
    table_->addItem(current);
    list_->addItem(table_);
    list_->addItem(sprites::Spacer::create(1, 20));
}

void About::addCredits() {
    auto heading = field(900, 84, Txt::credits, "Verdana", 24, 0xFFFFFF, engine::text::HAlign::Center);
    heading->setFilter(utils::Utils::shadow(4));
    list_->addItem(heading);
    // The texts are held as pointers to the Txt strings, not copied. Each entry becomes one row,
    // with its logos first and the text in the given width after them.
    const struct {
        std::vector<const char*> logos;
        const std::string* text;
        float width;
    } credits[] = {
        {{"Credit-SDL", "Credit-GCC", "Credit-CMake"}, &Txt::creditsRuntime, 660},
        {{"Credit-OpenGLES"}, &Txt::creditsDisplay, 660},
        {{"Credit-FreeType"}, &Txt::creditsTweening, 660},
        {{"Credit-pugixml"}, &Txt::creditsInterstitials, 800},
        {{"Credit-SQLite"}, &Txt::creditsAdExtension, 800},
        {{"Credit-OFL", "Credit-Cairo"}, &Txt::creditsArt, 660},
    };
    for (const auto& c : credits) {
        auto r = row(5);
        for (const char* logo : c.logos)
            r->addItem(engine::Image::create(Assets::getAtlas()->getTexture(logo)));
        auto text = field(c.width, 84, *c.text, "Verdana", 24, 0xFFFFFF);
        text->setVAlign(engine::text::VAlign::Center);
        text->growHeightToFit();  // a credit of three lines pushes the next one down
        text->setFilter(utils::Utils::shadow(4));
        r->addItem(text);
        list_->addItem(r);
    }
    list_->addItem(sprites::Spacer::create(1, 20));
}

void About::confirmClearData() {
    // The alert is held weakly, so this screen does not keep it alive. Once it is gone the lock
    // fails and a new one may open, while one still open blocks a second.
    if (auto open = clearAlert_.lock(); open && open->isOpen()) return;
    std::weak_ptr<About> weak = std::static_pointer_cast<About>(self());
    clearAlert_ = engine::ui::Alert::show(Txt::clearAllData, Txt::clearAllDataT, {"Yes", "No"},
                                          [weak](int index, const std::string&) {
                                              // Index 0 is "Yes" by its place in the label list
                                              // above, so reordering the labels would change which
                                              // answer deletes the data.
                                              if (index != 0) return;
                                              if (auto me = weak.lock()) me->clearAllData();
                                          });
}

void About::clearAllData() {
    // A wipe leaves no painting behind either: the gallery is data the parent asked to clear.
    utils::PaintingFiles::current().removeAll();
    utils::PaintingFiles::current().finish();
    Settings::clear();
    // The factory state is on disk before the app goes, so the next start is a first run.
    Settings::flush();
    if (engine::Capabilities::shared().platform() == engine::Platform::IOS) {
        // iOS apps never close themselves: start over here as a first run would.
        if (RootServices::restartAsFirstRun) RootServices::restartAsFirstRun();
        // Returns even when no restart function is set. The data is cleared by then, but the app
        // stays open.
        return;
    }
    // The shared function can be replaced by an empty one, and calling an empty std::function
    // throws, hence the check.
    if (closeApp()) closeApp()();
}

void About::dispose() {
    // A repeated call does nothing. The particles are stopped before the base class tears the
    // scene down, and they are null when menu particles are switched off.
    if (isDisposed()) return;
    if (particles_) particles_->stop(true);
    Scene::dispose();
}

}  // namespace scenes
