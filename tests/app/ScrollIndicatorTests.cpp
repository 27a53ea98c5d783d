// The three arrows that tell a list can be scrolled: they light up in turn until touched.
#include <gtest/gtest.h>

#include <array>

#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "widgets/ScrollIndicator.h"

using engine::testing::Harness;

namespace {

// Drives the arrows with the harness clock. at() takes absolute times and advances by the
// difference, so times within a test must not go backwards.
struct ScrollIndicatorTest : ::testing::Test {
    Harness h;
    // Members are initialised in declaration order, so the harness already exists when the
    // indicator is created, and it is destroyed after it.
    std::shared_ptr<sprites::ScrollIndicator> indicator = sprites::ScrollIndicator::create();
    void SetUp() override { h.stage().addChild(indicator); }
    // Alphas of the arrows, top to bottom.
    std::array<float, 3> alphas() const {
        return {indicator->arrow(0).alpha(), indicator->arrow(1).alpha(),
                indicator->arrow(2).alpha()};
    }
    // Advances to `t` seconds since the harness started.
    void at(double t) { h.advance(t - h.time()); }
};

}  // namespace

TEST_F(ScrollIndicatorTest, ArrowsLightFromTheBottomUpThenRestDark) {
    // Arrow 0 is the top one and the widest; the widths shrink towards arrow 2 at the bottom.
    EXPECT_FLOAT_EQ(indicator->alpha(), 0.5f);
    EXPECT_GT(indicator->arrow(0).width(), indicator->arrow(1).width());
    EXPECT_GT(indicator->arrow(1).width(), indicator->arrow(2).width());
    EXPECT_LT(indicator->arrow(0).y(), indicator->arrow(1).y());
    // Each row: the time, then which arrows are dark (0), lighting (between) or lit (1).
    struct Row {
        double t;
        std::array<char, 3> state;  // top to bottom: 'd' dark, 'm' lighting, 'l' lit
    };
    // The last two rows repeat the second and third one cycle later: 3.65 - 1.00 and 4.30 - 1.65
    // are both 2.65 seconds.
    const Row rows[] = {
        {0.60, {'d', 'd', 'd'}}, {1.00, {'d', 'd', 'm'}}, {1.65, {'d', 'm', 'l'}},
        {2.30, {'m', 'l', 'l'}}, {2.75, {'d', 'd', 'd'}}, {3.25, {'d', 'd', 'd'}},
        {3.65, {'d', 'd', 'm'}}, {4.30, {'d', 'm', 'l'}},
    };
    for (const Row& row : rows) {
        at(row.t);
        auto a = alphas();
        for (int i = 0; i < 3; ++i) {
            switch (row.state[i]) {
                case 'd':
                    EXPECT_FLOAT_EQ(a[i], 0) << row.t << " arrow " << i;
                    break;
                case 'l':
                    EXPECT_FLOAT_EQ(a[i], 1) << row.t << " arrow " << i;
                    break;
                default:
                    EXPECT_GT(a[i], 0) << row.t << " arrow " << i;
                    EXPECT_LT(a[i], 1) << row.t << " arrow " << i;
            }
        }
    }
}

TEST_F(ScrollIndicatorTest, StopHidesAndStartBeginsAgainAfterTheWait) {
    // At this moment the bottom arrow is partly lit, so the frozen alphas are not simply all zero.
    at(1.0);
    indicator->stop();
    EXPECT_FALSE(indicator->visible());
    auto frozen = alphas();
    at(3.0);
    EXPECT_EQ(alphas(), frozen);
    indicator->start();
    EXPECT_TRUE(indicator->visible());
    EXPECT_EQ(alphas(), (std::array<float, 3>{0, 0, 0}));
    // Counted from start() at 3.0, this is 0.6 s and the next check 1.0 s, the same offsets at
    // which the first run is dark and then lighting.
    at(3.6);
    EXPECT_EQ(alphas(), (std::array<float, 3>{0, 0, 0}));
    at(4.0);
    EXPECT_GT(alphas()[2], 0);
}

TEST_F(ScrollIndicatorTest, TouchStopsItForGood) {
    at(1.0);
    auto b = indicator->getBounds(&h.stage());
    h.tap(b.x + 20, b.y + 10);
    EXPECT_FALSE(indicator->visible());
    // Making it visible again does not resume the cycle; only the alphas from the moment of the
    // touch come back.
    indicator->setVisible(true);
    auto frozen = alphas();
    at(4.0);
    EXPECT_EQ(alphas(), frozen);
}

TEST_F(ScrollIndicatorTest, DisposingCancelsTheCycle) {
    at(1.0);
    indicator->removeFromParent(true);
    EXPECT_EQ(h.stage().juggler().size(), 0u);
    // Runs past the point where the cycle would have gone on, so a leftover animation would act on
    // the disposed arrows here.
    at(4.0);
}
