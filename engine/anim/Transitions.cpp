/*
 * Turns a progress value into an eased one, and converts between Ease values and names. The number
 * of an Ease encodes its family and mode, so ease() splits it by division and byName() and
 * nameOf() rebuild it from the same table order. easeMode() then combines easeIn() and easeOut(),
 * which call each other for mirrored shapes.
 */
#include "engine/anim/Transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

// The order must match kFamilyNames and the Ease enumerators, since values are cast between them
// by position.
enum class Family : std::uint8_t {
    Quad,
    Cubic,
    Quart,
    Quint,
    Sine,
    Expo,
    Circ,
    Back,
    Elastic,
    Bounce
};
enum class Mode : std::uint8_t { In, Out, InOut, OutIn };

constexpr std::array<std::string_view, 10> kFamilyNames = {
    "Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"};
constexpr std::array<std::string_view, 4> kModeNames = {"easeIn", "easeOut", "easeInOut",
                                                        "easeOutIn"};

static_assert(static_cast<int>(Ease::OutInBounce) == 4 * kFamilyNames.size(),
              "one enumerator per family and mode, in table order");
// Spot check inside the table: Back is family 7 and InOut is mode 2, giving 31.
static_assert(static_cast<int>(Ease::InOutBack) == 1 + 7 * 4 + 2);

struct Params {
    double amplitude, period, overshoot;
};

// Each family is defined by its ease-in; the others are mirrors and halves of it (or, for
// elastic and bounce, of the ease-out, which is their defining shape).
double easeIn(Family f, double t, const Params& p);

// Elastic and Bounce must be computed here and the other families in easeIn(); a family mirrored
// in both would recurse without end.
double easeOut(Family f, double t, const Params& p) {
    switch (f) {
        case Family::Elastic: {
            if (t <= 0) return 0;
            // The decaying wave has not quite died out at 1, so the end is set outright.
            if (t >= 1) return 1;
            double a = p.amplitude, period = p.period > 0 ? p.period : Transitions::kElasticPeriod;
            double s;
            // An amplitude below 1 could not span the distance from 0 to 1. In both branches s
            // shifts the sine so that the curve starts at 0: the wave term is then -1, and the
            // added 1 cancels it.
            if (a < 1) {
                a = 1;
                s = period / 4;
            } else {
                s = period / (2 * kPi) * std::asin(1 / a);
            }
            return a * std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
        }
        case Family::Bounce: {
            // k is d squared, which makes the arcs meet at height 1. At t = 1 / d the first gives
            // 1; at t = 2 / d the second has t = 0.5 / d and gives 0.25 + 0.75 = 1.
            constexpr double k = 7.5625, d = 2.75;
            if (t < 1 / d) return k * t * t;
            if (t < 2 / d) {
                t -= 1.5 / d;
                return k * t * t + 0.75;
            }
            if (t < 2.5 / d) {
                t -= 2.25 / d;
                return k * t * t + 0.9375;
            }
            t -= 2.625 / d;
            return k * t * t + 0.984375;
        }
        default:
            return 1 - easeIn(f, 1 - t, p);
    }
}

double easeIn(Family f, double t, const Params& p) {
    switch (f) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Family::Expo:
            // The power is still about 0.001 at 0, so the start is set outright.
            return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Family::Circ:
            // The max() keeps rounding from passing a negative number to the square root.
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Family::Back:
            // Dips below 0 before rising: with overshoot 1.5 and t = 0.5 it gives 0.25 * (1.25 -
            // 1.5) = -0.0625.
            return t * t * ((p.overshoot + 1) * t - p.overshoot);
        case Family::Elastic:
        case Family::Bounce:
            return 1 - easeOut(f, 1 - t, p);
    }
    return t;
}

double easeMode(Family f, Mode m, double t, const Params& p) {
    switch (m) {
        case Mode::In:
            return easeIn(f, t, p);
        case Mode::Out:
            return easeOut(f, t, p);
        case Mode::InOut:
            // Each half runs a full curve at double speed and half height, meeting at 0.5. For
            // Quad at t = 0.25, InOut gives 0.25 / 2 = 0.125 and OutIn gives 0.75 / 2 = 0.375.
            return t < 0.5 ? easeIn(f, t * 2, p) / 2 : easeOut(f, t * 2 - 1, p) / 2 + 0.5;
        case Mode::OutIn:
            return t < 0.5 ? easeOut(f, t * 2, p) / 2 : easeIn(f, t * 2 - 1, p) / 2 + 0.5;
    }
    return t;
}

}  // namespace

// The negated test below also sends a NaN progress to 0.
double Transitions::ease(Ease kind, double t, double amplitude, double period, double overshoot) {
    // Exact ends whatever rounding the formulas do, so a tween always lands on its values.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (kind == Ease::Linear) return t;
    // Linear takes number 0, hence the shift by one. InOutBack is 31, so index 30 gives family 7
    // (Back) and mode 2 (InOut).
    int index = static_cast<int>(kind) - 1;
    auto family = static_cast<Family>(index / 4);
    auto mode = static_cast<Mode>(index % 4);
    return easeMode(family, mode, t, Params{amplitude, period, overshoot});
}

// Matching is exact and case-sensitive. For "easeOutBack" the prefix is mode 1 and the rest family
// 7, giving 1 + 28 + 1 = 30; an unknown name throws.
Ease Transitions::byName(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    // The short names are the cubic curves.
    for (int m = 0; m < 4; ++m)
        if (name == kModeNames[m]) return static_cast<Ease>(1 + 1 * 4 + m);
    for (int m = 3; m >= 0; --m) {  // longest prefix first: "easeInOut" before "easeIn"
        std::string_view prefix = kModeNames[m];
        if (!name.starts_with(prefix)) continue;
        std::string_view rest = name.substr(prefix.size());
        for (int f = 0; f < static_cast<int>(kFamilyNames.size()); ++f)
            if (rest == kFamilyNames[f]) return static_cast<Ease>(1 + f * 4 + m);
    }
    throw std::logic_error("Unknown transition: " + std::string(name));
}

std::string_view Transitions::nameOf(Ease kind) {
    // Built once and kept for the life of the program, so the returned views stay valid.
    static const auto names = [] {
        std::array<std::string, 1 + 4 * kFamilyNames.size()> out;
        out[0] = "linear";
        for (std::size_t f = 0; f < kFamilyNames.size(); ++f)
            for (std::size_t m = 0; m < 4; ++m)
                out[1 + f * 4 + m] = std::string(kModeNames[m]) + std::string(kFamilyNames[f]);
        return out;
    }();
    // A value outside the table makes at() throw std::out_of_range.
    return names.at(static_cast<std::size_t>(kind));
}

}  // namespace engine
