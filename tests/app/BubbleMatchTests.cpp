// Bubble Match: the board and its grid, the pairs, a found pair, a miss and its turn back, the
// end and the next board, stored counts the game does not offer, and its panel.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/BubbleMatchSettings.h"
#include "activities/bubbles/PlimsyBubbleMatch.h"
#include "engine/core/Random.h"
#include "engine/filters/NoiseFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/ui/Radio.h"
#include "shell/SlideOutTV.h"
#include "engine/testing/TextFit.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/VDImage.h"

using scenes::PlimsyBubbleMatch;
using scenes::settings::BubbleMatchSettings;
using sprites::bubbles::Bubble;

namespace {

// The fixture drives a whole scene through its taps: open() puts one on the stage, waitForBoard()
// runs the clock until the bubbles are laid, and tapOn(), unlike() and solve() play it. Results
// are read from the scene's own counters and from the bubbles.
class BubbleMatchTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so a failing deal can be
        // played again.
        engine::Random::seed(5);
        Settings::bubbleMatchCount(3);  // not the first visit
        Settings::totName("Mia");
        // The menu has been used before: no guide hand over the first column.
        Settings::slideOutCount(5);
    }
    // The count and the size go into the settings before the scene is made, and each call
    // overwrites what the last one left. The board is still empty on return, so a test calls
    // waitForBoard() before it touches a bubble.
    std::shared_ptr<PlimsyBubbleMatch> open(int count = 8, double size = 0.8) {
        Settings::bubbleMatchNumber(count);
        Settings::bubbleMatchSize(size);
        auto s = PlimsyBubbleMatch::create();
        h.stage().addChild(s);
        return s;
    }
    // Waits for the board: a pair every 0.2 s.
    void waitForBoard(const PlimsyBubbleMatch& s, double limit = 12) {
        // board() stays empty until the last pair is made, so the first filled board seen here is
        // the whole one. The limit is stage time: the largest board has 18 pairs and needs about
        // 3.6 s of the 12.
        for (double t = 0; t < limit && s.board().empty(); t += 0.1) h.advance(0.1);
        ASSERT_FALSE(s.board().empty());
    }
    // The bubble's x and y are its middle and are used as stage coordinates, which holds as long
    // as no parent of it is moved or scaled.
    void tapOn(const Bubble& b) { h.tap(b.x(), b.y()); }
    // The board's bubbles by baby.
    static std::map<std::string, std::vector<std::shared_ptr<Bubble>>> pairs(
        const PlimsyBubbleMatch& s) {
        // The map sorts by name, so begin() is a matter of the alphabet and not of the place on
        // the board. Its shared pointers keep a bubble alive after the board has dropped it, which
        // the checks on popped bubbles need.
        std::map<std::string, std::vector<std::shared_ptr<Bubble>>> out;
        for (const auto& b : s.board()) out[b->name()].push_back(b);
        return out;
    }
    // Two bubbles of different babies.
    static std::pair<std::shared_ptr<Bubble>, std::shared_ptr<Bubble>> unlike(
        const PlimsyBubbleMatch& s) {
        // At least two babies must be left on the board, because the second bubble is taken from
        // the second entry of the map.
        auto p = pairs(s);
        return {p.begin()->second[0], std::next(p.begin())->second[0]};
    }
    // Finds every pair, with `misses` wrong picks first.
    void solve(PlimsyBubbleMatch& s, int misses = 0) {
        // A miss removes nothing, so every round picks the same two bubbles again and adds exactly
        // one miss.
        for (int i = 0; i < misses; ++i) {
            auto [a, b] = unlike(s);
            tapOn(*a);
            // Turning a bubble takes one second and taps during the turn are ignored, so a shorter
            // wait would lose the second tap.
            h.advance(1.1);
            tapOn(*b);
            // Covers the 1.5 s both bubbles stay open and the second they take to turn back, 2.5 s
            // in all.
            h.advance(2.6);
        }
        // The loop runs over a copy of the board taken before the first tap, so the pairs that
        // leave the board do not disturb it.
        for (auto& [name, two] : pairs(s)) {
            tapOn(*two[0]);
            h.advance(1.1);
            tapOn(*two[1]);
            // A found pair leaves 1.5 s after its second tap. Once the last wait is over
            // remaining() is 0, with the end text still to come.
            h.advance(1.6);
        }
    }
};

}  // namespace

// Each case compares the grid with the shell's scaled size, then checks that every bubble lies on
// a place of its own and that every baby comes twice.
TEST_F(BubbleMatchTest, TheFourBoardsLieOnTheGridInsideTheStage) {
    struct Case {
        int count;
        double size;
        // Bubbles in a full row. Eight bubbles at 5 per row make rows of 5 and 3, and 36 at 11
        // make three full rows and one of 3.
        int perRow;
    };
    for (Case c : {Case{8, 0.8, 5}, Case{10, 0.63, 6}, Case{18, 0.5, 7}, Case{36, 0.32, 11}}) {
        SCOPED_TRACE(c.count);
        auto s = open(c.count, c.size);
        // Stops 0.1 s short of the earliest moment the last pair could come. Eight bubbles are 4
        // pairs: with the first made at once the last is due at 0.6 s, and this waits 0.5 s. For
        // 36 bubbles it waits 3.3 s.
        h.advance(0.2 * (c.count / 2 - 1) - 0.1);
        EXPECT_TRUE(s->board().empty()) << "placed before its last pair was made";
        waitForBoard(*s);
        // Fatal, because the lines below index into the board and its positions.
        ASSERT_EQ(s->board().size(), static_cast<std::size_t>(c.count));
        EXPECT_FLOAT_EQ(s->boardScale(), static_cast<float>(c.size));
        const auto& pos = s->positions();
        // The bubble's size upright: its shell at the board's scale.
        const auto& shell = *s->board()[0]->shell().texture();
        const float w = shell.width() * s->boardScale(), hgt = shell.height() * s->boardScale();
        // The first centre, the step along a row and down to the next.
        EXPECT_NEAR(pos[0].x, 50 + w / 2, 1.5);
        EXPECT_NEAR(pos[0].y, 60 + hgt / 2, 1.5);
        EXPECT_NEAR(pos[1].x - pos[0].x, w + 20, 1.5);
        // Positions run along a row first, so index perRow is the first place of the second row
        // and shares its x with place 0.
        EXPECT_NEAR(pos[c.perRow].x, pos[0].x, 0.01);
        EXPECT_NEAR(pos[c.perRow].y - pos[0].y, hgt + 20, 1.5);
        std::set<std::pair<int, int>> taken;
        for (const auto& b : s->board()) {
            EXPECT_GE(b->x() - w / 2, 0);
            EXPECT_LE(b->x() + w / 2, 960 + 20);
            EXPECT_GE(b->y() - hgt / 2, 0);
            EXPECT_LE(b->y() + hgt / 2, 540);
            // insert() reports false when the place was taken already. Cutting to whole units
            // cannot merge neighbours, since centres lie more than 20 apart.
            EXPECT_TRUE(taken.insert({int(b->x()), int(b->y())}).second) << "two on one place";
        }
        // Each baby by exactly one pair.
        for (const auto& [name, two] : pairs(*s)) EXPECT_EQ(two.size(), 2u) << name;
        EXPECT_EQ(pairs(*s).size(), static_cast<std::size_t>(c.count / 2));
        EXPECT_EQ(s->remaining(), c.count);
        // The scene leaves before the next case opens, or two boards would share the stage and its
        // touches.
        s->removeFromParent(true);
    }
}

TEST_F(BubbleMatchTest, APairPopsAMissTurnsBothBackAndTheFirstChoiceAgainIsNoMiss) {
    // Set before the board is laid, because a board keeps the way of choosing it started with.
    Settings::hasBubbleMatchFlipped(true);
    auto s = open();
    waitForBoard(*s);
    for (const auto& b : s->board()) EXPECT_TRUE(b->isFaceDown());

    // The first choice turned over and back: no miss.
    auto [a, b] = unlike(*s);
    tapOn(*a);
    // The choice is recorded with the tap itself, not when the turn is over.
    EXPECT_EQ(s->firstChoice(), a.get());
    h.advance(1.1);
    EXPECT_FALSE(a->isFaceDown());
    tapOn(*a);
    h.advance(1.1);
    EXPECT_TRUE(a->isFaceDown());
    EXPECT_EQ(s->firstChoice(), nullptr);
    EXPECT_EQ(s->misses(), 0);

    // A miss: both open, then both turn back 1.5 s after the tap, taking a second.
    tapOn(*a);
    h.advance(1.1);
    tapOn(*b);
    // The miss counts at the second tap, long before the bubbles turn back.
    EXPECT_EQ(s->misses(), 1);
    // Ends just short of the 1.5 s, so both must still be open. The next wait brings the time to
    // 2.55 s, just past the end of the turn back.
    h.advance(1.45);
    EXPECT_FALSE(a->isFaceDown());
    EXPECT_FALSE(b->isFaceDown());
    h.advance(1.1);
    EXPECT_TRUE(a->isFaceDown());
    EXPECT_TRUE(b->isFaceDown());
    EXPECT_FALSE(s->isSelecting());
    EXPECT_EQ(s->firstChoice(), nullptr);

    // A pair: both pop 1.5 s after the second tap and leave the board at once.
    auto two = pairs(*s).begin()->second;
    tapOn(*two[0]);
    h.advance(1.1);
    tapOn(*two[1]);
    h.advance(1.45);
    // At 1.45 s the pair still counts. A tenth later it is gone from both the count and the board,
    // though its bubbles are still bursting on the stage.
    EXPECT_EQ(s->remaining(), 8);
    h.advance(0.1);
    EXPECT_EQ(s->remaining(), 6);
    EXPECT_EQ(s->board().size(), 6u);
    EXPECT_TRUE(two[0]->isBursting());
    EXPECT_TRUE(two[1]->isBursting());
    // Its smoke is no new choice.
    tapOn(*two[0]);
    EXPECT_EQ(s->firstChoice(), nullptr);
    // A burst lasts 3 s, and after it the bubble has left its parent too.
    h.advance(3.2);
    EXPECT_EQ(two[0]->parent(), nullptr);
    // Still the one miss from before: neither the pair nor the tap on the smoke added to it.
    EXPECT_EQ(s->misses(), 1);
}

TEST_F(BubbleMatchTest, TapsWhileASelectionPlaysOutAreIgnored) {
    auto s = open();
    waitForBoard(*s);
    auto [a, b] = unlike(*s);
    auto c = s->board().back() == a || s->board().back() == b ? s->board()[1] : s->board().back();
    tapOn(*a);
    // Well inside the one-second turn of the first choice.
    h.advance(0.3);
    tapOn(*b);  // a is still turning
    // The second finger lands and lifts in separate frames, so that the stage sees a complete
    // touch.
    h.injectTouch(2, engine::TouchPhase::Began, c->x(), c->y());
    h.frames(1);
    h.injectTouch(2, engine::TouchPhase::Ended, c->x(), c->y());
    h.frames(1);
    EXPECT_EQ(s->firstChoice(), a.get());
    EXPECT_EQ(s->misses(), 0);
    // Now 1.3 s after the first tap, so its turn is over. The others still being face down shows
    // that their taps were dropped and not kept for later.
    h.advance(1);
    EXPECT_FALSE(a->isFaceDown());
    EXPECT_TRUE(b->isFaceDown());
    EXPECT_TRUE(c->isFaceDown());
    // Nothing stays half turned.
    for (const auto& x : s->board()) EXPECT_FLOAT_EQ(x->scaleX(), s->boardScale());
}

TEST_F(BubbleMatchTest, FaceUpBoardsCoverTheChoiceInstead) {
    Settings::hasBubbleMatchFlipped(false);
    auto s = open();
    waitForBoard(*s);
    for (const auto& b : s->board()) {
        EXPECT_FALSE(b->isFaceDown());
        EXPECT_FLOAT_EQ(b->inside().alpha(), 1);
    }
    auto [a, b] = unlike(*s);
    tapOn(*a);
    // The cast gives null for a missing filter as well as for one of another type, so this proves
    // both that there is a cover and which one.
    EXPECT_NE(dynamic_cast<engine::NoiseFilter*>(a->filter().get()), nullptr);
    EXPECT_FALSE(s->isSelecting());  // no turning to wait for
    // Switching the flip on in the open menu changes nothing until the next board.
    Settings::hasBubbleMatchFlipped(true);
    tapOn(*b);
    // Just past the 1.5 s after which a miss is undone. Had the new setting been used, the second
    // bubble would be turning and its picture fading; instead both covers are simply gone.
    h.advance(1.6);
    EXPECT_EQ(a->filter(), nullptr);
    EXPECT_EQ(b->filter(), nullptr);
    EXPECT_FLOAT_EQ(a->inside().alpha(), 1);
    EXPECT_EQ(s->misses(), 1);
}

// The wording has three forms: none, a single miss, and a number with the plural.
TEST_F(BubbleMatchTest, TheThreeCongratulations) {
    EXPECT_EQ(PlimsyBubbleMatch::congratulation("Mia", 0),
              "Congratulations Mia, you matched all the Bubbles with NO misses.");
    EXPECT_EQ(PlimsyBubbleMatch::congratulation("Mia", 1),
              "Congratulations Mia, you matched all the Bubbles with only 1 miss.");
    EXPECT_EQ(PlimsyBubbleMatch::congratulation("Mia", 3),
              "Congratulations Mia, you matched all the Bubbles with only 3 misses.");
}

TEST_F(BubbleMatchTest, AFinishedBoardCongratulatesAndTheNextFollows) {
    // One round for each form of the text. The round without a miss also waits for the next board,
    // and the other two touch the screen to get it.
    for (int misses : {0, 1, 3}) {
        SCOPED_TRACE(misses);
        auto s = open();
        waitForBoard(*s);
        solve(*s, misses);
        EXPECT_EQ(s->misses(), misses);
        EXPECT_EQ(s->remaining(), 0);
        // solve() ends right after the last pair has left, and the text needs a moment more to
        // appear.
        h.advance(0.6);
        ASSERT_NE(s->endText(), nullptr);
        EXPECT_TRUE(s->endText()->visible());
        EXPECT_EQ(s->endText()->text(), PlimsyBubbleMatch::congratulation("Mia", misses));
        // The text grows into place, and this wait outlasts the growth.
        h.advance(2.1);
        EXPECT_FLOAT_EQ(s->endText()->scaleX(), 1);
        if (misses == 0) {
            // Left alone: the next board 42.5 s after the display.
            h.advance(39.5);
            ASSERT_NE(s->endText(), nullptr);
            EXPECT_TRUE(s->endText()->visible());
            // The two waits enclose the change: the text is still up before this step and gone
            // after it.
            h.advance(0.6);
            EXPECT_EQ(s->endText(), nullptr);
        } else {
            // Touched: the next board half a second later.
            h.tap(480, 270);
            EXPECT_EQ(s->endText(), nullptr);
        }
        // The old board is cleared and its misses are forgotten as soon as the text goes, before
        // any new bubble is made.
        EXPECT_TRUE(s->board().empty());
        EXPECT_EQ(s->misses(), 0);
        // Half a second of pause with a little to spare, then 4 pairs at 0.2 s each, 1.4 s in all.
        h.advance(0.6 + 0.2 * 4);
        EXPECT_EQ(s->board().size(), 8u);
        s->removeFromParent(true);
    }
}

TEST_F(BubbleMatchTest, TheCongratulationFitsOnTheScreenWhateverTheNameAndTheMisses) {
    // A very short name, a wide one without a space to break at, and a long one that can wrap.
    const std::string names[] = {"A", std::string(25, 'W'), "Maximilian-Alexander Wolfgang Ferdinand"};
    ASSERT_EQ(names[2].size(), 39u);
    for (const auto& name : names) {
        for (int misses : {0, 1, 12}) {
            SCOPED_TRACE(name + ", " + std::to_string(misses) + " misses");
            Settings::totName(name);
            auto s = open();
            waitForBoard(*s);
            solve(*s, misses);
            ASSERT_EQ(s->misses(), misses);
            h.advance(0.6 + 2.1);  // shown and grown to full size
            auto* text = s->endText();
            ASSERT_NE(text, nullptr);
            // Checked before measuring, since a text still growing would fit too easily.
            ASSERT_FLOAT_EQ(text->scaleX(), 1);
            // The metrics compare the text with its own box, and the bounds below compare that box
            // with the stage. Either could fail alone.
            const auto m = engine::testing::textMetrics(*text);
            EXPECT_LE(m.textHeight, m.boxHeight + 0.5f) << m.lines << " lines";
            EXPECT_LE(m.textWidth, m.boxWidth + 0.5f);
            const auto box = text->getBounds(&h.stage());
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.right(), 960);
            EXPECT_LE(box.bottom(), 540);
            EXPECT_TRUE(engine::testing::textFitProblems(*text).empty());
            s->removeFromParent(true);
        }
    }
}

TEST_F(BubbleMatchTest, TheTargetEffectIsMadeOnceAndSurvivesBoards) {
    Settings::hasBubbleParticle(true);
    auto s = open();
    waitForBoard(*s);
    auto* effect = s->targetEffect();
    ASSERT_NE(effect, nullptr);
    solve(*s);
    h.advance(0.6);
    h.tap(480, 270);
    // Enough for the 1.4 s until the next board lies, so the effect is looked at after a full
    // change of boards.
    h.advance(2);
    ASSERT_NE(s->targetEffect(), nullptr);
    h.tap(300, 200);
    EXPECT_FLOAT_EQ(s->targetEffect()->x(), 300);
    // Counts the children that are the target effect and also run on the stage's clock. One means
    // that it is still in the scene and still moving.
    int onClock = 0;
    for (const auto& c : s->children())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get()))
            onClock += p == s->targetEffect() && h.stage().juggler().contains(p);
    EXPECT_EQ(onClock, 1);
}

// A count the game does not offer is a value that does not fit its key: the default board.
TEST_F(BubbleMatchTest, StoredCountsTheGameDoesNotOfferPlayTheDefaultBoard) {
    struct Case {
        double stored;
        int board;
    };
    for (Case c :
         {Case{0, 18}, Case{1, 18}, Case{7, 18}, Case{8, 8}, Case{36, 36}, Case{37, 18},
          Case{52, 18}, Case{54, 18}, Case{1000, 18}, Case{-4, 18}, Case{13, 18}, Case{10, 10}}) {
        SCOPED_TRACE(c.stored);
        // Written straight into the store under its key, past the setter that open() uses, as an
        // odd value from an earlier session would be found.
        Settings::store().set(KEY(bubbleMatchNumber), c.stored);
        auto s = PlimsyBubbleMatch::create();
        h.stage().addChild(s);
        // The default board's 9 pairs take about 1.8 s. A count of 1000 taken at its word would
        // need 500 pairs and 100 s, so the limit catches it.
        waitForBoard(*s, 8);  // a bounded time
        EXPECT_EQ(s->boardCount(), c.board);
        EXPECT_EQ(s->board().size(), static_cast<std::size_t>(c.board));
        for (const auto& b : s->board()) EXPECT_LE(b->y() + b->height() / 2, 540);
        s->removeFromParent(true);
    }
}

TEST_F(BubbleMatchTest, ABoardTooBigForTheStageIsScaledDownAndKeepsItsSizeThroughFlips) {
    auto s = open(36, 0.8);
    waitForBoard(*s);
    EXPECT_LT(s->boardScale(), 0.8f);
    for (const auto& b : s->board()) {
        EXPECT_LE(b->y() + b->height() / 2, 540.5);
        // saveScale is the size a flip returns to. It must hold the reduced scale, or the first
        // flip would blow the bubble up to 0.8.
        EXPECT_FLOAT_EQ(b->saveScale, s->boardScale());
    }
    auto a = s->board()[0];
    // One flip closes scaleX to almost nothing and opens it again, so both directions are checked
    // against the board's scale.
    tapOn(*a);
    h.advance(1.1);
    EXPECT_FLOAT_EQ(a->scaleX(), s->boardScale());
    tapOn(*a);
    h.advance(1.1);
    EXPECT_FLOAT_EQ(a->scaleX(), s->boardScale());
}

TEST_F(BubbleMatchTest, ColourMatchingGivesAPairOneColour) {
    for (bool colored : {true, false}) {
        Settings::hasColoredBubbleMatch(colored);
        auto s = open(18, 0.5);
        waitForBoard(*s);
        std::set<std::uint32_t> colours;
        for (const auto& [name, two] : pairs(*s)) {
            EXPECT_EQ(two[0]->shell().color(), two[1]->shell().color());
            colours.insert(two[0]->shell().color());
            if (!colored) {
                EXPECT_EQ(two[0]->shell().color(), 0xFFFFFFu);
            }
        }
        // Eighteen bubbles are 9 pairs, and more than 5 colours leaves room for a few repeats.
        // Without colouring every shell is white, the set holds one entry, and the comparison
        // gives false.
        EXPECT_EQ(colours.size() > 5, colored);
        s->removeFromParent(true);
    }
}

TEST_F(BubbleMatchTest, LeavingMidBoardLeavesNothingRunning) {
    // Taken before the scene exists, so that whatever the scene adds to the clock must be gone
    // again at the end.
    const auto idle = h.stage().juggler().size();
    Settings::hasBubbleParticle(true);
    Settings::hasBgMovment(true);
    auto s = open();
    waitForBoard(*s);
    h.advance(1.2);  // the water runs
    auto two = pairs(*s).begin()->second;
    tapOn(*two[0]);
    h.advance(1.1);
    tapOn(*two[1]);
    h.advance(1.6);  // bursting
    auto [a, b] = unlike(*s);
    tapOn(*a);  // a selection in progress
    // Leaves the bubble in the middle of its turn when the scene is removed.
    h.advance(0.3);
    s->removeFromParent(true);
    h.frames(2);
    EXPECT_EQ(h.stage().juggler().size(), idle);
    // Longer than the 3 s of a burst and the 1.5 s of a choice, so a delayed call that outlived
    // the scene would show here.
    h.advance(5);
    EXPECT_EQ(h.stage().juggler().size(), idle);
}

TEST_F(BubbleMatchTest, ThePanelWritesCountAndSizeTogetherAndShowsTheDefaultForAnOddCount) {
    auto s = open(18, 0.5);
    s->slideOut().initControls();
    auto& panel = s->panel();
    const auto* row = panel.rowOf(KEY(bubbleMatchNumber));
    ASSERT_NE(row, nullptr);
    auto radios = BubbleMatchSettings::radiosOf(*row);
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_EQ(radios[0]->label(), "8");
    EXPECT_EQ(radios[3]->label(), "36");
    // The choices are 8, 10, 18 and 36, so index 2 is the count the board was opened with.
    EXPECT_TRUE(radios[2]->isSelected());
    h.advance(0.5);
    // Showing the stored values must not count as a change, or just opening the panel would ask
    // for a new board.
    EXPECT_FALSE(panel.doReset);

    // Choosing through the group writes the count and the size that belongs to it, here 36 with
    // 0.32.
    radios[3]->toggleGroup()->setSelectedIndex(3);
    EXPECT_EQ(Settings::bubbleMatchNumber(), 36);
    EXPECT_DOUBLE_EQ(Settings::bubbleMatchSize(), 0.32);
    EXPECT_TRUE(panel.doReset);

    // The store holds a count that is not offered: the default one shows.
    for (auto [stored, shown] : {std::pair{11.0, 2}, std::pair{1000.0, 2}, std::pair{8.0, 0}}) {
        Settings::store().set(KEY(bubbleMatchNumber), stored);
        // The store was changed behind the row's back, so the row has to read it again before it
        // is looked at.
        row->refresh();
        EXPECT_TRUE(radios[static_cast<std::size_t>(shown)]->isSelected()) << stored;
    }
    for (const char* key : {KEY(hasColoredBubbleMatch), KEY(hasBubbleMatchFlipped), KEY(hasBubbleParticle)})
        EXPECT_NE(panel.rowOf(key), nullptr) << key;
}

namespace {

// With the pair marks on, a child who cannot tell colours apart still can tell the pairs: seen
// in grey, each bubble's mark is its partner's and no other pair's.
class BubbleMatchMarksTest : public app_test::StageFixture {
  protected:
    // The test reads pixels back, so this fixture asks the harness to really paint.
    BubbleMatchMarksTest() : StageFixture(engine::testing::Harness::Painting::Gl) {}
};

TEST_F(BubbleMatchMarksTest, InGreyEachPairsMarkDiffersFromEveryOtherPairs) {
    engine::Random::seed(11);
    Settings::bubbleMatchCount(3);
    Settings::slideOutCount(5);
    Settings::hasBubbleMatchShapes(true);
    Settings::hasObjectSway(false);  // upright marks sample alike
    Settings::hasBgMovment(false);
    // The last count and the last size belong together and give the largest board, with the most
    // marks to tell apart.
    Settings::bubbleMatchNumber(Settings::bubbleMatchNumbers.back());
    Settings::bubbleMatchSize(Settings::bubbleMatchSizes.back());
    auto s = PlimsyBubbleMatch::create();
    h.stage().addChild(s);
    for (double t = 0; t < 20 && s->board().empty(); t += 0.1) h.advance(0.1);
    ASSERT_FALSE(s->board().empty());
    h.advance(1);
    // One picture serves all bubbles, so their marks are compared at the same moment.
    const auto px = h.renderPixels();
    // A mark as grey levels on a grid across its box.
    auto greyMark = [&](const Bubble& b) {
        std::vector<int> grey;
        for (const auto& child : b.children())
            if (child->name() == PlimsyBubbleMatch::kMarkName) {
                auto r = child->getBounds(&h.stage());
                // Five rows of 21 points make 105 samples. Adding 0.5 puts each point in the
                // middle of its cell, so the first column lies at 0.5/21 of the width and not on
                // the edge.
                for (int gy = 0; gy < 5; ++gy)
                    for (int gx = 0; gx < 21; ++gx) {
                        std::uint32_t c = h.pixelAt(px, r.x + r.width * (gx + 0.5f) / 21,
                                                    r.y + r.height * (gy + 0.5f) / 5);
                        // Weighs red, green and blue by how bright they look, with weights that
                        // add up to 1000. Full red gives 255 * 299 / 1000 = 76, full green 149 and
                        // full blue 29.
                        grey.push_back(int(((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 +
                                           (c & 0xFF) * 114) / 1000);
                    }
            }
        return grey;
    };
    // Counts the sample points whose greys lie more than 100 of 255 apart, so small differences in
    // shade do not count.
    auto unlikeness = [](const std::vector<int>& a, const std::vector<int>& b) {
        int far = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) far += std::abs(a[i] - b[i]) > 100;
        return far;
    };
    std::map<std::string, std::vector<std::vector<int>>> marks;
    for (const auto& b : s->board()) {
        auto g = greyMark(*b);
        // Also proves there is exactly one mark: none would give 0 samples and two would give 210.
        ASSERT_EQ(g.size(), 105u) << b->name() << " has no mark";
        marks[b->name()].push_back(std::move(g));
    }
    ASSERT_GE(marks.size(), 9u);
    for (const auto& [name, pair] : marks) {
        ASSERT_EQ(pair.size(), 2u) << name;
        // Partners look alike (the shells behind them may differ a little)...
        EXPECT_LE(unlikeness(pair[0], pair[1]), 2) << name;
        // ...and unlike every other pair in several places.
        for (const auto& [other, otherPair] : marks)
            if (other != name) {
                // Partners may differ in 2 points at most and strangers must in 4 at least, so the
                // two cases cannot meet. The first bubble stands for its pair, since the check
                // above ties its partner to it.
                EXPECT_GE(unlikeness(pair[0], otherPair[0]), 4) << name << " " << other;
            }
    }
}

}  // namespace
