#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// A drop-down choice: shows the selected item (or a prompt while none is), and a tap opens a
// list pop-up of the items; choosing one selects it (CHANGE) and closes the list, a tap beside
// the list closes it without a change.
class PickerList : public Control {
  public:
    static std::shared_ptr<PickerList> create(std::vector<std::string> items = {},
                                              std::string prompt = "Select an Item",
                                              float width = 300);

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    int selectedIndex() const { return selected_; }
    // -1 shows the prompt; out of range is taken as -1.
    void setSelectedIndex(int index);
    std::string selectedItem() const;
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);

    bool isOpen() const { return list_ != nullptr; }
    void openList();
    void closeList();
    // The open list's rows (for automation and tests), top to bottom.
    std::vector<DisplayObject*> listRows() const;
    std::string displayText() const override;
    void dispose() override;

  protected:
    PickerList() : Control(300, 60) {}
    void layoutControl() override;

  private:
    void refresh();
    std::vector<std::string> items_;
    std::string prompt_;
    int selected_ = -1;
    Scale9ImagePtr skin_;
    text::TextFieldPtr label_;
    ImagePtr chevron_;
    std::shared_ptr<Sprite> list_;
    std::vector<DisplayObject*> rows_;
};

using PickerListPtr = std::shared_ptr<PickerList>;

}  // namespace engine::ui
