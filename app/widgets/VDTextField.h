/*
 * Declares a text field with optional help text, made through create(), which settles the format
 * and the touch handling together. The help text can be replaced later and is looked up at each
 * touch.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/TextField.h"

namespace engine {
class TouchEvent;
}

namespace sprites {

// A text field that explains itself: touching it shows its help text in a callout.
class VDTextField : public engine::text::TextField {
  public:
    static std::shared_ptr<VDTextField> create(float width, float height, std::string text,
                                               std::string helpText = {},
                                               std::string fontName = "Verdana",
                                               float fontSize = 12, std::uint32_t color = 0x000000,
                                               bool bold = false);

    const std::string& helpText() const { return helpText_; }
    // On a field created with help, the next touch shows the new text; one character or none shows
    // nothing.
    void setHelpText(std::string text) { helpText_ = std::move(text); }

  protected:
    VDTextField(float width, float height, std::string text, engine::text::TextFormat format);

  private:
    void onTouch(engine::TouchEvent& event);

    std::string helpText_;
};

}  // namespace sprites
