#pragma once
#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// A single line of editable text. A tap gives it the focus (and starts the platform's text
// input, IME included); typed text arrives as TextInputEvents; Backspace removes one whole
// character; Enter and Tab move the focus on. Whatever is typed or pasted is kept as valid
// UTF-8 without line breaks, at most maxChars characters.
class TextInput : public Control {
  public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view ENTER = "enter";

    static std::shared_ptr<TextInput> create(float width = 300, float height = 60);

    const std::string& text() const { return text_; }
    // Cleaned like typed text; CHANGE when it differs.
    void setText(std::string text);
    // Inserts at the end, as typing or pasting does.
    void insertText(const std::string& text);
    void deleteBackward();
    // In characters (code points); 0: no limit. Lowering it cuts the text.
    std::size_t maxChars() const { return maxChars_; }
    void setMaxChars(std::size_t n);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);
    text::TextField& textField() const { return *field_; }

    // Selects the whole text (nothing when it is empty) until the next edit, tap or loss of
    // the focus.
    void selectAll();
    bool allSelected() const { return selected_; }

    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    // Where the caret is drawn, in the input's space.
    Rect caretBounds() const;
    bool caretVisible() const { return caret_->visible(); }

    std::string displayText() const override { return text_; }
    void dispose() override;

  protected:
    TextInput(float w, float h) : Control(w, h) {}
    void layoutControl() override;

  private:
    friend class FocusManager;
    void focusChanged(bool focused);
    void refresh();
    void onKey(class KeyboardEvent& e);

    std::string text_, prompt_;
    std::size_t maxChars_ = 0;
    Scale9ImagePtr skin_;
    std::shared_ptr<Sprite> clip_;
    text::TextFieldPtr field_, promptField_;
    QuadPtr caret_, selection_;
    float blink_ = 0;
    bool focused_ = false, pressed_ = false, selected_ = false;
    std::weak_ptr<DisplayObject> stageRef_;
    std::uint64_t stageListener_ = 0;
};

using TextInputPtr = std::shared_ptr<TextInput>;

}  // namespace engine::ui
