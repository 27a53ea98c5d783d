/*
 * Drives the painting screen with touches, keys and its slide-out menu, and judges it mostly by
 * the pixels read back from its canvas. enter() starts on a fresh chalkboard by deleting the
 * current painting's file, while comeBack() reopens whatever the last visit saved. Choices in the
 * menu, such as clearing or a new brush size, reach the scene when the menu closes, so tests look
 * before and after closeMenu(). PaintingFiles::finish() is called before a test examines what a
 * save has written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "Assets.h"
#include "Txt.h"
#include "activities/paint/ColorPicker.h"
#include "activities/paint/PaintSettings.h"
#include "activities/paint/TenFingerPaint.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Alert.h"
#include "engine/ui/ToggleSwitch.h"
#include "settings/Settings.h"
#include "shell/SlideOutTV.h"
#include "shell/VDSlider.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "utils/PaintingFiles.h"
#include "utils/SoundManager.h"
#include "widgets/GuideHand.h"
#include "widgets/VDButton.h"

using engine::TouchPhase;
using engine::testing::Harness;
using scenes::TenFingerPaint;
using scenes::settings::PaintSettings;

namespace {

// The top byte of 0xAARRGGBB. On the canvas 0 means that nothing was painted there.
int alphaOf(std::uint32_t argb) {
    return int(argb >> 24);
}
// Compares red, green and blue one at a time and ignores alpha, so a test that cares about
// coverage must look at alphaOf() too. 0xF01020 is near 0xFF0000 at the default tolerance: the
// differences are 15, 16 and 32, all within 40.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance = 40) {
    for (int s : {0, 8, 16})
        if (std::abs(int((argb >> s) & 0xFF) - int((rgb >> s) & 0xFF)) > tolerance) return false;
    return true;
}

// Ten colours far apart from each other, one per finger.
constexpr std::uint32_t kTen[10] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                                    0x00FFFF, 0xFF8000, 0x8000FF, 0x008040, 0xFFFFFF};

class PaintTest : public app_test::StageFixture {
  protected:
    // These tests read pixels back and count draw calls, so the harness is asked for GL painting.
    PaintTest() : StageFixture(Harness::Painting::Gl) {}
    void SetUp() override {
        StageFixture::SetUp();
        PaintSettings::registerPanel();
        Settings::paintCount(3);  // not a first visit: no introduction in the way
        // With random colours off, the finger that lands in place i paints in kTen[i], which the
        // pixel checks rely on.
        Settings::hasPaintRandomColors(false);
        Settings::hasMenuProtection(false);
        // Collected in order so that the loop below can set colour i + 1 by index.
        setColors = {Settings::paintColor1, Settings::paintColor2, Settings::paintColor3,
                     Settings::paintColor4, Settings::paintColor5, Settings::paintColor6,
                     Settings::paintColor7, Settings::paintColor8, Settings::paintColor9,
                     Settings::paintColor10};
        for (int i = 0; i < 10; ++i) setColors[i](int(kTen[i]));
    }
    void TearDown() override {
        // The scene goes before the base fixture takes its stage apart.
        leave();
        StageFixture::TearDown();
    }

    // A visit to a clean chalkboard: what an earlier case painted is not kept.
    TenFingerPaint& enter() {
        // Leaving saves paint not yet saved, so it has to come before the file is deleted; the
        // other way round the old painting would be back on the next visit.
        leave();
        utils::PaintingFiles::current().removeCurrent();
        return comeBack();
    }
    // A visit that finds what the last one left.
    TenFingerPaint& comeBack() {
        // After enter() the scene is already gone and this does nothing; called directly, it is
        // the step that saves the painting about to be found again.
        leave();
        scene = TenFingerPaint::create();
        h.stage().addChild(scene);
        h.frames(1);
        return *scene;
    }
    // Disposes of the scene and drops the fixture's reference. Without a scene it does nothing, so
    // it may be called twice in a row.
    void leave() {
        if (scene) scene->removeFromParent(true);
        scene.reset();
    }
    // Reads the canvas, not the screen: the chalkboard behind it is not included, and unpainted
    // places come back with alpha 0. Needs an open scene.
    engine::PixelData canvasPixels() { return scene->canvas().readPixels(); }
    // Yellow letters where the invitation stands.
    bool invitationShows(const engine::PixelData& px) {
        // Looks at every second point of a 600 by 220 box, 300 times 110 or 33,000 points, and
        // takes more than 100 opaque yellow ones as the letters. Colour 4 is yellow as well, so
        // paint from a fourth finger inside the box would count too.
        int yellow = 0;
        for (int y = 160; y < 380; y += 2)
            for (int x = 180; x < 780; x += 2)
                yellow += near(at(px, x, y), 0xFFFF00, 60) && alphaOf(at(px, x, y)) > 200;
        return yellow > 100;
    }
    // Takes stage coordinates and leaves the mapping to the canvas, so it can be used only while a
    // scene is open.
    std::uint32_t at(const engine::PixelData& px, float x, float y) {
        return scene->canvas().pixelAt(px, x, y);
    }
    // The panel as a parent opens it: the handle dragged well to the right, the screen lit.
    PaintSettings& openMenu() {
        auto& menu = scene->slideOut();
        auto b = menu.handle().getBounds(&h.stage());
        float x = b.x + b.width / 2, y = b.y + b.height / 2;
        // Finger 7 keeps the drag apart from fingers 1 and 2, which some tests leave down on the
        // board.
        h.touchDown(7, x, y);
        // Moves in steps of 60 so that the menu sees a drag and not one jump; the finger lifts at
        // 650 whatever the last step was.
        for (float to = x; to < 650; to += 60) h.touchMove(7, to, y);
        h.touchUp(7, 650, y);
        h.advance(4.5);
        EXPECT_TRUE(menu.slideOutOpen());
        return *scene->paintPanel();
    }
    // Closes the menu by a call and waits 1.5 s, after which the panel's choices have been applied
    // to the scene.
    void closeMenu() {
        scene->slideOut().slideOut();
        h.advance(1.5);
    }
    // Looks at the children of the stage's own containers and no deeper, and returns the first
    // alert found, or null when none is open.
    engine::ui::Alert* openAlert() {
        for (const auto& layer : h.stage().children())
            if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(layer.get()))
                for (const auto& item : c->children())
                    if (auto* a = dynamic_cast<engine::ui::Alert*>(item.get())) return a;
        return nullptr;
    }
    // Checks the wording, then taps the button with the given label. The default texts are those
    // of the clear question; other questions pass their own.
    void answer(const std::string& label, const std::string& title = "Clear Painting",
                const std::string& message =
                    "Are you sure you wish to clear your current painting?") {
        auto* a = openAlert();
        // A failed ASSERT leaves only this function; the calling test runs on.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title(), title);
        EXPECT_EQ(a->message(), message);
        for (const auto& b : a->buttons())
            if (b->displayText() == label) {
                tapOn(*b);
                return;
            }
        // Reached only when no button matched, so a wrong label fails the test instead of leaving
        // the alert unanswered.
        ADD_FAILURE() << "no button " << label;
    }

    // The only owning reference the fixture keeps. leave() has to drop it, or the weak pointers in
    // the test of repeated visits would never expire.
    std::shared_ptr<TenFingerPaint> scene;
    // Each paintColor name is both a getter and a setter; this element type picks the overload
    // that takes an int.
    std::vector<void (*)(int)> setColors;
};

TEST_F(PaintTest, TenFingersPaintTenColoursInOneFrameAndOnePass) {
    enter();
    // Reset after enter(), so that drawing the fresh board is not counted.
    h.painter().resetDrawCalls();
    // Queues ten touches, at x 60 to 888 in steps of 92, and lets the single frame below deliver
    // them together. touchDown() would land them one after another.
    for (int i = 0; i < 10; ++i) h.injectTouch(i + 1, TouchPhase::Began, 60.f + 92 * i, 460);
    h.frames(1);
    EXPECT_EQ(h.painter().drawCalls(), 1);  // all prints of the event in one pass
    auto px = canvasPixels();
    for (int i = 0; i < 10; ++i) {
        auto p = at(px, 60.f + 92 * i, 460);
        EXPECT_GE(alphaOf(p), 250) << "finger " << i + 1;
        EXPECT_TRUE(near(p, kTen[i])) << "finger " << i + 1 << std::hex << " " << p;
    }
}

TEST_F(PaintTest, FingerColoursFollowTheOrderOfLandingAndGoRoundAfterTen) {
    enter();
    // One after another: the first finger takes colour 1, the third colour 3.
    for (int i = 0; i < 12; ++i) h.touchDown(i + 1, 40.f + 75 * i, 480);
    // Fingers 11 and 12 have i of 10 and 11, so i % 10 leads them back to colours 1 and 2.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(scene->fingerColor(i + 1), kTen[i % 10]) << "finger " << i + 1;
    // The eleventh and twelfth paint in the first and second colours.
    auto px = canvasPixels();
    EXPECT_TRUE(near(at(px, 40.f + 75 * 10, 480), kTen[0]));
    EXPECT_TRUE(near(at(px, 40.f + 75 * 11, 480), kTen[1]));
    // A lifted finger's colour is free again: the next one landing third in the event list.
    for (int i = 0; i < 12; ++i) h.injectTouch(i + 1, TouchPhase::Ended, 40.f + 75 * i, 480);
    h.frames(1);
    // No value means that this finger is not on the board.
    EXPECT_FALSE(scene->fingerColor(1).has_value());
}

TEST_F(PaintTest, RandomColoursAreFixedWhenAFingerLands) {
    Settings::hasPaintRandomColors(true);
    // A fixed seed makes the same colours come up on every run, so the checks on the set below
    // cannot fail by chance.
    engine::Random::seed(7);
    enter();
    for (int i = 0; i < 3; ++i) h.injectTouch(i + 1, TouchPhase::Began, 200.f + 200 * i, 300);
    h.frames(1);
    std::set<std::uint32_t> colors;
    auto px = canvasPixels();
    for (int i = 0; i < 3; ++i) {
        auto c = scene->fingerColor(i + 1);
        ASSERT_TRUE(c.has_value());
        colors.insert(*c);
        EXPECT_TRUE(near(at(px, 200.f + 200 * i, 300), *c, 12));
    }
    // Three fingers, three different colours; the next check makes sure they are not simply the
    // first three in order.
    EXPECT_EQ(colors.size(), 3u);
    EXPECT_FALSE(colors.count(kTen[0]) && colors.count(kTen[1]) && colors.count(kTen[2]));
    // Moving keeps the colour it landed with.
    auto first = *scene->fingerColor(1);
    h.touchMove(1, 230, 330);
    EXPECT_EQ(scene->fingerColor(1), first);
}

TEST_F(PaintTest, AFastStrokeLeavesALineWithoutGaps) {
    struct Case {
        int size;
    };
    // The smallest, the default and the largest brush. The smallest is the hardest case, as its
    // prints must lie closest together to leave no gap.
    for (Case c : {Case{0}, Case{5}, Case{9}}) {
        SCOPED_TRACE(c.size);
        Settings::brushSize(c.size);
        enter();
        h.touchDown(1, 40, 500);
        h.touchMove(1, 920, 500);  // across the stage between two frames
        h.touchMove(1, 920, 60);
        auto px = canvasPixels();
        // Samples every second unit along both legs of the stroke. ASSERT stops at the first gap,
        // so a broken line does not report hundreds of failures.
        for (float x = 40; x <= 920; x += 2)
            ASSERT_GT(alphaOf(at(px, x, 500)), 100) << "gap at x " << x;
        for (float y = 60; y <= 500; y += 2)
            ASSERT_GT(alphaOf(at(px, 920, y)), 100) << "gap at y " << y;
    }
}

TEST_F(PaintTest, AStrokeStartedOnTheHandleHintPaints) {
    Settings::slideOutCount(0);  // the first visit of a menu: the hand points at the handle
    enter();
    // Gives the pointing hand time to appear before it is looked up.
    h.advance(0.5);
    auto* hand = scene->slideOut().menuGh();
    ASSERT_NE(hand, nullptr);
    auto b = hand->hand().getBounds(&h.stage());
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    ASSERT_GT(x, 40) << "the hand lies on the board, right of the handle";
    // Starts in the middle of the hand. Paint at both ends, no tooltip and a closed menu together
    // show that the touch went through to the board.
    h.touchDown(1, x, y);
    h.touchMove(1, x + 60, y);
    h.touchUp(1, x + 60, y);
    auto px = canvasPixels();
    EXPECT_TRUE(near(at(px, x, y), kTen[0])) << "nothing painted where the stroke began";
    EXPECT_TRUE(near(at(px, x + 60, y), kTen[0]));
    EXPECT_EQ(hand->openToolTip(), nullptr) << "a tooltip opened over the board";
    EXPECT_FALSE(scene->slideOut().slideOutOpen());
}

TEST_F(PaintTest, ARestingFingerPrintsAgainWhileAnotherMoves) {
    enter();
    h.touchDown(1, 100, 480);
    h.touchDown(2, 300, 480);
    // Strokes are counted here instead of pixels, because the resting finger prints on its own
    // earlier print and a picture would hardly show the difference.
    auto before = scene->canvas().keptStrokes();
    h.touchMove(2, 310, 480);
    // The resting finger's print and the moving one's.
    EXPECT_EQ(scene->canvas().keptStrokes(), before + 2);
}

TEST_F(PaintTest, AHoveringMouseDrawsNothing) {
    enter();
    auto before = scene->canvas().keptStrokes();
    h.hover(300, 300);
    h.hover(400, 420);
    EXPECT_EQ(scene->canvas().keptStrokes(), before);
    EXPECT_EQ(alphaOf(at(canvasPixels(), 400, 420)), 0);
}

TEST_F(PaintTest, EraseModeWipesPaintAndShowsTheChalkboard) {
    Settings::hasPaintParticle(false);  // no sparkles over the place looked at
    enter();
    // The whole screen before any paint, kept to compare with the erased place later.
    const auto board = h.renderPixels();
    h.touchDown(1, 200, 470);
    h.touchUp(1, 200, 470);
    EXPECT_TRUE(near(at(canvasPixels(), 200, 470), kTen[0]));

    tapOn(scene->modeButton());
    EXPECT_TRUE(scene->isErasing());
    EXPECT_EQ(scene->modeButton().text(), "Erase");
    EXPECT_EQ(scene->modeButton().upState(), Assets::getAtlas()->getTexture("Eraser-icon_s"));
    h.touchDown(1, 200, 470);
    h.touchUp(1, 200, 470);
    // Erasing may leave a trace of rounding, so an alpha of up to 2 of 255 passes as wiped.
    EXPECT_LE(alphaOf(at(canvasPixels(), 200, 470)), 2);
    auto screen = h.renderPixels();
    // The mask drops the board pixel's alpha, because near() expects a plain RGB value. A
    // tolerance of 3 asks for practically the same colour.
    EXPECT_TRUE(near(h.pixelAt(screen, 200, 470), h.pixelAt(board, 200, 470) & 0xFFFFFF, 3));
    // The invitation erases like any paint.
    h.touchDown(1, 480, 270);
    h.touchMove(1, 560, 270);
    // The point lies halfway along the stroke from 480 to 560, inside the box of the invitation.
    EXPECT_LE(alphaOf(at(canvasPixels(), 520, 270)), 2);

    tapOn(scene->modeButton());
    EXPECT_FALSE(scene->isErasing());
    EXPECT_EQ(scene->modeButton().text(), "Paint");
    EXPECT_EQ(scene->modeButton().upState(), Assets::getAtlas()->getTexture("brush-clipartIcon"));
}

TEST_F(PaintTest, TheEraserSurvivesTheMenu) {
    enter();
    tapOn(scene->modeButton());
    openMenu();
    // Closing applies the panel's settings to the scene, and that must not switch the mode back to
    // painting.
    closeMenu();
    EXPECT_TRUE(scene->isErasing());
    EXPECT_EQ(scene->modeButton().text(), "Erase");
    h.touchDown(1, 200, 470);
    h.touchUp(1, 200, 470);
    EXPECT_LE(alphaOf(at(canvasPixels(), 200, 470)), 2);
}

TEST_F(PaintTest, TheInvitationIsPartOfTheFreshPainting) {
    enter();
    auto px = canvasPixels();
    EXPECT_TRUE(invitationShows(px));
    // Nothing outside the text box.
    EXPECT_EQ(alphaOf(at(px, 100, 100)), 0);
    EXPECT_EQ(alphaOf(at(px, 850, 450)), 0);
}

TEST_F(PaintTest, ClearingHappensOnlyWhenYesWasAnsweredAndTheMenuCloses) {
    struct Case {
        const char* answer;
        bool cleared;
    };
    for (Case c : {Case{"No", false}, Case{"Yes", true}}) {
        SCOPED_TRACE(c.answer);
        enter();
        // At y 480 the stroke lies below the invitation's box, which ends at 380, so the two can
        // be judged separately.
        h.touchDown(1, 700, 480);
        h.touchUp(1, 700, 480);
        auto& panel = openMenu();
        tapOn(*panel.clearButton());
        answer(c.answer);
        // The answer only sets a flag on the panel; the wiping itself waits for the menu to close.
        EXPECT_EQ(panel.shouldClearPainting, c.cleared);
        // Not yet: the painting is still there while the menu is open.
        EXPECT_TRUE(near(at(canvasPixels(), 700, 480), kTen[0]));
        closeMenu();
        // Closing uses the flag up whatever the answer was. If it stayed set, the second closing
        // below would wipe the new stroke.
        EXPECT_FALSE(panel.shouldClearPainting);
        auto px = canvasPixels();
        // Both sides are yes-or-no values: the place is empty exactly in the round answered with
        // "Yes".
        EXPECT_EQ(alphaOf(at(px, 700, 480)) == 0, c.cleared);
        // A cleared painting is not kept for the next visit.
        utils::PaintingFiles::current().finish();
        EXPECT_EQ(std::filesystem::exists(utils::PaintingFiles::current().currentPath()), !c.cleared);
        // Clearing takes the invitation too.
        EXPECT_EQ(invitationShows(px), !c.cleared);
        // A later closing does not clear again.
        h.touchDown(1, 700, 480);
        h.touchUp(1, 700, 480);
        openMenu();
        closeMenu();
        EXPECT_GE(alphaOf(at(canvasPixels(), 700, 480)), 250);
    }
}

TEST_F(PaintTest, BrushSizeNamesTheBrushAndTheSparkleSpeed) {
    struct Case {
        double stored;
        const char* brush;
        // Expected speed is 28 for each whole size: 9 gives 252, 4.5 is cut to 4 and gives 112,
        // and 12 falls back to 5 and gives 140.
        float speed;
    };
    // Whole sizes, a size between steps and one past the end (which reads as the default, 5)
    // all name a real brush.
    for (Case c : {Case{0, "Brush0", 0}, Case{9, "Brush9", 252}, Case{4.5, "Brush4", 112},
                   Case{12, "Brush5", 140}}) {
        SCOPED_TRACE(c.stored);
        Settings::brushSize(c.stored);
        Settings::hasPaintParticle(true);
        enter();
        EXPECT_EQ(scene->brush(), Assets::getAtlas()->getTexture(c.brush));
        ASSERT_NE(scene->firstEffect(), nullptr);
        EXPECT_FLOAT_EQ(scene->firstEffect()->speed(), c.speed);
        EXPECT_FLOAT_EQ(scene->secondEffect()->speed(), c.speed);
        // The print is as wide as its brush.
        h.touchDown(1, 480, 480);
        h.touchUp(1, 480, 480);
        auto px = canvasPixels();
        // Paint must reach a quarter of the brush's width from the centre and must have ended 3
        // units past half of it. For a brush 40 wide that means ink at x 490 and none at 503.
        float w = Assets::getAtlas()->getTexture(c.brush)->width();
        EXPECT_GT(alphaOf(at(px, 480 + w * 0.25f, 480)), 0);
        EXPECT_EQ(alphaOf(at(px, 480 + w * 0.5f + 3, 480)), 0);
        // The panel shows the same brush and leaves the stored size as it was.
        auto& panel = openMenu();
        ASSERT_NE(panel.brushPreview(), nullptr);
        EXPECT_EQ(panel.brushPreview()->texture(), Assets::getAtlas()->getTexture(c.brush));
        closeMenu();
        // Reads the stored value itself, because the getter would answer 5 for a stored 12 and
        // hide a rewrite.
        EXPECT_TRUE(app_test::sameValue(Settings::store().get(KEY(brushSize)), c.stored));
        EXPECT_EQ(scene->brush(), Assets::getAtlas()->getTexture(c.brush));
    }
}

TEST_F(PaintTest, ANewBrushSizeAppliesWhenTheMenuCloses) {
    Settings::brushSize(2);
    enter();
    auto& panel = openMenu();
    const auto* row = panel.rowOf(KEY(brushSize));
    ASSERT_NE(row, nullptr);
    // Moving the slider stores the size and changes the preview straight away, while the scene
    // keeps its old brush until the menu closes.
    row->slider->setValue(8);
    h.frames(2);
    EXPECT_EQ(Settings::brushSize(), 8);
    EXPECT_EQ(panel.brushPreview()->texture(), Assets::getAtlas()->getTexture("Brush8"));
    EXPECT_EQ(scene->brush(), Assets::getAtlas()->getTexture("Brush2"));  // not before closing
    closeMenu();
    EXPECT_EQ(scene->brush(), Assets::getAtlas()->getTexture("Brush8"));
    // Size 8 gives a speed of 224, so the sparkles take up the new size together with the brush.
    EXPECT_FLOAT_EQ(scene->firstEffect()->speed(), 8 * 28);
}

TEST_F(PaintTest, SparklesFollowTheFirstTwoFingersInTheirColours) {
    Settings::hasPaintParticle(true);
    enter();
    auto* one = scene->firstEffect();
    auto* two = scene->secondEffect();
    ASSERT_TRUE(one && two);
    // The first effect runs from the start, before any touch; the second runs only while a second
    // finger is down.
    EXPECT_TRUE(one->isEmitting());
    EXPECT_FALSE(two->isEmitting());
    h.touchDown(1, 100, 400);
    EXPECT_FLOAT_EQ(one->emitterX(), 100);
    EXPECT_EQ(one->endColor().toRgb(), kTen[0]);
    EXPECT_FALSE(two->isEmitting());
    h.touchDown(2, 600, 300);
    EXPECT_TRUE(two->isEmitting());
    EXPECT_FLOAT_EQ(two->emitterX(), 600);
    EXPECT_EQ(two->endColor().toRgb(), kTen[1]);
    // The finger's colour is set as the end colour only; the start colour stays fully transparent.
    EXPECT_EQ(two->startColor(), (engine::ColorArgb{0, 0, 0, 0}));
    h.touchUp(2, 600, 300);
    // The second effect is checked after one more event from the finger that is still down.
    h.touchMove(1, 120, 400);
    EXPECT_FALSE(two->isEmitting());
    // The menu opening stops the first; the closing starts it again.
    openMenu();
    EXPECT_FALSE(one->isEmitting());
    closeMenu();
    EXPECT_TRUE(one->isEmitting());
}

TEST_F(PaintTest, SwitchingTheSparklesOffStopsBoth) {
    Settings::hasPaintParticle(true);
    enter();
    // Both fingers stay down for the whole test, so the second effect is running when the menu
    // opens.
    h.injectTouch(1, TouchPhase::Began, 100, 400);
    h.injectTouch(2, TouchPhase::Began, 600, 400);
    h.frames(1);
    ASSERT_TRUE(scene->secondEffect()->isEmitting());
    auto& panel = openMenu();
    const auto* row = panel.rowOf(KEY(hasPaintParticle));
    ASSERT_TRUE(row && row->toggle);
    row->toggle->setSelected(false);
    closeMenu();
    EXPECT_FALSE(Settings::hasPaintParticle());
    // Closing the menu normally starts the first effect again; with the setting off it has to stay
    // stopped.
    EXPECT_FALSE(scene->firstEffect()->isEmitting());
    EXPECT_FALSE(scene->secondEffect()->isEmitting());
}

TEST_F(PaintTest, ThePaintingStaysAcrossTheMenuAndComesBackWithTheScreen) {
    enter();
    h.touchDown(1, 800, 470);
    h.touchUp(1, 800, 470);
    openMenu();
    closeMenu();
    openMenu();
    closeMenu();
    auto painted = canvasPixels();
    EXPECT_TRUE(near(at(painted, 800, 470), kTen[0]));
    // A weak pointer, so holding it does not keep the surface alive and expired() can tell whether
    // the scene let go of it.
    auto surface = scene->canvasSurface();
    comeBack();
    // The screen's GPU picture went with it; the painting came back from the disk as it was.
    EXPECT_TRUE(surface.expired());
    EXPECT_EQ(scene->restored(), TenFingerPaint::Restored::Kept);
    auto px = canvasPixels();
    // Compared byte for byte: saving and loading must not change a single channel.
    EXPECT_EQ(px.rgba, painted.rgba);
}

TEST_F(PaintTest, ThePaintingIsSavedShortlyAfterTheLastStrokeAndWhilePaintingGoesOn) {
    auto& files = utils::PaintingFiles::current();
    enter();
    h.touchDown(1, 100, 470);
    h.touchUp(1, 100, 470);
    // Stops a tenth of a second short of the delay; the 0.2 s below go a tenth past it, so the
    // save must happen in between.
    h.advance(TenFingerPaint::kSaveDelay - 0.1);
    files.finish();
    EXPECT_EQ(files.savesDone(), 0);  // still painting, perhaps
    h.advance(0.2);
    files.finish();
    EXPECT_EQ(files.savesDone(), 1);
    // A finger that never rests still has its painting kept now and then.
    h.touchDown(1, 200, 400);
    // Each move takes a frame, and the stroke never pauses for the length of the delay, so only
    // the upper limit can bring this save about. The loop covers that limit at 60 frames a second
    // plus 5 frames to spare.
    for (int i = 0; i < int(TenFingerPaint::kSaveAtLatest * 60) + 5; ++i)
        h.touchMove(1, 200.f + float(i % 600), 400);
    files.finish();
    EXPECT_EQ(files.savesDone(), 2);
    h.touchUp(1, 200, 400);
    // Nothing new: nothing written.
    h.advance(2 * TenFingerPaint::kSaveAtLatest);
    files.finish();
    // The third save holds what was painted after the second one. Waiting twice the limit brings
    // no fourth.
    EXPECT_EQ(files.savesDone(), 3);
    EXPECT_FALSE(scene->hasUnsavedPaint());
}

// A save that falls due while the GPU still draws the frame's prints waits for the next frame:
// its prints come after the read; without prints its step reads. Nothing is lost either way.
TEST_F(PaintTest, ASaveDueWhilePrintsAreDrawnReadsAtTheNextFramesStart) {
    // What comes after the frame in which the save fell due: a new print, a lift without a print,
    // a clearing, or the end of the scene.
    enum class Then { PaintOn, LiftTheFinger, Clear, Leave };
    struct Case {
        const char* name;
        Then then;
    };
    for (Case c : {Case{"the finger paints on", Then::PaintOn},
                   Case{"the finger lifted", Then::LiftTheFinger}, Case{"cleared", Then::Clear},
                   Case{"left", Then::Leave}}) {
        SCOPED_TRACE(c.name);
        auto& files = utils::PaintingFiles::current();
        enter();
        const int saves = files.savesDone();
        // A finger that never rests: the save falls due in a frame that prints.
        h.touchDown(1, 100, 470);
        // Ends at the first frame that leaves a save pending; the bound on i keeps a save that
        // never falls due from looping forever.
        for (int i = 0; i < int(TenFingerPaint::kSaveAtLatest * 60) + 5 && !scene->isSavePending();
             ++i)
            h.touchMove(1, 100.f + float(i % 300), 470);
        ASSERT_TRUE(scene->isSavePending());
        const auto due = canvasPixels();
        // Read while the scene exists, because the last case has left it by the time the saved
        // picture is examined.
        const float scale = scene->canvas().contentScale();
        // Maps stage coordinates to pixels without asking the scene, which at() could not do once
        // the scene is gone.
        auto pixelOf = [&](const engine::PixelData& px, float x, float y) {
            return px.pixel(int(x * scale), int(y * scale));
        };
        switch (c.then) {
            case Then::PaintOn:
                h.touchMove(1, 800, 480);
                break;
            case Then::LiftTheFinger:
                h.touchUp(1, 800, 480);
                break;
            case Then::Clear:
                // Sets the flag and applies it directly. Going through the real menu would take
                // seconds, and the save would no longer be pending.
                scene->paintPanel()->shouldClearPainting = true;
                scene->applyMenu();
                h.frames(1);
                break;
            case Then::Leave:
                break;
        }
        // Has to come before leave(), since the canvas goes with the scene.
        const auto last = canvasPixels();
        if (c.then == Then::Leave) leave();
        files.finish();
        auto kept = files.loadCurrent();
        if (c.then == Then::Clear) {
            // Clearing drops the pending save as well: there is no file, and the count has not
            // moved.
            EXPECT_EQ(kept.state, utils::PaintingFiles::Read::Missing);
            EXPECT_EQ(files.savesDone(), saves);
            continue;
        }
        ASSERT_EQ(kept.state, utils::PaintingFiles::Read::Ok);
        EXPECT_EQ(files.savesDone(), saves + 1);
        // What was painted when the save fell due, and for the new frame's print only what
        // came before it.
        EXPECT_EQ(kept.pixels.rgba, c.then == Then::PaintOn ? due.rgba : last.rgba);
        EXPECT_EQ(alphaOf(pixelOf(last, 800, 480)) > 0, c.then == Then::PaintOn);
        if (c.then == Then::PaintOn) {
            EXPECT_EQ(alphaOf(pixelOf(kept.pixels, 800, 480)), 0);
            // The new print missed this save, so the scene still has to know that it needs
            // another.
            EXPECT_TRUE(scene->hasUnsavedPaint());
        }
    }
}

TEST_F(PaintTest, ALostContextSavesThePaintingAtOnce) {
    auto& files = utils::PaintingFiles::current();
    enter();
    h.touchDown(1, 300, 470);
    h.touchUp(1, 300, 470);
    // Makes sure the save has not happened yet; otherwise the lost context would prove nothing.
    ASSERT_TRUE(scene->hasUnsavedPaint());
    h.loseContext();
    files.finish();
    auto kept = files.loadCurrent();
    ASSERT_EQ(kept.state, utils::PaintingFiles::Read::Ok);
    EXPECT_TRUE(near(at(kept.pixels, 300, 470), kTen[0]));
    // The canvas is read after the loss, so this also shows that the restored picture equals the
    // saved one.
    EXPECT_EQ(kept.pixels.rgba, canvasPixels().rgba);
}

TEST_F(PaintTest, NewPaintingKeepsTheOldOneInTheGalleryAndStartsAClean) {
    struct Case {
        const char* answer;
        bool kept;
    };
    for (Case c : {Case{"No", false}, Case{"Yes", true}}) {
        SCOPED_TRACE(c.answer);
        auto& files = utils::PaintingFiles::current();
        // Counted in each round, so paintings already in the gallery do not disturb the check,
        // which expects one more after "Yes" and none after "No".
        const auto before = files.kept().size();
        enter();
        h.touchDown(1, 700, 480);
        h.touchUp(1, 700, 480);
        auto& panel = openMenu();
        tapOn(*panel.newPaintingButton());
        answer(c.answer, "New Painting",
               "Keep this painting in the gallery and start a new one on a clean chalkboard?");
        EXPECT_TRUE(near(at(canvasPixels(), 700, 480), kTen[0]));  // not while the menu is open
        closeMenu();
        auto px = canvasPixels();
        EXPECT_EQ(alphaOf(at(px, 700, 480)) == 0, c.kept);
        EXPECT_EQ(invitationShows(px), !c.kept);  // a clean chalkboard has no invitation
        files.finish();
        auto names = files.kept();
        // ASSERT guards names.front() below, which must not be called on an empty list.
        ASSERT_EQ(names.size(), before + (c.kept ? 1 : 0));
        if (c.kept) {
            auto kept = files.loadKept(names.front());
            ASSERT_EQ(kept.state, utils::PaintingFiles::Read::Ok);
            EXPECT_TRUE(near(at(kept.pixels, 700, 480), kTen[0]));
        }
    }
}

TEST_F(PaintTest, ADamagedPaintingGivesACleanChalkboard) {
    enter();
    h.touchDown(1, 700, 480);
    h.touchUp(1, 700, 480);
    // Leaving writes the painting and finish() waits for it, so the file is complete before it is
    // cut to a third.
    leave();
    auto& files = utils::PaintingFiles::current();
    files.finish();
    std::filesystem::resize_file(files.currentPath(),
                                 std::filesystem::file_size(files.currentPath()) / 3);
    // Capturing starts just before the return, so the single warning expected comes from reading
    // the damaged file.
    testsupport::LogCapture log;
    comeBack();
    EXPECT_EQ(scene->restored(), TenFingerPaint::Restored::Damaged);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 1u);
    auto px = canvasPixels();
    // Every fourth byte, starting from index 3, is an alpha. All being 0 means an empty canvas,
    // without even the invitation.
    for (std::size_t i = 3; i < px.rgba.size(); i += 4) ASSERT_EQ(px.rgba[i], 0) << i / 4;
}

TEST_F(PaintTest, LeavingWithFingersDownLeavesNothingBehind) {
    // Weak pointers only watch the surfaces and scenes; strong ones would keep alive the very
    // things the test expects to be gone.
    std::vector<std::weak_ptr<engine::RenderTexture>> surfaces;
    std::vector<std::weak_ptr<engine::DisplayObject>> scenes;
    for (int visit = 0; visit < 10; ++visit) {
        enter();
        surfaces.push_back(scene->canvasSurface());
        scenes.push_back(scene);
        for (int i = 0; i < 10; ++i) h.injectTouch(i + 1, TouchPhase::Began, 50.f + 90 * i, 470);
        h.frames(1);
        // The scene goes while ten fingers are still down on it, so their later moves and lifts
        // arrive without it.
        leave();
        // The fingers go on moving and lift over whatever is there now.
        for (int i = 0; i < 10; ++i) h.injectTouch(i + 1, TouchPhase::Moved, 60.f + 90 * i, 460);
        h.frames(1);
        for (int i = 0; i < 10; ++i) h.injectTouch(i + 1, TouchPhase::Ended, 60.f + 90 * i, 460);
        h.frames(1);
    }
    // Gives calls still waiting time to run out, since one of them could be holding a scene.
    h.advance(2);
    for (auto& s : surfaces) EXPECT_TRUE(s.expired());
    for (auto& s : scenes) EXPECT_TRUE(s.expired());
}

TEST_F(PaintTest, ThePaintingSurvivesALostContext) {
    enter();
    for (int i = 0; i < 5; ++i) h.injectTouch(i + 1, TouchPhase::Began, 100.f + 150 * i, 470);
    h.frames(1);
    auto before = h.renderPixels();
    h.loseContext();
    auto after = h.renderPixels();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(near(h.pixelAt(after, 100.f + 150 * i, 470), kTen[i])) << i;
    // Compares a grid of 192 by 108 points, 20,736 in all, and lets fewer than 20 of them differ
    // by more than 16 in some channel.
    int differing = 0;
    for (int y = 0; y < 540; y += 5)
        for (int x = 0; x < 960; x += 5)
            differing += !near(h.pixelAt(after, x, y), h.pixelAt(before, x, y) & 0xFFFFFF, 16);
    EXPECT_LT(differing, 20);  // the sparkles may have moved on; nothing else changes
}

TEST_F(PaintTest, PickersFollowRandomColoursAndWriteTheirKeys) {
    Settings::hasPaintRandomColors(true);
    enter();
    auto& panel = openMenu();
    for (const auto& p : panel.pickers()) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->enabled());
    }
    // Touching a disabled picker opens nothing.
    tapOn(panel.pickers()[0]->button());
    h.advance(0.3);
    EXPECT_FALSE(panel.pickers()[0]->isOpen());

    const auto* random = panel.rowOf(KEY(hasPaintRandomColors));
    ASSERT_TRUE(random && random->toggle);
    tapOn(*random->toggle);
    h.advance(0.3);
    EXPECT_FALSE(Settings::hasPaintRandomColors());
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(panel.pickers()[i]->enabled()) << i;
        EXPECT_EQ(panel.pickers()[i]->value(), kTen[i]);
    }
    // Picking finger 3's colour writes paintColor3, and the next finger to land third paints in it.
    auto& third = *panel.pickers()[2];
    tapOn(third.button());
    h.advance(0.3);
    ASSERT_TRUE(third.isOpen());
    auto b = third.palette().getBounds(&h.stage());
    // The whole palette has to lie on the 960 by 540 stage, or some of its colours could not be
    // reached.
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.right(), 960);
    EXPECT_LE(b.bottom(), 540);
    // A tap near the left edge picks some colour; the test asks only that it was stored and
    // differs from the old one.
    h.tap(b.x + 5, b.y + b.height / 2);
    EXPECT_EQ(Settings::paintColor3(), int(third.value()));
    EXPECT_NE(third.value(), kTen[2]);
    // A palette left open goes when the menu closes.
    tapOn(panel.pickers()[5]->button());
    h.advance(0.3);
    EXPECT_TRUE(panel.pickers()[5]->isOpen());
    closeMenu();
    EXPECT_FALSE(panel.pickers()[5]->isOpen());
    // The open picker is tracked for the class as a whole, so closing must clear that as well as
    // the picker's own state.
    EXPECT_EQ(sprites::ColorPicker::openPicker(), nullptr);
    for (int i = 0; i < 3; ++i) h.injectTouch(i + 1, TouchPhase::Began, 100.f + 300 * i, 470);
    h.frames(1);
    EXPECT_EQ(scene->fingerColor(3), third.value());
}

TEST_F(PaintTest, PanelRowsAndHeader) {
    enter();
    auto& panel = openMenu();
    EXPECT_FALSE(scene->slideOut().doScrollIdicator);
    for (const char* key : {KEY(brushSize), KEY(hasPaintParticle), KEY(hasPaintRandomColors), "paintColors"})
        EXPECT_NE(panel.rowOf(key), nullptr) << key;
    // The bin sits in the header row after the info button.
    const auto& items = panel.headerRow()->items();
    // Gives an item's place in the header row, counted from 0.
    auto pos = [&](const engine::DisplayObjectPtr& o) {
        return std::find(items.begin(), items.end(), o) - items.begin();
    };
    EXPECT_EQ(pos(panel.clearButton()), pos(panel.btnInfo) + 1);
    EXPECT_EQ(panel.clearButton()->upState(), Assets::getAtlas()->getTexture("BtnTrash"));
    // The list stands still: every swatch must be where a finger can reach it, clear of the
    // power button and inside the window.
    for (int i = 0; i < PaintSettings::kFingers; ++i) {
        auto& button = panel.pickers()[i]->button();
        auto b = button.getBounds(&h.stage());
        // hitTest() may return a part inside the button, so the loop below climbs through the
        // parents until it meets the button or runs out.
        auto* hit = h.stage().hitTest({b.x + b.width / 2, b.y + b.height / 2});
        bool onIt = false;
        for (auto* o = hit; o && !onIt; o = o->parent()) onIt = o == &button;
        EXPECT_TRUE(onIt) << "swatch " << i + 1 << " is covered by "
                          << (hit ? hit->typeName() : std::string("nothing"));
        // Only the right edge is held against the window's visible area here; whether the middle
        // can be touched was settled above.
        auto clip = scene->slideOut().windowIn->getBounds(&h.stage());
        EXPECT_LE(b.right(), clip.right()) << i + 1;
    }
}

}  // namespace

namespace {

// The brush row as the advanced settings window builds it from the panel's table.
TEST_F(PaintTest, TheAdvancedWindowsBrushRowShowsTheBrushThatPaints) {
    struct Case {
        double stored;
        // Expected scale is the size divided by 9 plus 0.2: 9 gives 1.2, 4.5 is cut to 4 and gives
        // about 0.644, and 12 reads as 5 and gives about 0.756.
        float slider, scale;
    };
    for (Case c :
         {Case{0, 0, 0.2f}, Case{9, 9, 1.2f}, Case{4.5, 4, 4 / 9.f + 0.2f},
          Case{12, 5, 5 / 9.f + 0.2f}}) {
        SCOPED_TRACE(c.stored);
        Settings::brushSize(c.stored);
        const auto row = PaintSettings::advancedBrushRow();
        // Builds the row on its own and puts its view straight on the stage, without a settings
        // window around it.
        auto built = scenes::settings::SettingRows::build(row, 760, {});
        h.stage().addChild(built.view);
        built.refresh();
        h.frames(1);
        ASSERT_TRUE(built.slider && built.preview);
        EXPECT_FLOAT_EQ(built.slider->value(), c.slider);
        EXPECT_NEAR(built.preview->scaleX(), c.scale, 1e-4);
        EXPECT_FLOAT_EQ(built.slider->width(), PaintSettings::kAdvancedSliderWidth);
        // Building and refreshing leave the store as it was.
        EXPECT_TRUE(app_test::sameValue(Settings::store().get(KEY(brushSize)), c.stored));
        // A change made through the slider, unlike a refresh, is stored at once and rescales the
        // preview, here to about 0.422.
        built.slider->setValue(2);
        EXPECT_EQ(Settings::brushSize(), 2);
        EXPECT_NEAR(built.preview->scaleX(), 2 / 9.f + 0.2f, 1e-4);
        // Takes this row away so that the next case has only its own on the stage.
        built.view->removeFromParent(true);
    }
}

}  // namespace

namespace {

// As the introduction tells: on a computer, the control key held while painting with the mouse
// paints a mirror image as well; fingers and the mouse without the key paint once.
TEST_F(PaintTest, TheControlKeyMirrorsTheMousesPainting) {
    struct Case {
        const char* name;
        // Touch 0 is the mouse; the other numbers are fingers.
        int id;
        bool control;
        bool mirrored;
    };
    for (Case c : {Case{"mouse with control", 0, true, true}, Case{"mouse alone", 0, false, false},
                   Case{"finger with control", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        enter();
        // The key goes down before the stroke begins and up after it ends, so the whole stroke is
        // mirrored and no key stays held for the next case.
        if (c.control) h.key(true, engine::Keys::CONTROL);
        h.touchDown(c.id, 100, 470);
        h.touchMove(c.id, 300, 470);
        h.touchUp(c.id, 300, 470);
        if (c.control) h.key(false, engine::Keys::CONTROL);
        auto px = canvasPixels();
        // The mirror axis is the middle of the stage, x 480, so a print at 100 has its image at
        // 860 and one at 300 at 660.
        for (float x = 100; x <= 300; x += 10) {
            EXPECT_GT(alphaOf(at(px, x, 470)), 100) << x;
            EXPECT_EQ(alphaOf(at(px, 960 - x, 470)) > 100, c.mirrored) << 960 - x;
        }
        // With the key and the mouse button up again, mirroring must not linger.
        EXPECT_FALSE(scene->isMirroring());
    }
}

}  // namespace
