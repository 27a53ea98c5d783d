#pragma once
#include <memory>
#include <string>

#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// A labelled push button; `Forward` has an arrow-shaped right end. A touch that ends over
// it dispatches TRIGGERED (bubbling).
class Button : public Control {
  public:
    enum class Style { Plain, Forward };
    static std::shared_ptr<Button> create(std::string label, Style style = Style::Plain);

    const std::string& label() const { return label_->text(); }
    void setLabel(std::string text);
    Style style() const { return style_; }
    bool isPressed() const { return pressed_; }
    text::TextField& labelField() const { return *label_; }
    std::string displayText() const override { return label_->displayText(); }

  protected:
    Button(Style style) : Control(0, 0), style_(style) {}
    void layoutControl() override;

  private:
    void handle(TouchEvent& e);
    Style style_;
    Scale9ImagePtr skin_;
    std::shared_ptr<Sprite> contents_;
    text::TextFieldPtr label_;
    bool pressed_ = false, hover_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine::ui
