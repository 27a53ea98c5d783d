#pragma once
#include <memory>
#include <string>

#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// A round choice with a label. In a group, a tap selects it and deselects the others; alone,
// a tap flips it. CHANGE on the radio whenever its selection changes.
class Radio : public Control {
  public:
    static std::shared_ptr<Radio> create(std::string label = {});

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    const std::shared_ptr<ToggleGroup>& toggleGroup() const { return group_; }
    void setToggleGroup(const std::shared_ptr<ToggleGroup>& group);
    const std::string& label() const { return label_->text(); }
    std::string displayText() const override { return label_->displayText(); }

  protected:
    Radio() : Control(60, 48) {}
    void layoutControl() override;

  private:
    friend class ToggleGroup;
    void setSelectedFromGroup(bool selected);
    Scale9ImagePtr icon_;
    text::TextFieldPtr label_;
    std::shared_ptr<ToggleGroup> group_;
    bool selected_ = false;
};

using RadioPtr = std::shared_ptr<Radio>;

}  // namespace engine::ui
