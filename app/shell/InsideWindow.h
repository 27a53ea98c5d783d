#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollContainer.h"

namespace scenes::components {

// The inner screen of a framed window: a tinted panel, an optional header strip, and a
// vertical list that scrolls below it. Its pivot is the centre of the panel.
class InsideWindow : public engine::Sprite {
  public:
    static std::shared_ptr<InsideWindow> create();

    void addToScroll(const engine::DisplayObjectPtr& item);
    // Shows the header strip with `item` in it; the list moves down to make room.
    void addHeader(const engine::DisplayObjectPtr& item);

    std::uint32_t color() const { return background_->color(); }
    void setColor(std::uint32_t rgb) { background_->setColor(rgb); }

    engine::ui::ScrollContainer& scrollList() const { return *scrollList_; }
    const engine::ui::ScrollContainerPtr& scrollListPtr() const { return scrollList_; }
    engine::ui::LayoutGroup& headingContainer() const { return *heading_; }
    engine::Image& background() const { return *background_; }

    void setWidth(float w) override;
    void setHeight(float h) override;

  protected:
    InsideWindow() = default;

  private:
    void init();
    void centrePivot();

    engine::ImagePtr background_;
    engine::ui::LayoutGroupPtr heading_;
    engine::ui::ScrollContainerPtr scrollList_;
};

using InsideWindowPtr = std::shared_ptr<InsideWindow>;

}  // namespace scenes::components
