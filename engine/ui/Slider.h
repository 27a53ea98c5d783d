#pragma once
#include <memory>

#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// A horizontal slider. Values are snapped to steps counted from the minimum and kept in
// [minimum, maximum]; the maximum is a stop too, where the steps miss it. Dragging dispatches
// CHANGE live, at every new value.
class Slider : public Control {
  public:
    static std::shared_ptr<Slider> create(float minimum = 0, float maximum = 1, float step = 0.1f,
                                          float value = 0, float width = 300);

    float value() const { return value_; }
    virtual void setValue(float v);
    // Shows `v` as it is (kept in the range, not moved to a step): a value that came from
    // elsewhere, such as the store, is shown truthfully. CHANGE when it differs.
    void showValue(float v);
    float minimum() const { return min_; }
    float maximum() const { return max_; }
    float step() const { return step_; }
    // A maximum below the minimum is taken as equal to it; a step of 0 or less means none.
    void setRange(float minimum, float maximum);
    void setStep(float step);
    bool isDragging() const { return dragging_; }
    std::string displayText() const override;

  protected:
    Slider() : Control(300, 50) {}
    // Builds the parts; subclasses' factories call it once the object is owned.
    void init(float minimum, float maximum, float step, float value, float width);
    void layoutControl() override;
    float snap(float v) const;

  private:
    void handle(TouchEvent& e);
    float valueAt(float localX) const;
    Scale9ImagePtr track_, fill_, thumb_;
    float min_ = 0, max_ = 1, step_ = 0.1f, value_ = 0;
    bool dragging_ = false;
};

using SliderPtr = std::shared_ptr<Slider>;

}  // namespace engine::ui
