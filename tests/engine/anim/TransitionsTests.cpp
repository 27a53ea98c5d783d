/*
 * Checks the easing curves in two forms: as direct calls picked by an Ease value, and as
 * Transition objects built from a name. Hand-computed points pin the formulas, while loops over
 * the enumeration and over sampled times check rules shared by whole groups, such as exact ends
 * and no backward steps. The rest covers adjustable settings, name lookup and user-supplied
 * curves. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/Transition.h"
#include "engine/anim/Transitions.h"
#include "tests/engine/support/TestSupport.h"

namespace engine {
namespace {

// Takes OutInBounce as the last enumerator and the values as running from 0 without gaps. A kind
// placed after it would be left out of the loops below.
constexpr int kKinds = static_cast<int>(Ease::OutInBounce) + 1;

Ease kindAt(int i) {
    return static_cast<Ease>(i);
}

struct Known {
    const char* name;
    double t, expected;
};

// Values worked out by hand from the curves' definitions.
TEST(Transitions, KnownValues) {
    // The combined curves join two half-size ones. easeInOutQuad at 0.75 is halfway through its
    // ease-out part, so 0.5 + 0.75 / 2 = 0.875; easeOutInQuad at 0.25 is halfway through its
    // ease-out part, so 0.75 / 2 = 0.375.
    const Known cases[] = {
        {"linear", 0.3, 0.3},
        {"easeInQuad", 0.5, 0.25},
        {"easeOutQuad", 0.5, 0.75},
        {"easeInOutQuad", 0.25, 0.125},
        {"easeInOutQuad", 0.75, 0.875},
        {"easeOutInQuad", 0.25, 0.375},
        {"easeInCubic", 0.5, 0.125},
        {"easeOutCubic", 0.5, 0.875},
        {"easeIn", 0.5, 0.125},
        {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},
        {"easeOutIn", 0.75, 0.5625},
        {"easeInQuart", 0.5, 0.0625},
        {"easeOutQuart", 0.5, 0.9375},
        {"easeInOutQuart", 0.25, 0.03125},
        {"easeInQuint", 0.5, 0.03125},
        {"easeOutQuint", 0.5, 0.96875},
        {"easeInSine", 0.5, 1 - std::sqrt(0.5)},
        {"easeOutSine", 0.5, std::sqrt(0.5)},
        {"easeInOutSine", 0.25, (1 - std::sqrt(0.5)) / 2},
        {"easeInExpo", 0.5, 0.03125},
        {"easeOutExpo", 0.5, 0.96875},
        {"easeInCirc", 0.5, 1 - std::sqrt(0.75)},
        {"easeOutCirc", 0.5, std::sqrt(0.75)},
        {"easeInBack", 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"easeOutBack", 0.5, 1 - 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"easeOutBounce", 0.2, 7.5625 * 0.04},
        {"easeOutBounce", 0.5, 0.765625},
        {"easeInBounce", 0.5, 0.234375},
        {"easeOutElastic", 0.5, 1.015625},
        {"easeInElastic", 0.5, -0.015625},
    };
    for (const Known& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Transitions::ease(Transitions::byName(c.name), c.t), c.expected, 1e-9);
        // The object must agree with the direct call, so a row is checked by both routes.
        EXPECT_NEAR(Transition(c.name)(c.t), c.expected, 1e-9);
    }
}

TEST(Transitions, EveryCurveStartsAndEndsExactly) {
    for (int i = 0; i < kKinds; ++i) {
        SCOPED_TRACE(std::string(Transitions::nameOf(kindAt(i))));
        EXPECT_EQ(Transitions::ease(kindAt(i), 0.0), 0.0);
        EXPECT_EQ(Transitions::ease(kindAt(i), 1.0), 1.0);
        // Non-default settings must not move the end off exactly 1.
        EXPECT_EQ(Transitions::ease(kindAt(i), 1.0, 1.7, 0.45, 3.0), 1.0);
        // Halfway through the in-out and out-in curves is halfway.
        if (i % 4 == 3 || i % 4 == 0) {
            // The remainder test relies on the enumerators coming in groups of four after the
            // first value, with in-out third and out-in fourth. Index 0 passes the test too, so it
            // must also give 0.5 here.
            EXPECT_NEAR(Transitions::ease(kindAt(i), 0.5), 0.5, 1e-12);
        }
        // Out of range times are the ends.
        EXPECT_EQ(Transitions::ease(kindAt(i), -0.2), 0.0);
        EXPECT_EQ(Transitions::ease(kindAt(i), 1.5), 1.0);
    }
}

TEST(Transitions, PlainCurvesNeverGoBackwardsOrOvershoot) {
    for (const char* family : {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ"}) {
        for (const char* mode : {"easeIn", "easeOut", "easeInOut", "easeOutIn"}) {
            std::string name = std::string(mode) + family;
            SCOPED_TRACE(name);
            Transition f(name);
            double last = 0;
            for (int k = 1; k <= 200; ++k) {
                double v = f(k / 200.0);
                // The slack absorbs rounding where a curve is nearly flat. The upper limit below
                // has none: even the last sample, at k = 200, may not exceed 1.
                ASSERT_GE(v, last - 1e-12) << "at " << k / 200.0;
                ASSERT_LE(v, 1.0);
                last = v;
            }
        }
    }
}

TEST(Transitions, BackAndElasticOvershootBounceStaysInside) {
    auto extremes = [](const Transition& f) {
        // Both limits start at 0, so a curve that never dips below the start reports exactly 0 as
        // its low.
        double lo = 0, hi = 0;
        for (int k = 0; k <= 1000; ++k) {
            double v = f(k / 1000.0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes("easeOutBack").second, 1.05);
    EXPECT_LT(extremes("easeInBack").first, -0.05);
    EXPECT_GT(extremes("easeOutElastic").second, 1.1);
    EXPECT_LT(extremes("easeInElastic").first, -0.1);
    // A low of 0 means that no sample fell below the start, while the high gets a little slack
    // because the bounce reaches 1 several times.
    auto [lo, hi] = extremes("easeOutBounce");
    EXPECT_GE(lo, 0.0);
    EXPECT_LE(hi, 1.0 + 1e-12);
    // A bounce touches the ground between its hops.
    EXPECT_NEAR(Transition("easeOutBounce")(1 / 2.75), 1.0, 1e-9);
}

// At t = 0.5 the default elastic curve gives 1.015625, and amplitude 2 gives 1 - 0.03125 =
// 0.96875, on the other side of 1.
TEST(Transitions, ElasticAndBackSettingsChangeTheCurve) {
    // Amplitude 2, period 0.3: 1 + 2 * 2^-5 * sin(7 pi / 6).
    EXPECT_NEAR(Transition("easeOutElastic").setAmplitude(2)(0.5), 0.96875, 1e-9);
    EXPECT_NE(Transition("easeOutElastic").setPeriod(0.5)(0.5), Transition("easeOutElastic")(0.5));
    // A smaller overshoot pulls back less.
    EXPECT_LT(Transition("easeOutBack").setOvershoot(0.5)(0.5), Transition("easeOutBack")(0.5));
    // With no overshoot the curve t * t * ((s + 1) * t - s) shrinks to t cubed, which is 0.125 at
    // one half.
    EXPECT_NEAR(Transition("easeInBack").setOvershoot(0)(0.5), 0.125, 1e-12);
}

TEST(Transitions, NamesRoundTripAndShortNamesAreCubic) {
    // The round trip also proves the names distinct: if two kinds shared one, byName could return
    // only one of them.
    for (int i = 0; i < kKinds; ++i)
        EXPECT_EQ(Transitions::byName(Transitions::nameOf(kindAt(i))), kindAt(i));
    EXPECT_EQ(Transitions::byName("easeIn"), Ease::InCubic);
    EXPECT_EQ(Transitions::byName("easeOut"), Ease::OutCubic);
    EXPECT_EQ(Transitions::byName("easeInOut"), Ease::InOutCubic);
    EXPECT_EQ(Transitions::byName("easeOutIn"), Ease::OutInCubic);
    EXPECT_EQ(Transitions::byName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(Transitions::byName("easeOutElastic"), Ease::OutElastic);
    EXPECT_EQ(Transitions::byName("easeOutBounce"), Ease::OutBounce);
    EXPECT_EQ(Transitions::byName("easeInOutQuart"), Ease::InOutQuart);
    EXPECT_EQ(Transitions::byName("easeOutInSine"), Ease::OutInSine);
    EXPECT_EQ(Transitions::nameOf(Ease::InOutExpo), "easeInOutExpo");
    // Unstated easing is the quadratic ease-out.
    EXPECT_EQ(Transition().kind(), Ease::OutQuad);
}

TEST(Transitions, UnknownNamesThrowNamingThem) {
    // Near misses show that the whole name must match, including case: a longer word, a trailing
    // space and a doubled mode are all refused.
    for (const char* bad : {"easeOutWobble", "", "EaseOut", "easeInOutQuadratic", "easeOutQuad ",
                            "Linear", "easeInOutIn"}) {
        EXPECT_TRUE(testsupport::throwsNaming<std::logic_error>(
            [&] { Transitions::byName(bad); }, std::string("transition: ") + bad));
        // The braces matter: Transition(bad) as a statement would declare a variable called bad
        // instead of building a temporary from the name.
        EXPECT_THROW(Transition{bad}, std::logic_error);
    }
}

TEST(Transitions, CustomCurveKeepsExactEnds) {
    // On its own this function gives 0.25 at 0 and 0.75 at 1, so the exact ends checked below
    // cannot come from calling it. Only the middle value does.
    Transition f = Transition::custom([](double t) { return t * 0.5 + 0.25; });
    EXPECT_TRUE(f.isCustom());
    EXPECT_EQ(f(0.0), 0.0);
    EXPECT_EQ(f(1.0), 1.0);
    EXPECT_DOUBLE_EQ(f(0.5), 0.5);
    EXPECT_THROW(Transition::custom(nullptr), std::logic_error);
}

}  // namespace
}  // namespace engine
