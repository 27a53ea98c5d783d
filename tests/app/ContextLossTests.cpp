// A lost GL context (a mobile system throws it away when the app goes to the background, a
// driver after a reset) changes nothing a child or parent sees: on every screen, at moments in
// the middle of its animations and effects, the stage drawn right after the loss matches the
// stage drawn right before it, and the screen goes on drawing and answering touches.
//
// A new screen joins by adding a row to `kMoments`; a screen of Game::sceneRegistry() without
// a row fails `EveryScreenIsCovered`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "tests/app/support/ScreenVisits.h"
#include "tests/app/support/SettingKey.h"

namespace {

using app_test::scrollDown;
using Moment = app_test::ScreenVisit;  // its script brings the screen to the moment of the loss

// Ten fingers down across the board, moved up a little, still held.
std::string tenFingersHeld() {
    std::string down = "touch", up = "touch";
    for (int i = 1; i <= 10; ++i) {
        int x = 60 + (i - 1) * 92;
        // Appended piece by piece (GCC 12 warns on "literal" + string at -O3).
        for (std::string* line : {&down, &up})
            line->append(" ").append(std::to_string(i)).append(" ").append(std::to_string(x));
        down.append(" 470");
        up.append(" 400");
    }
    return down + "\n" + up + "\n";
}

// Read once the settings are set up: the table names keys through their descriptors.
const std::vector<Moment>& kMoments() {
    static const std::vector<Moment> list = {
        {"the agreement of a new user, half read", "", {}, {KEY(version)}, "wait 3\n" + scrollDown(5)},
        {"the welcome replayed, its particles going",
         "scenes::Welcome",
         {{KEY(showEULA), false}, {KEY(runCount), 3.0}},
         {},
         "wait 2\n"},
        {"the intro, its title building", "scenes::IntroScene", {}, {}, "wait 2\n"},
        {"the intro, at its end", "scenes::IntroScene", {}, {}, "wait 7\n"},
        {"the main menu", "MainMenu", {}, {}, "wait 2\n"},
        {"the bubble game chooser, flying in", "scenes::PlimsyBubbleSelect", {}, {}, "wait 1\n"},
        // Floating, the tilted pictures' kept shadows are drawn moved by fractions of a pixel
        // between two makings, a shade softer at their edges than when made anew after a loss.
        {"the bubble game chooser, held still",
         "scenes::PlimsyBubbleSelect",
         {{KEY(hasMenuMovment), false}},
         {},
         "wait 3\n"},
        {"the about screen's introduction", "scenes::About", {}, {}, "wait 3\n"},
        {"the about screen's list of settings",
         "scenes::About",
         {{KEY(aboutCount), 3.0}},
         {},
         "wait 2\ntap-text \"About Plimsy Baby\"\nwait 1\n" + scrollDown(4)},
        {"the gallery of paintings", "scenes::Gallery", {}, {}, "wait 2\n"},
        {"the benchmark screen", "scenes::Benchmark", {{KEY(benchmarkCount), 3.0}}, {}, "wait 2\n"},
        {"the benchmark, running",
         "scenes::Benchmark",
         {{KEY(benchmarkCount), 3.0}},
         {},
         "wait 1\ntap-text \"Start benchmark\"\nwait 3\n"},
        {"the advertising test page", "scenes::AdvertisingScene", {}, {}, "wait 2\n"},
        {"Balloon Pop's introduction", "scenes::PlimsyBalloons", {}, {}, "wait 3\n"},
        {"Balloon Pop, balloons popping with their particles and the target effect",
         "scenes::PlimsyBalloons",
         {{KEY(balloonPopCount), 3.0}, {KEY(hasBalloonParticle), true}, {KEY(hasBalloonNudging), false}},
         {},
         "wait 3\ndown 1 480 300\nmove 1 300 200\nframes 4\ntouch 2 200 300 3 700 300 4 480 150\n"
         "frames 3\n"},
        {"Balloon Pop's settings menu, lit",
         "scenes::PlimsyBalloons",
         {{KEY(balloonPopCount), 3.0}, {KEY(hasMenuProtection), false}, {KEY(slideOutCount), 4.0}},
         {},
         "wait 1\ndrag 1 8 264 700 264 0.5\nwait 4.5\n"},
        {"Bubble Pop, bubbles rising", "scenes::PlimsyBubblePop", {{KEY(bubblePopCount), 3.0}}, {},
         "wait 3\ntouch 2 300 300 3 600 300\nframes 3\nrelease 2 3\n"},
        {"Bubble Pop Top, bubbles growing on the water", "scenes::PlimsyBubblePopTop",
         {{KEY(bubblePopTopCount), 3.0}}, {}, "wait 3\n"},
        {"Bubble Match, the board laid out", "scenes::PlimsyBubbleMatch", {{KEY(bubbleMatchCount), 3.0}},
         {}, "wait 5\n"},
        {"the user screen", "scenes::UserScene", {{KEY(userInfoCount), 3.0}}, {}, "wait 3\n"},
        {"the settings hub, quick settings", "scenes::SettingsScene", {{KEY(settingsCount), 3.0}}, {},
         "wait 3\n"},
        {"Ten Finger Paint's introduction", "scenes::TenFingerPaint", {}, {}, "wait 3\n"},
        {"Ten Finger Paint, ten fingers painting with sparkles",
         "scenes::TenFingerPaint",
         {{KEY(paintCount), 3.0}, {KEY(hasPaintParticle), true}},
         {},
         "wait 1\n" + tenFingersHeld() + "frames 3\n"},
        {"Ten Finger Paint, a painting half erased",
         "scenes::TenFingerPaint",
         {{KEY(paintCount), 3.0}},
         {},
         "wait 1\n" + tenFingersHeld() +
             "release 1 2 3 4 5 6 7 8 9 10\nwait 0.5\ntap-name modeButton\n"
             "drag 3 336 460 500 300 0.3\nwait 0.5\n"},
        {"Ten Finger Paint's settings menu, lit",
         "scenes::TenFingerPaint",
         {{KEY(paintCount), 3.0}, {KEY(hasMenuProtection), false}, {KEY(slideOutCount), 4.0}},
         {},
         "wait 1\ndrag 1 8 264 700 264 0.5\nwait 4.5\n"},
    };
    return list;
}

const std::vector<Moment> kTestPanelMoments = app_test::testPanelVisits("wait 2\n");

// A pixel counts as changed when no pixel at or next to its place in the other picture is within
// this of it in every channel: a filter's kept picture drawn moved by a fraction of a pixel
// (how far depends on when it was last made) is not a change, a missing or wrong one is.
constexpr int kTolerance = 24;

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        if (d > worst) worst = d;
    }
    return worst;
}

bool nearAPixelOf(const engine::PixelData& picture, int x, int y, std::uint32_t colour,
                  bool neighbours) {
    // Its own place first: nearly every pixel matches there.
    if (channelDistance(picture.pixel(x, y), colour) <= kTolerance) return true;
    if (!neighbours) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            if (channelDistance(picture.pixel(px, py), colour) <= kTolerance) return true;
        }
    return false;
}

// Describes how `after` differs from `before`, or gives "" when they match. Without
// `neighbours`, every pixel is held to its own place.
std::string difference(const engine::PixelData& before, const engine::PixelData& after,
                       bool neighbours = true) {
    if (before.width != after.width || before.height != after.height) return "another size";
    int changed = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (!nearAPixelOf(after, x, y, before.pixel(x, y), neighbours)) {
                if (!changed++) firstX = x, firstY = y;
            }
    if (!changed) return "";
    std::ostringstream out;
    out << changed << " pixels changed, the first at " << firstX << "," << firstY << " ("
        << std::hex << before.pixel(firstX, firstY) << " became " << after.pixel(firstX, firstY)
        << ")";
    return out.str();
}

class ContextLossTest : public app_test::ScreenVisitFixture {
  protected:
    // Loses the context and compares the stage drawn just before with the one just after.
    void loseAndCompare(const std::string& what, engine::testing::Harness& h) {
        engine::PixelData before = h.renderPixels();
        h.loseContext();
        engine::PixelData after = h.renderPixels();
        std::string d = difference(before, after, !exact_);

        if (!d.empty()) {
            faults.insert(what + surfaceName_ + ": " + d);
            if (const char* keep = std::getenv("KEEP_SHOTS")) {
                std::string base = std::string(keep) + "/" + std::to_string(faults.size());
                engine::savePng(base + "-before.png", before);
                engine::savePng(base + "-after.png", after);
            }
        }
    }

    // On a surface of `surfaceWidth` by `surfaceHeight` pixels, the stage fitted into it.
    void run(const Moment& m, int surfaceWidth = 960, int surfaceHeight = 540) {
        engine::testing::Harness h(engine::testing::Harness::Painting::Gl, 960, 540, surfaceWidth,
                                   surfaceHeight);
        surfaceName_ = surfaceWidth == 960 && surfaceHeight == 540
                           ? ""
                           : " (" + std::to_string(surfaceWidth) + "x" +
                                 std::to_string(surfaceHeight) + " pixels)";
        auto game = startApp(m, h);
        h.advance(0.2);
        if (std::string(m.screen).empty()) loseAndCompare(std::string(m.what) + ", loading", h);
        h.advance(0.8);
        openScreen(m, *game);
        h.advance(1);
        engine::testing::ScriptRunner runner(h);
        auto result = runner.runText(m.script);
        ASSERT_EQ(result.code, engine::testing::ScriptResult::Done)
            << m.what << ", line " << result.line << ": " << result.message;
        loseAndCompare(m.what, h);
        // The screen goes on: a second loss a little later is just as invisible.
        h.advance(0.5);
        loseAndCompare(std::string(m.what) + ", half a second after a first loss", h);
        ASSERT_TRUE(screenIsUp(m, *game)) << m.what << ": the screen is gone";
        endApp(game, h);
    }

    std::string surfaceName_;
    bool exact_ = false;  // every pixel at its own place
};

}  // namespace

TEST_F(ContextLossTest, EveryScreenLooksTheSameRightAfterALostContext) {
    visitAll(kMoments(), [this](const Moment& m) { run(m); });
}

TEST_F(ContextLossTest, EveryTestPanelPageLooksTheSameRightAfterALostContext) {
    visitAll(kTestPanelMoments, [this](const Moment& m) { run(m); });
}

// A phone's small surface draws every picture at a fraction of its pixels, the filters' kept
// pictures at a fraction of the stage: nothing of that may change with the rebuild either.
// There the cards' pictures, drawn at a fifth of their pixels, change texels with the least
// move: the pictures a moving card keeps must come back as they were, made where they were made,
// pixel for pixel, not made anew where the card floats now.
TEST_F(ContextLossTest, TheBubbleChooserOnSmallSurfacesLooksTheSameRightAfterALostContext) {
    std::vector<Moment> chooser;
    for (const Moment& m : kMoments())
        if (std::string(m.screen) == "scenes::PlimsyBubbleSelect") chooser.push_back(m);
    chooser.push_back({"the bubble game chooser, floating", "scenes::PlimsyBubbleSelect", {}, {},
                       "wait 4\n"});
    exact_ = true;
    visitAll(chooser, [this](const Moment& m) {
        for (auto [w, h] : {std::pair{480, 270}, std::pair{640, 360}}) run(m, w, h);
    });
}

TEST(ContextLossCoverage, EveryScreenIsCovered) {
    app_test::expectEveryScreenVisited({&kMoments(), &kTestPanelMoments}, "kMoments");
}
