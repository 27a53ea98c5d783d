#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// − value + : a tap steps once; holding repeats, first after kRepeatDelay, then every
// kRepeatInterval, until the touch ends or the value reaches its bound. CHANGE at each step.
class NumericStepper : public Control {
  public:
    static constexpr double kRepeatDelay = 0.5;
    static constexpr double kRepeatInterval = 0.1;

    static std::shared_ptr<NumericStepper> create(float minimum = 0, float maximum = 10,
                                                  float step = 1, float value = 0);

    float value() const { return value_; }
    virtual void setValue(float v);
    float minimum() const { return min_; }
    float maximum() const { return max_; }
    float step() const { return step_; }
    void setRange(float minimum, float maximum);
    void setStep(float step);
    // How the value is shown (default: the number, without needless decimals).
    void setFormatter(std::function<std::string(float)> f);
    std::string displayText() const override;

  protected:
    NumericStepper() : Control(200, 60) {}
    // Builds the parts; subclasses' factories call it once the object is owned.
    void init(float minimum, float maximum, float step, float value);
    void layoutControl() override;

  private:
    void press(int direction);
    void release();
    void repeat();
    float clampValue(float v) const;
    Scale9ImagePtr minus_, plus_, box_;
    text::TextFieldPtr valueText_;
    std::function<std::string(float)> formatter_;
    float min_ = 0, max_ = 10, step_ = 1, value_ = 0;
    int direction_ = 0;  // held button: -1, +1 or 0
    DelayedCallHandle pending_;
};

using NumericStepperPtr = std::shared_ptr<NumericStepper>;

}  // namespace engine::ui
