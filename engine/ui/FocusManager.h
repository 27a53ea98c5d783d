#pragma once
#include <memory>
#include <vector>

namespace engine::ui {

class TextInput;

// Which text input has the keyboard, and the order that Enter ("next") and Tab move along:
// the order the inputs were made in, unless one is set.
class FocusManager {
  public:
    static TextInput* focus();
    // nullptr clears the focus.
    static void setFocus(TextInput* input);
    // Moves to the next input that is on the stage, visible and enabled. Without `wrap`,
    // leaving the last one clears the focus (the keyboard goes away).
    static void focusNext(bool wrap);
    static void focusPrevious();
    static void setFocusOrder(const std::vector<std::shared_ptr<TextInput>>& order);
    static void clearFocusOrder();

  private:
    friend class TextInput;
    static void registerInput(const std::shared_ptr<TextInput>& input);
    static std::vector<TextInput*> candidates();
};

}  // namespace engine::ui
