// Bubble Pop and Bubble Pop Top: the wave, where bubbles appear and how they move, the target
// effect, the resets from the menu, the water, and leaving with nothing left running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/BubblePopSettings.h"
#include "activities/bubbles/ParticleBubble.h"
#include "activities/bubbles/PlimsyBubblePop.h"
#include "activities/bubbles/PlimsyBubblePopTop.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/filters/DisplacementMapFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/SlideOutTV.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/VDImage.h"

using scenes::PlimsyBubbleGame;
using sprites::bubbles::Bubble;

namespace {

// Opens either view of the game on a stage with a fixed random seed. The settings are shared, so a
// test changes them before open() or before a reset, and the next wave is built from them.
class BubbleGameTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::Random::seed(11);
        // Not the first visit: play starts at once.
        Settings::bubblePopCount(3);
        Settings::bubblePopTopCount(3);
    }
    // Adding the scene to the stage is what sets it going, so settings for the first wave must be
    // in place before this call. Both views come back as their common base, which lets one test
    // body loop over them.
    std::shared_ptr<PlimsyBubbleGame> open(PlimsyBubbleGame::View view) {
        std::shared_ptr<PlimsyBubbleGame> s;
        if (view == PlimsyBubbleGame::View::Side)
            s = scenes::PlimsyBubblePop::create();
        else
            s = scenes::PlimsyBubblePopTop::create();
        h.stage().addChild(s);
        return s;
    }
    // Waits until the wave is complete (one bubble every 0.2 s).
    void fill(int bubbles) { h.advance(0.2 * bubbles + 0.1); }
    static std::vector<std::string> names(const PlimsyBubbleGame& s) {
        std::vector<std::string> out;
        for (const auto& b : s.bubbles()) out.push_back(b->name());
        return out;
    }
    // Closes the menu after a change that needs a fresh start.
    static void closeMenuWithChange(PlimsyBubbleGame& s) {
        // The controls are set up before panel() is used, and doReset is raised before reset() is
        // called, so that the call clears the wave and starts another.
        s.slideOut().initControls();
        s.panel().doReset = true;
        s.reset();
    }
};

constexpr auto kSide = PlimsyBubbleGame::View::Side;
constexpr auto kTop = PlimsyBubbleGame::View::Top;

}  // namespace

TEST_F(BubbleGameTest, AWaveHoldsOneBubbleMoreThanTheCountInTheOrderOfTheKindList) {
    const std::vector<std::string> boys = {
        "BB_Back", "BB_Bath", "BB_Blocks",   "BB_Bottle", "BB_Bunny", "BB_Cookie", "BB_Crawl",
        "BB_Cry",  "BB_Lay",  "BB_NosePick", "BB_Sit",    "BB_Sleep", "BB_Stand"};
    std::vector<std::string> girls;
    // substr(3) drops the "BB_" prefix, so "BB_Back" becomes "BG_Back" and the girls keep the
    // order of the boys.
    for (const auto& b : boys) girls.push_back("BG_" + b.substr(3));
    const std::vector<std::string> six(6, "ParticleBubble");
    // Strings the parts together and cuts the result to n names. The parts must hold at least n,
    // since resize() would otherwise pad with empty names.
    auto join = [](std::vector<std::vector<std::string>> parts, std::size_t n) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        out.resize(n);
        return out;
    };
    struct Case {
        int max;
        bool particles;
        std::vector<std::string> expected;
    };
    // Each list is one longer than max and starts over when it runs out. For 40 with particle
    // bubbles, 6 + 13 + 13 + 6 = 38 names leave room for the first 3 boys, which makes 41.
    const Case cases[] = {
        {5, true, six},
        {16, false, join({boys, girls}, 17)},
        {40, true, join({six, boys, girls, six, boys}, 41)},
        {40, false, join({boys, girls, boys, girls}, 41)},
    };
    for (const auto& c : cases) {
        for (auto view : {kSide, kTop}) {
            SCOPED_TRACE(std::to_string(c.max) + (c.particles ? " with" : " without") +
                         " particle bubbles");
            Settings::bubblesMax(c.max);
            Settings::hasParticleBubbles(c.particles);
            auto s = open(view);
            h.frames(1);
            EXPECT_EQ(s->bubbles().size(), 1u);
            // The first bubble came at once, so just before 0.2 * max seconds exactly max of them
            // exist. For 5 that is 0.9 s, with bubbles at about 0, 0.2, 0.4, 0.6 and 0.8 s.
            h.advance(0.2 * c.max - 0.1);
            EXPECT_EQ(s->bubbles().size(), static_cast<std::size_t>(c.max));
            // Half a second is time for the one extra bubble and for more to show up if the wave
            // did not stop there.
            fill(2);
            EXPECT_EQ(names(*s), c.expected);
            EXPECT_FALSE(s->hasPendingStep());
            s->removeFromParent(true);
        }
    }
}

TEST_F(BubbleGameTest, SideBubblesWaitBelowTheBottomEdgeThenRise) {
    Settings::bubblesMax(30);
    auto s = open(kSide);
    fill(31);
    // Waiting ones sit wholly below the bottom edge.
    int waiting = 0;
    for (const auto& b : s->bubbles())
        if (b->motion() == Bubble::Motion::None) {
            ++waiting;
            // Half the height above the centre is the top of the bubble. The 0.1 below 540 leaves
            // room for rounding.
            EXPECT_GE(b->y() - b->height() / 2, 539.9f) << b->name();
        }
    // Without this the loop above could pass without having checked a single bubble.
    EXPECT_GT(waiting, 5);
    h.advance(10);  // every bubble has started within 10 s
    int risen = 0;
    for (const auto& b : s->bubbles()) {
        EXPECT_EQ(b->motion(), Bubble::Motion::Float) << b->name();
        // Adds 1 for each bubble whose centre has come above the bottom edge.
        risen += b->y() < 540;
    }
    EXPECT_GT(risen, 20);
}

TEST_F(BubbleGameTest, TopBubblesGrowAnywhereToBetweenAFifthAndFullSize) {
    Settings::bubblesMax(60);
    // Equal limits leave no random choice, so the first growth lasts exactly 45 s.
    Settings::bubbleSpeedMin(45);
    Settings::bubbleSpeedMax(45);
    auto s = open(kTop);
    h.frames(1);
    ASSERT_EQ(s->bubbles().size(), 1u);
    EXPECT_LT(s->bubbles()[0]->scaleX(), 0.01f);  // from nothing
    fill(61);
    for (const auto& b : s->bubbles()) {
        EXPECT_GE(b->x(), 0);
        EXPECT_LE(b->x(), 960);
        EXPECT_GE(b->y(), 0);
        EXPECT_LE(b->y(), 540);
        EXPECT_EQ(b->motion(), Bubble::Motion::Grow);
        // The first growth takes the time settings: 45 s here.
        EXPECT_DOUBLE_EQ(b->tween()->totalTime(), 45);
    }
    // fill(61) took 0.2 * 61 + 0.1 = 12.3 s, so this stops about 0.1 s before the first growth
    // ends. The 0.2 s further down then crosses that end.
    h.advance(45 - 12.3 - 0.1);  // the first bubble is about to reach its full size
    const auto& first = s->bubbles()[0];
    const float grownTo = first->scaleX();
    // Slightly under a fifth, because the growth is not quite finished at this moment.
    EXPECT_GE(grownTo, 0.19f);
    EXPECT_LE(grownTo, 1.0f);
    h.advance(0.2);
    // Vanished and growing again, from nothing, somewhere else, over 5 to 35 s.
    EXPECT_LT(first->scaleX(), 0.01f);
    EXPECT_GE(first->tween()->totalTime(), 5);
    EXPECT_LE(first->tween()->totalTime(), 35);
}

TEST_F(BubbleGameTest, ColouredBubblesHaveTintedShellsAndAHighlight) {
    for (bool colored : {true, false}) {
        Settings::bubblesMax(10);
        Settings::hasParticleBubbles(false);
        Settings::hasColoredBubbles(colored);
        auto s = open(kSide);
        fill(11);
        int differentColours = 0;
        for (const auto& b : s->bubbles()) {
            EXPECT_EQ(b->highlight() != nullptr, colored) << b->name();
            EXPECT_FALSE(b->randomColor());
            if (colored) {
                EXPECT_EQ(b->shell().color(), b->color());
                // Counts the bubbles that differ from the first one. At most 10 of the 11 can, and
                // more than 5 must, so a wave in a single colour fails.
                differentColours += b->color() != s->bubbles()[0]->color();
            } else {
                // White is the neutral tint: it leaves the picture's own colours unchanged.
                EXPECT_EQ(b->shell().color(), 0xFFFFFFu);
            }
        }
        if (colored) {
            EXPECT_GT(differentColours, 5);
        }
        s->removeFromParent(true);
    }
}

TEST_F(BubbleGameTest, TheTargetEffectFollowsTheFingerAndComesAndGoesWithTheReset) {
    Settings::bubblesMax(5);
    Settings::hasBubbleParticle(true);
    auto s = open(kSide);
    ASSERT_NE(s->targetEffect(), nullptr);
    fill(6);
    h.touchDown(3, 700, 400);
    EXPECT_FLOAT_EQ(s->targetEffect()->x(), 700);
    EXPECT_FLOAT_EQ(s->targetEffect()->y(), 400);
    h.touchUp(3, 700, 400);
    // Above every bubble.
    EXPECT_EQ(s->getChildIndex(s->targetEffect()), s->numChildren() - 1);

    Settings::hasBubbleParticle(false);
    closeMenuWithChange(*s);
    EXPECT_EQ(s->targetEffect(), nullptr);
    EXPECT_TRUE(s->bubbles().empty());
    // A reset is followed by a pause of about a second before the first new bubble, so at 0.9 s
    // the scene is still empty.
    h.advance(0.9);
    EXPECT_TRUE(s->bubbles().empty());
    // Another 1.5 s covers the rest of the pause and the six bubbles at 0.2 s intervals.
    fill(7);
    EXPECT_EQ(s->bubbles().size(), 6u);

    Settings::hasBubbleParticle(true);
    closeMenuWithChange(*s);
    ASSERT_NE(s->targetEffect(), nullptr);
    // An effect that is on the stage but not in the juggler would get no time and stand still.
    EXPECT_TRUE(h.stage().juggler().contains(s->targetEffect()));
    // The touch has to move the newly made effect, not the one the earlier reset removed.
    h.tap(100, 100);
    EXPECT_FLOAT_EQ(s->targetEffect()->x(), 100);
}

TEST_F(BubbleGameTest, AResetWhileFillingMakesOneFreshWave) {
    Settings::bubblesMax(20);
    auto s = open(kTop);
    // At one bubble every 0.2 s about eight of the 21 are there, so the reset hits a wave that is
    // still growing.
    h.advance(1.5);
    ASSERT_LT(s->bubbles().size(), 21u);
    closeMenuWithChange(*s);
    EXPECT_TRUE(s->bubbles().empty());
    // One second of pause, 4.2 s for 21 bubbles and 2 s to spare. If the interrupted wave went on
    // beside the new one, its bubbles would push the count past 21.
    h.advance(1 + 0.2 * 21 + 2);
    EXPECT_EQ(s->bubbles().size(), 21u);
    EXPECT_EQ(s->bubbles()[0]->name(), "ParticleBubble");
    int onStage = 0;
    // Counts the scene's children as well as its list, which catches a bubble that left the list
    // but is still on display.
    for (const auto& c : s->children()) onStage += dynamic_cast<Bubble*>(c.get()) != nullptr;
    EXPECT_EQ(onStage, 21);
}

TEST_F(BubbleGameTest, ThePanelOfTheTopViewHasNoSizeRows) {
    for (auto view : {kSide, kTop}) {
        auto s = open(view);
        s->slideOut().initControls();
        // A cast to a reference throws when the panel is of another type, so the test cannot go on
        // with a wrong one.
        auto& panel = dynamic_cast<scenes::settings::BubblePopSettings&>(s->panel());
        EXPECT_EQ(panel.noSize, view == kTop);
        const bool sizes = view == kSide;
        EXPECT_EQ(panel.rowOf(KEY(bubbleSizeMin)) != nullptr, sizes);
        EXPECT_EQ(panel.rowOf(KEY(bubbleSizeMax)) != nullptr, sizes);
        for (const char* key :
             {KEY(bubblesMax), KEY(bubbleSpeedMin), KEY(bubbleSpeedMax), KEY(hasBubbleRespawn),
              KEY(hasColoredBubbles), KEY(hasParticleBubbles), KEY(hasBubbleParticle)})
            EXPECT_NE(panel.rowOf(key), nullptr) << key;
        s->removeFromParent(true);
    }
    // The table the advanced settings window reuses.
    EXPECT_EQ(scenes::settings::BubblePopSettings::table(false).size(),
              scenes::settings::BubblePopSettings::table(true).size() + 2);
}

TEST_F(BubbleGameTest, TheWaterRipplesOnlyWithBackgroundMovement) {
    for (bool movement : {true, false}) {
        Settings::bubblesMax(5);
        Settings::hasBgMovment(movement);
        auto s = open(kSide);
        fill(6);
        // The wave is complete here but the water is still at rest; it starts within the next 1.1
        // s.
        EXPECT_FALSE(s->water().isRunning());
        h.advance(1.1);
        EXPECT_EQ(s->water().isRunning(), movement);
        EXPECT_EQ(
            dynamic_cast<engine::DisplacementMapFilter*>(s->background().filter().get()) != nullptr,
            movement);
        // A later wave leaves it running.
        closeMenuWithChange(*s);
        // 2.5 s spans the pause after the reset and all six bubbles of the second wave.
        fill(12);
        EXPECT_EQ(s->water().isRunning(), movement);
        s->removeFromParent(true);
    }
}

TEST_F(BubbleGameTest, SeveralFingersPopSeveralBubblesOfTheWave) {
    Settings::bubblesMax(8);
    Settings::hasParticleBubbles(false);
    auto s = open(kTop);
    fill(9);
    h.advance(15);  // grown enough to be hit
    std::vector<std::shared_ptr<Bubble>> picked;
    // Takes the first three that do not spin and have grown beyond 0.15 of full size.
    for (const auto& b : s->bubbles())
        if (b->spinTurns() == 0 && b->scaleX() > 0.15f && picked.size() < 3) picked.push_back(b);
    ASSERT_EQ(picked.size(), 3u);
    // Keep them apart so each finger lands on its own bubble.
    for (int i = 0; i < 3; ++i) {
        // With its growth paused, a bubble keeps its size and stays where the next line puts it: x
        // = 200, 480 or 760.
        picked[i]->tween()->pause();
        picked[i]->setPosition(200 + 280.f * i, 270);
        // Second from the top lifts the bubble over the rest of the wave, so no other bubble takes
        // its touch, and leaves the topmost child in place.
        s->setChildIndex(picked[i].get(), s->numChildren() - 2);
    }
    // All three touches begin before a frame runs, each with its own id, so the scene gets them
    // together as separate fingers.
    for (int i = 0; i < 3; ++i)
        h.injectTouch(i + 1, engine::TouchPhase::Began, picked[i]->x(), picked[i]->y());
    h.frames(1);
    for (int i = 0; i < 3; ++i)
        h.injectTouch(i + 1, engine::TouchPhase::Ended, picked[i]->x(), picked[i]->y());
    h.frames(1);
    for (const auto& b : picked) EXPECT_TRUE(b->isBursting()) << b->name();
}

TEST_F(BubbleGameTest, LeavingMidPopLeavesNothingRunning) {
    // Taken before the scene exists, so it is the exact count the juggler must return to.
    const auto idle = h.stage().juggler().size();
    Settings::bubblesMax(12);
    Settings::hasBubbleParticle(true);
    auto s = open(kTop);
    fill(6);  // still filling
    h.advance(8);
    for (const auto& b : s->bubbles()) {
        // Set before onComplete() is called by hand, so that the bubbles burst without being
        // touched.
        b->doExplosion = true;
        b->onComplete();  // popped: bursting
    }
    h.frames(1);
    s->removeFromParent(true);
    h.frames(2);
    EXPECT_EQ(h.stage().juggler().size(), idle);
    // Waits for anything delayed that could still add work to the juggler after the scene has
    // gone.
    h.advance(5);
    EXPECT_EQ(h.stage().juggler().size(), idle);
}

TEST_F(BubbleGameTest, TheFirstVisitWaitsForTheIntroduction) {
    Settings::bubblePopCount(0);
    Settings::bubblesMax(5);
    auto s = open(kSide);
    // Long enough for all six bubbles of a normal start, so an empty list shows that the wave is
    // being held back.
    h.advance(3);
    EXPECT_TRUE(s->bubbles().empty());
    ASSERT_NE(s->popUp(), nullptr);
    // The visit is counted on opening, while the introduction still shows, so the count goes from
    // 0 to 1 before any play.
    EXPECT_DOUBLE_EQ(Settings::bubblePopCount(), 1);
}
