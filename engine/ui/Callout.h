#pragma once
#include <memory>

#include "engine/display/Image.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine {
class Stage;
}

namespace engine::ui {

// A non-modal speech bubble holding any content, with an arrow pointing at an object. It sits
// on the side of the object given, or on the first side with room (below, above, right, left).
// A touch that begins outside it closes it (CLOSE) and disposes it.
class Callout : public Control {
  public:
    enum class Side { Any, Below, Above, Right, Left };

    static std::shared_ptr<Callout> show(const DisplayObjectPtr& content, DisplayObject& origin,
                                         Side side = Side::Any, Stage* stage = nullptr);

    Side side() const { return side_; }
    DisplayObject* content() const { return content_.get(); }
    bool isOpen() const { return open_; }
    void close();
    bool closesOnTouchOutside() const { return closeOutside_; }
    void setClosesOnTouchOutside(bool c) { closeOutside_ = c; }
    // Where the arrow's tip is, in stage units.
    Point arrowTip() const;
    void dispose() override;

  protected:
    Callout() : Control(0, 0) {}

  private:
    void place(DisplayObject& origin, Side wanted, Stage& stage);
    DisplayObjectPtr content_;
    Scale9ImagePtr bubble_;
    ImagePtr arrow_;
    Side side_ = Side::Below;
    bool open_ = false, closeOutside_ = true;
    std::weak_ptr<Stage> stage_;
    std::uint64_t stageListener_ = 0;
};

using CalloutPtr = std::shared_ptr<Callout>;

}  // namespace engine::ui
