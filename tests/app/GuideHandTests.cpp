/*
 * Checks the pointing hand on a harness stage whose clock moves only when a test advances it, so
 * positions, shadow and colour can be read at exact times. Placement is measured against a fixed
 * square, and motion is sampled frame by frame. Later tests tap the hand and a text field, then
 * search the display tree for the callouts that should have opened. The hand's animation runs
 * while it is on the stage, which is why most tests add it before advancing time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Callout.h"
#include "engine/ui/Label.h"
#include "widgets/GuideHand.h"
#include "widgets/VDTextField.h"

using engine::testing::Harness;
using sprites::GuideHand;

namespace {

struct GuideHandTest : ::testing::Test {
    Harness h;
    std::shared_ptr<engine::Quad> anchor = engine::Quad::create(64, 64);
    void SetUp() override {
        // The anchor covers 100 to 164 on both axes, the source of the 100s and 164s in the
        // expectations.
        anchor->setPosition(100, 100);
        h.stage().addChild(anchor);
    }
    // Seconds since the harness started.
    void at(double t) { h.advance(t - h.time()); }
};

// Gives -1 when the filter is absent or of another type, a value that fails the distance checks
// instead of crashing them.
float shadowOf(const GuideHand& g) {
    auto* f = dynamic_cast<engine::DropShadowFilter*>(g.filter().get());
    return f ? f->distance() : -1;
}

}  // namespace

TEST_F(GuideHandTest, PlacementFollowsTheDirection) {
    // The hand picture is 100 by 130; at scale 0.5 it is 50 by 65, 50 high once turned.
    struct Case {
        int direction;
        float x, y;     // the start position
        float boundsX;  // where the turned hand's box begins
    };
    // Pointing sideways, the hand is 65 wide and 50 high, so centring it on the 64-unit anchor
    // gives y = 100 + (64 - 50) / 2 = 107. For LEFT and DOWN the turned picture extends to the
    // left of its position, so its box begins 65 or 50 units before x.
    const Case cases[] = {
        {GuideHand::RIGHT, 164, 107, 164},
        {GuideHand::LEFT, 100, 107, 100 - 65},
        {GuideHand::UP, 164, 164 + 65.0f / 2, 164},
        {GuideHand::DOWN, 164, 100 + (64 - 65.0f) / 2, 164 - 50},
    };
    for (const Case& c : cases) {
        auto hand = GuideHand::create(anchor, c.direction, 0.5f);
        EXPECT_FLOAT_EQ(hand->x(), c.x) << c.direction;
        EXPECT_FLOAT_EQ(hand->y(), c.y) << c.direction;
        EXPECT_EQ(hand->startPosition(), (engine::Point{c.x, c.y}));
        EXPECT_NEAR(hand->bounds().x, c.boundsX, 0.01) << c.direction;
        // The shadow rests at 1 until the bounce begins.
        EXPECT_FLOAT_EQ(shadowOf(*hand), 1);
    }
    // Without an anchor the hand stays where it is put.
    auto loose = GuideHand::create(nullptr, GuideHand::UP, 0.42f);
    EXPECT_EQ(loose->x(), 0);
    EXPECT_FLOAT_EQ(loose->scale(), 0.42f);
}

TEST_F(GuideHandTest, RightHandBouncesThirtyThreeUnitsEveryPointEightyFourSeconds) {
    auto hand = GuideHand::create(anchor, GuideHand::RIGHT, 0.5f);
    h.stage().addChild(hand);
    at(0.15);
    EXPECT_FLOAT_EQ(hand->x(), 164);  // still for 0.2 s
    // Sample every frame for five periods and find the turning points.
    std::vector<std::pair<double, float>> samples;
    // Starting values beyond any real position, so the first sample replaces both.
    float top = -1e9f, bottom = 1e9f;
    // Runs to 4.4 s: the 0.2 s pause plus five bounces of 0.84 s.
    while (h.time() < 0.2 + 5 * 0.84) {
        h.frames(1);
        samples.emplace_back(h.time(), hand->x());
        top = std::max(top, hand->x());
        bottom = std::min(bottom, hand->x());
        EXPECT_FLOAT_EQ(hand->y(), 107);
        // Skips the first frame and a half of the bounce, when the shadow may still be leaving its
        // resting distance of 1 for the range 2 to 10.
        if (h.time() > 0.2 + 1.5 / 60) {
            EXPECT_GE(shadowOf(*hand), 2 - 1e-3);
            EXPECT_LE(shadowOf(*hand), 10 + 1e-3);
        }
    }
    EXPECT_NEAR(top, 164 + 33, 0.05);
    EXPECT_NEAR(bottom, 164, 0.05);
    std::vector<double> peaks;  // the frames nearest each turn at the far end
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        float x = samples[i].second;
        // Accepting equality on the left but not on the right makes two equal samples at a turn
        // count as one peak.
        if (x > 164 && x >= samples[i - 1].second && x > samples[i + 1].second)
            peaks.push_back(samples[i].first);
    }
    // The far turns fall at 0.62, 1.46, 2.30, 3.14 and 3.98 s. Frames rarely hit them exactly, so
    // about one frame of error is allowed.
    ASSERT_GE(peaks.size(), 5u);
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i], 0.2 + 0.42 + 0.84 * i, 1.01 / 60) << i;
    // Out with sine-out: most of the way after half the time.
    for (auto& [t, x] : samples) {
        // Picks the sample halfway through the 0.42 s outward move. Sine-out has covered about 71
        // percent there, 23 of 33 units; a linear move would have covered 16.5 and failed the 60
        // percent check.
        if (std::fabs(t - (peaks[0] - 0.21)) < 0.5 / 60) {
            EXPECT_GT(x - 164, 0.6f * 33);
        }
    }
}

TEST_F(GuideHandTest, StillHandOnlyChangesColour) {
    // The fifth argument turns the bounce off and the sixth the colour change, so these two hands
    // show that either works without the other.
    auto still = GuideHand::create(anchor, GuideHand::LEFT, 0.5f, GuideHand::HANDPOINT, false);
    auto plain =
        GuideHand::create(anchor, GuideHand::LEFT, 0.5f, GuideHand::HANDPOINT, true, false);
    h.stage().addChild(still);
    h.stage().addChild(plain);
    at(2.0);
    EXPECT_FLOAT_EQ(still->x(), 100);
    EXPECT_NE(still->hand().color(), 0xFFFFFFu);
    EXPECT_EQ(plain->hand().color(), 0xFFFFFFu);
    // The sampling time must not coincide with the hand's return to its start, or this check would
    // fail on a hand that does bounce.
    EXPECT_NE(plain->x(), 100);
}

TEST_F(GuideHandTest, LeavingTheStageStopsItAndComingBackStartsAgain) {
    auto hand = GuideHand::create(anchor, GuideHand::UP, 0.5f);
    h.stage().addChild(hand);
    at(0.5);
    EXPECT_GT(hand->y(), hand->startPosition().y);
    hand->removeFromParent();
    EXPECT_FALSE(hand->isBouncing());
    // Recorded after removal, then compared 1.5 s later to show that nothing still moves the hand
    // or tints it.
    float y = hand->y();
    auto color = hand->hand().color();
    at(2.0);
    EXPECT_EQ(hand->y(), y);
    EXPECT_EQ(hand->hand().color(), color);
    h.stage().addChild(hand);
    // 0.3 s after its return, long enough to be past the 0.2 s pause that comes before bouncing.
    at(2.3);
    EXPECT_TRUE(hand->isBouncing());
    hand->removeFromParent(true);
    // An empty juggler proves that the tweens and any pending start were taken out as well.
    EXPECT_EQ(h.stage().juggler().size(), 0u);
}

TEST(GuideHandColour, EveryColourIsLight) {
    // The weighted sum is cut to a whole number: 254 * 0.0722 = 18.3 gives 18. The two greens sit
    // on either side of the 128 limit.
    EXPECT_EQ(GuideHand::luminance(0x0000FE), 18);
    EXPECT_EQ(GuideHand::luminance(0x00B300), 128);  // 0.7152 * 179
    EXPECT_EQ(GuideHand::luminance(0x00B200), 127);
    // A source that first offers pure blue, then dark grey, then a light colour.
    std::vector<double> draws = {0, 0, 0.999, 0.3, 0.3, 0.3, 0.9, 0.6, 0.1};
    std::size_t i = 0;
    // Draws are taken in threes as red, green and blue, scaled by 255 and cut down. The first two
    // colours have luminance 18 and 76 and are refused; the third, 229, 153, 25, has about 159 and
    // is accepted. Using all nine draws proves both refusals.
    auto color = GuideHand::drawLightColor([&] { return draws.at(i++); });
    EXPECT_EQ(i, draws.size());
    EXPECT_EQ(color, (229u << 16) | (153u << 8) | 25u);
    // And from the real source, a long run.
    for (int n = 0; n < 2000; ++n) {
        std::uint32_t c = GuideHand::drawLightColor([] { return engine::Random::next(); });
        ASSERT_GE(GuideHand::luminance(c), 128) << std::hex << c;
        ASSERT_LE((c >> 16) & 0xFF, 254u);
        ASSERT_LE(c & 0xFF, 254u);
    }
}

TEST_F(GuideHandTest, ColourTweensLandOnLightColours) {
    auto hand = GuideHand::create(anchor, GuideHand::RIGHT, 0.5f, GuideHand::HANDPOINT, false);
    h.stage().addChild(hand);
    at(0.2);
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Samples at 2.61, 5.01, 7.41 and 9.81 s, just after each 2.4 s tween ends. The limit is
        // 120 instead of 128 because the frame read may be slightly off the drawn colour.
        at(0.2 + 2.4 * (cycle + 1) + 0.01);
        // Each cycle ends on its drawn colour before the next one starts moving.
        EXPECT_GE(GuideHand::luminance(hand->hand().color()), 120) << cycle;
    }
}

namespace {

// Every callout now on the stage.
std::vector<engine::ui::Callout*> callouts(engine::Stage& stage) {
    // The pointers do not own anything, so they are good only while the callouts exist. The walk
    // is a std::function because a lambda must have a name to call itself.
    std::vector<engine::ui::Callout*> out;
    std::function<void(engine::DisplayObject&)> walk = [&](engine::DisplayObject& o) {
        if (auto* c = dynamic_cast<engine::ui::Callout*>(&o)) out.push_back(c);
        if (auto* box = dynamic_cast<engine::DisplayObjectContainer*>(&o))
            for (auto& child : box->children()) walk(*child);
    };
    walk(stage);
    return out;
}

}  // namespace

TEST_F(GuideHandTest, TouchShowsTheToolTipAgainAndAgain) {
    auto hand = GuideHand::create(anchor, GuideHand::DOWN, 0.5f);
    h.stage().addChild(hand);
    auto centre = [&] {
        auto b = hand->getBounds(&h.stage());
        return engine::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto c = centre();
    h.tap(c.x, c.y);  // no tooltip: nothing happens
    EXPECT_TRUE(callouts(h.stage()).empty());

    auto label = engine::ui::Label::create("Touch here to go home");
    hand->toolTip = label;
    for (int round = 0; round < 2; ++round) {
        // Worked out again in each round, since the hand keeps bouncing and an old centre could
        // miss it.
        c = centre();
        h.tap(c.x, c.y);
        auto open = callouts(h.stage());
        ASSERT_EQ(open.size(), 1u) << round;
        EXPECT_EQ(open[0]->content(), label.get());
        EXPECT_EQ(open[0]->side(), engine::ui::Callout::Side::Right);
        auto* shadow = dynamic_cast<engine::DropShadowFilter*>(open[0]->filter().get());
        ASSERT_NE(shadow, nullptr);
        EXPECT_FLOAT_EQ(shadow->distance(), 6);
        EXPECT_EQ(shadow->color(), 0xFFFFFFu);
        h.tap(900, 500);  // a touch elsewhere closes it, keeping the label
        EXPECT_TRUE(callouts(h.stage()).empty());
        // The label must survive closing, because the second round shows the same object again.
        EXPECT_FALSE(label->isDisposed());
    }
}

TEST(VDTextField, HelpTextLongerThanOneCharacterOpensACallout) {
    Harness h;
    struct Case {
        // One character is still too short to count as help: "x" opens nothing and "ok" does.
        std::string help;
        std::size_t callouts;
    };
    const Case cases[] = {{"", 0}, {"x", 0}, {"ok", 1}, {"Your child's first name", 1}};
    for (const Case& c : cases) {
        auto field = sprites::VDTextField::create(200, 40, "Name", c.help);
        field->setPosition(100, 100);
        h.stage().addChild(field);
        h.tap(150, 120);
        auto open = callouts(h.stage());
        EXPECT_EQ(open.size(), c.callouts) << c.help;
        if (!open.empty()) {
            EXPECT_EQ(open[0]->content()->displayText(), c.help);
        }
        // Closes the callout before the next row, which would otherwise count it too.
        h.tap(900, 500);
        field->removeFromParent(true);
        EXPECT_TRUE(callouts(h.stage()).empty());
    }
    // A second touch opens a new callout.
    auto field = sprites::VDTextField::create(200, 40, "Age", "In months");
    h.stage().addChild(field);
    h.tap(50, 20);
    // Holding a shared pointer keeps the closed callout in memory, so it can still be asked
    // whether it was disposed, and its address cannot be reused by the second one.
    auto first = callouts(h.stage()).at(0)->self();
    h.tap(50, 20);
    auto second = callouts(h.stage());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(first->isDisposed());  // the new touch closed the old one
    EXPECT_NE(first.get(), second[0]);
    EXPECT_EQ(field->helpText(), "In months");
}
