#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// A container that places its items with a layout. Its size is the content's, at least the
// minimum (or the explicit size when one is set); a background fills it. Items that change
// size are placed again before the next frame is drawn.
class LayoutGroup : public Control {
  public:
    static std::shared_ptr<LayoutGroup> create(std::shared_ptr<Layout> layout = nullptr);

    DisplayObject& addItem(const DisplayObjectPtr& item);
    DisplayObjectPtr removeItem(DisplayObject* item, bool dispose = false);
    const std::vector<DisplayObjectPtr>& items() const { return items_; }
    int numItems() const { return static_cast<int>(items_.size()); }

    Layout* layout() const { return layout_.get(); }
    void setLayout(std::shared_ptr<Layout> layout);
    void setMinWidth(float w);
    void setMinHeight(float h);
    float minWidth() const { return minW_; }
    // 0: follow the content.
    void setExplicitSize(float w, float h);
    void setBackground(DisplayObjectPtr background);
    DisplayObject* background() const { return background_.get(); }

    // Places the items now if anything changed, the groups among them first.
    void validate();
    // Settles an item that lays itself out (a group) before its size is taken: measured
    // first, it would be placed by the size it had before its own items changed.
    static void settle(DisplayObject& item);
    void render(Painter& painter) override;

  protected:
    LayoutGroup() : Control(0, 0) {}

  private:
    bool itemsChanged() const;
    std::shared_ptr<Layout> layout_;
    std::vector<DisplayObjectPtr> items_;
    std::vector<std::pair<float, float>> sizes_;
    DisplayObjectPtr background_;
    float minW_ = 0, minH_ = 0, explicitW_ = 0, explicitH_ = 0;
    bool dirty_ = true, validating_ = false;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

}  // namespace engine::ui
