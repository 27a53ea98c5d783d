#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The easing shapes. For every family: In starts slowly, Out ends slowly, InOut does In over the
// first half and Out over the second, OutIn the reverse.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutInQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutInCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    OutInQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    OutInQuint,
    InSine,
    OutSine,
    InOutSine,
    OutInSine,
    InExpo,
    OutExpo,
    InOutExpo,
    OutInExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    OutInCirc,
    InBack,
    OutBack,
    InOutBack,
    OutInBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutInElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    OutInBounce,
};

// The easing functions: t in [0, 1] to a value that is exactly 0 at 0 and exactly 1 at 1 (back
// and elastic overshoot in between). Times outside [0, 1] are clamped.
class Transitions {
  public:
    static constexpr double kElasticAmplitude = 1.0;
    static constexpr double kElasticPeriod = 0.3;
    static constexpr double kBackOvershoot = 1.70158;

    static double ease(Ease kind, double t, double amplitude = kElasticAmplitude,
                       double period = kElasticPeriod, double overshoot = kBackOvershoot);

    // Names: "linear"; "easeIn<Family>", "easeOut<Family>", "easeInOut<Family>",
    // "easeOutIn<Family>" for Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic,
    // Bounce; and the short display-list names "easeIn", "easeOut", "easeInOut", "easeOutIn",
    // which are the cubic curves. An unknown name throws std::logic_error naming it.
    static Ease byName(std::string_view name);
    // The explicit name of a shape ("easeOutCubic" for the cubic ease-out).
    static std::string_view nameOf(Ease kind);
};

}  // namespace engine
