#pragma once
#include <memory>
#include <string>

#include "engine/text/TextField.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// Text in the theme's font. With a width it wraps and grows downwards; without one it is a
// single line as wide as its text.
class Label : public Control {
  public:
    static std::shared_ptr<Label> create(std::string text = {}, float wrapWidth = 0);

    const std::string& text() const { return field_->text(); }
    void setText(std::string text);
    text::TextField& textField() const { return *field_; }
    void setFontSize(float size);
    void setColor(std::uint32_t rgb);
    void setFontName(std::string name);
    void setBold(bool bold);
    void setHAlign(text::HAlign a);
    // 0: no wrapping.
    void setWrapWidth(float width);
    std::string displayText() const override { return field_->displayText(); }

  protected:
    Label() : Control(0, 0) {}
    void measure();

  private:
    text::TextFieldPtr field_;
    float wrapWidth_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine::ui
