// The first-run screens as they are drawn. With PLIMSY_SCREENSHOT_DIR set, the pictures are also
// written there (docs/screenshots holds the current ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Assets.h"
#include "engine/render/Texture.h"
#include "engine/runtime/RecordingAppExit.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/text/FontRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Theme.h"
#include "guardian/About.h"
#include "guardian/Welcome.h"
#include "shell/InsideWindow.h"
#include "shell/PlimsyBubbleSelect.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/ParentalGate.h"
#include "widgets/WebLinks.h"

using engine::testing::Harness;

namespace {

class FirstRunScreenshotTest : public app_test::StageFixture {
  protected:
    FirstRunScreenshotTest() : StageFixture(Harness::Painting::Gl) {}
    void SetUp() override {
        StageFixture::SetUp();
        Settings::version("1.0.6-a");
        app_test::registerProductFonts();
        engine::ui::Theme::current().fontName = "PUSAB";
        utils::WebLinks::setBrowser(&browser);
        scenes::Welcome::setAppExit(&appExit);
        h.stage().setColor(0x000000);
    }
    void TearDown() override {
        utils::WebLinks::setBrowser(nullptr);
        scenes::Welcome::setAppExit(nullptr);
        StageFixture::TearDown();
    }
    engine::PixelData snap(const char* file) {
        auto pixels = h.renderPixels();
        if (const char* out = std::getenv("PLIMSY_SCREENSHOT_DIR")) {
            EXPECT_TRUE(engine::savePng((std::filesystem::path(out) / file).string(), pixels));
        }
        return pixels;
    }
    static int red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
    static int green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
    static int blue(std::uint32_t argb) { return argb & 0xFF; }

    engine::RecordingBrowser browser;
    engine::RecordingAppExit appExit;
};

}  // namespace

TEST_F(FirstRunScreenshotTest, AgreementIsARedWindowOverTheWelcome) {
    Settings::runCount(1);
    Settings::setFirstRunCode(1);
    h.stage().addChild(scenes::Welcome::create());
    h.advance(3.5);
    auto px = snap("agreement.png");
    // The red frame at the left edge, and a lit inner screen in the middle.
    auto frame = h.pixelAt(px, 35, 270);
    EXPECT_GT(red(frame), 2 * green(frame));
    auto middle = h.pixelAt(px, 905, 250);  // the margin right of the text
    EXPECT_GT(red(middle) + green(middle) + blue(middle), 150);
}

TEST_F(FirstRunScreenshotTest, WelcomeWindowIsLitAfterItsOpening) {
    Settings::showEULA(false);
    Settings::runCount(2);
    Settings::setFirstRunCode(0);
    h.stage().addChild(scenes::Welcome::create());
    h.advance(4);
    auto px = snap("welcome.png");
    auto frame = h.pixelAt(px, 20, 270);  // the brown frame
    EXPECT_GT(red(frame), blue(frame));
    auto inner = h.pixelAt(px, 120, 440);  // the lit tan screen, not dark any more
    EXPECT_GT(red(inner), 100);
}

TEST_F(FirstRunScreenshotTest, WelcomeEndsWithItsLastLineInSight) {
    Settings::showEULA(false);
    Settings::runCount(2);
    Settings::setFirstRunCode(0);
    auto w = scenes::Welcome::create();
    h.stage().addChild(w);
    h.advance(4);
    auto& list = w->windowIn().scrollList();
    list.dispatchEventWith(engine::Event::SCROLL_START);  // as a finger's scroll starts
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
    h.advance(0.5);
    auto px = snap("welcome-end.png");
    // The last line's white letters lie just above the bottom of the tan screen.
    const engine::Rect view = list.getTransformationMatrix(&h.stage())
                                  .transformRect({0, 0, list.controlWidth(), list.controlHeight()});
    int white = 0;
    for (float x = view.x; x < view.x + 300; x += 1)
        for (float y = view.bottom() - 40; y < view.bottom() - 4; y += 2)
            if (red(h.pixelAt(px, x, y)) > 235 && blue(h.pixelAt(px, x, y)) > 235) ++white;
    EXPECT_GT(white, 40);
}

TEST_F(FirstRunScreenshotTest, ChooserShowsThreeGamesAtRest) {
    Settings::hasMenuMovment(true);
    h.stage().setColor(0x1E6FB8);
    h.stage().addChild(scenes::PlimsyBubbleSelect::create());
    h.advance(3.5);
    auto px = snap("bubble-chooser.png");
    // Something drawn over the background where each picture rests.
    for (auto [x, y] : {std::pair{360.f, 180.f}, {640.f, 180.f}, {480.f, 400.f}})
        EXPECT_NE(h.pixelAt(px, x, y) & 0xFFFFFF, 0x1E6FB8u) << x << "," << y;
}

TEST_F(FirstRunScreenshotTest, AboutScreenIsABlueTableUnderItsHeading) {
    Settings::aboutCount(3);
    Settings::hasIntroFilters(false);
    auto about = scenes::About::create();
    h.stage().addChild(about);
    h.advance(2.5);
    auto px = snap("about.png");
    // The list's translucent blue box in the margin right of the table.
    auto box = h.pixelAt(px, 935, 300);
    EXPECT_GT(blue(box), 2 * red(box));
    about->showDetails();
    about->scrollList().setVerticalScrollPosition(about->scrollList().maxVerticalScrollPosition() - 900);
    h.advance(0.5);
    snap("about-settings.png");
    about->removeFromParent(true);
}

TEST_F(FirstRunScreenshotTest, ParentalGateIsABrightKeypadOverTheWelcome) {
    Settings::showEULA(false);
    Settings::runCount(2);
    Settings::setFirstRunCode(0);
    h.stage().addChild(scenes::Welcome::create());
    h.advance(4);
    utils::WebLinks::open("https://www.vandrel.com/kinlets/");
    auto* gate = scenes::components::ParentalGate::current();
    ASSERT_NE(gate, nullptr);
    h.advance(0.5);
    auto px = snap("parental-gate.png");
    auto frame = h.pixelAt(px, 52, 270);  // the blue frame
    EXPECT_GT(blue(frame), red(frame) + 60);
    // Every key is an orange key with a light label in its middle.
    for (const auto& key : gate->keys()) {
        auto b = key->getBounds(&h.stage());
        auto edge = h.pixelAt(px, b.x + 8, b.y + b.height / 2);
        EXPECT_GT(red(edge), blue(edge) + 80) << key->label();
    }
    gate->close();
}
