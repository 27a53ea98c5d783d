#include "engine/anim/Transition.h"

#include <stdexcept>

namespace engine {

Transition Transition::custom(std::function<double(double)> fn) {
    if (!fn) throw std::logic_error("Transition::custom needs a function");
    Transition t(Ease::Linear);
    t.custom_ = std::move(fn);
    return t;
}

double Transition::operator()(double t) const {
    if (custom_) {
        // The ends are the custom curve's own business only in between.
        if (!(t > 0)) return 0;
        if (t >= 1) return 1;
        return custom_(t);
    }
    return Transitions::ease(kind_, t, amplitude_, period_, overshoot_);
}

}  // namespace engine
