/*
 * Opens the television-style pop-up window on a test stage and follows it from a dark screen to
 * its closing. Time drives most of it: the sound comes first, then the picture warms up for about
 * three seconds, then a scroll hint may appear, and at five seconds a hint for the close button.
 * The tests step the harness to just before and just after such moments. Others check how
 * paragraphs are sized and stacked, the colours and placement, and that the closing callback runs
 * once, after the window has gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "Txt.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/testing/TextFit.h"
#include "engine/text/TextField.h"
#include "engine/ui/Label.h"
#include "shell/PopUpTV.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/GuideHand.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"

using scenes::components::PopUpTV;

namespace {

class PopUpTVTest : public app_test::StageFixture {
  protected:
    // Makes one paragraph for each height, because bitmap text boxes need a height each and
    // creation throws when one is missing. The window is added where it was placed, without
    // dropIn(), so it does not slide during these tests.
    std::shared_ptr<PopUpTV> show(std::vector<float> heights, std::function<void()> func = {},
                                  bool hasClose = true) {
        std::vector<std::string> texts(heights.size(), "Touch the balloons to pop them.");
        auto p = PopUpTV::create("Balloon Pop", texts, heights, std::move(func), std::nullopt,
                                 0.96f, hasClose);
        h.stage().addChild(p);
        return p;
    }
    // How high the paragraphs may be in all before the list has to scroll.
    float roomFor(const PopUpTV& p) const { return p.windowIn->scrollList().controlHeight(); }
};

}  // namespace

TEST_F(PopUpTVTest, ScreenIsDarkThenWarmsUpWithTheLowSound) {
    // Set before the window exists, because the sound is expected to play at this menu volume.
    Settings::volumeMenu(0.4);
    auto p = show({100});
    // An assertion that stops the test, since the lines below dereference the filter. The window's
    // filter and introFilter() must be the same object, and both must be null once the screen is
    // lit.
    ASSERT_NE(p->introFilter(), nullptr);
    EXPECT_EQ(p->windowIn->filter().get(), p->introFilter());
    EXPECT_FLOAT_EQ(p->introFilter()->radius(), 0.01f);
    EXPECT_FLOAT_EQ(p->introFilter()->corona(), 4);

    h.advance(0.15);
    EXPECT_EQ(played("LowDescend"), 0);
    h.advance(0.1);  // 0.25 s: switched on
    ASSERT_EQ(played("LowDescend"), 1);
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.4);
    h.advance(0.1);  // 0.35 s: the disc has not started to grow
    EXPECT_FLOAT_EQ(p->introFilter()->radius(), 0.01f);

    h.advance(1.3);  // halfway through the warm-up, past half the radius (sine-out)
    ASSERT_NE(p->introFilter(), nullptr);
    // A straight rise from 0.01 to 0.7 would stand at 0.355 halfway, so the lower bound of 0.36
    // tells a curve that starts fast from a linear one.
    EXPECT_GT(p->introFilter()->radius(), 0.36f);
    EXPECT_LT(p->introFilter()->radius(), 0.7f);

    h.advance(1.25);  // 2.9 s: still warming
    EXPECT_NE(p->windowIn->filter(), nullptr);
    h.advance(0.15);  // 3.05 s: lit, and drawn without the effect
    EXPECT_EQ(p->windowIn->filter(), nullptr);
    EXPECT_EQ(p->introFilter(), nullptr);
    EXPECT_EQ(played("LowDescend"), 1);
}

TEST_F(PopUpTVTest, ScrollHintOnlyWhenTheListOverflowsByMoreThanTwenty) {
    struct Case {
        float overflow;
        bool hint;
    };
    // The cases 19 and 40 lie on either side of the limit of twenty; a list that fits, or fits
    // exactly, gets no hint either.
    for (Case c : std::array<Case, 4>{{{-100, false}, {0, false}, {19, false}, {40, true}}}) {
        // An empty window is enough to measure the list's visible height, so the paragraph heights
        // can be worked out from it instead of being fixed numbers.
        auto probe = PopUpTV::create("", {}, {});
        const float room = roomFor(*probe);
        // Two paragraphs 20 apart.
        const float first = 100;
        // The heights add up to the room plus the overflow: 100 + 20 + (room - 120 + overflow).
        // With an overflow of 40 the content is 40 units too tall.
        auto p = show({first, room - first - 20 + c.overflow});
        h.advance(2.9);
        EXPECT_EQ(p->scrollHint(), nullptr) << "not before the screen is lit";
        h.advance(0.2);
        EXPECT_EQ(p->scrollHint() != nullptr, c.hint) << c.overflow;
        if (c.hint) {
            EXPECT_EQ(p->scrollHint()->parent(), p.get());
            EXPECT_FLOAT_EQ(p->scrollHint()->y(), 240);
        }
        // Disposes of this window before the next case, so that windows do not pile up on the
        // stage.
        p->removeFromParent(true);
    }
}

TEST_F(PopUpTVTest, ScrollHintGoesAsSoonAsTheListIsDragged) {
    // Three paragraphs of 300 with gaps of 20 make 940 units, more than the whole stage height of
    // 540, so the list must overflow.
    auto p = show({300, 300, 300});
    h.advance(3.1);
    ASSERT_NE(p->scrollHint(), nullptr);
    auto b = p->windowIn->getBounds(&h.stage());
    const float x = b.x + b.width / 2, y = b.y + b.height * 0.7f;
    h.touchDown(2, x, y);
    // Drags upwards in ten steps of 15 units. The release is at the same point as the last move,
    // 150 units up, and the hint must be gone without another frame being run.
    for (int i = 1; i <= 10; ++i) h.touchMove(2, x, y - 15 * i);
    h.touchUp(2, x, y - 150);
    EXPECT_EQ(p->scrollHint(), nullptr);
    EXPECT_GT(p->windowIn->scrollList().verticalScrollPosition(), 0);
}

TEST_F(PopUpTVTest, CloseButtonHintComesAfterFiveSeconds) {
    auto p = show({100});
    h.advance(4.95);
    EXPECT_EQ(p->closeHint(), nullptr);
    h.advance(0.1);
    ASSERT_NE(p->closeHint(), nullptr);
    EXPECT_EQ(p->closeHint()->direction(), sprites::GuideHand::LEFT);
    EXPECT_FLOAT_EQ(p->closeHint()->scale(), 0.5f);
    ASSERT_NE(p->closeHint()->toolTip, nullptr);
    EXPECT_EQ(p->closeHint()->toolTip->displayText(), Txt::closeBtnTip);

    // A window made without a close button has nothing to point at, so no hint may appear even
    // after six seconds, past the usual five.
    auto bare = show({100}, {}, false);
    EXPECT_EQ(bare->closeButton(), nullptr);
    h.advance(6);
    EXPECT_EQ(bare->closeHint(), nullptr);
}

TEST_F(PopUpTVTest, ClosingCallsFuncOnceAfterTheWindowIsGone) {
    int calls = 0;
    bool goneFirst = false;
    // The callback has to be handed over before the window exists, so it reads this variable by
    // reference and the variable is filled in afterwards. Being weak, it does not keep the window
    // alive and so cannot hide a late release.
    std::weak_ptr<PopUpTV> weak;
    auto p = show({100}, [&] {
        ++calls;
        auto self = weak.lock();
        // Since p still holds the window here, lock() succeeds and the second half decides: the
        // window must already be off the stage and disposed when the callback runs.
        goneFirst = !self || (self->parent() == nullptr && self->isDisposed());
    });
    weak = p;
    h.advance(3.2);
    ASSERT_NE(p->closeButton(), nullptr);
    // The close button sits 30 units inside the bottom-right corner of the window's area.
    auto b = p->closeButton()->getBounds(p.get());
    EXPECT_FLOAT_EQ(b.x + b.width, 960 - 30);
    EXPECT_FLOAT_EQ(b.y + b.height, 540 - 30);

    tapOn(*p->closeButton());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(goneFirst);
    EXPECT_EQ(h.stage().numChildren(), 0);
    p->close();  // a second close has no further effect
    // Six more seconds also pass the time at which the close button's hint would have come, so a
    // leftover timer would have its chance to act.
    h.advance(6);
    EXPECT_EQ(calls, 1);

    // This window has no callback. Calling an empty std::function throws, so closing must cope
    // with one that is not set. It is also closed at 0.5 s, while the screen is still warming up.
    auto silent = show({100});
    h.advance(0.5);
    tapOn(*silent->closeButton());
    EXPECT_EQ(h.stage().numChildren(), 0);
    EXPECT_TRUE(silent->isDisposed());
}

TEST_F(PopUpTVTest, LabelsWrapAtTheInnerWidthAndIgnoreHeights) {
    // The last argument selects labels instead of bitmap text boxes, which is why an empty list of
    // heights is accepted for three texts.
    auto p = PopUpTV::create("EULA", {"One", "Two", "Three"}, {}, {}, std::nullopt, 1, false, true);
    ASSERT_EQ(p->paragraphs().size(), 3u);
    for (const auto& item : p->paragraphs()) {
        auto* label = dynamic_cast<engine::ui::Label*>(item.get());
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->textField().fieldWidth(), p->windowIn->background().width() - 70);
    }
    // Bitmap boxes need a height each; extra heights are not used.
    EXPECT_THROW(PopUpTV::create("", {"a", "b"}, {100}), std::logic_error);
    auto boxes = PopUpTV::create("", {"a"}, {120, 999});
    auto* box = dynamic_cast<engine::text::TextField*>(boxes->paragraphs().at(0).get());
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->fieldHeight(), 120);
    EXPECT_EQ(box->fontName(), "kristen");
    EXPECT_EQ(box->hAlign(), engine::text::HAlign::Left);
}

TEST_F(PopUpTVTest, ColoursScaleAndPlacement) {
    auto plain = PopUpTV::create("Hi", {}, {});
    EXPECT_EQ(plain->windowIn->color(), 0x69BF69u);
    EXPECT_EQ(plain->titleField().color(), 0xA5D9A5u);
    EXPECT_FLOAT_EQ(plain->scale(), 0.96f);
    // Placed by its size (the frame and the title) on the stage, a little below the middle.
    auto extent = plain->getChildAt(0)
                      ->getBounds(&h.stage())
                      .united(plain->titleField().getBounds(&h.stage()));
    // Centred across the stage: an extent 900 wide would give x = 30. Down the stage 30 is added
    // to the centred value, so an extent 500 high would give y = 20 + 30 = 50.
    EXPECT_NEAR(plain->x(), (960 - extent.width) / 2, 0.01);
    EXPECT_NEAR(plain->y(), (540 - extent.height) / 2 + 30, 0.01);

    auto red =
        PopUpTV::create("EULA", {}, {}, {}, PopUpTV::Colors{0xB20000, 0xC27373, 0xFF0000}, 1);
    // Of the three colours passed in, the second ends up on the inner window and the third on the
    // title.
    EXPECT_EQ(red->windowIn->color(), 0xC27373u);
    EXPECT_EQ(red->titleField().color(), 0xFF0000u);
    EXPECT_EQ(red->titleField().fontName(), "snapWhite");
}

TEST_F(PopUpTVTest, DropsInFromAboveTheStage) {
    auto p = show({100});
    p->dropIn();
    // dropIn() moves the window up by its full height at once, before any frame runs, so it is
    // never seen at its resting place first. It must have settled by 2.05 s.
    EXPECT_FLOAT_EQ(p->y(), -p->height());
    h.advance(1);
    EXPECT_GT(p->y(), -p->height());
    h.advance(1.05);
    EXPECT_FLOAT_EQ(p->y(), 20);
}

// A paragraph longer than the height it was given pushes the next one down instead of being
// cut off at the bottom of its box.
TEST_F(PopUpTVTest, AParagraphTallerThanItsHeightGrowsToFit) {
    // Done before the window is created, so that its text is measured with these fonts.
    app_test::registerProductFonts();
    const std::string longText =
        "Touch a balloon to pop it. Balloons float up from the bottom of the screen; a touch at "
        "the edge of a balloon nudges it aside instead of popping it. When every balloon is "
        "gone, a new wave begins.";
    auto p = PopUpTV::create("Balloon Pop", {longText, "Have fun!"}, {60, 200});
    h.stage().addChild(p);
    auto* first = dynamic_cast<engine::text::TextField*>(p->paragraphs().at(0).get());
    auto* second = dynamic_cast<engine::text::TextField*>(p->paragraphs().at(1).get());
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->fieldHeight(), 60);
    // The box must reach at least to the bottom of its text, with half a unit allowed for
    // rounding.
    EXPECT_GE(first->fieldHeight() + 0.5f, first->textBounds().bottom());
    EXPECT_FLOAT_EQ(second->fieldHeight(), 200) << "a box with room to spare keeps its height";
    // Both bounds are taken in the window's own space, so they can be compared directly: the
    // second box must start no higher than where the grown first one ends.
    EXPECT_GE(second->getBounds(p.get()).y, first->getBounds(p.get()).bottom());
    EXPECT_TRUE(engine::testing::textFitProblems(*p).empty());
}
