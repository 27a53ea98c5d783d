#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Transitions.h"

namespace engine {

// The easing a tween uses: a named shape with its settings (elastic amplitude and period, back
// overshoot), or a function of the caller's own. Converts from a shape or a name, so callers
// write `Ease::OutBack` or "easeOutBack".
class Transition {
  public:
    Transition(Ease kind = Ease::OutQuad) : kind_(kind) {}
    Transition(std::string_view name) : kind_(Transitions::byName(name)) {}
    Transition(const char* name) : Transition(std::string_view(name)) {}
    Transition(const std::string& name) : Transition(std::string_view(name)) {}
    // A custom curve; it should map 0 to 0 and 1 to 1.
    static Transition custom(std::function<double(double)> fn);

    Transition& setAmplitude(double a) {
        amplitude_ = a;
        return *this;
    }
    Transition& setPeriod(double p) {
        period_ = p;
        return *this;
    }
    Transition& setOvershoot(double s) {
        overshoot_ = s;
        return *this;
    }

    Ease kind() const { return kind_; }
    bool isCustom() const { return static_cast<bool>(custom_); }
    double amplitude() const { return amplitude_; }
    double period() const { return period_; }
    double overshoot() const { return overshoot_; }

    double operator()(double t) const;

  private:
    Ease kind_;
    double amplitude_ = Transitions::kElasticAmplitude;
    double period_ = Transitions::kElasticPeriod;
    double overshoot_ = Transitions::kBackOvershoot;
    std::function<double(double)> custom_;
};

}  // namespace engine
