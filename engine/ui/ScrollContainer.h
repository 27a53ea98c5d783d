#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Image.h"

namespace engine {
class WheelEvent;
}

namespace engine::ui {

// A clipped view on content larger than itself. Dragging scrolls (with inertia, and elastic
// edges that spring back), and so does the mouse wheel or a trackpad over it (a glide of
// `WHEEL_STEP` per notch, never past an end); SCROLL_START when a scroll begins,
// SCROLL_COMPLETE when it comes to rest. Items are placed by an optional layout inside the
// padding.
class ScrollContainer : public Control {
  public:
    enum class Policy { Auto, On, Off };
    // Units one notch of the wheel moves the content: three lines of body text.
    static constexpr float WHEEL_STEP = 75;
    static std::shared_ptr<ScrollContainer> create(float width, float height,
                                                   std::shared_ptr<Layout> layout = nullptr);

    DisplayObject& addItem(const DisplayObjectPtr& item);
    DisplayObjectPtr removeItem(DisplayObject* item, bool dispose = false);
    const std::vector<DisplayObjectPtr>& items() const { return items_; }
    Sprite& content() const { return *content_; }

    void setLayout(std::shared_ptr<Layout> layout);
    Layout* layout() const { return layout_.get(); }
    void setPadding(Padding p);
    const Padding& padding() const { return padding_; }
    // Content shows only this far inside the container's edges (a background drawn with a
    // frame of its own: nothing scrolls over the frame).
    void setClipInsets(Padding insets);
    void setBackground(DisplayObjectPtr background);
    DisplayObject* background() const { return background_.get(); }
    // Off keeps an axis still whatever the content (a vertical-only list).
    void setHorizontalScrollPolicy(Policy p);
    void setVerticalScrollPolicy(Policy p);
    void setHasScrollBars(bool on);
    // Elastic edges: how far past an end a drag may pull, as a fraction of the finger's travel.
    void setElasticity(float e) { elasticity_ = e; }

    float verticalScrollPosition() const { return scroll_.y; }
    float horizontalScrollPosition() const { return scroll_.x; }
    // Clamped to [0, maximum]; stops any running motion.
    void setVerticalScrollPosition(float v);
    void setHorizontalScrollPosition(float h);
    float maxVerticalScrollPosition();
    float maxHorizontalScrollPosition();
    bool isScrolling() const { return scrolling_; }
    // Places the items again now (done anyway before drawing when they changed size).
    void validate();
    void render(Painter& painter) override;

  protected:
    ScrollContainer() : Control(0, 0) {}
    void layoutControl() override;

  private:
    void handle(TouchEvent& e);
    void wheel(WheelEvent& e);
    void step(double dt);
    void apply();
    void finish();
    bool canScroll(int axis);
    float maxFor(int axis);

    std::shared_ptr<Sprite> viewport_, content_;
    std::vector<DisplayObjectPtr> items_;
    std::vector<std::pair<float, float>> sizes_;
    std::shared_ptr<Layout> layout_;
    DisplayObjectPtr background_;
    Scale9ImagePtr vBar_, hBar_;
    Padding padding_;
    Padding clipInsets_;
    Policy hPolicy_ = Policy::Auto, vPolicy_ = Policy::Auto;
    bool scrollBars_ = true;
    float elasticity_ = 0.33f;
    Point contentSize_;
    Point scroll_, velocity_;
    // Drag state.
    int touchId_ = -1;
    bool dragging_ = false, animating_ = false, scrolling_ = false, dirty_ = true;
    // A wheel glide runs towards wheelTarget_.
    bool wheeling_ = false;
    Point wheelTarget_;
    Point touchStart_, scrollStart_, lastPos_;
    double lastTime_ = 0;
    float barAlpha_ = 0;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace engine::ui
