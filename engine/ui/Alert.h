#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Image.h"

namespace engine {
class Stage;
}

namespace engine::ui {

// A modal message with a title and buttons. The chosen button's index and label reach the
// callback; Escape or Back closes it without a button (index -1, empty label).
class Alert : public Control {
  public:
    using Callback = std::function<void(int index, const std::string& label)>;

    static std::shared_ptr<Alert> show(std::string message, std::string title,
                                       std::vector<std::string> buttons, Callback callback = {},
                                       Stage* stage = nullptr);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<ButtonPtr>& buttons() const { return buttons_; }
    bool isOpen() const { return open_; }
    // Closes as if button `index` was chosen (-1: none) and disposes the alert.
    void close(int index);

  protected:
    Alert() : Control(0, 0) {}

  private:
    void build(Stage& stage);
    std::string title_, message_;
    std::vector<std::string> labels_;
    std::vector<ButtonPtr> buttons_;
    Callback callback_;
    bool open_ = false;
};

using AlertPtr = std::shared_ptr<Alert>;

}  // namespace engine::ui
